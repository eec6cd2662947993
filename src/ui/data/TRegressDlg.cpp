// The "Regression" dialog.
#include "ui/data/TRegressDlg.h"

#include "datatable/data_table.h"
#include "state/state.h"
#include "ui/widgets/WidgetHelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace ximo {

// Lets the user pick the two columns of a least-squares line and runs it. The table's state holds
// the choice: showEvent copies REGYCOL and REGXCOL into the spin boxes, and each change goes back
// through regressColumnChange. OKBtnClick therefore reads the columns from the state, not from the
// boxes. Signals are blocked wherever the code sets a box itself, so that only the user's changes
// reach the handlers.
TRegressDlg::TRegressDlg(DataTable& table, QWidget* parent) : QDialog(parent), m_table(table) {
    setObjectName("RegressDlg");
    setWindowTitle("Regression");
    setModal(false);
    auto* grid = new QGridLayout;
    UpDown1 = addColumnField(grid, this, 1, "Response Column (Y)", 2, Label1, Edit1);
    UpDown2 = addColumnField(grid, this, 2, "Predictor Column (X)", 1, Label2, Edit2);
    OKBtn = new QPushButton("Continue", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("Cancel", this);
    CancelBtn->setObjectName("CancelBtn");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(UpDown1, &QSpinBox::valueChanged, this, &TRegressDlg::UpDown1Click);
    connect(UpDown2, &QSpinBox::valueChanged, this, &TRegressDlg::UpDown2Click);
    connect(OKBtn, &QPushButton::clicked, this, &TRegressDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TRegressDlg::CancelBtnClick);
}

void TRegressDlg::showEvent(QShowEvent* event) {
    const State& s = m_table.state();
    // Keeps the limit between 1 and 5: a LASTCOL of 0 gives 1, and 8 gives 5.
    const int last = std::clamp<int>(m_table.LASTCOL, 1, 5);
    for (auto [box, column] : {std::pair{UpDown1, s.REGYCOL}, std::pair{UpDown2, s.REGXCOL}}) {
        const QSignalBlocker block(box);
        // The maximum goes first: with an old maximum of 2, setting column 4 before raising it
        // would leave 2 in the box.
        box->setMaximum(last);
        box->setValue(column);
    }
    QDialog::showEvent(event);
}

void TRegressDlg::UpDown1Click() {
    const QSignalBlocker block(UpDown1);
    // The result is the box's new maximum. Lowering it can change the value shown, which would
    // call this handler again without the blocker.
    UpDown1->setMaximum(m_table.regressColumnChange(UpDown1->value(), m_table.state().REGYCOL));
}

void TRegressDlg::UpDown2Click() {
    const QSignalBlocker block(UpDown2);
    UpDown2->setMaximum(m_table.regressColumnChange(UpDown2->value(), m_table.state().REGXCOL));
}

void TRegressDlg::OKBtnClick() {
    hide();
    m_table.REGRESS(m_table.state().REGXCOL, m_table.state().REGYCOL);
    // Emitted after REGRESS has returned, so that receivers find the new results.
    emit regressed();
}

void TRegressDlg::CancelBtnClick() {
    hide();
}

} // namespace ximo
