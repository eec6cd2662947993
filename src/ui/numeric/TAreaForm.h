// The "Area Choices" window: the method of integral approximation.
#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

namespace ximo {

struct State;

/// Five radio buttons that set AREACHOICE at once; not modal, created once, shown and
/// hidden by the graph window. Nothing is redrawn until the next Draw.
class TAreaForm : public QWidget {
    Q_OBJECT
  public:
    explicit TAreaForm(State& s, QWidget* parent = nullptr);

    QLabel* Label1; // "Select A Method"
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4, *RadioButton5;
    QPushButton* Close1; // default button

    /// Each stores its method in AREACHOICE: areaMethods::leftEndPoints .. areaMethods::simpson.
    void RadioButton1Change();
    void RadioButton2Change();
    void RadioButton3Change();
    void RadioButton4Change();
    void RadioButton5Change();
    /// Hides the window.
    void Close1Click();

  protected:
    /// Checks the button of the current AREACHOICE, which a mode change resets to areaMethods::trapezoids.
    void showEvent(QShowEvent* event) override;

  private:
    State& m_state;
};

} // namespace ximo
