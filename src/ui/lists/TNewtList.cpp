// The Newton-Raphson window.
#include "ui/lists/TNewtList.h"

#include "graph/printing.h"
#include "settings/prompts.h"
#include "state/state.h"
#include "ui/qt/QAnnounce.h"
#include "ui/widgets/WidgetHelpers.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace ximo {

// Builds the dialog that shows the iterates of a Newton-Raphson run and lets the user cut, copy,
// print or save them. showIterations drives a showing: it forgets the old file name, fills the
// memo, sets the header, announces the outcome, goes to the top and has Prompts run the window
// modally. The memo is the only store of the lines, so printing and saving use its current text,
// and CloseBtnClick empties it at the end. List1Click, Print, Save and Save As return at once
// unless NEWTCALLED is set.
TNewtList::TNewtList(State& s, Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_state(s), m_prompts(prompts) {
    setObjectName("TNewtList");
    setWindowTitle("Newton-Raphson Iterations");
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPixelSize(12);
    Label1->setFont(fixed);
    Values = new QPlainTextEdit(this);
    setUpListMemo(Values, 12);
    Values->setAccessibleName("Newton-Raphson iterations");
    CloseBtn = new QPushButton("Close", this);
    CloseBtn->setObjectName("CloseBtn");
    CloseBtn->setDefault(true);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    QMenu* file = MainMenu1->addMenu("File");
    File1 = file->menuAction();
    File1->setObjectName("File1");
    Save1 = file->addAction("Save");
    Save1->setObjectName("Save1");
    SaveAs1 = file->addAction("SaveAs");
    SaveAs1->setObjectName("SaveAs1");
    Print1 = file->addAction("Print");
    Print1->setObjectName("Print1");
    QMenu* edit = MainMenu1->addMenu("Edit");
    Edit1 = edit->menuAction();
    Edit1->setObjectName("Edit1");
    Cut1 = edit->addAction("Cut");
    Cut1->setObjectName("Cut1");
    Copy1 = edit->addAction("Copy");
    Copy1->setObjectName("Copy1");
    Exit1 = MainMenu1->addAction("Exit");
    Exit1->setObjectName("Exit1");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(Label1);
    layout->addWidget(Values, 1);
    layout->addLayout(buttons);
    resize(520, 480);

    connect(CloseBtn, &QPushButton::clicked, this, &TNewtList::CloseBtnClick);
    connect(Exit1, &QAction::triggered, this, &TNewtList::Exit1Click);
    connect(Cut1, &QAction::triggered, this, &TNewtList::Cut1Click);
    connect(Copy1, &QAction::triggered, this, &TNewtList::Copy1Click);
    connect(Print1, &QAction::triggered, this, &TNewtList::Print1Click);
    connect(Save1, &QAction::triggered, this, &TNewtList::Save1Click);
    connect(SaveAs1, &QAction::triggered, this, &TNewtList::SaveAs1Click);
}

std::vector<std::string> TNewtList::lines() const {
    return memoLines(*Values);
}

void TNewtList::setLines(const std::vector<std::string>& lines) {
    QStringList text;
    for (const auto& l : lines)
        text << QString::fromStdString(l);
    // The newlines go between the lines and not after the last, so no blank line is added at the
    // end. An empty vector leaves the memo empty.
    Values->setPlainText(text.join('\n'));
}

void TNewtList::showIterations(const std::vector<std::string>& lines) {
    // Without this, Save would write the new run to the file chosen for the one before.
    FFILENAME.clear();
    setLines(lines);
    Label1->setText(header);
    // The last line holds the outcome: the root found, or why there is none.
    for (auto l = lines.rbegin(); l != lines.rend(); ++l)
        if (l->find_first_not_of(' ') != std::string::npos) {
            // The search goes backwards past empty and all-space lines: given "n = 4", "  root 2 "
            // and "   ", it skips the third and announces "root 2". If no line has text, nothing
            // is announced.
            announce(Values, QString::fromStdString(*l).trimmed());
            break;
        }
    // This comes before showModal so that the window already stands at the first line when it
    // opens.
    List1Click();
    m_prompts.showModal(*this);
}

void TNewtList::List1Click() {
    if (!m_state.NEWTCALLED) return;
    Values->moveCursor(QTextCursor::Start);
    Values->ensureCursorVisible();
    Values->document()->setModified(false);
}

void TNewtList::CloseBtnClick() {
    // The window closes first so that it is out of the way when the signal asks for the graph
    // window. The memo is cleared last, so a directly connected slot can still read the lines;
    // once this method returns, lines() no longer holds the run.
    close();
    emit graphWindowWanted();
    Values->clear();
}

void TNewtList::Exit1Click() {
    CloseBtnClick();
}

void TNewtList::Copy1Click() {
    if (Values->textCursor().hasSelection()) Values->copy();
}

void TNewtList::Cut1Click() {
    cutSelection(*Values);
}

void TNewtList::Print1Click() {
    if (!m_state.NEWTCALLED) return;
    const auto [title, dashes] = newtListPrintHeader();
    const TextPrintout printout = listPrintout(title, dashes, lines());
    m_prompts.print([&printout](PrintSurface& page) { printText(page, printout); });
}

void TNewtList::Save1Click() {
    if (!m_state.NEWTCALLED) return;
    saveList(*Values, FFILENAME, m_prompts, [this] { SaveAs1Click(); });
}

void TNewtList::SaveAs1Click() {
    if (!m_state.NEWTCALLED) return;
    saveListAs(*this, *Values, FFILENAME, m_prompts, " Newton-Raphson  ");
}

} // namespace ximo
