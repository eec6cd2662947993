// Qt dialogs behind the Prompts seam.
#include "ui/app/QtPrompts.h"

#include "settings/drawing_colors.h"
#include "ui/data/TFile1Dlg.h"
#include "ui/qt/QtPrintSurface.h"
#include "ui/settings/TAxesDlg.h"
#include "ui/settings/TChange1Dlg.h"
#include "ui/settings/TDomainDlg.h"
#include "ui/settings/TFuncDlg.h"
#include "ui/settings/TParamDlg.h"

#include <QApplication>
#include <QColor>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPalette>
#include <QPrintDialog>
#include <QPrinter>

namespace ximo {

namespace {
// Puts the program's questions to the user through modal Qt dialogs and hands the answers back as
// DialogResult or optional values. A typical call converts the caller's text to QString, fills a
// dialog, blocks in exec() and copies the edited text back into the entry when the user accepts.
// The entry forms are built in the constructor and reused, so a call must refill whatever an
// earlier one left in them. Message, file and colour dialogs are made per call over owner(), while
// page set-up and printing share one lazily made printer.
QString q(const std::string& s) {
    return QString::fromStdString(s);
}
// Both directions use UTF-8. File names don't go through here on their way out: chosen() encodes
// them for the system instead.
std::string s(const QString& q) {
    return q.toStdString();
}

// Closing the dialog by its frame or with Escape rejects it, so both count as Cancel.
DialogResult resultOf(int code) {
    return code == QDialog::Accepted ? DialogResult::Ok : DialogResult::Cancel;
}

DialogResult resultOf(QMessageBox::StandardButton b) {
    switch (b) {
    case QMessageBox::Yes:
        return DialogResult::Yes;
    case QMessageBox::No:
        return DialogResult::No;
    default:
        return DialogResult::Cancel;
    }
}

// 0x00BBGGRR as a Qt colour.
QColor colorOf(std::uint32_t c) {
    // The lowest byte is red: 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

const QString appTitle = QStringLiteral("Ximo");

// Qt filters are "Name (*.a *.b);;Name (*)"; an empty filter means all files.
QString filterOf(const std::string& filter) {
    return filter.empty() ? QString() : q(filter);
}

// Fills a dialog's edits, shows it, and reads them back on OK.
template <class Dialog, std::size_t N> DialogResult editFields(Dialog& d, std::array<std::string, N>& texts) {
    const auto edits = d.edits();
    // N comes from the caller's array, so a form with more or fewer edits than texts fails to
    // compile instead of indexing past an end.
    static_assert(edits.size() == N);
    for (std::size_t i = 0; i < N; ++i)
        edits[i]->setText(q(texts[i]));
    d.Edit1->setFocus();
    // With the first text selected, typing replaces it at once.
    d.Edit1->selectAll();
    const DialogResult r = resultOf(d.exec());
    // On Cancel the caller's texts stay as they were; what was typed remains in the edits until
    // the next call overwrites it.
    if (r == DialogResult::Ok)
        for (std::size_t i = 0; i < N; ++i)
            texts[i] = s(edits[i]->text());
    return r;
}

// File names cross between Qt and the system in the system's encoding.
std::optional<std::string> chosen(const QString& name) {
    // Qt's file dialogs return an empty name when the user cancels.
    if (name.isEmpty()) return std::nullopt;
    return QFile::encodeName(name).toStdString();
}
} // namespace

QtPrompts::QtPrompts(QWidget* parent)
    : m_parent(parent), m_change1(new TChange1Dlg(parent)), m_domain(new TDomainDlg(parent)),
      m_axes(new TAxesDlg(parent)), m_param(new TParamDlg(parent)), m_func(new TFuncDlg(parent)),
      m_file1(new TFile1Dlg(parent)) {}

// Nothing is deleted when there is a parent: it may have been destroyed first and taken the
// dialogs with it, which would leave these pointers dangling.
QtPrompts::~QtPrompts() {
    // Parented dialogs belong to their parent; the others are ours.
    if (m_parent == nullptr) {
        delete m_change1;
        delete m_domain;
        delete m_axes;
        delete m_param;
        delete m_func;
        delete m_file1;
    }
}

// Looked up at each call, since the active window changes. It can still be null, and the dialog
// then has no owner.
QWidget* QtPrompts::owner() const {
    return m_parent != nullptr ? m_parent : QApplication::activeWindow();
}

void QtPrompts::message(const std::string& text) {
    QMessageBox::information(owner(), appTitle, q(text));
}

void QtPrompts::error(const std::string& text) {
    QMessageBox::critical(owner(), appTitle, q(text));
}

DialogResult QtPrompts::askYesNo(const std::string& caption, const std::string& text) {
    return resultOf(QMessageBox::question(owner(), q(caption), q(text), QMessageBox::Yes | QMessageBox::No));
}

DialogResult QtPrompts::askYesNoCancel(const std::string& caption, const std::string& text) {
    return m_file1->ask(caption, text);
}

DialogResult QtPrompts::editLine(LineEntry& entry) {
    TChange1Dlg& d = *m_change1;
    d.setWindowTitle(q(entry.caption));
    d.Label1->setText(q(entry.prompt));
    d.Label2->setText(q(entry.prefix));
    d.Edit1->setText(q(entry.text));
    // A screen reader gets prompt and prefix as one name, such as "Enter y=" for "Enter" and "y=".
    // Trimming drops the outer space when either is empty.
    d.Edit1->setAccessibleName(q(entry.prompt + " " + entry.prefix).trimmed());
    // A widened dialog is back to its usual width for the next user.
    d.resize(entry.width > 0 ? entry.width : TChange1Dlg::normalWidth, d.height());
    d.Edit1->setFocus();
    d.Edit1->selectAll();
    const DialogResult r = resultOf(d.exec());
    if (r == DialogResult::Ok) entry.text = s(d.Edit1->text());
    return r;
}

DialogResult QtPrompts::editTwoLines(TwoLineEntry& entry) {
    TDomainDlg& d = *m_domain;
    d.setWindowTitle(q(entry.caption));
    d.Label3->setText(q(entry.prompt));
    d.Label1->setText(q(entry.prefix1));
    d.Label2->setText(q(entry.prefix2));
    d.Edit1->setText(q(entry.text1));
    d.Edit2->setText(q(entry.text2));
    d.Edit1->setAccessibleName(q(entry.prompt + " " + entry.prefix1).trimmed());
    d.Edit2->setAccessibleName(q(entry.prompt + " " + entry.prefix2).trimmed());
    d.Edit1->setFocus();
    d.Edit1->selectAll();
    const DialogResult r = resultOf(d.exec());
    // Both texts are taken together or not at all; Cancel leaves the entry as it came.
    if (r == DialogResult::Ok) {
        entry.text1 = s(d.Edit1->text());
        entry.text2 = s(d.Edit2->text());
    }
    // The dialog's own role is the domain: it keeps no prompt of another user.
    d.Label3->clear();
    return r;
}

DialogResult QtPrompts::editAxes(AxesEntry& entry) {
    return editFields(*m_axes, entry.texts);
}

DialogResult QtPrompts::editParameters(ParamEntry& entry) {
    return editFields(*m_param, entry.texts);
}

DialogResult QtPrompts::chooseFunction(FuncChoice& entry) {
    TFuncDlg& d = *m_func;
    d.reset();
    for (std::size_t k = 0; k < entry.labels.size(); ++k)
        for (std::size_t j = 0; j < 2; ++j) {
            // The form's labels lie in one flat row, two for each slot: slot 2, second label is
            // index 5.
            QLabel* label = d.Labels[2 * k + j];
            label->setText(q(entry.labels[k][j].text));
            // The label's palette is copied, changed in one role and set back, so its other
            // colours survive.
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText, colorOf(entry.labels[k][j].color));
            label->setPalette(p);
        }
    const DialogResult r = resultOf(d.exec());
    // Unlike the edit calls, this stores the slot on Cancel as well, so a caller has to look at
    // the result before using it.
    entry.slot = d.FBTN();
    return r;
}

std::optional<std::string> QtPrompts::openFileName(const std::string& caption, const std::string& filter) {
    return chosen(QFileDialog::getOpenFileName(owner(), q(caption), QString(), filterOf(filter)));
}

std::optional<std::string> QtPrompts::saveFileName(const std::string& caption, const std::string& filter,
                                                   const std::string& suggested) {
    // decodeName undoes the encodeName in chosen(), so a name returned earlier can be suggested
    // again.
    return chosen(QFileDialog::getSaveFileName(owner(), q(caption), QFile::decodeName(suggested.c_str()),
                                               filterOf(filter)));
}

std::optional<std::uint32_t> QtPrompts::chooseColor(std::uint32_t initial) {
    // Qt keeps 16 custom slots for the user's own colours; the program's 20 standard colours
    // lead the grid of basic colours instead, so that all of them are offered.
    const auto& standard = standardDialogColors();
    // Standard colours are static to QColorDialog, hence they are set before the dialog is built.
    for (std::size_t i = 0; i < standard.size(); ++i)
        QColorDialog::setStandardColor(int(i), colorOf(standard[i]));
    QColorDialog dialog(colorOf(initial), owner());
    // A native colour dialog need not show the standard colours set above; Qt's own does.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QColor c = dialog.selectedColor();
    // Packs the colour the way colorOf() unpacks it: red 255, green 128, blue 0 become 0x000080FF.
    return std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8 | std::uint32_t(c.blue()) << 16;
}

QPrinter& QtPrompts::printer() {
    // Made on first use and then kept, so settings chosen in the page set-up still hold at the
    // next print.
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

DialogResult QtPrompts::print(const std::function<void(PrintSurface&)>& printout) {
    // Every print prints every line: no page range, no selection.
    QPrintDialog dialog(&printer(), owner());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    if (dialog.exec() != QDialog::Accepted) return DialogResult::Cancel;
    // An empty string means the printing went through; any other text is the reason shown to the
    // user.
    const std::string failure = printDocument(printer(), printout);
    if (!failure.empty()) error(failure);
    // Ok says that the user accepted the dialog; a failed print has been reported by then and
    // returns Ok too.
    return DialogResult::Ok;
}

DialogResult QtPrompts::printerSetUp() {
    QPageSetupDialog dialog(&printer(), owner());
    return resultOf(dialog.exec());
}

void QtPrompts::showModal(ModalWindow& window) {
    // ModalWindow is not itself a QDialog type, hence the cast at run time. A window that is no
    // QDialog is not shown and the call returns at once.
    if (auto* dialog = dynamic_cast<QDialog*>(&window)) dialog->exec();
}

void QtPrompts::beep() {
    QApplication::beep();
}

} // namespace ximo
