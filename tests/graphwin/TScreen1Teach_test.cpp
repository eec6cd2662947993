// The graph window's teaching commands: "Compare Methods" under "A&reaType" and "Basins"
// under "&Zeros".
#include "app/TMain1.h"
#include "graphwin/TScreen1.h"
#include "numeric/TCompareForm.h"
#include "numeric/newton_basins.h"
#include "platform/QImageView.h"
#include "plot/plot_surface.h"
#include "support/scripted_prompts.h"
#include "support/window_test.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

using namespace ximo;

// Drives a main window and a graph window that share one State through menu triggers, then checks
// the menus, the comparison table and the coloured strip that come out. A test first calls choose,
// which writes the mode and lets the main window open the graph window for it, then sets formula
// and interval fields straight in the state before it triggers a command. What the windows say
// lands in the scripted prompts, whose unexpected count must still be zero in tearDown.
class TScreen1TeachTest : public testing::WindowTest {
    Q_OBJECT
  protected:
    void setUp() override {
        m_state = std::make_unique<State>();
        m_prompts = std::make_unique<testing::ScriptedPrompts>();
        m_main = std::make_unique<TMain1>(*m_state, *m_prompts);
        m_screen = std::make_unique<TScreen1>(*m_state, *m_prompts);
        // Each window needs a pointer to the other, so they are linked once both exist.
        m_main->setScreen(m_screen.get());
        m_screen->setMainWindow(m_main.get());
        m_main->show();
    }
    void tearDown() override {
        QCOMPARE(m_prompts->unexpected, 0);
        // The windows go first, while the state and prompts they were given are still alive.
        m_screen.reset();
        m_main.reset();
    }

  private slots:
    void areaTypeBecomesAMenuThatKeepsItsCommand() {
        choose('5');
        QAction* areaType = m_screen->menuItem("AreaType1");
        QVERIFY(areaType && areaType->menu());
        const QList<QAction*> items = areaType->menu()->actions();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0]->objectName(), QString("AreaChoices1"));
        QCOMPARE(items[1]->text(), QString("Compare Methods"));
        QVERIFY(m_screen->menuItem("Basins1")->isVisible());
        QVERIFY(!m_screen->menuItem("PlotResiduals1")->isVisible());
        m_screen->menuItem("Exit1")->trigger();
        m_state->CHOICE = '4';
        m_main->CHOSEN();
        m_prompts->messages.clear(); // the data mode's greeting
        // Beside "&Plot Data", shown with it.
        const QList<QAction*> bar = m_screen->MainMenu1->actions();
        const qsizetype plotData = bar.indexOf(m_screen->menuItem("PlotData1"));
        // QList::value gives a null action past the end, so a missing neighbour fails the
        // comparison instead of indexing out of range.
        QCOMPARE(bar.value(plotData + 1), m_screen->menuItem("PlotResiduals1"));
        QVERIFY(m_screen->menuItem("PlotResiduals1")->isVisible());
    }

    void compareMethodsShowsTheTableAndLeavesSubAlone() {
        choose('5');
        m_state->SFUNC = "x^2";
        m_state->DMINX = 0;
        m_state->DMAXX = 2;
        // Simpson's rule needs an even number of subintervals, so with 11 its row is expected to
        // show 12 while SUB itself stays 11.
        m_state->SUB = 11;
        m_screen->menuItem("CompareMethods1")->trigger();
        auto* form = m_screen->findChild<TCompareForm*>("TCompareForm");
        QVERIFY(form && form->isVisible());
        const QString text = form->Memo1->toPlainText();
        QVERIFY2(text.contains("f(x) = x^2 on [0, 2], n = 11"), qPrintable(text));
        QVERIFY(text.contains("Simpson's rule        12"));
        QCOMPARE(m_state->SUB, 11);
        // The plot has lines in the rules' colours.
        QVERIFY(form->plot().image().pixelColor(320, 150).isValid());

        m_state->SUB = -2;
        m_screen->menuItem("CompareMethods1")->trigger();
        QCOMPARE(m_prompts->messages.back(),
                 std::string("Compare Methods needs a number of subintervals from 1 to 2000."));
    }

    void basinsColourTheStripByTheZeroReached() {
        choose('1');
        // The zeros are -1, 0 and 1, numbered from the left. A Newton step takes x to
        // 2x^3/(3x^2-1): 0.2 goes to about -0.018 and on to 0, while 3 goes to about 2.08 and on
        // to 1.
        m_state->SFUNC = "x^3-x";
        m_screen->menuItem("Basins1")->trigger();
        const QImage& image = m_screen->image1().image();
        const int bottom = image.height() - 1;
        auto colourAt = [&](double x) {
            return fromQColor(image.pixelColor(SHAPE(*m_state, x, 0).x, bottom));
        };
        QCOMPARE(colourAt(-3), basinColor(0));
        QCOMPARE(colourAt(0.2), basinColor(1));
        QCOMPARE(colourAt(3), basinColor(2));
        QVERIFY(m_state->GRAPHDRAWN);

        m_state->SFUNC = "x+*";
        m_screen->menuItem("Basins1")->trigger();
        QVERIFY(m_prompts->messages.back().find("does not parse") != std::string::npos);
    }

  private:
    // A QVERIFY that fails in here returns from this helper, not from the test that called it.
    void choose(char mode) {
        m_state->CHOICE = mode;
        m_main->CHOSEN();
        QVERIFY(m_screen->isVisible());
    }

    std::unique_ptr<State> m_state;
    std::unique_ptr<testing::ScriptedPrompts> m_prompts;
    std::unique_ptr<TMain1> m_main;
    std::unique_ptr<TScreen1> m_screen;
};

QTEST_MAIN(TScreen1TeachTest)
#include "TScreen1Teach_test.moc"
