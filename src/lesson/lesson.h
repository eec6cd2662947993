// A lesson: pages, each a complete graph to reopen (mode, formulas and their histories,
// window, parameters and slider bounds, colours, options, the data table and a note).
#pragma once

#include "datatable/data_table.h"
#include "lesson/lesson_tree.h"
#include "plot/curve_walks.h"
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
/// The largest lesson file read (a full data table on every page of a long lesson fits).
constexpr std::uintmax_t maxLessonFileBytes = 32u << 20;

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

/// One page: everything a graph needs to be shown again. Members that mirror the shared
/// state keep its names; the start values are those of a freshly chosen mode '1'.
struct Page {
    char CHOICE = '1';
    std::string SFUNC = "0", XFUNC = "0", YFUNC = "0", SERIESFUNC = "0";
    FuncArray FSTR{}, XSTR{}, YSTR{};
    double MINX = -5, MAXX = 5, MINY = -5, MAXY = 5;
    double DMINX = -5, DMAXX = 5;
    double MINT = 0, MAXT = 6.3;
    double STEP = 0.1;
    double ROOTN = 1;
    std::string TITLE, HORSTR, VERTSTR;
    std::array<double, 6> PAR{};
    std::array<SliderBounds, 4> sliders{};
    Color DCOLOR = colors::blue, COLORAXES = colors::fuchsia, COLORFONT = colors::blue,
          COLORTICK = colors::blue, PCOLOR = colors::white, BCOLOR = colors::white;
    std::int32_t DRAWSPEED = 40;
    bool sequence = false; // "&Plot f(x) as sequence" checked
    SequenceOptions sequenceOptions;
    char AREACHOICE = '4';
    std::int32_t SUB = 10;
    double FIRSTNEWT = 0;
    std::int32_t KSTART = 1, KEND = 10;
    std::int32_t XCOL = 1, YCOL = 2, SYMBOLTYPE = 1;
    bool JOINANS = false;
    PageData data;
    std::string note;
    friend bool operator==(const Page&, const Page&) = default;
};

struct Lesson {
    std::vector<Page> pages;
    friend bool operator==(const Lesson&, const Lesson&) = default;
};

/// The name of a mode in a lesson file ("rectangular" for '1' ...), and back (nothing for
/// an unknown name).
std::string_view modeName(char choice);
std::optional<char> modeFromName(std::string_view name);
/// The name of an integration method ("left" for '1' ... "simpson" for '5'), and back.
std::string_view methodName(char areaChoice);
std::optional<char> methodFromName(std::string_view name);

/// The window's own settings a page keeps beside the shared state.
struct PageControls {
    std::array<SliderBounds, 4> sliders{};
    bool sequence = false;
    SequenceOptions sequenceOptions;
};

/// The page the state shows now: its fields, the window's controls and, when the table
/// holds data, its rows (columns 1..LASTCOL, rows 1..LASTROW).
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

} // namespace ximo
