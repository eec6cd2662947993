// Showing a canvas picture in a widget.
#include "ui/qt/QImageView.h"

#include <QMouseEvent>
#include <QPainter>

namespace ximo {

QImageView::QImageView(QPainterCanvas& canvas, QWidget* parent) : QWidget(parent), m_canvas(canvas) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void QImageView::paintEvent(QPaintEvent*) {
    if (m_onPaint) m_onPaint();
    QPainter p(this);
    p.fillRect(rect(), Qt::white); // where the picture does not reach
    if (!m_canvas.isEmpty()) p.drawImage(QPoint(0, 0), m_canvas.image());
}

void QImageView::mouseMoveEvent(QMouseEvent* event) {
    if (m_onMove) m_onMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void QImageView::mousePressEvent(QMouseEvent* event) {
    if (m_onDown) m_onDown(event->position().toPoint().x(), event->position().toPoint().y());
}

void QImageView::mouseReleaseEvent(QMouseEvent* event) {
    if (m_onUp) m_onUp(event->position().toPoint().x(), event->position().toPoint().y());
}

} // namespace ximo
