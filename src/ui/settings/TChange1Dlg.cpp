// The one-line entry dialog: prompt, prefix, field, OK and Cancel.
#include "ui/settings/TChange1Dlg.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace ximo {

namespace {
// Selects the text after the focus change has settled: a mouse click that gave the focus
// would otherwise place the cursor over the selection.
class SelectAllFilter : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            if (auto* edit = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
        }
        return false;
    }
};
} // namespace

void selectAllOnFocus(QLineEdit* edit) {
    edit->installEventFilter(new SelectAllFilter(edit));
}

QLabel* newLabel(QWidget* parent, const QString& objectName, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    return label;
}

QLineEdit* newEdit(QWidget* parent, const QString& objectName) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    selectAllOnFocus(edit);
    return edit;
}

void addOkCancel(QDialog* dialog, QLayout* fields, QPushButton*& ok, QPushButton*& cancel) {
    ok = new QPushButton("OK", dialog);
    ok->setObjectName("OKBtn");
    ok->setDefault(true);
    cancel = new QPushButton("Cancel", dialog);
    cancel->setObjectName("CancelBtn");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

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
