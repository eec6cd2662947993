// A widget that shows the picture of a QPainterCanvas and reports the mouse over it;
// it stands for the image components and the graph window's own canvas.
#pragma once

#include "ui/qt/QPainterCanvas.h"

#include <QWidget>

class QPainter;

#include <functional>

namespace ximo {

class QImageView : public QWidget {
  public:
    explicit QImageView(QPainterCanvas& canvas, QWidget* parent = nullptr);

    QPainterCanvas& canvas() { return m_canvas; }
    /// Runs before every paint, so the owner can refresh the picture (e.g. tick numbers).
    void onPaint(std::function<void()> f) { m_onPaint = std::move(f); }
    /// Pointer moved, or the left button pressed or released, in this widget's pixels.
    void onMouseMove(std::function<void(int, int)> f) { m_onMove = std::move(f); }
    /// The left button pressed; `shift` when Shift was held.
    void onMouseDown(std::function<void(int, int, bool shift)> f) { m_onDown = std::move(f); }
    void onMouseUp(std::function<void(int, int)> f) { m_onUp = std::move(f); }
    /// The left button double-clicked at (x, y).
    void onDoubleClick(std::function<void(int, int)> f) { m_onDoubleClick = std::move(f); }
    /// The wheel turned over (x, y) by `steps` notches (positive away from the user).
    void onWheel(std::function<void(int x, int y, double steps)> f) { m_onWheel = std::move(f); }
    /// On a screen of more than one device pixel per pixel, the picture at that density, or a
    /// null image to show the picture itself enlarged.
    void onSharpPicture(std::function<QImage(qreal)> f) { m_sharp = std::move(f); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void paintFocusFrame(QPainter& p);

    QPainterCanvas& m_canvas;
    std::function<void()> m_onPaint;
    std::function<QImage(qreal)> m_sharp;
    std::function<void(int, int)> m_onMove, m_onUp, m_onDoubleClick;
    std::function<void(int, int, bool)> m_onDown;
    std::function<void(int, int, double)> m_onWheel;
};

} // namespace ximo
