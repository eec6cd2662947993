// The graph window's teaching commands: "Compare Methods" under "A&reaType" and "Basins"
// under "&Zeros".
#include "numeric/error_plot.h"
#include "numeric/newton_basins.h"
#include "plot/plot_surface.h"
#include "support/graph_window_harness.h"
#include "ui/numeric/TCompareForm.h"
#include "ui/qt/QImageView.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

using namespace ximo;

class TScreen1TeachTest : public testing::GraphWindowTest<> {
    Q_OBJECT
  private slots:
    void areaTypeBecomesAMenuThatKeepsItsCommand() {
        m_w->choose('5');
        QAction* areaType = m_w->screen().menuItem("AreaType1");
        QVERIFY(areaType && areaType->menu());
        const QList<QAction*> items = areaType->menu()->actions();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0]->objectName(), QString("AreaChoices1"));
        QCOMPARE(items[1]->text(), QString("Compare Methods"));
        QVERIFY(m_w->screen().menuItem("Basins1")->isVisible());
        QVERIFY(!m_w->screen().menuItem("PlotResiduals1")->isVisible());
        m_w->exitToMain();
        m_w->choose('4');
        // Beside "&Plot Data", shown with it.
        const QList<QAction*> bar = m_w->screen().menuBar()->actions();
        const qsizetype plotData = bar.indexOf(m_w->screen().menuItem("PlotData1"));
        QCOMPARE(bar.value(plotData + 1), m_w->screen().menuItem("PlotResiduals1"));
        QVERIFY(m_w->screen().menuItem("PlotResiduals1")->isVisible());
    }

    void compareMethodsShowsTheTableAndLeavesSubAlone() {
        m_w->choose('5');
        m_w->state.SFUNC = "x^2";
        m_w->state.DMINX = 0;
        m_w->state.DMAXX = 2;
        m_w->state.SUB = 11;
        m_w->screen().menuItem("CompareMethods1")->trigger();
        auto* form = m_w->screen().findChild<TCompareForm*>("TCompareForm");
        QVERIFY(form && form->isVisible());
        const QString text = form->Memo1->toPlainText();
        QVERIFY2(text.contains("f(x) = x^2 on [0, 2], n = 11"), qPrintable(text));
        QVERIFY2(text.contains("Simpson's rule *      12"), qPrintable(text));
        QCOMPARE(m_w->state.SUB, 11);
        // Inside the frame (the legend stands right of it, 150 pixels from the edge) the lines
        // of right end points, midpoints and trapezoids show their 7x7 markers. Left end points
        // lie under the right ones (|error| 4/n -+ 4/(3n^2)), Simpson's rule is exact for x^2.
        const QImage plot = form->plot().image();
        const int frameRight = plot.width() - 150;
        for (std::size_t rule = 1; rule <= 3; ++rule) {
            const QRgb ink = toQColor(ruleColor(rule)).rgb();
            int pixels = 0;
            for (int y = 0; y < plot.height(); ++y)
                for (int x = 0; x < frameRight; ++x)
                    pixels += plot.pixel(x, y) == ink;
            QVERIFY2(pixels >= 7 * 7, qPrintable(QString("rule %1: %2 pixels").arg(rule).arg(pixels)));
        }

        m_w->state.SUB = -2;
        m_w->screen().menuItem("CompareMethods1")->trigger();
        QCOMPARE(m_w->prompts.messages.back(),
                 std::string("Compare Methods needs a number of subintervals from 1 to 2000."));
    }

    void basinsColourTheStripByTheZeroReached() {
        m_w->choose('1');
        m_w->state.SFUNC = "x^3-x";
        const QImage fresh = m_w->screen().image1().image().copy();
        m_w->screen().menuItem("Basins1")->trigger();
        const QImage& image = m_w->screen().image1().image();
        const int bottom = image.height() - 1;
        auto colourAt = [&](double x) {
            return fromQColor(image.pixelColor(SHAPE(m_w->state, x, 0).x, bottom));
        };
        QCOMPARE(colourAt(-3), basinColor(0));
        QCOMPARE(colourAt(0.2), basinColor(1));
        QCOMPARE(colourAt(3), basinColor(2));
        QVERIFY(m_w->state.GRAPHDRAWN);

        // Drawn again, the same function keeps its basins; another function's Draw takes
        // the strip and the legend away.
        m_w->draw();
        QCOMPARE(fromQColor(m_w->screen().image1().image().pixelColor(SHAPE(m_w->state, -3, 0).x, bottom)),
                 basinColor(0));
        m_w->enterFunction("x+20"); // above the plot: it draws nothing there
        m_w->draw();
        // Where the curve of x^3-x does not pass, the bottom of the plot is as it was.
        const QImage after = m_w->screen().image1().image();
        for (double wx : {-4.5, -3.0, -2.5, -1.0, 0.0, 0.2, 1.0, 2.0, 3.0, 4.5}) {
            const int x = SHAPE(m_w->state, wx, 0).x;
            for (int y = bottom - 60; y <= bottom; ++y)
                QVERIFY2(after.pixel(x, y) == fresh.pixel(x, y),
                         qPrintable(QString("%1, %2").arg(wx).arg(y)));
        }

        m_w->state.SFUNC = "x+*";
        m_w->screen().menuItem("Basins1")->trigger();
        QVERIFY(m_w->prompts.messages.back().find("does not parse") != std::string::npos);
    }
};

QTEST_MAIN(TScreen1TeachTest)
#include "TScreen1Teach_test.moc"
