// The parameter sliders window: a spin edit with start and end fields for each of a, b, c, d.
#pragma once

#include "expr/evaluator.h"
#include "lesson/lesson.h"

#include <QWidget>

#include <array>
#include <cstddef>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace ximo {

struct State;
class GraphRedraw;

/// Every change of a spin edit gives its parameter the new value and redraws the curve of
/// the mode at full speed on the graph window (erasing the plot first while "Erase" is
/// checked). Stays on top of the graph window; created once, shown by "S&liders".
class TSliderFm : public QWidget {
    Q_OBJECT
  public:
    TSliderFm(State& s, GraphRedraw& screen);

    /// Row 0..3 (a..d): its spin edit (SpinEdit1..SpinEdit4), its Start field (Edit1, Edit3,
    /// Edit5, Edit7) and its End field (Edit2, Edit4, Edit6, Edit8).
    QSpinBox* spinEdit(int row) const { return SpinEdits.at(std::size_t(row)); }
    QLineEdit* startEdit(int row) const { return Edits.at(2 * std::size_t(row)); }
    QLineEdit* endEdit(int row) const { return Edits.at(2 * std::size_t(row) + 1); }
    /// "Erase": a slider step empties the plot first while it is checked.
    QCheckBox* eraseBox() const { return CheckBox1; }
    /// "Close".
    QPushButton* closeButton() const { return Button1; }

    /// The bounds of row's spin edit.
    SliderBounds bounds(int row) const;
    /// Gives row's spin edit the bounds b, written into its Start and End fields (the value
    /// is kept within them); nothing is redrawn.
    void setBounds(int row, const SliderBounds& b);

    /// The mode-start reset: every spin edit -5 to 5 at 0, fields "-5" and "5", "Erase" checked.
    /// Nothing is redrawn.
    void FIRST();
    /// The "S&liders" command: shows the window on top and writes the bounds of the first three
    /// spin edits into their fields.
    void open();

    /// SpinEdit1Change..SpinEdit4Change for row 0..3: the slider step. A change that arrives
    /// while a step is drawing is taken up, with the latest value, when that step ends.
    void SpinEditChange(int row);
    /// Edit1Change, Edit3Change, Edit5Change, Edit7Change: the row's lower bound.
    void StartEditChange(int row);
    /// Edit2Change, Edit4Change, Edit6Change, Edit8Change: the row's upper bound.
    void EndEditChange(int row);
    /// "Close": hides the window; the graph window's track bar back to position 1 with a
    /// 1 ms pause (DRAWSPEED 1).
    void Button1Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::array<QLineEdit*, 8> Edits{};    // Edit1..Edit8: Start (even index) and End of each row
    std::array<QSpinBox*, 4> SpinEdits{}; // SpinEdit1..SpinEdit4, rows a to d
    QCheckBox* CheckBox1;                 // "Erase"
    QPushButton* Button1;                 // "Close"
    State& m_state;
    GraphRedraw& m_screen;
    Evaluator m_ev;
    std::array<bool, 4> m_pending{};
    bool m_sliding = false;
    bool m_closeWanted = false;
};

} // namespace ximo
