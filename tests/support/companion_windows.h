// The windows the graph window opens, made as the program makes them, so that a suite of the
// graph window runs it with every companion in place and reaches the one it drives.
#pragma once

#include "codecs/csv_reader.h"
#include "datatable/data_table.h"
#include "settings/prompts.h"
#include "state/state.h"
#include "ui/data/TDataForm.h"
#include "ui/graph/TScreen1.h"
#include "ui/lists/TFuncList.h"
#include "ui/lists/TNewtList.h"
#include "ui/numeric/TAreaForm.h"
#include "ui/series/TSeriesForm.h"
#include "ui/settings/TColorForm.h"
#include "ui/settings/TFeature1.h"
#include "ui/sliders/TSliderFm.h"

namespace ximo::testing {

/// Destroy before the graph window: the lists and the series window are its children.
class CompanionWindows {
  public:
    CompanionWindows(State& state, Prompts& prompts, TScreen1& screen)
        : table(state, csv), funcList(state, prompts, &screen), newtList(state, prompts, &screen),
          areaForm(state), seriesForm(state, prompts, &screen), sliderFm(state, screen),
          colorForm(state, prompts, screen), dataForm(table, prompts),
          feature1(state, [this] { return table.LASTCOL; }) {}
    CompanionWindows(const CompanionWindows&) = delete;
    CompanionWindows& operator=(const CompanionWindows&) = delete;

    /// Every window, for TScreen1::setCompanions; a test may put its own in one place.
    ScreenCompanions all() {
        return {.funcList = &funcList,
                .newtList = &newtList,
                .areaForm = &areaForm,
                .seriesForm = &seriesForm,
                .sliderFm = &sliderFm,
                .colorForm = &colorForm,
                .dataForm = &dataForm,
                .feature1 = &feature1};
    }

    CsvReader csv;
    DataTable table;
    TFuncList funcList;
    TNewtList newtList;
    TAreaForm areaForm;
    TSeriesForm seriesForm;
    TSliderFm sliderFm;
    TColorForm colorForm;
    TDataForm dataForm;
    TFeature1 feature1;
};

} // namespace ximo::testing
