// Showing a canvas picture in a widget.
#include "ui/qt/QImageView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace ximo {

QImageView::QImageView(QPainterCanvas& canvas, QWidget* parent) : QWidget(parent), m_canvas(canvas) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void QImageView::paintEvent(QPaintEvent*) {
    if (m_onPaint) m_onPaint();
    QPainter p(this);
    p.fillRect(rect(), Qt::white); // where the picture does not reach
    if (m_canvas.isEmpty()) return;
    const QImage& picture = m_canvas.image();
    if (const qreal ratio = devicePixelRatioF(); ratio > 1 && m_sharp) {
        const QImage sharp = m_sharp(ratio);
        if (!sharp.isNull()) {
            p.drawImage(QRect(QPoint(0, 0), picture.size()), sharp);
            return;
        }
    }
    p.drawImage(QPoint(0, 0), picture);
}

void QImageView::mouseMoveEvent(QMouseEvent* event) {
    if (m_onMove) m_onMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void QImageView::mousePressEvent(QMouseEvent* event) {
    if (m_onDown && event->button() == Qt::LeftButton)
        m_onDown(event->position().toPoint().x(), event->position().toPoint().y());
}

void QImageView::mouseReleaseEvent(QMouseEvent* event) {
    if (m_onUp && event->button() == Qt::LeftButton)
        m_onUp(event->position().toPoint().x(), event->position().toPoint().y());
}

void QImageView::wheelEvent(QWheelEvent* event) {
    // 120 eighths of a degree make one notch; touchpads send fractions of it.
    const double steps = event->angleDelta().y() / 120.0;
    if (!m_onWheel || steps == 0) {
        QWidget::wheelEvent(event);
        return;
    }
    m_onWheel(event->position().toPoint().x(), event->position().toPoint().y(), steps);
    event->accept();
}

} // namespace ximo
