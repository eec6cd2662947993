// The function values window: Save and Save As in the list file format, Cut and Copy, Print
// over as many pages as a long list needs, and its commands waiting for a plot.
#include "state/state.h"
#include "support/pdf_prompts.h"
#include "support/scripted_prompts.h"
#include "support/window_test.h"
#include "ui/lists/TFuncList.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QtTest>

using ximo::testing::ScriptedPrompts;

namespace ximo {

namespace {
QByteArray contents(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll();
}
} // namespace

class TFuncListTest : public testing::WindowTest {
    Q_OBJECT
  private slots:
    void saveAsThenSaveWritesLinesWithLineFeeds();
    void cutMakesTheMemoReadOnly();
    void commandsWaitForFunctionCalled();
    void longListPrintsOnSeveralPages();
};

void TFuncListTest::saveAsThenSaveWritesLinesWithLineFeeds() {
    QTemporaryDir dir;
    const QString path = dir.filePath("values.txt");
    State s;
    s.FUNCTIONCALLED = true;
    ScriptedPrompts prompts;
    TFuncList list(s, prompts);
    list.showFor('2');
    QCOMPARE(list.windowTitle(), QString("Function Values "));
    QCOMPARE(list.Label1->text(), QString("         t             R(t)"));
    list.clearValues();
    list.appendValue("   0.00000     1.00000");
    list.appendValue("   0.10000     0.99500");

    // No name chosen yet: Save asks for one, then writes there and captions the window.
    prompts.files.push_back(path.toStdString());
    list.Save1Click();
    QCOMPARE(prompts.questions.size(), std::size_t(1));
    QCOMPARE(contents(path), QByteArray("   0.00000     1.00000\n   0.10000     0.99500\n"));
    QCOMPARE(list.windowTitle(), QString(" Function Values  values.txt"));

    // With a name, Save writes without asking, the memo as it stands now.
    list.appendValue("   0.20000     0.98007");
    list.Save1Click();
    QCOMPARE(prompts.questions.size(), std::size_t(1));
    QVERIFY(contents(path).endsWith("   0.20000     0.98007\n"));

    // A cancelled Save As changes nothing.
    prompts.files.push_back(std::nullopt);
    list.SaveAs1Click();
    QCOMPARE(QString::fromStdString(list.NFILENAME), path);

    // A new listing forgets the name: Save asks again.
    list.showFor('1');
    QVERIFY(list.NFILENAME.empty());
    prompts.files.push_back(std::nullopt);
    list.Save1Click();
    QCOMPARE(prompts.questions.size(), std::size_t(3));
    QCOMPARE(prompts.unexpected, 0);
}

void TFuncListTest::commandsWaitForFunctionCalled() {
    State s; // FUNCTIONCALLED false
    ScriptedPrompts prompts;
    QTemporaryDir dir;
    testing::PdfPrompts printing(dir.filePath("x.pdf"));
    TFuncList funcs(s, prompts);
    TFuncList printed(s, printing);
    funcs.NFILENAME = "/nonexistent/never-written";
    funcs.Save1Click();
    funcs.SaveAs1Click();
    printed.Print1->trigger();
    QCOMPARE(printing.prints, 0);
    QVERIFY(prompts.questions.empty());
    QVERIFY(prompts.messages.empty());
    QCOMPARE(prompts.unexpected, 0);

    // A file that cannot be written is reported, not ignored.
    s.FUNCTIONCALLED = true;
    funcs.Save1Click();
    QCOMPARE(prompts.unexpected, 0);
    QCOMPARE(prompts.messages.size(), std::size_t(1));
}

void TFuncListTest::cutMakesTheMemoReadOnly() {
    State s;
    ScriptedPrompts prompts;
    TFuncList list(s, prompts);
    list.clearValues();
    list.appendValue("first");
    list.appendValue("second");

    list.Cut1Click(); // nothing selected: nothing happens, still editable
    QVERIFY(!list.Values->isReadOnly());
    QCOMPARE(list.lines().size(), std::size_t(2));

    QTextCursor c = list.Values->textCursor();
    c.movePosition(QTextCursor::Start);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    list.Values->setTextCursor(c);
    list.Copy1Click();
    QCOMPARE(QApplication::clipboard()->text(), QString("first"));
    list.Cut1Click();
    QCOMPARE(QApplication::clipboard()->text(), QString("first"));
    QVERIFY(list.Values->isReadOnly());
    QCOMPARE(list.lines(), (std::vector<std::string>{"", "second"}));
    QTest::keyClicks(list.Values, "typed");
    QCOMPARE(list.lines(), (std::vector<std::string>{"", "second"}));
    list.appendValue("third"); // the plots still append
    QCOMPARE(list.lines().back(), std::string("third"));
}

// 200 lines of 10 points and the header run over 3 pages of the default printer page.
void TFuncListTest::longListPrintsOnSeveralPages() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("list.pdf");
    State s;
    s.CHOICE = modes::rectangular;
    s.FUNCTIONCALLED = true;
    testing::PdfPrompts prompts(pdf);
    TFuncList list(s, prompts);
    list.clearValues();
    for (int i = 0; i < 200; ++i)
        list.appendValue("  " + std::to_string(i) + "   value");
    QVERIFY(list.Print1->isEnabled());
    list.Print1->trigger();
    QCOMPARE(prompts.prints, 1);
    QVERIFY(prompts.messages.empty());
    QCOMPARE(testing::pdfPageCount(pdf), 3);
}

} // namespace ximo

QTEST_MAIN(ximo::TFuncListTest)
#include "TFuncList_test.moc"
