// Moves the mouse pointer over the graph window's plot image, as a user's hand does.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace ximo::testing {

/// Sends a pointer move to pixel (x, y) of the plot image Image1 inside `window`.
inline void moveOverPlot(QWidget& window, int x, int y) {
    QWidget* image = window.findChild<QWidget*>("Image1");
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), image->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(image, &move);
}

} // namespace ximo::testing
