// The graph window's "Calculus" menu: derivative and antiderivative curves, the tangent,
// normal and secant lines, and the points that matter marked on the plot and listed.
#pragma once

#include "plot/drawn_record.h"

#include <QObject>

#include <optional>
#include <string>
#include <vector>

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QSlider;
class QWidget;

namespace ximo {

class TScreen1;
class TPointsForm;

class ScreenCalculus : public QObject {
    Q_OBJECT
  public:
    explicit ScreenCalculus(TScreen1& screen);

    /// Adds the "Calculus" menu (Calculus1) to the menu bar.
    void createMenu(QMenuBar* bar);
    /// Shown in mode '1' only; its commands wait while f(x) is plotted as a sequence.
    void setModeVisibility();

    /// Left and Right move the point of the latest tangent, normal or secant by a step of x
    /// (the trace point with it while tracing); false for any other key, or when the latest
    /// drawing is not such a line.
    bool keyPressed(const QKeyEvent& event);

    /// The list of marked points (TPointsForm); made on the first "Mark Points".
    TPointsForm* pointsForm() const { return m_points; }
    /// The secant's h control (SecantSlider) and its readout (SecantReadout), in the panel shown
    /// by "Secant"; null before.
    QSlider* secantSlider() const { return m_secantSlider; }
    QLabel* secantReadout() const { return m_secantReadout; }

    // The menu's commands.
    void DrawDerivative1Click();
    void DrawSecondDerivative1Click();
    void DrawAntiderivative1Click();
    void Tangent1Click();
    void DrawNormal1Click();
    void Secant1Click();
    void MarkPoints1Click();
    void MarkIntersections1Click();

  private:
    /// Draws e on the plot and adds it to the record; false after telling why it would show
    /// nothing (the plot and the record then stay as they were).
    bool addEntry(DrawnEntry e);
    /// The latest entry replaced by e, and the plot drawn again; false (nothing changed) after
    /// telling why e would show nothing.
    bool replaceLatest(const DrawnEntry& e);
    /// An entry of the kind for the curve of the state, in the kind's colour.
    DrawnEntry entryOf(DrawnKind kind, double value) const;
    /// Whether the calculus commands may run now; otherwise says why.
    bool ready();
    /// Asks for a number with the prompt; the trace point's x (or the middle of the window)
    /// is offered.
    std::optional<double> askX(const std::string& caption, const std::string& prompt);
    std::optional<double> readNumber(const std::string& text);
    void line(DrawnKind kind, const char* caption);
    void showSecantPanel();
    void secantSliderMoved(int position);
    /// The readout of a line entry under the plot (its equation, or the secant's quotient).
    void showLineReadout(const DrawnEntry& e);
    void listMarks(const DrawnEntry& marks);

    TScreen1& m_screen;
    QMenu* m_menu = nullptr;
    TPointsForm* m_points = nullptr;
    QWidget* m_secantPanel = nullptr;
    QSlider* m_secantSlider = nullptr;
    QLabel* m_secantReadout = nullptr;
    double m_secantH = 1; // the h the slider's right end gives
};

} // namespace ximo
