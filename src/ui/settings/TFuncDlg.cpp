// The previous-functions dialog.
#include "ui/settings/TFuncDlg.h"

#include "ui/widgets/WidgetHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

namespace ximo {

// Builds five radio buttons, each beside two stacked labels, and starts with the first one chosen.
// Button k spans grid rows 2k and 2k + 1, next to Labels[2k] and Labels[2k + 1]: k = 2 gives
// RadioButton3, rows 4 and 5, Label5 and Label6.
TFuncDlg::TFuncDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("TFuncDlg");
    setModal(true);
    setWindowTitle("Previous Functions");
    using Handler = void (TFuncDlg::*)();
    const Handler handlers[] = {&TFuncDlg::RadioButton1Click, &TFuncDlg::RadioButton2Click,
                                &TFuncDlg::RadioButton3Click, &TFuncDlg::RadioButton4Click,
                                &TFuncDlg::RadioButton5Click};
    auto* grid = new QGridLayout;
    for (int k = 0; k < 5; ++k) {
        RadioButtons[k] = new QRadioButton(this);
        RadioButtons[k]->setObjectName(QString("RadioButton%1").arg(k + 1));
        RadioButtons[k]->setAccessibleName(QString("Function %1").arg(k + 1));
        connect(RadioButtons[k], &QRadioButton::clicked, this, handlers[k]);
        grid->addWidget(RadioButtons[k], 2 * k, 0, 2, 1);
        for (int j = 0; j < 2; ++j) {
            auto*& label = Labels[2 * k + j];
            label = newLabel(this, QString("Label%1").arg(2 * k + j + 1));
            // Keeps a "<" in a label's text from being read as rich text markup.
            label->setTextFormat(Qt::PlainText);
            grid->addWidget(label, 2 * k + j, 1);
        }
    }
    grid->setColumnStretch(1, 1);
    addOkCancel(this, grid, OKBtn, CancelBtn);
    setMinimumWidth(360);
    reset();
}

// setChecked does not emit clicked, so no handler runs here and m_slot has to be set along with
// the mark.
void TFuncDlg::reset() {
    RadioButtons[0]->setChecked(true);
    m_slot = 1;
}

} // namespace ximo
