// The axes dialog.
#include "state/TAxesDlg.h"

#include "state/TChange1Dlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ximo {

// Builds a modal form of four captioned fields for the ranges of x and y, with OK and Cancel
// below. The constructor leaves the fields empty and checks nothing typed into them; the buttons
// only end the dialog as accepted or rejected.
TAxesDlg::TAxesDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("TAxesDlg");
    setModal(true);
    setWindowTitle("Axes");
    const char* captions[] = {"Min x =", "Max x =", "Min y =", "Max y ="};
    // Addresses of the member pointers, so that one loop can both create the widgets and store
    // them in the members.
    QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4};
    QLineEdit** fields[] = {&Edit1, &Edit2, &Edit3, &Edit4};
    auto* grid = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        *labels[i] = new QLabel(captions[i], this);
        (*labels[i])->setObjectName(QString("Label%1").arg(i + 1));
        *fields[i] = new QLineEdit(this);
        (*fields[i])->setObjectName(QString("Edit%1").arg(i + 1));
        selectAllOnFocus(*fields[i]);
        grid->addWidget(*labels[i], i, 0);
        grid->addWidget(*fields[i], i, 1);
    }
    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    // Enter in a field presses the default button, so it accepts the dialog.
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("Cancel", this);
    CancelBtn->setObjectName("CancelBtn");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    // Constructed with the dialog as parent, this becomes its top layout and takes over the two
    // nested ones.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace ximo
