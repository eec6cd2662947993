// The two-field dialog.
#include "ui/settings/TDomainDlg.h"

#include "ui/widgets/WidgetHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace ximo {

// Builds a modal dialog with a prompt above two labelled fields, whose texts each caller sets.
// Label3 is the prompt, across both columns of row 0; Label1 with Edit1 and Label2 with Edit2 take
// rows 1 and 2.
TDomainDlg::TDomainDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("TDomainDlg");
    setModal(true);
    setWindowTitle("Domain");
    Label3 = newLabel(this, "Label3");
    Label1 = newLabel(this, "Label1");
    Label2 = newLabel(this, "Label2");
    Edit1 = newEdit(this, "Edit1");
    Edit2 = newEdit(this, "Edit2");
    // Named again with the texts of each question (QtPrompts).
    Edit1->setAccessibleName("From");
    Edit2->setAccessibleName("To");

    auto* grid = new QGridLayout;
    grid->addWidget(Label3, 0, 0, 1, 2);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(Edit1, 1, 1);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(Edit2, 2, 1);
    addOkCancel(this, grid, OKBtn, CancelBtn);
}

} // namespace ximo
