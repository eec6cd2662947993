// Starts the window program: the shared state, the windows, the event loop.
#include "app/Gui.h"

#include "graphwin/TScreen1.h"
#include "state/TMain1.h"
#include "state/state.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include <cstdlib>
#include <iostream>

namespace ximo {

namespace {
// Starts the Qt program and returns the event loop's result as exit code. runGui first has
// haveDisplay look for a non-empty DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM, because a
// QApplication that cannot reach a display ends the process instead of reporting an error. One
// State and one BasicPrompts are then handed to both windows, so the windows work on the same data
// and ask their questions through the same boxes.
bool haveDisplay() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v != nullptr && *v != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

// Message boxes and file dialogs; the entry dialogs answer Cancel until they exist.
class BasicPrompts : public Prompts {
public:
    void message(const std::string& text) override {
        // activeWindow() is null while no window of the program has the focus; the box then opens
        // without a parent.
        QMessageBox::information(QApplication::activeWindow(), "Ximo", QString::fromStdString(text));
    }
    void error(const std::string& text) override {
        QMessageBox::critical(QApplication::activeWindow(), "Ximo", QString::fromStdString(text));
    }
    DialogResult askYesNo(const std::string& caption, const std::string& text) override {
        // Any answer but the Yes button counts as No, closing the box with Escape included.
        return QMessageBox::question(QApplication::activeWindow(), QString::fromStdString(caption),
                                     QString::fromStdString(text)) == QMessageBox::Yes
                   ? DialogResult::Yes
                   : DialogResult::No;
    }
    DialogResult askYesNoCancel(const std::string& caption, const std::string& text) override {
        const auto b = QMessageBox::question(QApplication::activeWindow(), QString::fromStdString(caption),
                                             QString::fromStdString(text),
                                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        return b == QMessageBox::Yes ? DialogResult::Yes : b == QMessageBox::No ? DialogResult::No : DialogResult::Cancel;
    }
    DialogResult editLine(LineEntry&) override { return DialogResult::Cancel; }
    DialogResult editTwoLines(TwoLineEntry&) override { return DialogResult::Cancel; }
    std::optional<std::string> openFileName(const std::string& caption, const std::string& filter) override {
        const QString f = QFileDialog::getOpenFileName(QApplication::activeWindow(), QString::fromStdString(caption),
                                                       {}, QString::fromStdString(filter));
        // Qt reports a cancelled dialog as an empty string; nullopt keeps that apart from a chosen
        // name.
        if (f.isEmpty()) return std::nullopt;
        return f.toStdString();
    }
    std::optional<std::string> saveFileName(const std::string& caption, const std::string& filter,
                                            const std::string& suggested) override {
        const QString f = QFileDialog::getSaveFileName(QApplication::activeWindow(), QString::fromStdString(caption),
                                                       QString::fromStdString(suggested),
                                                       QString::fromStdString(filter));
        if (f.isEmpty()) return std::nullopt;
        return f.toStdString();
    }
    void beep() override { QApplication::beep(); }
};
} // namespace

int runGui(int argc, char** argv) {
    if (!haveDisplay()) {
        std::cerr << "ximo: no display to open the windows on; the batch commands work without one "
                     "(see ximo --help)\n";
        return 1;
    }
    QApplication app(argc, argv);
    // Qt would otherwise end the loop when the last visible window closes, which can happen here
    // while windows are merely hidden.
    app.setQuitOnLastWindowClosed(false);
    // Locals are destroyed in reverse order: the windows go first, then the prompts and the state
    // they were given, and the QApplication last, as Qt requires of widgets.
    State state;
    BasicPrompts prompts;

    // Every window is created once, in this order, and only shown and hidden afterwards.
    TMain1 main(state, prompts);
    TScreen1 screen(state, prompts);
    // Each window needs the other, so the links can be set only once both exist, and before the
    // event loop can deliver input to either.
    main.setScreen(&screen);
    screen.setMainWindow(&main);

    QObject::connect(&main, &TMain1::closed, &app, &QApplication::quit);
    main.placePanels();
    main.show();
    return app.exec();
}

} // namespace ximo
