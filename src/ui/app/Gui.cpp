// Starts the window program: the shared state, the windows, the event loop.
#include "ui/app/Gui.h"

#include "codecs/csv_reader.h"
#include "codecs/toml_lesson.h"
#include "datatable/table_recovery.h"
#include "state/state.h"
#include "ui/app/AppWindows.h"
#include "ui/app/QtPrompts.h"
#include "ui/app/StartProbe.h"
#include "ui/qt/QRecoveryKeeper.h"

#include <QApplication>

#include <clocale>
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
    // Qt has just set the C library's locale from the environment. Our number texts are
    // locale-free already; pinning the numeric part keeps any library call we make in step.
    std::setlocale(LC_NUMERIC, "C");
    app.setQuitOnLastWindowClosed(false);
    app.setOrganizationName("Ximo");
    app.setApplicationName("Ximo");
    State state;
    // The entry dialogs live in the prompts, which every window asks through.
    QtPrompts prompts;

    // Every window is created once and only shown and hidden afterwards.
    AppWindows windows(state, prompts);
    TMain1& main = windows.main;
    QObject::connect(&main, &TMain1::closed, &app, &QApplication::quit);
    main.placePanels();
    quitAfterStartWhenAsked(windows);
    main.show();

    // A table typed before a crash is offered back; the copy lasts until a save or a clean exit.
    RecoveryCopy tableCopy(recoveryFolder(), "table", {olderRecoveryFolder()});
    if (const auto copy = offerTableRecovery(tableCopy, prompts)) windows.dataForm.recover(*copy);
    QRecoveryKeeper tableKeeper(tableCopy, [&windows] { return unsavedTableText(windows.table); });
    tableKeeper.keep(); // a recovered table is kept again at once
    // So are the pages of a lesson not saved yet.
    RecoveryCopy lessonCopy(recoveryFolder(), "lesson", {olderRecoveryFolder()});
    if (const auto copy = offerLessonRecovery(lessonCopy, prompts)) windows.lessons.recover(*copy);
    QRecoveryKeeper lessonKeeper(lessonCopy,
                                 [&windows] { return unsavedLessonText(windows.lessons.session()); });
    lessonKeeper.keep();
    const int code = app.exec();
    lessonKeeper.finish();
    tableKeeper.finish();
    return code;
}

} // namespace ximo
