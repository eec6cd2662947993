// Placing the graph window's companions.
#include "ui/graph/CompanionPlacement.h"

#include "graph/readout.h"
#include "ui/graph/TScreen1.h"
#include "ui/qt/QImageView.h"

#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>

#include <vector>

namespace ximo {

namespace {
Rect toRect(const QRect& r) {
    return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

Rect onScreen(const QWidget* w) {
    return toRect(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
}
} // namespace

void placeCompanion(const TScreen1& screen, QWidget& companion) {
    if (companion.isVisible() || !screen.isVisible() || screen.screen() == nullptr) return;
    std::vector<Rect> controls;
    for (const QWidget* w : screen.controlsBesideThePlot())
        if (w != nullptr && w->isVisible()) controls.push_back(onScreen(w));
    // Before its first showing a window has neither its laid-out size nor a frame: take the
    // size its layout asks for, and allow for a title bar.
    if (!companion.testAttribute(Qt::WA_Resized)) companion.adjustSize();
    QSize size = companion.frameGeometry().size();
    if (size == companion.size()) size += QSize(0, 30);
    const Point at = companionOnScreen(toRect(screen.frameGeometry()), size.width(), size.height(),
                                       toRect(screen.screen()->availableGeometry()), controls);
    companion.move(at.x, at.y);
}

} // namespace ximo
