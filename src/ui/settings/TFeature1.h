// The "Data Plotting" window: the columns plotted against each other, joining, the symbol.
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace ximo {

struct State;

/// Sets XCOL, YCOL, JOINANS and SYMBOLTYPE for the data plot; not modal, created once, shown
/// and hidden by the graph window. The columns stop at the data table's last column.
class TFeature1 : public QWidget {
    Q_OBJECT
  public:
    /// lastCol reads LASTCOL of the data table.
    TFeature1(State& s, std::function<std::int32_t()> lastCol, QWidget* parent = nullptr);

    QLabel* Label1;    // "Column for horizontal axis"
    QSpinBox* UpDown1; // with its field Edit1
    QLineEdit* Edit1;
    QLabel* Label2;    // "Column for vertical axis"
    QSpinBox* UpDown2; // with its field Edit2
    QLineEdit* Edit2;
    QCheckBox* CheckBox1; // "Connect Data points"
    QLabel* Label3;       // "Plotting Symbols"
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4;
    QPushButton* CloseBtn; // default button

    /// The controls show the values in force; the arrows stop at LASTCOL.
    void FormShow();
    /// SYMBOLTYPE 1 to 4: "o", "+", "x", ".".
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();
    /// JOINANS := the box is checked.
    void CheckBox1Click();
    /// A new horizontal column, by the arrows or typed: XCOL when it is a column of the table.
    void UpDown1Click();
    /// The same for the vertical column, YCOL.
    void UpDown2Click();
    void CloseBtnClick();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void takeColumn(QSpinBox* box, std::int32_t& column);

    State& m_state;
    std::function<std::int32_t()> m_lastCol;
};

} // namespace ximo
