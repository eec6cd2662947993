// The function values window.
#include "ui/lists/TFuncList.h"

#include "graph/printing.h"
#include "lists/list_file.h"
#include "settings/prompts.h"
#include "state/state.h"
#include "ui/widgets/WidgetHelpers.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

namespace ximo {

// Builds the window that lists function values: a fixed-width column header above a memo, with a
// menu to print, cut, copy and save. Lines arrive through appendValue and are kept in the memo
// alone, so printing and saving work on the text as it stands there, cuts included. showFor
// prepares each showing by dropping the file name and choosing the header, with x and F(x) for a
// mode that is neither polar nor parametric. Print, Save and Save As do nothing until
// FUNCTIONCALLED is set.
std::string funcListHeader(char choice) {
    switch (choice) {
    case modes::polar:
        return "         t             R(t)";
    case modes::parametric:
        return "         t             X(t)           Y(t)";
    default:
        return "         x             F(x)";
    }
}

TFuncList::TFuncList(State& s, Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_state(s), m_prompts(prompts) {
    setObjectName("TFuncList");
    setWindowTitle("Function Values");
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    QPalette blue = Label1->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Label1->setPalette(blue);
    // The titles are spaced with blanks, so they need a fixed-width font to stand over their
    // columns. The pixel size is the same 15 that is passed to setUpListMemo; change the two
    // together.
    QFont headerFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    headerFont.setPixelSize(15);
    Label1->setFont(headerFont);
    Values = new QPlainTextEdit(this);
    setUpListMemo(Values, 15);
    Values->setAccessibleName("Function values");

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    Print1 = MainMenu1->addAction("&Print");
    Print1->setObjectName("Print1");
    QMenu* edit = MainMenu1->addMenu("&Edit");
    // The field holds the menu's own action, since Edit1 is a QAction like the plain entries
    // beside it.
    Edit1 = edit->menuAction();
    Edit1->setObjectName("Edit1");
    Cut1 = edit->addAction("C&ut");
    Cut1->setObjectName("Cut1");
    Copy1 = edit->addAction("&Copy");
    Copy1->setObjectName("Copy1");
    SaveAs1 = MainMenu1->addAction("SaveAs");
    SaveAs1->setObjectName("SaveAs1");
    Save1 = MainMenu1->addAction("Save");
    Save1->setObjectName("Save1");
    Exit1 = MainMenu1->addAction("E&xit");
    Exit1->setObjectName("Exit1");

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(Label1);
    layout->addWidget(Values, 1);
    resize(480, 520);

    connect(Print1, &QAction::triggered, this, &TFuncList::Print1Click);
    connect(Cut1, &QAction::triggered, this, &TFuncList::Cut1Click);
    connect(Copy1, &QAction::triggered, this, &TFuncList::Copy1Click);
    connect(SaveAs1, &QAction::triggered, this, &TFuncList::SaveAs1Click);
    connect(Save1, &QAction::triggered, this, &TFuncList::Save1Click);
    connect(Exit1, &QAction::triggered, this, &TFuncList::Exit1Click);
}

std::vector<std::string> TFuncList::lines() const {
    return memoLines(*Values);
}

void TFuncList::appendValue(const std::string& line) {
    // Each call starts a new paragraph, so the line needs no newline of its own.
    Values->appendPlainText(QString::fromStdString(line));
}

void TFuncList::clearValues() {
    Values->clear();
}

void TFuncList::showFor(char choice) {
    NFILENAME.clear();
    // Save As puts a file name in the caption, so the plain caption has to come back when the name
    // is forgotten.
    setWindowTitle("Function Values ");
    Label1->setText(QString::fromStdString(funcListHeader(choice)));
    show();
    raise();
}

void TFuncList::Exit1Click() {
    hide();
    emit graphWindowWanted();
}

void TFuncList::Copy1Click() {
    if (Values->textCursor().hasSelection()) Values->copy();
}

void TFuncList::Cut1Click() {
    cutSelection(*Values);
}

void TFuncList::Print1Click() {
    if (!m_state.FUNCTIONCALLED) return;
    const auto [title, dashes] = funcListPrintHeader(m_state.CHOICE);
    const TextPrintout printout = listPrintout(title, dashes, lines());
    // The callback refers to the local printout, so print has to be done with it before returning.
    m_prompts.print([&printout](PrintSurface& page) { printText(page, printout); });
}

void TFuncList::Save1Click() {
    if (!m_state.FUNCTIONCALLED) return;
    saveList(*Values, NFILENAME, m_prompts, [this] { SaveAs1Click(); });
}

void TFuncList::SaveAs1Click() {
    if (!m_state.FUNCTIONCALLED) return;
    saveListAs(*this, *Values, NFILENAME, m_prompts, " Function Values  ");
}

} // namespace ximo
