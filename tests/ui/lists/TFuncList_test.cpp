// The function values window's Print: a long list printed into a PDF file runs over the
// pages its layout gives, the header on the first page only.
#include "graph/printing.h"
#include "state/state.h"
#include "support/pdf_prompts.h"
#include "support/window_test.h"
#include "ui/lists/TFuncList.h"
#include "ui/lists/TNewtList.h"

#include <QAction>
#include <QFontMetrics>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using namespace ximo;

class TFuncListTest : public testing::WindowTest {
    Q_OBJECT
  private slots:
    void longListPrintsOnAsManyPagesAsItsLayout() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("list.pdf");
        State s;
        s.CHOICE = '1';
        s.FUNCTIONCALLED = true;
        testing::PdfPrompts prompts(pdf);
        TFuncList list(s, prompts);
        list.clearValues();
        std::vector<std::string> lines;
        for (int i = 0; i < 200; ++i) {
            lines.push_back("  " + std::to_string(i) + "   value");
            list.appendValue(lines.back());
        }
        QVERIFY(list.Print1->isEnabled());
        list.Print1->trigger();
        QCOMPARE(prompts.prints, 1);
        QVERIFY(prompts.messages.empty());

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        QFont font;
        font.setPointSize(10);
        const int lineHeight = QFontMetrics(font, &printer).height();
        const auto [title, dashes] = funcListPrintHeader('1');
        const auto places = layoutPrintout(listPrintout(title, dashes, lines), lineHeight, printer.height());
        const int pages = places.back().page + 1;
        QVERIFY2(pages > 1, "200 lines of 10 points need more than one page");
        QCOMPARE(testing::pdfPageCount(pdf), pages);
    }

    void printWaitsForAPlotAndForNewtonRuns() {
        QTemporaryDir dir;
        State s;
        testing::PdfPrompts prompts(dir.filePath("x.pdf"));
        TFuncList list(s, prompts);
        list.Print1->trigger();
        TNewtList newt(s, prompts);
        newt.Print1->trigger();
        QCOMPARE(prompts.prints, 0);
        s.NEWTCALLED = true;
        newt.setLines({"       1     1.00000000     0.00000000"});
        newt.Print1->trigger();
        QCOMPARE(prompts.prints, 1);
        QCOMPARE(testing::pdfPageCount(dir.filePath("x.pdf")), 1);
    }

  private:
};

QTEST_MAIN(TFuncListTest)
#include "TFuncList_test.moc"
