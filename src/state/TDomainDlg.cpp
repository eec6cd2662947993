// The two-field dialog.
#include "state/TDomainDlg.h"

#include "state/TChange1Dlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ximo {

// Lays out a modal form with a prompt line above two labelled fields, and OK and Cancel below. The
// labels get object names but no text here, and the fields start empty, so whoever opens the
// dialog has to fill them in; the window title can be replaced in the same way.
TDomainDlg::TDomainDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("TDomainDlg");
    setModal(true);
    setWindowTitle("Domain");
    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        return l;
    };
    // Creating fields through this helper gives both of them the select-all behaviour on focus.
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        selectAllOnFocus(e);
        return e;
    };
    Label3 = label("Label3");
    Label1 = label("Label1");
    Label2 = label("Label2");
    // Qt's default tab order follows creation order, so Tab goes from Edit1 to Edit2 and then to
    // OK.
    Edit1 = edit("Edit1");
    Edit2 = edit("Edit2");
    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("Cancel", this);
    CancelBtn->setObjectName("CancelBtn");

    auto* grid = new QGridLayout;
    // The prompt spans both columns, so a long text does not widen the label column alone.
    grid->addWidget(Label3, 0, 0, 1, 2);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(Edit1, 1, 1);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(Edit2, 2, 1);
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
