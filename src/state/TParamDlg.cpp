// The parameters dialog.
#include "state/TParamDlg.h"

#include "state/TChange1Dlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ximo {

// Builds a modal form with one row for each of the six parameters, and OK and Cancel below. The
// fields start empty and their text is not interpreted here; the buttons only set the dialog's
// result.
TParamDlg::TParamDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("TParamDlg");
    setModal(true);
    setWindowTitle("Parameters");
    QLineEdit** fields[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6};
    auto* grid = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        // The letter follows from the row: i = 0 gives "a=" and i = 5 gives "f=". The label needs
        // no member, since the dialog owns it as its parent.
        auto* label = new QLabel(QString("%1=").arg(QChar('a' + i)), this);
        // Object names count from 1, so row 0 holds Label1 and Edit1.
        label->setObjectName(QString("Label%1").arg(i + 1));
        *fields[i] = new QLineEdit(this);
        (*fields[i])->setObjectName(QString("Edit%1").arg(i + 1));
        selectAllOnFocus(*fields[i]);
        grid->addWidget(label, i, 0);
        grid->addWidget(*fields[i], i, 1);
    }
    OKBtn = new QPushButton("OK", this);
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

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace ximo
