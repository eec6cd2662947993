// The text of the help window and the part of it each window's F1 opens.
#include "ui/graph/THelp1Dlg.h"

namespace ximo {

// Holds the help window's text as a single string and tells which part of it belongs to a given
// window. The text is divided by headings in capitals at the start of a line, and helpSectionFor
// answers with one of those headings, so the two functions are tied together only by equal
// spelling. Changing a heading means changing it in the text and in each place below that returns
// it. Headings are also mentioned inside the text, as in "(see SERIES)", so only a whole line
// identifies a section.
const char* ximoHelpText() {
    // In a raw string line breaks and leading blanks reach the reader as typed and a backslash is
    // an ordinary character, so the indentation here is the layout on the screen. The text ends at
    // the first closing parenthesis followed directly by a double quote, so that pair must not
    // occur in it. Signs such as ∫ and … are not ASCII, so the file's encoding must be kept.
    // Captions and limits are repeated here by hand: the range 1 to 2000 for subintervals also
    // stands in the message of CompareMethods1Click, and both need the same change.
    return R"(                         XIMO HELP

   F1 in any window of Ximo opens this help at the part about that window.
   XimoHelp in the graph window and Help in the series window open it too.

THE MAIN MENU

   Press a number (1 to 6) or click its button:
     1  Draw functions in Rectangular Coordinates: y = f(x)
     2  Draw functions in Polar Coordinates: r = f(t)
     3  Draw sets of 2 parametric equations: x(t), y(t)
     4  Draw data points from a text file (the Data Table)
     5  Integrate functions in Rectangular Coordinates
     6  Quit
   Each choice opens the graph window in that mode; Exit in its File menu comes back.

FORMULAS

   Choose Function, Enter Function and type the formula, then press Draw.
   Variables:   x for y=f(x), t for polar and parametric curves, k for series.
   Parameters:  a, b, c, d, e, f   (set them with Edit, Parameters or with the sliders)
   Constants:   p stands for pi (3.14159...); write EXP(1) for e.
   Operators:   +  -  *  /  and  ^ for powers.

   Built-in functions, with an example of each (any letter case):
     ^       power                      x^3, 2^x
     Abs     absolute value             abs(x-2)
     Sin     sine (radians)             sin(p*x)
     ASin    inverse sine               asin(x/5)
     Cos     cosine                     cos(2*x)
     ACos    inverse cosine             acos(x/5)
     Tan     tangent                    tan(x)
     ATan    inverse tangent            atan(x)
     Exp     e to the power             exp(-x^2/2)
     Ln      natural logarithm          ln(x^2+1)
     Log     logarithm base 10          log(x)
     Sqr     square                     sqr(x-1)
     Sqrt    square root                sqrt(abs(x))
     Round   nearest whole number       round(x)
     Trunc   whole part                 trunc(x)
     Int     whole part (see below)     int(x)
     Fac     factorial                  fac(k)
     U       unit step                  u(x-1)
     Un      unit pulse                 un(x/2)
     Har     Haar wave                  har(x)
     nroot(exp,root)   root of an expression: nroot(x,3) is the cube root of x.
   The root of nroot is any number above 0 written in digits (3, 2.5 and 150 all
   work); a root whose nearest whole number is odd (3, 5, ...) also takes negative
   values: nroot(-8,3) = -2. A formula holds one root, the one after its first comma.
   Int(x) is the whole part of x for x >= 0 and one less for x < 0: int(-2.36) = -3.
   Fac rounds to the nearest whole number first: fac(0) to fac(170) give their values,
   fac(171) to fac(200) give inf (too large for the computer), and a number below 0 or
   above 200 is an error.
   U(x) is 0 left of 0 and 1 from 0 on; Un(x) is 1 from 0 to 1 and 0 elsewhere;
   Har(x) is 1 on [0, 0.5), -1 on [0.5, 1] and 0 elsewhere.
   More examples:
     a*x^3+b*x^2+c*x+d      a cubic; change a to d under Edit, Parameters
     a^x                    an exponential with base a

THE GRAPH WINDOW

   The menus of the graph window, in every mode:
     File: List Function values (the x and f(x) of the last drawing),
       Previous Functions (the last five functions: pick one to use it again), Open Graph,
       Save Graph (Save Full Graph or Save Only Inside Rectangle), Print Graph,
       Printer Set Up, and Exit back to the main menu.
     Edit: Copy Graph to the clipboard, Paste Graph from it; Parameters a to f;
       Domain and Stepsize of the drawing; Colors for the curve, axes, ticks, texts
       and background; Graph Title; Clear Screen.
     Function, Enter Function: type the formula (see FORMULAS).
     Axes: Change Axes (new x and y ranges), Draw Axes, Label Axes (captions).
     Vert, Vertical Line: a vertical line at an x of your choice.
     Calc: starts a calculator (gnome-calculator, kcalc, galculator or xcalc); when
       none is installed, Ximo names the packages that provide one.
     MathSite: opens the mathematics web site in your browser.
     Sliders: the sliders window for a, b, c and d (see SLIDERS).
     XimoHelp: this help.
   The Draw button draws the formula point by point; Draw Speed (Slow ... Fast) sets
   the pace, and Cancel Draw stops a drawing. The status bar shows the x and y (in
   polar mode r and theta) under the mouse pointer.
   To erase a graph, choose the colour White and draw it again, or Clear Screen.

RECTANGULAR COORDINATES

   Sequence: Plot f(x) as sequence draws f at whole numbers; Join points joins them;
     the 0 Symbol or the . Symbol marks each point.
   Zeros: Init Zeros finds a zero with the Newton-Raphson method from a first
     approximation you type; the list of its steps opens beside the graph.
     Basins starts Newton-Raphson from the x of every pixel column of the plot and
     paints a strip along the bottom in the colour of the zero each start reaches,
     grey where it reaches none (a cycle, divergence, the limit of steps, a flat
     tangent); a legend names the zeros. The strip goes when another function is drawn.
   Calculus: Draw f′(x) and Draw f″(x) draw the exact derivatives;
     Draw F(x) = ∫ f from a to x... draws the antiderivative from an a you type. Tangent..., Normal...
     and Secant... draw the line at an x (the trace point is offered) with its equation;
     the secant's slider takes h towards 0. The left and right arrows move the point.
     Mark Points rings the zeros, extrema, inflection points and y-intercept and lists
     them with Copy; Mark Intersections does so where the two curves drawn last meet.
   Series: the series window (see SERIES).

POLAR COORDINATES

   Enter r = f(t); t is theta in radians and runs over Edit, Domain. The graphing
   area is square. Ray, Draw Ray: a ray from the origin at an angle (in radians)
   you type.

PARAMETRIC EQUATIONS

   Enter x(t) and y(t); t runs over the domain set under Edit, Domain.

DATA

   Data Table, Open Data Table: the data window (see THE DATA TABLE).
   Features, Set Features: the columns plotted as x and y, the symbol, and whether
     the points are joined.
   Plot Data: draws the points of the chosen columns.
   Plot Residuals: draws the residuals y - (a + b*x) of the regression line (for the
     columns last chosen in Linear Regression) as stems from a dashed zero line. They
     have a scale of their own, so that every one of them shows however small; the
     caption on the plot gives the height of the tallest stem.

THE DATA TABLE

   Type numbers or formulas into the cells (Enter or Tab moves down, Delete empties
   the chosen cells); a cell that is not a number shows nan.
   File: New, Open, Save, Save As, Close, Print, Exit.
     Open reads text files (.txt, .dat: numbers separated by blanks, one row per line)
     and comma-separated files (.csv), with the extension in any letter case.
     Save writes the format the file name asks for: a .csv name gets comma-separated
     values, any other name the text format. A name without one of these extensions
     gets .txt, so that Open finds the file again.
   Insert Row and Delete Row at the current cell; Add Col (up to 5 columns) and
   Delete Col.
   Statistics: Descriptive gives the mean, standard deviation, median and mode of
     every column. Linear Regression asks for the x and y columns and adds the least
     squares line to the box below the table. Regression with Working shows every
     step for those columns: n and the sums, the normal equations, their solution, r,
     r squared and the residuals, in the box below the table and in a window of its
     own that you can enlarge, copy from (Copy) and print (Print).
   Plot Your Data goes back to the graph window to plot the table.

INTEGRATION

   Enter f(x), set the interval under Edit, Domain, then press Draw: the curve, the
   figures of the method and the results (Integral Approx, Area Approx, Subintervals
   Used) appear.
   Subintervals, Number of Intervals: how many (1 to 2000).
   AreaType: Area Choices picks the method (left, right or mid points, trapezoids or
     Simpson's rule). Compare Methods shows the five rules side by side: each value,
     its error against an accurate reference (adaptive Gauss-Kronrod quadrature), the
     order of each rule from n, 2n, 4n and 8n subintervals, and a log-log plot of the
     error against n.

SERIES

   K th term, Enter Kth term: the k-th term of the series, for example 1/k^2.
   Parameters, Enter Parameters: a to f. Type the first and the last k (at most
   60,000 terms) and press Compute: the terms and running sums, then Sum = ....
   Print, Save As and Save are offered once there is a list; Edit: Cut and Copy.
   Help opens this help; Exit, Close or Escape close the window and clear the list.

LISTS OF VALUES

   List Function values and Init Zeros show their numbers in a window of their own.
   Print, Save, SaveAs (a text file), Edit: Cut and Copy, and Exit.

SLIDERS

   Each slider sets a parameter (a, b, c or d) and redraws the curve at once; its
   caption shows the value. Close hides the window.

COLORS

   Choose the colour of the curve, the axes, the ticks, the texts and the background.

ZOOM, PAN AND TRACE

   Roll the mouse wheel over the plot to zoom in or out about the point under the
   pointer; drag with the left button to move the plane. Edit, Zoom holds the same:
   Zoom In (the + key), Zoom Out (the - key), Zoom Box (then drag a box round the part
   to see), Back (Backspace: the window before, as many steps as were made) and Home
   (the window the page or the mode started with). The arrow keys move the plane by
   one step of its tick marks. Fit Curve keeps the x range and chooses the y range of the
   curves drawn; Fit Data (data mode) chooses a window round the data points.
   Every change sets the axes as Change Axes does and draws every curve, line, ray and
   data point again at once: there is no need to press Draw again. A zoom during a slow
   Draw stops it and shows the whole curve in the new window.
   Trace (the T key, in Edit, Zoom) makes the readout follow the curve drawn last: at
   the pointer's x it shows the value of y = f(x) computed there (or "undefined"), on a
   polar or parametric curve the nearest point with its t, on data the nearest point; a
   small ring marks the point. The left and right arrow keys step along the curve by the
   step size, and Tab moves to the curves drawn before. T again ends it.
   Audio Trace (the A key) starts trace and a tone that follows it: high at the top of
   the window, low at the bottom, silent where the curve has no value, with a click
   where it crosses the x-axis and a double beep at the window's edges. Play the Curve
   (the P key) plays the curve drawn last from left to right in the Sweep Time: 2 seconds,
   3 seconds, 5 seconds (the first choice), 7 seconds or 10 seconds; P again stops it.
   Screen readers hear each traced point ("x 1.5, y 2.25") and the shape of the curve
   in the plot's description.

VIEW

   The View menu sets how the plot is drawn, on the screen, in saved pictures and in
   prints alike, and is remembered. Projector sets thick lines and large numbers and
   captions at once (again for the standard ones). Line Width: 1 pixel, 2 pixels,
   3 pixels or 4 pixels. Number Size: Standard, 18 points or 24 points; Caption Size:
   Standard, 24 points or 32 points. Grid draws light lines at the numbered ticks, Fine Grid at every tick.
   Readout: 4 Decimals (the standard), 8 Significant Digits or 15 Significant Digits.

OPENING AND SAVING GRAPHS

   File, Open Graph reads a .bmp, .jpg or .png picture and stretches it to fill the
   graphing rectangle (a larger picture is shrunk smoothly, so thin lines stay), so
   you can go on drawing on it.
   File, Save Graph saves either the Full Graph (with axis labels, numbers and title)
   or Only Inside the Rectangle, as .bmp, .jpg or .png pictures, or as .svg or .pdf
   drawings that stay sharp at any size. Save at Print Resolution saves the full graph
   three times larger, with smooth lines and text, for a printed handout; untick Smooth
   Lines and Text to keep the screen's crisp pixels (the choice is remembered).
   Only a graph saved inside the rectangle can be reopened to continue working on it.

LESSONS

   The Lesson menu of the main window and of the graph window keeps whole graphs in a
   lesson file (.ximo, plain text): Save Lesson… writes it, Open Lesson… reads one and
   opens its first page in its mode, drawn; Recent Lessons lists the last five.
   A lesson holds pages: Add Page keeps the graph shown as the next page (its mode,
   formulas, window, parameters, colours, options, the data table and every curve,
   line and ray drawn on the plot, in order, so that the page opens with the same
   overlay of curves); Page Down and Page Up (the keys of the same name) go to the next
   and the previous page, and the graph window's caption says which page is shown
   ("page 2 of 5"). Pages added since the last save are asked about before the lesson
   is closed; if the program ends without that question (a crash, a power cut), the
   next start offers them back.

KEYBOARD

   Alt and the underlined letter opens a menu or runs its command; F1 opens this help.
   The Print Screen key takes a picture of the whole screen; Alt+Print Screen takes
   the active window only.
)";
}

// Chooses the heading in two steps: the graph window is decided by its mode, any other window by a
// row of the table. The mode is ignored for windows other than "Screen1", so "SeriesForm" gives
// "SERIES" whatever the mode is. There is no failure result, since an unknown or empty name falls
// through to the title of the help. The answer is a std::string of its own, which the caller can
// keep.
std::string helpSectionFor(const std::string& windowName, char mode) {
    // One row of the table. Both members point to string literals, which live as long as the
    // program, so nothing has to be copied or freed.
    struct Entry {
        // Compared as a whole and with its letter case. Some names begin with T and others do not,
        // so the spelling has to be exactly what the caller passes: "TAreaForm" finds its row, but
        // "AreaForm" would end at the general title.
        const char* window;
        // Must repeat a heading of the text letter for letter; nothing here checks that it exists.
        // Several windows may share one, as "DataForm", "RegressDlg" and "TWorkingForm" do with
        // "THE DATA TABLE".
        const char* section;
    };
    // A window with a help part of its own needs a row here. Each window name occurs once, so the
    // order of the rows does not affect the result. The table is constant and static, so it is not
    // built again at each call.
    static constexpr Entry sections[] = {
        {"Main1", "THE MAIN MENU"},
        {"DataForm", "THE DATA TABLE"},
        {"RegressDlg", "THE DATA TABLE"},
        {"TWorkingForm", "THE DATA TABLE"},
        {"Feature1", "DATA"},
        {"SeriesForm", "SERIES"},
        {"TFuncList", "LISTS OF VALUES"},
        {"TNewtList", "LISTS OF VALUES"},
        {"TAreaForm", "INTEGRATION"},
        {"TCompareForm", "INTEGRATION"},
        {"SliderFm", "SLIDERS"},
        {"ColorForm", "COLORS"},
    };
    // The graph window has no row in the table because its part depends on the mode. Each branch
    // of the switch returns, so the search below is not reached for it.
    if (windowName == "Screen1") {
        // The mode is a character, not a number: '1' to '5' are the digits of the main menu's
        // choices, while the value 1 would go to the default. The menu's sixth choice is Quit,
        // which opens no graph window and so has no case.
        switch (mode) {
        case '1':
            return "RECTANGULAR COORDINATES";
        case '2':
            return "POLAR COORDINATES";
        case '3':
            return "PARAMETRIC EQUATIONS";
        // Data mode opens the part about plotting the columns, "DATA"; the window with the table
        // itself has the separate part "THE DATA TABLE" through its row above.
        case '4':
            return "DATA";
        // The same part serves the windows "TAreaForm" and "TCompareForm", so F1 leads to one
        // place from all three.
        case '5':
            return "INTEGRATION";
        // For any other mode character the part that describes the menus common to every mode is
        // the best match.
        default:
            return "THE GRAPH WINDOW";
        }
    }
    // The comparison is between a std::string and a C string, so it compares the characters and
    // not the pointers. The first equal name ends the search; for "Feature1" that is the fifth
    // row, which gives "DATA".
    for (const Entry& e : sections)
        if (windowName == e.window) return e.section;
    // This is the title on the first line of the text, so a window without a row still gets a
    // heading that exists, the one at the top of the help. A new window works without a change
    // here, only less precisely.
    return "XIMO HELP";
}

} // namespace ximo
