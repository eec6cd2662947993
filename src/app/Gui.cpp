// Starts the window program: the shared state, the windows, the event loop.
#include "app/Gui.h"

#include <QApplication>
#include <QWidget>

#include <cstdlib>
#include <iostream>

namespace ximo {

namespace {
bool haveDisplay() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v != nullptr && *v != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}
} // namespace

int runGui(int argc, char** argv) {
    if (!haveDisplay()) {
        std::cerr << "ximo: no display to open the windows on; the batch commands work without one "
                     "(see ximo --help)\n";
        return 1;
    }
    QApplication app(argc, argv);
    QWidget main;
    main.setWindowTitle("Ximo Main Menu");
    main.show();
    return app.exec();
}

} // namespace ximo
