// Showing a canvas picture in a widget.
#include "ui/qt/QImageView.h"

#include <QColor>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QRect>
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
            paintFocusFrame(p);
            return;
        }
    }
    p.drawImage(QPoint(0, 0), picture);
    paintFocusFrame(p);
}

void QImageView::paintFocusFrame(QPainter& p) {
    // A view that takes the keyboard shows that it has it; the frame is on the screen only,
    // never in the picture.
    if (!hasFocus() || focusPolicy() == Qt::NoFocus) return;
    // Whole pixels, two wide along the edge: on a hi-DPI screen it doubles like the picture.
    const QColor colour = palette().color(QPalette::Highlight);
    const QRect r = rect();
    p.fillRect(QRect(r.left(), r.top(), r.width(), 2), colour);
    p.fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 2), colour);
    p.fillRect(QRect(r.left(), r.top(), 2, r.height()), colour);
    p.fillRect(QRect(r.right() - 1, r.top(), 2, r.height()), colour);
}

void QImageView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void QImageView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void QImageView::mouseMoveEvent(QMouseEvent* event) {
    if (m_onMove) m_onMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void QImageView::mousePressEvent(QMouseEvent* event) {
    // A view that takes the keyboard takes it on any click, also one a program sends.
    if (focusPolicy() & Qt::ClickFocus) setFocus(Qt::MouseFocusReason);
    if (m_onDown && event->button() == Qt::LeftButton)
        m_onDown(event->position().toPoint().x(), event->position().toPoint().y(),
                 event->modifiers().testFlag(Qt::ShiftModifier));
}

void QImageView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (m_onDoubleClick && event->button() == Qt::LeftButton)
        m_onDoubleClick(event->position().toPoint().x(), event->position().toPoint().y());
    else
        QWidget::mouseDoubleClickEvent(event);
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
