// The graph window's "Calculus" menu.
#include "ui/graph/ScreenCalculus.h"

#include "calculus/calculus_plot.h"
#include "plot/plot_surface.h"
#include "text/number_text.h"
#include "ui/graph/ScreenZoom.h"
#include "ui/graph/TPointsForm.h"
#include "ui/graph/TScreen1.h"
#include "ui/qt/QImageView.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace ximo {

namespace {

// Runs the calculus commands on the curve y = f(x) in rectangular mode. A command passes ready(),
// asks for its numbers if it needs them, builds a DrawnEntry with entryOf() and gives it to
// addEntry(), which draws it and appends it to the window's record. The secant slider and the Left
// and Right keys add nothing: they change a copy of the last entry and put it back with
// replaceLatest(), which redraws the plot from the record. Both paths ask calculusRefusal() before
// they change anything, so the plot and the record stay in step.
constexpr int secantPositions = 1000; // the slider's right end gives the typed h, its left end h/1000

// The kinds that keyPressed can move along the curve; curves and marks have no single point to
// move.
bool isLine(DrawnKind kind) {
    return kind == DrawnKind::Tangent || kind == DrawnKind::Normal || kind == DrawnKind::Secant;
}

} // namespace

ScreenCalculus::ScreenCalculus(TScreen1& screen) : QObject(&screen), m_screen(screen) {}

void ScreenCalculus::createMenu(QMenuBar* bar) {
    TScreen1& w = m_screen;
    m_menu = w.addSubmenu(bar, "Calculus1", "Calculus");
    // It stands after "&Zeros", the other command that looks for where f is 0.
    if (QAction* calc = w.menuItem("Calc1")) {
        // The submenu already stands in the bar, so its action is taken out and put back before
        // Calc1. Calc1 must exist by now; otherwise the menu stays where addSubmenu put it.
        bar->removeAction(m_menu->menuAction());
        bar->insertAction(calc, m_menu->menuAction());
    }
    auto item = [&](const char* name, const char* caption, void (ScreenCalculus::*handler)()) {
        // Made without a handler, then connected to a member of this class.
        QAction* action = w.addItem(m_menu, name, caption, nullptr);
        connect(action, &QAction::triggered, this, handler);
        w.m_plotCommands.push_back(action);
    };
    item("DrawDerivative1", "Draw f\u2032(x)", &ScreenCalculus::DrawDerivative1Click);
    item("DrawSecondDerivative1", "Draw f\u2033(x)", &ScreenCalculus::DrawSecondDerivative1Click);
    item("DrawAntiderivative1", "Draw F(x) = \u222B f from a to x...",
         &ScreenCalculus::DrawAntiderivative1Click);
    w.addSeparator(m_menu, "N8");
    item("Tangent1", "Tangent...", &ScreenCalculus::Tangent1Click);
    item("DrawNormal1", "Normal...", &ScreenCalculus::DrawNormal1Click);
    item("Secant1", "Secant...", &ScreenCalculus::Secant1Click);
    w.addSeparator(m_menu, "N9");
    item("MarkPoints1", "Mark Points", &ScreenCalculus::MarkPoints1Click);
    item("MarkIntersections1", "Mark Intersections", &ScreenCalculus::MarkIntersections1Click);
}

// Needs createMenu to have run, since m_menu is null before it. The secant panel is only hidden
// here; returning to rectangular mode does not bring it back, but the next "Secant" does.
void ScreenCalculus::setModeVisibility() {
    m_menu->menuAction()->setVisible(m_screen.m_state.CHOICE == modes::rectangular);
    if (m_secantPanel != nullptr && m_screen.m_state.CHOICE != modes::rectangular) m_secantPanel->hide();
}

// Refuses silently during a drawing or in another mode, and with a message for a sequence. The
// formula is parsed last, only when the other conditions hold.
bool ScreenCalculus::ready() {
    const State& s = m_screen.m_state;
    if (s.DRAWING || s.CHOICE != modes::rectangular) return false;
    if (s.SEQUENCE) {
        m_screen.m_prompts.message(
            "The calculus commands work on the curve y = f(x): turn off \"Plot f(x) as sequence\" first.");
        return false;
    }
    return m_screen.formulaParses();
}

DrawnEntry ScreenCalculus::entryOf(DrawnKind kind, double value) const {
    DrawnEntry e;
    e.kind = kind;
    e.state = drawnStateOf(m_screen.m_state);
    // The entry carries its own drawing state. The kind's colour is set only there, so the DCOLOR
    // of m_state stays as it was.
    e.state.DCOLOR = calculusColor(kind);
    e.value = value;
    return e;
}

bool ScreenCalculus::addEntry(DrawnEntry e) {
    TScreen1& w = m_screen;
    State& s = w.m_state;
    if (const std::string why = calculusRefusal(s, e); !why.empty()) {
        w.m_prompts.message(why);
        return false;
    }
    // Counted before e joins the record, so that only the earlier entries' caption rows are
    // included.
    const int row = captionRowsBefore(w.m_drawn, w.m_drawn.entries().size());
    drawCalculusEntry(s, e, w.m_image1, row);
    // The entry was drawn in its own colour; the pen goes back to the colour of the state for
    // whatever is drawn next.
    w.m_image1.setPenColor(s.DCOLOR);
    // e is this method's own copy, so moving it leaves the caller's entry usable for the readout
    // or the list of marks.
    w.m_drawn.add(std::move(e));
    s.GRAPHDRAWN = true;
    w.saveAndMark();
    w.Image1->update();
    return true;
}

// The record must not be empty, or size() - 1 wraps round to a huge index and no entry is
// replaced. Both callers check this first.
bool ScreenCalculus::replaceLatest(const DrawnEntry& e) {
    TScreen1& w = m_screen;
    if (const std::string why = calculusRefusal(w.m_state, e); !why.empty()) {
        w.m_prompts.message(why);
        return false;
    }
    const std::size_t last = w.m_drawn.entries().size() - 1;
    std::size_t i = 0;
    // Counts through the entries to reach the last one, the only one overwritten.
    w.m_drawn.forEach([&](DrawnEntry& entry) {
        if (i++ == last) entry = e;
    });
    w.redrawFromRecord();
    w.saveAndMark();
    return true;
}

std::optional<double> ScreenCalculus::readNumber(const std::string& text) {
    Evaluator& ev = m_screen.m_ev;
    // Cleared first, so that an error left by an earlier evaluation is not taken for one in this
    // text.
    ev.TOKENERROR = ev.MATHERROR = false;
    // Blank text is turned away before the evaluator sees it; an infinite or undefined result is
    // refused below.
    if (text.find_first_not_of(' ') == std::string::npos) return std::nullopt;
    const double v = ev.PARSE(text, m_screen.m_state.X);
    if (ev.TOKENERROR || ev.MATHERROR || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<double> ScreenCalculus::askX(const std::string& caption, const std::string& prompt) {
    const State& s = m_screen.m_state;
    const std::optional<TracePoint> traced = m_screen.zoom().tracePoint();
    // Without a trace point, a window from -10 to 10 offers 0.
    const double offered = traced ? traced->x : (s.MINX + s.MAXX) / 2;
    LineEntry entry{caption, prompt, "X=", generalText(offered, 10)};
    // Cancel and an unreadable number both return no value, but only the second gives a message,
    // so callers can simply stop.
    if (m_screen.m_prompts.editLine(entry) == DialogResult::Cancel) return std::nullopt;
    const std::optional<double> x = readNumber(entry.text);
    if (!x)
        m_screen.m_prompts.message("\"" + entry.text + "\" is not a number: type a value of x, such as 1.5.");
    return x;
}

void ScreenCalculus::DrawDerivative1Click() {
    if (ready()) addEntry(entryOf(DrawnKind::Derivative, 0));
}

void ScreenCalculus::DrawSecondDerivative1Click() {
    if (ready()) addEntry(entryOf(DrawnKind::SecondDerivative, 0));
}

void ScreenCalculus::DrawAntiderivative1Click() {
    if (!ready()) return;
    LineEntry entry{"Antiderivative", "F(x) is the integral of f from a to x", "a =", "0"};
    if (m_screen.m_prompts.editLine(entry) == DialogResult::Cancel) return;
    const std::optional<double> a = readNumber(entry.text);
    if (!a) {
        m_screen.m_prompts.message("\"" + entry.text +
                                   "\" is not a number: type the lower limit a, such as 0.");
        return;
    }
    addEntry(entryOf(DrawnKind::Antiderivative, *a));
}

// Shared by Tangent and Normal; the readout follows only when addEntry has accepted the line.
void ScreenCalculus::line(DrawnKind kind, const char* caption) {
    if (!ready()) return;
    const std::string what = kind == DrawnKind::Tangent ? "tangent" : "normal";
    const std::optional<double> x = askX(caption, "Draw the " + what + " to the curve at");
    if (!x) return;
    const DrawnEntry e = entryOf(kind, *x);
    if (addEntry(e)) showLineReadout(e);
}

void ScreenCalculus::Tangent1Click() {
    line(DrawnKind::Tangent, "Tangent");
}

void ScreenCalculus::DrawNormal1Click() {
    line(DrawnKind::Normal, "Normal");
}

void ScreenCalculus::Secant1Click() {
    if (!ready()) return;
    const State& s = m_screen.m_state;
    const std::optional<TracePoint> traced = m_screen.zoom().tracePoint();
    const double x = traced ? traced->x : (s.MINX + s.MAXX) / 2;
    TwoLineEntry entry{"Secant",
                       "The secant through the curve's points at x and x + h",
                       "x =",
                       "h =",
                       generalText(x, 10),
                       generalText((s.MAXX - s.MINX) / 8, 10)};
    if (m_screen.m_prompts.editTwoLines(entry) == DialogResult::Cancel) return;
    const std::optional<double> at = readNumber(entry.text1);
    const std::optional<double> h = readNumber(entry.text2);
    if (!at || !h) {
        // Names the first field that failed, so if both are wrong only x is quoted.
        m_screen.m_prompts.message("\"" + (at ? entry.text2 : entry.text1) +
                                   "\" is not a number: type x and h, such as 1 and 0.5.");
        return;
    }
    DrawnEntry e = entryOf(DrawnKind::Secant, *at);
    e.h = *h;
    if (!addEntry(e)) return;
    // Set only once the secant is accepted, so a refused h does not change the scale of a slider
    // still open for an earlier secant.
    m_secantH = *h;
    // Comes before the readout, because showLineReadout fills the panel's label only if it has
    // been made.
    showSecantPanel();
    showLineReadout(e);
}

void ScreenCalculus::showSecantPanel() {
    // Built once and then reused; the graph window is its parent and deletes it.
    if (m_secantPanel == nullptr) {
        m_secantPanel = new QWidget(&m_screen, Qt::Tool);
        m_secantPanel->setObjectName("SecantPanel");
        m_secantPanel->setWindowTitle("Secant: h");
        m_secantSlider = new QSlider(Qt::Horizontal, m_secantPanel);
        m_secantSlider->setObjectName("SecantSlider");
        // Starts at 1, not 0, so the slider cannot bring a nonzero h down to 0, where the two
        // points would coincide.
        m_secantSlider->setRange(1, secantPositions);
        m_secantReadout = new QLabel(m_secantPanel);
        m_secantReadout->setObjectName("SecantReadout");
        m_secantReadout->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto* layout = new QVBoxLayout(m_secantPanel);
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel("h \u2192 0", m_secantPanel));
        row->addWidget(m_secantSlider, 1);
        layout->addLayout(row);
        layout->addWidget(m_secantReadout);
        m_secantPanel->resize(480, 80);
        connect(m_secantSlider, &QSlider::valueChanged, this, &ScreenCalculus::secantSliderMoved);
    }
    // Without the blocker, moving the slider back to its right end would call secantSliderMoved
    // and redraw the secant just added.
    const QSignalBlocker quiet(m_secantSlider);
    m_secantSlider->setValue(secantPositions);
    m_secantPanel->show();
    m_secantPanel->raise();
}

void ScreenCalculus::secantSliderMoved(int position) {
    const auto& entries = m_screen.m_drawn.entries();
    // The panel can stay open after something else is drawn; the slider then does nothing, rather
    // than overwrite an entry that is not a secant.
    if (entries.empty() || entries.back().kind != DrawnKind::Secant || m_screen.m_state.DRAWING) return;
    DrawnEntry e = entries.back();
    // Scaled from the typed h, not from the entry's current one, so that moves do not add up: with
    // 2.5 typed, position 500 gives 1.25 and position 1 gives 0.0025.
    e.h = m_secantH * position / secantPositions;
    if (replaceLatest(e)) showLineReadout(e);
}

void ScreenCalculus::showLineReadout(const DrawnEntry& e) {
    const QString text = QString::fromStdString(calculusCaption(e));
    m_screen.m_statusPanel->setText(text);
    if (e.kind == DrawnKind::Secant && m_secantReadout != nullptr) m_secantReadout->setText(text);
}

bool ScreenCalculus::keyPressed(const QKeyEvent& event) {
    TScreen1& w = m_screen;
    if (event.key() != Qt::Key_Left && event.key() != Qt::Key_Right) return false;
    const auto& entries = w.m_drawn.entries();
    if (w.m_state.DRAWING || entries.empty() || !isLine(entries.back().kind)) return false;
    DrawnEntry e = entries.back();
    const std::optional<TracePoint> before = w.zoom().tracePoint();
    // While tracing, the key goes to the trace first, and the line then takes over the trace
    // point's new x.
    if (before && w.zoom().keyPressed(event)) {
        // Trace steps along its curve, and the line's point goes with it.
        const std::optional<TracePoint> after = w.zoom().tracePoint();
        // The trace ended or could not move further: the line stays, but the key counts as used.
        if (!after || after->x == before->x) return true;
        e.value = after->x;
    } else {
        // Otherwise the point moves by the STEP stored with the entry: from 1.5 with a STEP of
        // 0.1, Right gives 1.6 and Left 1.4. A negative STEP counts as 0.
        e.value += (event.key() == Qt::Key_Right ? 1 : -1) * std::max(e.state.STEP, 0.0);
    }
    if (replaceLatest(e)) showLineReadout(e);
    // True even if the new position was refused, so the key is not passed on; the line then keeps
    // its old place.
    return true;
}

void ScreenCalculus::listMarks(const DrawnEntry& marks) {
    // One list window serves both mark commands; each new search replaces the points it shows.
    if (m_points == nullptr) m_points = new TPointsForm(&m_screen);
    m_points->showPoints(marks.marks);
    m_points->show();
    m_points->raise();
}

void ScreenCalculus::MarkPoints1Click() {
    if (!ready()) return;
    const State& s = m_screen.m_state;
    DrawnEntry e = entryOf(DrawnKind::Marks, 0);
    const PointSearch found = pointsOfCurve(s);
    // A non-empty reason means there is nothing to mark, so neither the plot nor the list is
    // touched.
    if (!found.why.empty()) {
        m_screen.m_prompts.message(found.why);
        return;
    }
    e.marks = found.points;
    if (addEntry(e)) listMarks(e);
}

void ScreenCalculus::MarkIntersections1Click() {
    if (!ready()) return;
    // Searches the curves already in the record, so it runs before the marks are added there as an
    // entry of their own.
    const PointSearch found = intersectionsOfLatestCurves(m_screen.m_state, m_screen.m_drawn);
    if (!found.why.empty()) {
        m_screen.m_prompts.message(found.why);
        return;
    }
    DrawnEntry e = entryOf(DrawnKind::Marks, 0);
    e.marks = found.points;
    if (addEntry(e)) listMarks(e);
}

} // namespace ximo
