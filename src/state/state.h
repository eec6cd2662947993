// The state shared by every window: the program's global variables, gathered in one struct.
#pragma once

#include "state/variables.h"

#include <array>
#include <cstdint>
#include <string>

namespace ximo {

/// A colour as 0x00BBGGRR: blue in the high byte (0xFF0000 is blue, 0x0000FF red).
using Color = std::uint32_t;

namespace colors {
constexpr Color blue = 0xFF0000;
constexpr Color red = 0x0000FF;
constexpr Color lime = 0x00FF00;
constexpr Color green = 0x008000;
constexpr Color purple = 0x800080;
constexpr Color fuchsia = 0xFF00FF;
constexpr Color white = 0xFFFFFF;
constexpr Color black = 0x000000;
} // namespace colors

/// The modes as CHOICE holds them.
namespace modes {
constexpr char rectangular = '1'; // y = f(x), also as a sequence
constexpr char polar = '2';       // r = f(t)
constexpr char parametric = '3';  // x = x(t), y = y(t)
constexpr char data = '4';        // plotting data, with y = f(x) over it
constexpr char integrals = '5';   // approximating integrals of y = f(x)
constexpr char exit = '6';        // the main window's Exit: no mode
} // namespace modes

/// The integral approximation methods as AREACHOICE holds them, in the order of their buttons.
namespace areaMethods {
constexpr char leftEndPoints = '1';
constexpr char rightEndPoints = '2';
constexpr char midpoints = '3';
constexpr char trapezoids = '4';
constexpr char simpson = '5';
} // namespace areaMethods

/// The sequence marker: " 0 Symbol" (a small circle) or ". Symbol" (a dot).
enum class SeqSymbol { Circle, Dot };

/// One slot of a previous-functions history.
struct FuncRec {
    std::string Formula = "0";        // the formula text
    ximo::Color Color = colors::blue; // the colour it was drawn in

    friend bool operator==(const FuncRec&, const FuncRec&) = default;
};

/// The last five formulas; index 0 here is slot 1, the most recent.
using FuncArray = std::array<FuncRec, 5>;

/// What one drawing reads of the state besides the formula's parameters and the window: a
/// drawn curve keeps these (DrawnState), and so does a lesson page.
struct DrawingFields {
    char CHOICE = modes::rectangular;          // the mode, one of modes
    std::string SFUNC = "0";                   // y=f(x) or r=f(t)
    std::string XFUNC = "0";                   // parametric x(t)
    std::string YFUNC = "0";                   // parametric y(t)
    double DMINX = -5, DMAXX = 5;              // domain of x for rectangular plots, sequences, integrals
    double MINT = 0, MAXT = 6.3;               // t range in polar and parametric modes
    double STEP = 0.1;                         // step of the independent variable
    Color DCOLOR = colors::blue;               // current drawing colour
    Color BCOLOR = colors::white;              // background inside the plot rectangle
    char AREACHOICE = areaMethods::trapezoids; // integral approximation method, one of areaMethods
    std::int32_t SUB = 10;                     // subintervals of integral approximation
    std::int32_t SYMBOLTYPE = 1;               // data-point symbol 1..4
    bool JOINANS = false;                      // join data points with lines

    friend bool operator==(const DrawingFields&, const DrawingFields&) = default;
};

/// The rest of the state a lesson page keeps.
struct PageStateFields {
    std::string SERIESFUNC = "0";                    // k-th term of a series
    FuncArray FSTR{}, XSTR{}, YSTR{};                // histories of SFUNC, XFUNC, YFUNC
    double MINX = -5, MAXX = 5, MINY = -5, MAXY = 5; // world window
    std::string TITLE;                               // graph title, at most 50 characters
    std::string VERTSTR, HORSTR;                     // axis labels
    Color COLORAXES = colors::fuchsia;               // coordinate axes
    Color COLORFONT = colors::blue;                  // tick numbers, axis labels, title
    Color COLORTICK = colors::blue;                  // tick marks
    Color PCOLOR = colors::white;                    // background around the plot and of the caption strip
    std::int32_t DRAWSPEED = 40;                     // drawing delay control
    double FIRSTNEWT = 0;                            // Newton-Raphson start value
    bool NEWTSTART = false;             // FIRSTNEWT was asked for (Init Zeros) or given by a lesson
    std::int32_t KSTART = 1, KEND = 10; // first and last k of a series
    std::int32_t XCOL = 1;              // data column on the horizontal axis
    std::int32_t YCOL = 2;              // data column on the vertical axis
    // The sequence options, shown by the check marks of the graph window's "Se&quence" menu
    bool SEQUENCE = false;                   // plot f(x) as a sequence, at whole x (modes 1 and 4)
    bool SEQJOIN = false;                    // join the terms with lines
    SeqSymbol SEQSYMBOL = SeqSymbol::Circle; // the marker of a term

    friend bool operator==(const PageStateFields&, const PageStateFields&) = default;
};

/// How the plot is drawn for the room it is shown in. A mode's start keeps it; the program's
/// settings remember it. At these defaults every picture and text is as the program has always
/// drawn it.
struct ViewOptions {
    std::int32_t lineWidth = 1;       // axes 1..4 pixels wide; a curve is drawn one pixel wider
    std::int32_t tickFontSize = 0;    // font size of the tick numbers; 0 for TICKFONT
    std::int32_t captionFontSize = 0; // font size of the title and axis captions; 0 for FONTSIZE
    bool majorGrid = false;           // lines across the plot at the numbered ticks
    bool minorGrid = false;           // lines across the plot at every tick
    std::int32_t readoutDigits = 0;   // pointer and trace readout: 0 four decimals, else significant digits
    bool dark = false;                // the dark colour scheme on the screen
    bool lightPictures = false; // saved pictures and prints in the light scheme whatever the screen shows

    friend bool operator==(const ViewOptions&, const ViewOptions&) = default;
};

/// Every shared variable with its start value. Members keep the program's given
/// names; arrays that are numbered from 1 in the program are indexed from 0 here.
/// The formula's variables (X, T, K, A..F, ROOTN) come from Variables, what a drawing and a
/// lesson page keep from DrawingFields and PageStateFields.
struct State : Variables, DrawingFields, PageStateFields {
    // Frame rectangle of the plot in graph-window pixels.
    std::int32_t FLEFT = 0, FHI = 0, FRIGHT = 0, FLO = 0;
    Color COLOR1 = 0;                      // brush restored after drawing an integration strip
    Color COLOR2 = 0;                      // outline colour of integration strips
    Color COLOR5 = 0;                      // colour of trapezoid and Simpson drawings
    std::int32_t OUTERROR = 0;             // non-zero marks a formula as failed in the plotting loops
    bool FUNCTIONCALLED = false;           // a function was drawn, so its value list may be shown
    bool AXESCHANGED = false;              // the axes dialog accepted new ranges
    bool FUNCERROR = false;                // the last plot found a bad formula
    bool GRAPHSAVED = false;               // the graph was saved or copied since it last changed
    bool NEWTCALLED = false;               // a Newton-Raphson list exists
    bool DRAWING = false;                  // a curve is being drawn; loops stop when it turns false
    bool GRAPHDRAWN = false;               // a graph is on the plot
    bool NEWFUNC = false;                  // the editor accepted a changed formula
    bool NEWCOLOR = false;                 // a colour was changed in the colours window
    bool SERIESCALLED = false;             // a series sum has been computed
    std::array<double, 6> PAR{};           // edited values of a..f
    std::array<Color, 6> DRAWCOLOR{};      // preset graph colours
    std::int32_t FBTN = 1;                 // slot chosen in the previous-functions dialog
    bool STATSCALLED = false;              // descriptive statistics were shown
    bool REGRESSING = false;               // a regression result is in the data table's memo
    bool ANIM = false;                     // a slider is animating the graph
    std::int32_t REGYCOL = 2, REGXCOL = 1; // regression columns
    std::int32_t DHEIGHT = 0, DWIDTH = 0;  // screen size in pixels, read at mode start
    std::int32_t LMAPX = 130, LMAPY = 160; // extra size of the full-graph bitmap
    double XVERT = 0;                      // x of the last vertical line
    std::int32_t ILEFT = 0, IRIGHT = 0, IHI = 0, ILO = 0; // caption placement in the full-graph bitmap
    std::int32_t FONTSIZE = 18;                           // title and axis labels
    std::int32_t TICKFONT = 13;                           // tick numbers
    bool roundTicks = false; // the window was set by a zoom, a pan or a fit: ticks at round places
    ViewOptions view;        // line width, text sizes, grid, readout digits and colour scheme

    // Data unit
    std::string PATHNAME; // path of the data file

    friend bool operator==(const State&, const State&) = default;
};

/// Largest number of characters TITLE holds.
constexpr std::size_t titleCapacity = 50;

/// Resets the shared state to its defaults, the screen size to the caller's reading. It keeps
/// the mode (CHOICE), the parameters A..F, T, X, K, FIRSTNEWT, XVERT, the data plot's settings
/// (SYMBOLTYPE, JOINANS), the x domain (DMINX, DMAXX), what was called (FUNCTIONCALLED,
/// NEWTCALLED, STATSCALLED, REGRESSING), the flags of the last plot (AXESCHANGED, FUNCERROR,
/// OUTERROR), the frame and caption rectangles, COLOR1, COLOR2, COLOR5, DRAWCOLOR (COLORS
/// loads those) and PATHNAME.
void FIRST(State& s, std::int32_t screenWidth, std::int32_t screenHeight);

/// Loads the colour presets (also brings PCOLOR and BCOLOR back to white).
void COLORS(State& s);

/// Prepares the mode held in CHOICE (modes::rectangular..modes::integrals): formulas, ranges and FIRST.
void CHOSEN(State& s, std::int32_t screenWidth, std::int32_t screenHeight);

/// Rounds to the nearest integer, halves to the even neighbour; values beyond the 64-bit
/// range give its nearest end, NaN gives 0.
std::int64_t roundHalfEven(double v);

/// Size of the graph window for the screen size in the state: 90 % of the width, 80 % of the height.
struct WindowSize {
    std::int32_t width;
    std::int32_t height;
};
WindowSize graphWindowSize(const State& s);

} // namespace ximo
