// The Newton-Raphson list: shown modally after "Init Zeros", saved in the list file format,
// its commands waiting for a Newton run.
#include "expr/evaluator.h"
#include "numeric/method_prompts.h"
#include "numeric/newton.h"
#include "state/state.h"
#include "support/modal_driver.h"
#include "support/pdf_prompts.h"
#include "support/scripted_prompts.h"
#include "support/window_test.h"
#include "ui/app/QtPrompts.h"
#include "ui/lists/TNewtList.h"
#include "ui/qt/QAnnounce.h"
#include "ui/settings/TChange1Dlg.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QtTest>

using ximo::testing::ModalDriver;
using ximo::testing::ScriptedPrompts;

namespace ximo {

namespace {
// Reads the file as raw bytes, without text mode, so a carriage return in it would still be there
// to find. A file that can't be opened gives "<missing>", which shows up in a failed comparison
// and can't be taken for an empty file.
QByteArray contents(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll();
}

const std::vector<std::string> newtonRun = {"       1      1.00000000     -1.00000000",
                                            "       2      1.49997500      0.24992500",
                                            "       3      1.41666805      0.00694478",
                                            "       4      1.41421578      0.00000629",
                                            "       5      1.41421356      0.00000000",
                                            "       6      1.41421356      0.00000000",
                                            "",
                                            "",
                                            "    A zero is at X =       1.41421356"};
} // namespace

// Runs the list against scripted answers, a real modal prompt and a PDF printer in turn. One test
// feeds it a fixed run and saves it, one goes from the prompt through NEWT to the list, and one
// calls the commands while NEWTCALLED is false. What a modal window shows is copied out by a
// callback while it is open and compared after it has closed.
class TNewtListTest : public testing::WindowTest {
    Q_OBJECT
  private slots:
    void newtonWindowShowsModallyAndSavesNineLines();
    void initZerosAsksRunsAndListsModally();
    void commandsWaitForNewtCalled();
};

// The whole visit to the list happens inside showIterations: the queued callback looks at the
// window, saves it and closes it, and only then does the call return.
void TNewtListTest::newtonWindowShowsModallyAndSavesNineLines() {
    QTemporaryDir dir;
    const QString path = dir.filePath("newton.txt");
    State s;
    s.NEWTCALLED = true;
    ScriptedPrompts prompts;
    TNewtList list(s, prompts);
    // Queued before the list opens, because Save As takes this answer while the modal callback is
    // running.
    prompts.files.push_back(path.toStdString());
    QString header;
    // These start at values the checks below reject, so a callback that never ran can't pass
    // unnoticed.
    int cursorAt = -1;
    bool modified = true;
    bool graphWanted = false;
    connect(&list, &TNewtList::graphWindowWanted, this, [&] { graphWanted = true; });
    bool shown = false;
    prompts.modals.push_back([&](ModalWindow& w) {
        // Compares addresses as ModalWindow pointers, to prove that the window run modally is this
        // list and not another one.
        shown = &w == static_cast<ModalWindow*>(&list);
        header = list.Label1->text();
        cursorAt = list.Values->textCursor().position();
        modified = list.Values->document()->isModified();
        // Save As has to come before Close, since closing empties the memo and there would be no
        // lines left to write.
        list.SaveAs1->trigger();
        list.CloseBtn->click();
    });
    list.showIterations(newtonRun);
    QVERIFY(shown);
    // The outcome, the last line, is announced as the list appears.
    QCOMPARE(list.Values->property(announcementProperty).toString(),
             QString("A zero is at X =       1.41421356"));
    QCOMPARE(header, QString("        n             X(n)              F(X(n))"));
    QCOMPARE(cursorAt, 0);
    QVERIFY(!modified);
    QVERIFY(graphWanted);
    QVERIFY(list.lines().empty()); // closing clears the memo
    const QByteArray file = contents(path);
    // Nine lines give nine line feeds, so the last line is ended too and the two blank ones are
    // kept.
    QCOMPARE(file.count('\n'), 9);
    QVERIFY(file.startsWith("       1      1.00000000     -1.00000000\n"));
    // Three line feeds in a row: one ends the sixth iteration and the other two are the blank
    // lines.
    QVERIFY(file.endsWith("\n\n\n    A zero is at X =       1.41421356\n"));
    QVERIFY(!file.contains('\r'));
    QCOMPARE(list.windowTitle(), QString(" Newton-Raphson  newton.txt"));
}

// "Init Zeros" as the graph window runs it: the prompt, NEWT, then the modal list.
void TNewtListTest::initZerosAsksRunsAndListsModally() {
    State s;
    s.SFUNC = "x*x-2";
    // A start other than the one typed below. If the typed 1 did not replace it, the first listed
    // X would not be 1.00000000.
    s.FIRSTNEWT = 7;
    Evaluator ev(s);
    QtPrompts prompts;
    TNewtList list(s, prompts);
    // A name left in place on purpose, to show that listing a new run clears it.
    list.FFILENAME = "from-an-earlier-run.txt";
    QString caption, prompt, text;
    int width = 0;
    std::vector<std::string> shown;
    std::string fileName = "unset";
    // The handlers answer the modal windows in the order they open: first the prompt for the
    // approximation, then the list. The count of 2 below confirms that both were reached.
    ModalDriver drive({[&](QWidget* w) {
                           auto* d = qobject_cast<TChange1Dlg*>(w);
                           QVERIFY(d != nullptr);
                           caption = d->windowTitle();
                           prompt = d->Label1->text();
                           text = d->Edit1->text();
                           width = d->width();
                           QTest::keyClicks(d->Edit1, "1");
                           d->OKBtn->click();
                       },
                       [&](QWidget* w) {
                           QCOMPARE(w, static_cast<QWidget*>(&list));
                           // Copied while the list is still open, because closing it clears the
                           // memo.
                           shown = list.lines();
                           fileName = list.FFILENAME;
                           list.Exit1->trigger();
                       }});
    QVERIFY(askFirstApproximation(s, ev, prompts));
    // NEWT runs to its end before the list opens, as its result is the argument; the list then
    // stays up until the second handler triggers Exit.
    list.showIterations(NEWT(s, ev, s.FIRSTNEWT));
    QCOMPARE(drive.answered, std::size_t(2));
    QCOMPARE(caption, QString("Newton-Raphson Method"));
    QCOMPARE(prompt, QString("Enter your first approximation"));
    QCOMPARE(text, QString(""));
    QCOMPARE(width, 393);
    // The Newton prompt is 393 wide. An ordinary prompt opened afterwards through the same
    // QtPrompts must be back at the normal width, so the special width does not carry over.
    int nextWidth = 0;
    ModalDriver next([&](QWidget* w) {
        nextWidth = w->width();
        // Rejecting ends the modal prompt; without it editLine would not return.
        qobject_cast<QDialog*>(w)->reject();
    });
    LineEntry usual{"Stepsize", "For a smoother graph, reduce stepsize", "", "0.1000"};
    prompts.editLine(usual);
    QCOMPARE(nextWidth, TChange1Dlg::normalWidth);
    QVERIFY(s.NEWTCALLED);
    QVERIFY(fileName.empty()); // a new run: Save asks for a file
    QCOMPARE(shown.size(), std::size_t(9));
    QCOMPARE(QString::fromStdString(shown[0]), QString("       1      1.00000000     -1.00000000"));
    QCOMPARE(QString::fromStdString(shown[8]), QString("    A zero is at X =       1.41421356"));
}

// Calls the commands with NEWTCALLED false and expects no question, no message and no print, then
// sets the flag and prints one page.
void TNewtListTest::commandsWaitForNewtCalled() {
    State s; // NEWTCALLED false
    ScriptedPrompts prompts;
    QTemporaryDir dir;
    TNewtList newton(s, prompts);
    newton.Save1Click();
    newton.SaveAs1Click();
    newton.setLines({"a", "b"});
    // Puts the cursor away from the start, so that a List command that acted and moved it back to
    // 0 would be noticed.
    newton.Values->moveCursor(QTextCursor::End);
    newton.List1Click();
    QVERIFY(newton.Values->textCursor().position() > 0);
    // Print waits for a Newton run too; then the run prints.
    testing::PdfPrompts printing(dir.filePath("x.pdf"));
    // A second list with its own prompts but the same State, so setting NEWTCALLED below opens
    // printing for it without building it again.
    TNewtList printed(s, printing);
    printed.Print1->trigger();
    QCOMPARE(printing.prints, 0);
    s.NEWTCALLED = true;
    printed.setLines({"       1     1.00000000     0.00000000"});
    printed.Print1->trigger();
    QCOMPARE(printing.prints, 1);
    QCOMPARE(testing::pdfPageCount(dir.filePath("x.pdf")), 1);
    QVERIFY(prompts.questions.empty());
    QVERIFY(prompts.messages.empty());
    QCOMPARE(prompts.unexpected, 0);
}

} // namespace ximo

QTEST_MAIN(ximo::TNewtListTest)
#include "TNewtList_test.moc"
