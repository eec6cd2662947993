// A lesson: pages, each a complete graph to reopen (mode, formulas and their histories,
// window, parameters and slider bounds, colours, options, the data table and a note).
#pragma once

#include "datatable/data_table.h"
#include "lesson/lesson_tree.h"
#include "numeric/integrals.h"
#include "plot/curve_walks.h"
#include "plot/drawn_record.h"
#include "state/state.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ximo {

/// The lesson file format this program writes and reads.
constexpr std::int64_t lessonFormat = 1;
/// The most pages a lesson holds.
constexpr std::size_t maxLessonPages = 1000;
/// The largest lesson file read or written: a 20-page lesson takes a few kilobytes, a page
/// with a full data table and its plot about a megabyte. Checked before the file is read.
constexpr std::uintmax_t maxLessonFileBytes = 4u << 20;
/// Ranges of page values that have no other home: the reader refuses a value beyond them,
/// and a page taken from the window is brought into them.
constexpr std::int32_t maxLessonSpeed = 1000;       // speed: 0 to this
constexpr std::int32_t maxSliderBound = 1000000000; // a slider's start and end: within this of 0
constexpr std::size_t maxLessonText = 100000;       // characters of a formula, label, note or file name

/// Equal sequence options: the same joining and marker.
bool operator==(const SequenceOptions& a, const SequenceOptions& b);

/// Bounds of one slider's spin edit (its Start and End fields).
struct SliderBounds {
    std::int32_t from = -5;
    std::int32_t to = 5;
    friend bool operator==(const SliderBounds&, const SliderBounds&) = default;
};

/// The data table of a page: its columns in use and its rows of values (NaN for a missing one).
struct PageData {
    std::int32_t columns = 2;
    std::vector<std::vector<double>> rows;
    friend bool operator==(const PageData& a, const PageData& b);
};

/// The curves drawn on a page, in order, with what each read: the plot's record when the
/// page was taken, and how the plot was emptied before the first of them.
struct PageCurves {
    std::vector<DrawnEntry> entries;
    PlotClearing clearing = PlotClearing::Cleared;
    /// Where each entry stands in the file it was read from (line, column from 1); empty for
    /// curves taken from the window. Not part of what the page is.
    std::vector<std::pair<std::int32_t, std::int32_t>> places;
    friend bool operator==(const PageCurves& a, const PageCurves& b);
};

/// The most questions a page holds, and the most answer lines a question takes.
constexpr std::int32_t maxQuestions = 100;
constexpr std::int32_t maxAnswerLines = 20;
/// The answer lines a question takes when the page does not say.
constexpr std::int32_t defaultAnswerLines = 3;
/// The most rows a page's value table shows.
constexpr std::int32_t maxTableRows = 40;

/// The rows of the value table a worksheet shows: `rows` values of x (or t) evenly from `from`
/// to `to`; with rows 0 the page chooses none and the sheet spreads them over the domain.
struct TableRows {
    double from = 0, to = 0;
    std::int32_t rows = 0;
    friend bool operator==(const TableRows&, const TableRows&) = default;
};

/// What a page keeps beside the shared state: the window's own controls, its data table,
/// its note, its questions and their answers, the rows of its value table, and its curves.
struct PageOnlyFields {
    std::array<SliderBounds, 4> sliders{};
    PageData data;
    std::string note;
    std::vector<std::string> questions;
    std::vector<std::string> answers; // the answer to each question, in order; fewer than the questions
    std::vector<std::int32_t>
        answerLines; // the lines to write on for each question; fewer take defaultAnswerLines
    TableRows table;
    /// The overlay of curves to draw again; without it (a lesson written before curves were
    /// kept, or by hand) the page's own curve is drawn as Draw would.
    std::optional<PageCurves> curves;
    friend bool operator==(const PageOnlyFields&, const PageOnlyFields&) = default;
};

/// One page: everything a graph needs to be shown again. What it keeps of the shared state
/// is the state's own parts, with their start values (those of a freshly chosen mode '1').
struct Page : DrawingFields, PageStateFields, FormulaParameters, PageOnlyFields {
    friend bool operator==(const Page&, const Page&) = default;
};

/// The parameters a..f of a page, in order.
std::array<double, 6> pageParameters(const Page& page);

/// The parameters a..f the page's formulas read: its own curve's (both formulas in mode '3')
/// and those of the curves it keeps. Only these are captioned when the page is shown.
std::array<bool, 6> pageParametersRead(const Page& page);

/// The page's parameters as its captions show them: a parameter no formula reads as 0, so
/// it is not labelled.
std::array<double, 6> captionedParameters(const Page& page);

struct Lesson {
    std::vector<Page> pages;
    std::string title;     // the worksheet's heading; the file's name when empty
    std::string className; // the class it is for
    std::string date;
    friend bool operator==(const Lesson&, const Lesson&) = default;
};

/// The name of a mode in a lesson file ("rectangular" for '1' ...), and back (nothing for
/// an unknown name).
std::string_view modeName(char choice);
std::optional<char> modeFromName(std::string_view name);
/// The name of an integration method ("left" for '1' ... "simpson" for '5'), and back.
std::string_view methodName(char areaChoice);
std::optional<char> methodFromName(std::string_view name);
/// The name of a sequence marker ("circle" or "dot"), and back.
std::string_view markerName(SeqSymbol symbol);
std::optional<SeqSymbol> markerFromName(std::string_view name);

/// The window's own settings a page keeps beside the shared state.
struct PageControls {
    std::array<SliderBounds, 4> sliders{};
    const DrawnRecord* drawn = nullptr; // the plot's record: the page's curves, when given
};

/// The page the state shows now: its fields, the window's controls, the curves on the plot
/// (none when nothing is drawn on it: the page then opens with its own curve) and, when the
/// table holds data, its rows (columns 1..LASTCOL, rows 1..LASTROW). A data plot recorded
/// without its points takes them from the table's columns XCOL and YCOL. Every value is
/// brought into the range a lesson file holds, so the page always reopens: a count or index
/// is clamped, a text cut, an infinite data value made missing, and a real or a pair that
/// cannot be shown (not finite, a step not above 0, a window or slider range not increasing)
/// takes the start value of a page.
Page capturePage(const State& s, const PageControls& controls, DataTable* table);

/// Puts a page into the state as a freshly chosen mode with these settings: CHOSEN for the
/// page's mode, then applyPageFields. The screen size is the caller's.
void applyPage(const Page& page, State& s, std::int32_t screenWidth, std::int32_t screenHeight);
/// Every field of the page into the state (A..F take the parameters); CHOICE is the page's.
void applyPageFields(const Page& page, State& s);

/// Fills the table with the page's rows (an empty table when the page has none); name is
/// what the table calls its file.
void applyPageData(const Page& page, DataTable& table, const std::string& name);

/// The text of a page's data as a text data file holds it (one row a line).
std::string pageDataText(const PageData& data);

/// The part of the state a drawing reads, as the page sets it: where a curve of the page
/// leaves a field out, it takes this value.
DrawnState pageDrawnState(const Page& page);

/// The record to draw the curves again from (replayPlot).
DrawnRecord recordOf(const PageCurves& curves);

/// A curve whose formula does not parse: its place among the curves (from 1) and the formula.
struct CurveFormulaFault {
    std::size_t curve = 0;
    std::string formula;
    std::int32_t line = 0, column = 0; // where the curve stands in its file; 0 when not read from one
};
/// The fault as the commands and the window tell it: "line 7, column 3: curves[2]: the
/// formula does not parse: x^" (without the place when it is not known).
std::string curveFaultText(const CurveFormulaFault& fault);
/// The first curve whose formula (or either formula, in mode '3') does not parse; nothing
/// when every one does.
std::optional<CurveFormulaFault> unparsedCurveFormula(const PageCurves& curves);

/// Why drawing the page as it opens would take a walk that modeCurveRefusal refuses: for its
/// first such curve "curves[2]: " and the reason, or the reason for the page's own curve when
/// it keeps none (a sequence when the page plots one). Empty when every walk may run.
std::string pageDrawingRefusal(const Page& page);

/// The results panel after the curves are drawn again: the figures of the last integral
/// (mode '5') curve among them, read in s's window; nothing without one.
std::optional<IntegralLabels> curveResults(const State& s, const PageCurves& curves);

} // namespace ximo
