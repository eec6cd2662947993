// The parameters dialog.
#include "ui/settings/TParamDlg.h"

#include "ui/widgets/WidgetHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace ximo {

// Builds a modal form of six labelled one-line fields, one per grid row, with an OK and Cancel row
// below them.
TParamDlg::TParamDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("TParamDlg");
    setModal(true);
    setWindowTitle("Parameters");
    // The addresses of the members, so that the loop can fill them: i = 2 creates Edit3 beside the
    // label "c=".
    QLineEdit** fields[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6};
    auto* grid = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        auto* label = newLabel(this, QString("Label%1").arg(i + 1), QString("%1=").arg(QChar('a' + i)));
        *fields[i] = newEdit(this, QString("Edit%1").arg(i + 1));
        label->setBuddy(*fields[i]);
        grid->addWidget(label, i, 0);
        grid->addWidget(*fields[i], i, 1);
    }
    addOkCancel(this, grid, OKBtn, CancelBtn);
}

} // namespace ximo
