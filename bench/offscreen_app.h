// The one QApplication of the window benchmarks, on the offscreen platform.
#pragma once

#include <QApplication>

namespace ximo::bench {

/// Created on first use and never destroyed: at exit Qt's own globals may already be gone.
inline QApplication& offscreenApplication() {
    static int argc = 1;
    static char name[] = "ximo_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

} // namespace ximo::bench
