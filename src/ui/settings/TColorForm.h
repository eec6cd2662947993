// The colours window: the colour of the next curve, and of the axes, tick marks, texts and
// plot background.
#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

namespace ximo {

struct State;
class Prompts;
class GraphRedraw;

/// "Drawing Colors": six presets, each written in its own colour, and the colour dialog for
/// any graph colour and for the axes, tick marks, texts and background. Not modal; created
/// once, shown by the graph window's "Co&lors", hidden by "Close".
class TColorForm : public QWidget {
    Q_OBJECT
  public:
    TColorForm(State& s, Prompts& prompts, GraphRedraw& screen);

    QLabel* Label1;                              // "Graph Color"
    std::array<QRadioButton*, 6> RadioButtons{}; // RadioButton1 "Blue" .. RadioButton6 "White (Erase)"
    QPushButton *Others, *AxesBtn, *TickBtn, *FontBtn, *BackBtn, *CloseBtn;

    /// RadioButton1Click..RadioButton6Click for n 1..6: the preset (which also brings the
    /// backgrounds back to white); nothing is redrawn.
    void RadioButtonClick(int n);
    void OthersClick();
    /// The axes colour; ticks and axes are redrawn.
    void AxesBtnClick();
    /// The tick-mark colour; frame, ticks and axes are redrawn.
    void TickBtnClick();
    /// The text colour; the texts around the plot are written again.
    void FontBtnClick();
    /// The plot background: a new colour rebuilds the plot and draws the graph again on it.
    void BackBtnClick();
    void CloseBtnClick();

  private:
    // What every closing of the colour dialog does.
    void ColorDialog1Close();
    void saveMarked();

    State& m_state;
    Prompts& m_prompts;
    GraphRedraw& m_screen;
};

} // namespace ximo
