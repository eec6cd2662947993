// The series window.
#include "ui/series/TSeriesForm.h"

#include "graph/printing.h"
#include "series/series_sum.h"
#include "settings/prompts.h"
#include "state/state.h"
#include "ui/qt/QAnnounce.h"
#include "ui/widgets/WidgetHelpers.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace ximo {

namespace {
// Builds the series window and connects its controls to handlers that work on the shared State;
// the summing, printing and saving are done by functions called from here. Typing in the index
// fields reaches KSTART and KEND at once, Compute turns State into lines and a sum, and the file
// commands then work on the text in the list. SERIESCALLED guards Print, Save As and Save, so the
// code that resets it, or runs a computation, calls offerFileCommands afterwards. Closing only
// hides the window, which open() prepares for its next use.
const char* const cream = "#FFFBF0";

// Hands the same label back, so that it can be created and styled in one expression. With
// fixedPitch the system's fixed font is taken, which keeps a header made of spaces in line with
// its columns; otherwise the label's own font is only resized.
QLabel* coloured(QLabel* label, const char* name, const char* color, int pixelHeight,
                 bool fixedPitch = false) {
    label->setObjectName(name);
    QFont f = fixedPitch ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : label->font();
    f.setPixelSize(pixelHeight);
    label->setFont(f);
    label->setStyleSheet(QString("color: %1;").arg(color));
    return label;
}

// Works for a QMenu and for the menu bar alike, because addAction belongs to QWidget; on the bar
// the action is a direct command without a submenu. The menu is the action's parent and deletes
// it.
QAction* item(QWidget* menu, const char* name, const char* caption) {
    auto* a = new QAction(caption, menu);
    a->setObjectName(name);
    menu->addAction(a);
    return a;
}
} // namespace

// The evaluator is built on the same State that the handlers change, and is kept for all later
// computations. The order in which the fields and buttons are created is also their Tab order.
TSeriesForm::TSeriesForm(State& s, Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_state(s), m_prompts(prompts), m_ev(s) {
    setObjectName("SeriesForm");
    setWindowTitle("Sum of a Series");
    // The selector names this dialog, so the cream does not spread to the child widgets; it has to
    // match the object name set above.
    setStyleSheet(QString("QDialog#SeriesForm { background-color: %1; }").arg(cream));
    QFont windowFont = font();
    windowFont.setPixelSize(14);
    setFont(windowFont);

    Label1 = coloured(new QLabel("a(k)=", this), "Label1", "blue", 20);
    Label2 = new QLabel("Start k at", this);
    Label2->setObjectName("Label2");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Label3 = new QLabel("End k at", this);
    Label3->setObjectName("Label3");
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName("Edit2");
    // The captions have no & shortcut, so the buddy link serves to tell screen readers which
    // caption belongs to which field.
    Label2->setBuddy(Edit1);
    Label3->setBuddy(Edit2);
    Compute = new QPushButton("Compute The Sum", this);
    Compute->setObjectName("Compute");
    // Buttons in a QDialog are auto-default and take over Enter while they have the focus; this
    // leaves Enter to Close.
    Compute->setAutoDefault(false);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setStyleSheet("QFrame#Panel1 { background-color: navy; }");
    Label4 = coloured(new QLabel(" k        a(k)               Sum", Panel1), "Label4", "red", 12, true);
    // A new style sheet replaces the one set by coloured(), so the red has to be given again along
    // with the background.
    Label4->setStyleSheet(QString("color: red; background-color: %1;").arg(cream));
    SeriesVals = new QPlainTextEdit(Panel1);
    setUpListMemo(SeriesVals, 12);
    SeriesVals->setObjectName("SeriesVals");
    SeriesVals->setAccessibleName("Terms and running sums");
    SeriesVals->clear();
    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->addWidget(Label4);
    panelLayout->addWidget(SeriesVals, 1);

    Label5 = coloured(new QLabel(this), "Label5", "red", 16, true);
    CloseBtn = new QPushButton("Close", this);
    CloseBtn->setObjectName("CloseBtn");
    CloseBtn->setDefault(true);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    QMenu* term = MainMenu1->addMenu("&K th term");
    term->menuAction()->setObjectName("kthterm1");
    EnterKthTerm = item(term, "EnterKthTerm", "Enter Kth term");
    QMenu* parameters = MainMenu1->addMenu("Parameters");
    parameters->menuAction()->setObjectName("Parameters1");
    EnterParametrs = item(parameters, "EnterParametrs", "Enter Parameters");
    Print1 = item(MainMenu1, "Print1", "P&rint");
    SaveAs1 = item(MainMenu1, "SaveAs1", "S&ave As");
    Save1 = item(MainMenu1, "Save1", "&Save");
    QMenu* edit = MainMenu1->addMenu("Edit");
    edit->menuAction()->setObjectName("Edit3");
    Cut1 = item(edit, "Cut1", "Cut");
    Copy1 = item(edit, "Copy1", "Copy");
    Help1 = item(MainMenu1, "Help1", "&Help");
    Exit1 = item(MainMenu1, "Exit1", "&Exit");

    auto* fields = new QGridLayout;
    fields->addWidget(Label2, 0, 0);
    fields->addWidget(Edit1, 0, 1);
    fields->addWidget(Label3, 1, 0);
    fields->addWidget(Edit2, 1, 1);
    fields->addWidget(Compute, 0, 2, 2, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Label5, 1);
    bottom->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    // A QDialog has no menu bar area of its own; the layout reserves the space above its contents.
    layout->setMenuBar(MainMenu1);
    layout->addWidget(Label1);
    layout->addLayout(fields);
    layout->addWidget(Panel1, 1);
    layout->addLayout(bottom);
    resize(520, 560);

    connect(Compute, &QPushButton::clicked, this, &TSeriesForm::ComputeClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TSeriesForm::CloseBtnClick);
    // textChanged also fires when the program sets a new text, so open() and the exit handlers run
    // the change handlers too; editingFinished comes only from the user's Enter or from leaving
    // the field.
    connect(Edit1, &QLineEdit::textChanged, this, &TSeriesForm::Edit1Change);
    connect(Edit1, &QLineEdit::editingFinished, this, &TSeriesForm::Edit1Exit);
    connect(Edit2, &QLineEdit::textChanged, this, &TSeriesForm::Edit2Change);
    connect(Edit2, &QLineEdit::editingFinished, this, &TSeriesForm::Edit2Exit);
    connect(EnterKthTerm, &QAction::triggered, this, &TSeriesForm::kthterm1Click);
    connect(EnterParametrs, &QAction::triggered, this, &TSeriesForm::Parameters1Click);
    connect(Print1, &QAction::triggered, this, &TSeriesForm::Print1Click);
    connect(SaveAs1, &QAction::triggered, this, &TSeriesForm::SaveAs1Click);
    connect(Save1, &QAction::triggered, this, &TSeriesForm::Save1Click);
    connect(Cut1, &QAction::triggered, this, &TSeriesForm::Cut1Click);
    connect(Copy1, &QAction::triggered, this, &TSeriesForm::Copy1Click);
    connect(Help1, &QAction::triggered, this, &TSeriesForm::Help1Click);
    connect(Exit1, &QAction::triggered, this, &TSeriesForm::Exit1Click);
    offerFileCommands();
}

// Needed after each step that may have changed SERIESFUNC, as the label does not follow State by
// itself.
void TSeriesForm::showTerm() {
    Label1->setText(QString::fromStdString("a(k)= " + m_state.SERIESFUNC));
}

void TSeriesForm::open() {
    m_state.SERIESCALLED = false;
    showTerm();
    Edit2->setText(QString::fromStdString(kFieldText(m_state.KEND, 6)));
    Edit1->setText(QString::fromStdString(kFieldText(m_state.KSTART, 6)));
    SERIESNAME.clear();
    offerFileCommands();
    show();
    // The window is modeless and may already be open behind another one, where show() alone would
    // change nothing.
    raise();
    activateWindow();
}

void TSeriesForm::ComputeClick() {
    Compute->setCursor(Qt::WaitCursor);
    // Lets the wait cursor appear before the long computation. User input is held back, so a
    // second click cannot start ComputeClick again from inside this call.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const SeriesResult result = computeTheSum(m_state, m_ev, m_prompts);
    Compute->unsetCursor();
    QStringList lines;
    for (const std::string& line : result.lines)
        lines << QString::fromStdString(line);
    // Replaces the whole list in one step. The line breaks stand only between lines: "a" and "b"
    // give two lines with no empty third one, and no lines give an empty list.
    SeriesVals->setPlainText(lines.join('\n'));
    Label5->setText(QString::fromStdString(result.Label5));
    announce(SeriesVals, Label5->text());
    offerFileCommands();
    // By now the list, the sum and the commands already show the failed run's result; what remains
    // is the term, which may have been edited meanwhile.
    if (result.SFUNCERROR) {
        showTerm();
        return;
    }
    SeriesVals->moveCursor(QTextCursor::Start);
    SeriesVals->document()->setModified(false);
}

void TSeriesForm::CloseBtnClick() {
    hide();
    SeriesVals->clear();
    Label5->clear();
    // The list has just been emptied, so the flag must fall before offerFileCommands reads it.
    m_state.SERIESCALLED = false;
    offerFileCommands();
}

// QDialog comes here for Escape and for the title bar's close button. The base version would only
// hide the window and leave the list, the sum and SERIESCALLED as they were.
void TSeriesForm::reject() {
    CloseBtnClick();
}

void TSeriesForm::offerFileCommands() {
    for (QAction* a : {Print1, SaveAs1, Save1})
        a->setEnabled(m_state.SERIESCALLED);
}

void TSeriesForm::Edit1Change() {
    kStartFromText(m_state, Edit1->text().toStdString());
}
// Shows the value held in KSTART once typing ends, in place of the text as typed. Doing this in
// Edit1Change would rewrite the field under the user's cursor.
void TSeriesForm::Edit1Exit() {
    Edit1->setText(QString::fromStdString(kFieldText(m_state.KSTART)));
}
void TSeriesForm::Edit2Change() {
    kEndFromText(m_state, Edit2->text().toStdString());
}
void TSeriesForm::Edit2Exit() {
    Edit2->setText(QString::fromStdString(kFieldText(m_state.KEND)));
}

void TSeriesForm::kthterm1Click() {
    CHANGESERIESFUNC(m_state, m_prompts);
    showTerm();
}

// The labels go straight on to the signal; nothing in this window shows them.
void TSeriesForm::Parameters1Click() {
    emit parametersChanged(CHANGEPARAMETERS(m_state, m_ev, m_prompts));
}

void TSeriesForm::Print1Click() {
    // The handler is public and can be called without its menu action, so the disabled action
    // alone is not enough.
    if (!m_state.SERIESCALLED) return;
    const TextPrintout printout = seriesPrintout(memoLines(*SeriesVals));
    // The callback holds a reference to the local printout, so it may run only until this function
    // returns.
    m_prompts.print([&printout](PrintSurface& page) { printText(page, printout); });
}

void TSeriesForm::SaveAs1Click() {
    if (!m_state.SERIESCALLED) return;
    saveListAs(*this, *SeriesVals, SERIESNAME, m_prompts, " Sum of Series  ");
    SeriesVals->document()->setModified(false);
}

void TSeriesForm::Save1Click() {
    if (!m_state.SERIESCALLED) return;
    // "NoTitle" counts as having no file name, so saveList receives an empty one. The callback
    // gives it Save As as the way to ask for a name.
    if (SERIESNAME == "NoTitle") SERIESNAME.clear();
    saveList(*SeriesVals, SERIESNAME, m_prompts, [this] { SaveAs1Click(); });
    SeriesVals->document()->setModified(false);
}

void TSeriesForm::Cut1Click() {
    cutSelection(*SeriesVals);
}

void TSeriesForm::Copy1Click() {
    if (SeriesVals->textCursor().hasSelection()) SeriesVals->copy();
}

void TSeriesForm::Help1Click() {
    emit helpWanted();
}

void TSeriesForm::Exit1Click() {
    CloseBtnClick();
}

} // namespace ximo
