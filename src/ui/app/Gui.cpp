// Starts the window program: the shared state, the windows, the event loop.
#include "ui/app/Gui.h"

#include "codecs/csv_reader.h"
#include "datatable/table_recovery.h"
#include "state/state.h"
#include "ui/app/QtPrompts.h"
#include "ui/app/TMain1.h"
#include "ui/data/TDataForm.h"
#include "ui/data/TRegressDlg.h"
#include "ui/graph/TScreen1.h"
#include "ui/lists/TFuncList.h"
#include "ui/lists/TNewtList.h"
#include "ui/numeric/TAreaForm.h"
#include "ui/qt/QRecoveryKeeper.h"
#include "ui/series/TSeriesForm.h"
#include "ui/settings/TColorForm.h"
#include "ui/settings/TFeature1.h"
#include "ui/sliders/TSliderFm.h"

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
    State state;
    // The entry dialogs live in the prompts, which every window asks through.
    QtPrompts prompts;

    // Every window is created once, in this order, and only shown and hidden afterwards.
    TMain1 main(state, prompts);
    TScreen1 screen(state, prompts);
    TAreaForm areaForm(state);
    TSeriesForm seriesForm(state, prompts, &screen);
    TSliderFm sliderFm(state, screen);
    TFuncList funcList(state, prompts, &screen);
    TColorForm colorForm(state, prompts, screen);
    TNewtList newtList(state, prompts, &screen);
    CsvReader csv;
    DataTable table(state, csv);
    TDataForm dataForm(table, prompts);
    TRegressDlg regressDlg(table);
    TFeature1 feature1(state, [&table] { return table.LASTCOL; });
    dataForm.setRegressDlg(&regressDlg);
    main.setScreen(&screen);
    screen.setMainWindow(&main);
    screen.setCompanions({.funcList = &funcList,
                          .newtList = &newtList,
                          .areaForm = &areaForm,
                          .seriesForm = &seriesForm,
                          .sliderFm = &sliderFm,
                          .colorForm = &colorForm,
                          .dataForm = &dataForm,
                          .feature1 = &feature1});
    QObject::connect(&seriesForm, &TSeriesForm::helpWanted, &screen, &TScreen1::XimoHelp1Click);
    QObject::connect(&seriesForm, &TSeriesForm::parametersChanged, &screen, &TScreen1::showParameterLabels);
    auto toFront = [&screen] {
        screen.raise();
        screen.activateWindow();
    };
    QObject::connect(&funcList, &TFuncList::graphWindowWanted, &screen, toFront);
    QObject::connect(&newtList, &TNewtList::graphWindowWanted, &screen, toFront);

    QObject::connect(&main, &TMain1::closed, &app, &QApplication::quit);
    main.placePanels();
    main.show();

    // A table typed before a crash is offered back; the copy lasts until a save or a clean exit.
    RecoveryCopy tableCopy(recoveryFolder(), "table");
    if (const auto copy = offerTableRecovery(tableCopy, prompts)) dataForm.recover(*copy);
    QRecoveryKeeper tableKeeper(tableCopy, [&table] { return unsavedTableText(table); });
    tableKeeper.keep(); // a recovered table is kept again at once
    const int code = app.exec();
    tableKeeper.finish();
    return code;
}

} // namespace ximo
