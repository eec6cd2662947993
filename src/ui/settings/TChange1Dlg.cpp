// The one-line entry dialog: prompt, prefix, field, OK and Cancel.
#include "ui/settings/TChange1Dlg.h"

#include "ui/widgets/WidgetHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ximo {

TChange1Dlg::TChange1Dlg(QWidget* parent) : QDialog(parent) {
    setObjectName("TChange1Dlg");
    setModal(true);
    setWindowTitle("Entry"); // each question gives its own caption
    Label1 = newLabel(this, "Label1");
    Label2 = newLabel(this, "Label2");
    Edit1 = newEdit(this, "Edit1");
    Edit1->setAccessibleName("Entry"); // named again with the texts of each question (QtPrompts)

    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Edit1, 1, 1);
    addOkCancel(this, grid, OKBtn, CancelBtn);
    resize(normalWidth, sizeHint().height());
}

} // namespace ximo
