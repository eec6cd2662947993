// The "Data Plotting" window.
#include "ui/settings/TFeature1.h"

#include "state/state.h"
#include "ui/widgets/WidgetHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace ximo {

// Keeps the plotting choices in State and the controls in step, in both directions. Each showing
// runs FormShow, which copies State into the controls with signals blocked; after that each change
// by the user goes through a handler back into State. The table's last column is asked for anew
// through m_lastCol whenever it is needed, because the table may have changed while the window
// exists.
TFeature1::TFeature1(State& s, std::function<std::int32_t()> lastCol, QWidget* parent)
    : QWidget(parent, Qt::Window), m_state(s), m_lastCol(std::move(lastCol)) {
    setObjectName("Feature1");
    setWindowTitle("Data Plotting");

    auto* grid = new QGridLayout;
    UpDown1 = addColumnField(grid, this, 1, "Column for horizontal axis", 1, Label1, Edit1);
    UpDown2 = addColumnField(grid, this, 2, "Column for vertical axis", 2, Label2, Edit2);
    CheckBox1 = new QCheckBox("Connect Data points", this);
    CheckBox1->setObjectName("CheckBox1");
    Label3 = new QLabel("Plotting Symbols", this);
    Label3->setObjectName("Label3");

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(CheckBox1);
    layout->addWidget(Label3);
    struct Choice {
        QRadioButton** button;
        const char* caption;
        const char* name; // what a screen reader says for the sign
        void (TFeature1::*handler)();
    };
    // The order fixes the meaning: entry 1 becomes RadioButton1 and its handler stores SYMBOLTYPE
    // 1, and FormShow relies on the same numbering.
    const Choice choices[] = {
        {&RadioButton1, "0", "Circle", &TFeature1::RadioButton1Click},
        {&RadioButton2, "+", "Plus", &TFeature1::RadioButton2Click},
        {&RadioButton3, "x", "Cross", &TFeature1::RadioButton3Click},
        {&RadioButton4, ".", "Dot", &TFeature1::RadioButton4Click},
    };
    auto* symbols = new QHBoxLayout;
    int n = 1;
    for (const Choice& c : choices) {
        *c.button = new QRadioButton(c.caption, this);
        (*c.button)->setObjectName(QString("RadioButton%1").arg(n++));
        (*c.button)->setAccessibleName(QString("%1 symbol").arg(c.name));
        symbols->addWidget(*c.button);
        // toggled fires for the button going off as well as for the one going on. Changing from
        // "+" to "x" calls this twice, and only the "x" call stores a value. The handler is
        // copied, as the table of choices is gone once the constructor ends.
        connect(*c.button, &QRadioButton::toggled, this, [this, h = c.handler](bool on) {
            if (on) (this->*h)();
        });
    }
    layout->addLayout(symbols);
    CloseBtn = new QPushButton("Close", this);
    CloseBtn->setObjectName("CloseBtn");
    CloseBtn->setDefault(true);
    layout->addWidget(CloseBtn);

    connect(CheckBox1, &QCheckBox::toggled, this, &TFeature1::CheckBox1Click);
    connect(UpDown1, &QSpinBox::valueChanged, this, &TFeature1::UpDown1Click);
    connect(UpDown2, &QSpinBox::valueChanged, this, &TFeature1::UpDown2Click);
    connect(CloseBtn, &QPushButton::clicked, this, &TFeature1::CloseBtnClick);
}

// The controls are set before the base class handles the event. Qt also sends it when a minimised
// window is restored, so they are refreshed then too.
void TFeature1::showEvent(QShowEvent* event) {
    FormShow();
    QWidget::showEvent(event);
}

void TFeature1::FormShow() {
    // The graph window resets the symbol and the joining when it is shown: the controls
    // show what the next plot uses, never an older choice.
    const QSignalBlocker b1(UpDown1), b2(UpDown2), b3(CheckBox1);
    // Keeps the limit within 1 to 5: a last column of 0 gives 1, and 7 gives 5.
    const int last = std::clamp<int>(m_lastCol(), 1, 5);
    // The limits come before the values, because a spin box cuts a value to its present maximum:
    // with an old maximum of 2, a YCOL of 4 would show as 2.
    UpDown1->setMaximum(last);
    UpDown2->setMaximum(last);
    UpDown1->setValue(m_state.XCOL);
    UpDown2->setValue(m_state.YCOL);
    CheckBox1->setChecked(m_state.JOINANS);
    QRadioButton* const buttons[] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4};
    // Must precede the array access: a SYMBOLTYPE of 0 would otherwise read buttons[-1].
    if (m_state.SYMBOLTYPE < 1 || m_state.SYMBOLTYPE > 4) m_state.SYMBOLTYPE = 1;
    QRadioButton* const current = buttons[m_state.SYMBOLTYPE - 1];
    // Only the button being checked is silenced; the one that goes off still signals, but its
    // handler ignores that.
    const QSignalBlocker block(current);
    current->setChecked(true);
}

void TFeature1::RadioButton1Click() {
    m_state.SYMBOLTYPE = 1;
}
void TFeature1::RadioButton2Click() {
    m_state.SYMBOLTYPE = 2;
}
void TFeature1::RadioButton3Click() {
    m_state.SYMBOLTYPE = 3;
}
void TFeature1::RadioButton4Click() {
    m_state.SYMBOLTYPE = 4;
}

void TFeature1::CheckBox1Click() {
    m_state.JOINANS = CheckBox1->isChecked();
}

void TFeature1::UpDown1Click() {
    takeColumn(UpDown1, m_state.XCOL);
}
void TFeature1::UpDown2Click() {
    takeColumn(UpDown2, m_state.YCOL);
}

// Renews the limit first, then stores the column only if the table has it. With 3 columns and the
// box at 4, the new maximum lowers the box to 3, and 3 is stored. With a last column of 0 the
// limit is still 1, so a box at 1 fails the test and the old column stays.
void TFeature1::takeColumn(QSpinBox* box, std::int32_t& column) {
    const std::int32_t last = m_lastCol();
    {
        // Lowering the maximum can change the value, which would call the handler again from
        // inside itself.
        const QSignalBlocker block(box);
        box->setMaximum(std::clamp<int>(last, 1, 5));
    }
    if (box->value() <= last) column = box->value();
}

void TFeature1::CloseBtnClick() {
    hide();
}

} // namespace ximo
