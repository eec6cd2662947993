// The previous-functions dialog: the last five formulas, each in the colour it was drawn in.
#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QRadioButton;
class QPushButton;

namespace ximo {

/// Five radio buttons, one per history slot, with two labels each (slot k: Label(2k-1) for the
/// formula or x(t), Label(2k) for y(t)). Shown modally by DISPLAYFUNCS through Prompts.
class TFuncDlg : public QDialog {
    Q_OBJECT
  public:
    explicit TFuncDlg(QWidget* parent = nullptr);

    std::array<QRadioButton*, 5> RadioButtons; // RadioButton1 .. RadioButton5
    std::array<QLabel*, 10> Labels;            // Label1 .. Label10
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    /// The slot whose radio button was clicked last (FBTN), 1 to 5.
    int FBTN() const { return m_slot; }
    /// Checks RadioButton1 and makes slot 1 the choice.
    void reset();

    /// Each makes its slot the choice (FBTN 1 .. 5).
    void RadioButton1Click() { m_slot = 1; }
    void RadioButton2Click() { m_slot = 2; }
    void RadioButton3Click() { m_slot = 3; }
    void RadioButton4Click() { m_slot = 4; }
    void RadioButton5Click() { m_slot = 5; }

  private:
    int m_slot = 1;
};

} // namespace ximo
