// The help window and its text.
#include "ui/graph/THelp1Dlg.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ximo {

const char* ximoHelpText() {
    return R"(                         XIMO HELP

1. ENTERING YOUR FUNCTIONS

   Choose Function, Enter Function and type the formula, then press Draw.
   Variables:   x for y=f(x), t for polar and parametric curves, k for series.
   Parameters:  a, b, c, d, e, f   (set them with Edit, Parameters or with the sliders)
   Constants:   p stands for pi (3.14159...); write EXP(1) for e.
   Operators:   +  -  *  /  and  ^ for powers.

   Built-in functions, with an example of each:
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
     nroot(exp,root)   root of an expression, the root a whole number from 1 to 99:
                       nroot(x,3) is the cube root of x
   Int(x) is the whole part of x for x >= 0 and one less for x < 0: int(-2.36) = -3.
   Fac gives an error above 160.  U(x) is 0 left of 0 and 1 from 0 on; Un(x) is 1 from
   0 to 1 and 0 elsewhere; Har(x) is 1 on [0, 0.5), -1 on [0.5, 1] and 0 elsewhere.
   More examples:
     a*x^3+b*x^2+c*x+d      a cubic; change a to d under Edit, Parameters
     a^x                    an exponential with base a

2. OPTIONS FROM THE MAIN MENU

   Rectangular Coordinates
     Function, Enter Function: type f(x); the Draw button draws it point by point.
       Draw Speed (Slow ... Fast) sets the pace; Cancel Draw stops the drawing.
     Sequence: plot f(x) as a sequence of points, joined or not, as o or . symbols.
     Axes, Change Axes: new x and y ranges.  Axes, Label Axes: captions for the axes.
     Vert: draw a vertical line at an x of your choice.
     Series: sum a series from its k-th term (at most 60,000 terms).
     Edit: Domain, Parameters and Stepsize of the drawing; Copy Graph to the clipboard;
       Colors for the curve, axes, ticks, texts and background; Graph Title.
     File, List Function values: the x and f(x) of the last drawing.
     File, Previous Functions: the last five functions; pick one to use it again.
     Zeros, Init Zeros: find a zero with the Newton-Raphson method from a first
       approximation.
   To erase a graph, choose the colour White and draw it again.

OPENING GRAPHS

   File, Open Graph reads a .bmp, .jpg or .png picture, converts it to a bitmap and
   stretches it to fill the graphing rectangle, so you can go on drawing on it.

SAVING GRAPHS

   File, Save Graph saves either the Full Graph (with axis labels, numbers and title)
   or Only Inside the Rectangle, as .bmp, .jpg or .png.
   Only a graph saved inside the rectangle can be reopened to continue working on it.

SCREENSHOTS

   The Print Screen key takes a picture of the whole screen; Alt+Print Screen takes
   the active window only. Most desktops offer a screenshot tool as well.

POLAR COORDINATES, PARAMETRIC EQUATIONS, DATA AND INTEGRATION

   Polar: enter r = f(t); t is theta in radians. The graphing area is square.
   Parametric: enter x(t) and y(t); t runs over the domain set under Edit, Domain.
   Plotting data: open a text (.txt, .dat) or comma-separated (.csv) file in the
     Data Table, or type the numbers in. The table gives statistics and a regression
     line; "Plot your data", Plot Data, Data Table and Features choose the columns,
     symbols and joining of the points.
   Integration: enter f(x), choose the method under AreaType (rectangles, trapezoids
     or Simpson's rule) and the Number of Intervals under Subintervals (up to 2000),
     then press Draw.
)";
}

THelp1Dlg::THelp1Dlg(QWidget* parent) : QDialog(parent) {
    setObjectName("Help1Dlg");
    setWindowTitle("XimoHelp");
    setModal(false);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(166, 202, 240));
    setPalette(pal);
    resize(720, 560);

    FHelp1 = new QPlainTextEdit(this);
    FHelp1->setObjectName("FHelp1");
    FHelp1->setReadOnly(true);
    FHelp1->setLineWrapMode(QPlainTextEdit::NoWrap);
    FHelp1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FHelp1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FHelp1->setFocusPolicy(Qt::NoFocus);
    QFont mono("DejaVu Sans Mono");
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(14);
    FHelp1->setFont(mono);
    FHelp1->setStyleSheet("QPlainTextEdit { background-color: #FFFBF0; color: navy; }");
    FHelp1->setPlainText(QString::fromUtf8(ximoHelpText()));

    CloseBtn = new QPushButton("Close", this);
    CloseBtn->setObjectName("CloseBtn");
    connect(CloseBtn, &QPushButton::clicked, this, &THelp1Dlg::CloseBtnClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FHelp1);
    layout->addWidget(CloseBtn, 0, Qt::AlignHCenter);
}

void THelp1Dlg::CloseBtnClick() {
    close();
}

} // namespace ximo
