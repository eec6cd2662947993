// The "Area Choices" window.
#include "ui/numeric/TAreaForm.h"

#include "state/state.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace ximo {

// Lets the user pick one of five area rules and stores the pick in the shared AREACHOICE at once,
// with no confirming step. A table in the constructor ties each radio button to its caption and
// handler. In the other direction, showEvent checks the button that matches AREACHOICE, so a value
// changed while the window was hidden appears at the next showing.
TAreaForm::TAreaForm(State& s, QWidget* parent) : QWidget(parent, Qt::Window), m_state(s) {
    setObjectName("TAreaForm");
    setWindowTitle("Area Choices");
    Label1 = new QLabel("Select A Method", this);
    Label1->setObjectName("Label1");
    struct Choice {
        QRadioButton** button;
        const char* caption;
        void (TAreaForm::*handler)();
    };
    // Each row points to the button field itself, because the loop below creates the button and
    // stores it there.
    const Choice choices[] = {
        {&RadioButton1, "Rectangles  Left End Points", &TAreaForm::RadioButton1Change},
        {&RadioButton2, "Rectangles  Right End Points", &TAreaForm::RadioButton2Change},
        {&RadioButton3, "Rectangles  MidPoints", &TAreaForm::RadioButton3Change},
        {&RadioButton4, "Trapezoids", &TAreaForm::RadioButton4Change},
        {&RadioButton5, "Simpson's Rule", &TAreaForm::RadioButton5Change},
    };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    int n = 1;
    for (const Choice& c : choices) {
        *c.button = new QRadioButton(c.caption, this);
        (*c.button)->setObjectName(QString("RadioButton%1").arg(n++));
        layout->addWidget(*c.button);
    }
    RadioButton4->setChecked(true);
    // Connected after the initial check: creating the window does not touch AREACHOICE.
    for (const Choice& c : choices)
        connect(*c.button, &QRadioButton::toggled, this, [this, h = c.handler](bool on) {
            // A switch emits toggled twice, false from the old button and true from the new one;
            // only the second may store a method.
            if (on) (this->*h)();
        });
    Close1 = new QPushButton("Close", this);
    Close1->setObjectName("Close1");
    Close1->setDefault(true);
    layout->addWidget(Close1);
    connect(Close1, &QPushButton::clicked, this, &TAreaForm::Close1Click);
}

void TAreaForm::showEvent(QShowEvent* event) {
    QRadioButton* const buttons[] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5};
    // The difference is used as an index, so the areaMethods values must be consecutive in button
    // order: leftEndPoints + 3 checks RadioButton4. A value outside the five leaves the buttons as
    // they are.
    const int i = m_state.AREACHOICE - areaMethods::leftEndPoints;
    if (i >= 0 && i < 5) {
        // Blocking keeps this check from running the handler and writing AREACHOICE again.
        const QSignalBlocker block(buttons[i]);
        buttons[i]->setChecked(true);
    }
    QWidget::showEvent(event);
}

void TAreaForm::RadioButton1Change() {
    m_state.AREACHOICE = areaMethods::leftEndPoints;
}
void TAreaForm::RadioButton2Change() {
    m_state.AREACHOICE = areaMethods::rightEndPoints;
}
void TAreaForm::RadioButton3Change() {
    m_state.AREACHOICE = areaMethods::midpoints;
}
void TAreaForm::RadioButton4Change() {
    m_state.AREACHOICE = areaMethods::trapezoids;
}
void TAreaForm::RadioButton5Change() {
    m_state.AREACHOICE = areaMethods::simpson;
}
void TAreaForm::Close1Click() {
    hide();
}

} // namespace ximo
