// Every window of the program, created once and wired to each other: the window program
// runs them, and tests walk them.
#pragma once

#include "codecs/csv_reader.h"
#include "datatable/data_table.h"
#include "ui/app/LessonCommands.h"
#include "ui/app/TMain1.h"
#include "ui/data/TDataForm.h"
#include "ui/data/TRegressDlg.h"
#include "ui/graph/TScreen1.h"
#include "ui/lists/TFuncList.h"
#include "ui/lists/TNewtList.h"
#include "ui/numeric/TAreaForm.h"
#include "ui/series/TSeriesForm.h"
#include "ui/settings/TColorForm.h"
#include "ui/settings/TFeature1.h"
#include "ui/sliders/TSliderFm.h"

#include <QList>

namespace ximo {

class Prompts;
struct State;

/// The windows in the order they are made; state and prompts outlive them.
struct AppWindows {
    AppWindows(State& state, Prompts& prompts);
    AppWindows(const AppWindows&) = delete;
    AppWindows& operator=(const AppWindows&) = delete;

    /// Every top-level window, the main window first.
    QList<QWidget*> all();

    TMain1 main;
    TScreen1 screen;
    TAreaForm areaForm;
    TSeriesForm seriesForm;
    TSliderFm sliderFm;
    TFuncList funcList;
    TColorForm colorForm;
    TNewtList newtList;
    CsvReader csv;
    DataTable table;
    TDataForm dataForm;
    TRegressDlg regressDlg;
    TFeature1 feature1;
    /// The "Lesso&n" menu of the main window (on a menu bar of its own) and of the graph window.
    LessonCommands lessons;
};

} // namespace ximo
