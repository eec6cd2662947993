// The "Confirm" dialog.
#include "ui/data/TFile1Dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ximo {

namespace {
// Asks one question in a modal dialog and turns the code that ends exec() into a DialogResult. The
// constructor gives Yes and No a done() code each, distinct from QDialog's own 0 and 1, while
// Cancel uses reject() as Escape and the title bar do. ask() maps the two codes and takes
// everything else as Cancel, so a question closed without an answer never counts as Yes or No.
constexpr int yesCode = 2, noCode = 3; // QDialog::Rejected (0) stands for Cancel
} // namespace

TFile1Dlg::TFile1Dlg(QWidget* parent) : QDialog(parent) {
    setObjectName("File1Dlg");
    setWindowTitle("Confirm");
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    Label1->setMinimumWidth(320);
    YesBtn = new QPushButton("Yes", this);
    YesBtn->setObjectName("YesBtn");
    YesBtn->setDefault(true);
    NoBtn = new QPushButton("No", this);
    NoBtn->setObjectName("NoBtn");
    CancelBtn = new QPushButton("Cancel", this);
    CancelBtn->setObjectName("CancelBtn");
    connect(YesBtn, &QPushButton::clicked, this, [this] { done(yesCode); });
    connect(NoBtn, &QPushButton::clicked, this, [this] { done(noCode); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {YesBtn, NoBtn, CancelBtn})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(buttons);
}

DialogResult TFile1Dlg::ask(const std::string& title, const std::string& question) {
    setWindowTitle(QString::fromStdString(title));
    Label1->setText(QString::fromStdString(question));
    // The dialog is reused, so focus could still be on the button pressed last time, and Enter
    // would repeat that answer.
    YesBtn->setFocus();
    switch (exec()) {
    case yesCode:
        return DialogResult::Yes;
    case noCode:
        return DialogResult::No;
    default:
        return DialogResult::Cancel;
    }
}

} // namespace ximo
