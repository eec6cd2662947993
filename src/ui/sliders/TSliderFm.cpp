// The parameter sliders window.
#include "ui/sliders/TSliderFm.h"

#include "graph/sliders.h"
#include "state/state.h"
#include "ui/widgets/GraphRedraw.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>

namespace ximo {

// Builds a tool window of four rows, a spin box between two bound fields in each, and turns
// changes into redraws of the graph window. A new spin value marks its row; unless a step is
// already drawing, the marked rows are drawn through slideParameter until none is left. Text typed
// into a bound field is read with the evaluator and moves the range of the spin box. Closing
// during a step hides the window at once and leaves the rest to the end of that step.
TSliderFm::TSliderFm(State& s, GraphRedraw& screen)
    : QWidget(screen.graphWindow(), Qt::Tool), m_state(s), m_screen(screen), m_ev(s) {
    setObjectName("SliderFm");
    setWindowTitle("Sliders");
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Start", this), 0, 1, Qt::AlignHCenter);
    grid->addWidget(new QLabel("End", this), 0, 3, Qt::AlignHCenter);
    const char* const rows[] = {"[a]", "[b]", "[c]", "[d]"};
    for (int r = 0; r < sliderRows; ++r) {
        const auto i = std::size_t(r);
        grid->addWidget(new QLabel(rows[r], this), r + 1, 0);
        // Row r owns Edits[2r] and Edits[2r + 1], named one higher: row 1 has indexes 2 and 3,
        // which are Edit3 and Edit4.
        QLineEdit* start = Edits[2 * i] = new QLineEdit(this);
        QSpinBox* spin = SpinEdits[i] = new QSpinBox(this);
        QLineEdit* end = Edits[2 * i + 1] = new QLineEdit(this);
        start->setObjectName(QString("Edit%1").arg(2 * r + 1));
        end->setObjectName(QString("Edit%1").arg(2 * r + 2));
        spin->setObjectName(QString("SpinEdit%1").arg(r + 1));
        const QString parameter = QString(rows[r]).mid(1, 1);
        start->setAccessibleName("Start of " + parameter);
        spin->setAccessibleName(parameter);
        end->setAccessibleName("End of " + parameter);
        for (QLineEdit* e : {start, end})
            e->setFixedWidth(70);
        spin->setMinimumWidth(110);
        grid->addWidget(start, r + 1, 1);
        grid->addWidget(spin, r + 1, 2);
        grid->addWidget(end, r + 1, 3);
        connect(spin, &QSpinBox::valueChanged, this, [this, r] { SpinEditChange(r); });
        connect(start, &QLineEdit::textChanged, this, [this, r] { StartEditChange(r); });
        connect(end, &QLineEdit::textChanged, this, [this, r] { EndEditChange(r); });
    }
    CheckBox1 = new QCheckBox("Erase", this);
    CheckBox1->setObjectName("CheckBox1");
    grid->addWidget(CheckBox1, sliderRows + 1, 1, 1, 2);
    Button1 = new QPushButton("Close", this);
    Button1->setObjectName("Button1");
    grid->addWidget(Button1, sliderRows + 2, 1, 1, 2);
    connect(Button1, &QPushButton::clicked, this, &TSliderFm::Button1Click);
    // The first field selects its whole text whenever it gets the focus.
    Edits[0]->installEventFilter(this);
    // Runs after the connections are made, but blocks the signals itself, so building the window
    // draws nothing.
    FIRST();
}

bool TSliderFm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edits[0] && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, Edits[0], [edit = Edits[0]] { edit->selectAll(); });
    return QWidget::eventFilter(watched, event);
}

void TSliderFm::FIRST() {
    for (std::size_t i = 0; i < SpinEdits.size(); ++i) {
        // Without the blockers, setValue would start a slider step and setText would run the bound
        // handlers. They last for one pass of the loop.
        const QSignalBlocker blockSpin(SpinEdits[i]), blockStart(Edits[2 * i]), blockEnd(Edits[2 * i + 1]);
        SpinEdits[i]->setRange(-5, 5);
        SpinEdits[i]->setSingleStep(1);
        SpinEdits[i]->setValue(0);
        Edits[2 * i]->setText("-5");
        Edits[2 * i + 1]->setText("5");
    }
    CheckBox1->setChecked(true);
}

SliderBounds TSliderFm::bounds(int row) const {
    const QSpinBox* spin = spinEdit(row);
    return {spin->minimum(), spin->maximum()};
}

void TSliderFm::setBounds(int row, const SliderBounds& b) {
    // A value outside the new bounds is clamped silently: 5 becomes 3 under bounds 0 to 3, and no
    // step is drawn for it.
    const QSignalBlocker blockSpin(spinEdit(row)), blockStart(startEdit(row)), blockEnd(endEdit(row));
    spinEdit(row)->setRange(b.from, b.to);
    startEdit(row)->setText(QString::number(b.from));
    endEdit(row)->setText(QString::number(b.to));
}

void TSliderFm::open() {
    show();
    raise();
    activateWindow();
    for (std::size_t i = 0; i < 3; ++i) {
        // Signals are not blocked here: a text that differs from the field's present one runs
        // StartEditChange or EndEditChange.
        Edits[2 * i]->setText(QString::fromStdString(sliderFieldText(SpinEdits[i]->minimum())));
        Edits[2 * i + 1]->setText(QString::fromStdString(sliderFieldText(SpinEdits[i]->maximum())));
    }
}

void TSliderFm::SpinEditChange(int row) {
    m_pending[std::size_t(row)] = true;
    // Holding an arrow raises changes while a step still draws (its walk lets events run):
    // the step in progress finishes first, then the latest value is drawn.
    if (m_sliding) return;
    m_sliding = true;
    for (;;) {
        // The lowest marked row goes first. Its mark is cleared before the draw, so a change that
        // arrives during the draw marks it again. If row 0 moves to 2 and then 3 while 1 is being
        // drawn, the next pass draws 3 and skips 2.
        const auto next = std::find(m_pending.begin(), m_pending.end(), true);
        if (next == m_pending.end()) break;
        *next = false;
        const auto r = std::size_t(next - m_pending.begin());
        m_screen.slideParameter(int(r), SpinEdits[r]->value(), CheckBox1->isChecked());
    }
    m_sliding = false;
    // Takes up a Close that came during the step; m_sliding is false by now, so the call runs to
    // its end.
    if (m_closeWanted) Button1Click();
}

void TSliderFm::StartEditChange(int row) {
    const auto i = std::size_t(row);
    // Without a bound the range stays as it was. A minimum above the present value raises the
    // value, which starts a slider step through valueChanged.
    if (const auto bound = sliderStartBound(m_ev, Edits[2 * i]->text().toStdString()))
        SpinEdits[i]->setMinimum(*bound);
}

void TSliderFm::EndEditChange(int row) {
    const auto i = std::size_t(row);
    const SliderEndRule rule =
        sliderEndBound(m_ev, Edits[2 * i]->text().toStdString(), Edits[2 * i + 1]->text().toStdString());
    // Writing a different text back raises textChanged, so this handler runs again, nested, before
    // the maximum below is set.
    if (rule.endText) Edits[2 * i + 1]->setText(QString::fromStdString(*rule.endText));
    if (rule.upperBound) SpinEdits[i]->setMaximum(*rule.upperBound);
}

void TSliderFm::Button1Click() {
    hide();
    if (m_sliding) {
        // The step in progress finishes at full speed; the speed goes back after it.
        m_closeWanted = true;
        return;
    }
    // Cleared here, or each later slider step would close the window again.
    m_closeWanted = false;
    m_screen.resetDrawSpeed();
    m_state.DRAWSPEED = 1;
    m_state.ANIM = false;
    QApplication::processEvents();
}

} // namespace ximo
