// The axes dialog.
#include "ui/settings/TAxesDlg.h"

#include "ui/widgets/WidgetHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace ximo {

// Builds a modal grid of four captioned fields in one loop, using arrays of pointers to the member
// pointers. The three arrays must keep the same order: i = 2 joins "Min y =", Label3 and Edit3. No
// values are read or checked here.
TAxesDlg::TAxesDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("TAxesDlg");
    setModal(true);
    setWindowTitle("Axes");
    const char* captions[] = {"Min x =", "Max x =", "Min y =", "Max y ="};
    QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4};
    QLineEdit** fields[] = {&Edit1, &Edit2, &Edit3, &Edit4};
    auto* grid = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        *labels[i] = newLabel(this, QString("Label%1").arg(i + 1), captions[i]);
        *fields[i] = newEdit(this, QString("Edit%1").arg(i + 1));
        (*labels[i])->setBuddy(*fields[i]);
        grid->addWidget(*labels[i], i, 0);
        grid->addWidget(*fields[i], i, 1);
    }
    addOkCancel(this, grid, OKBtn, CancelBtn);
}

} // namespace ximo
