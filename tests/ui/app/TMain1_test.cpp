// The main menu: the choices set the mode and open the graph window; 6 beeps and quits.
#include "support/graph_window_harness.h"
#include "support/scripted_prompts.h"
#include "ui/app/TMain1.h"
#include "ui/graph/TScreen1.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace ximo;

namespace {
// Notes whether the graph window was already on screen when a message came.
class WatchingPrompts : public testing::ScriptedPrompts {
  public:
    // Null until setUp sets it, and a message that comes before then is noted as not shown.
    TScreen1* screen = nullptr;
    std::vector<bool> screenShownAtMessage;
    // The visibility is noted before the message is passed on, so both lists grow together and
    // entry i of each belongs to the same message.
    void message(const std::string& text) override {
        screenShownAtMessage.push_back(screen != nullptr && screen->isVisible());
        ScriptedPrompts::message(text);
    }
};
} // namespace

class TMain1Test : public testing::GraphWindowTest<WatchingPrompts> {
    Q_OBJECT
  protected:
    void setUp() override {
        GraphWindowTest::setUp();
        // The prompts exist before the test knows the window, so the pointer is handed over here.
        m_w->prompts.screen = &m_w->screen();
        // Puts the panels in their places, without which the positions in layoutAndTexts would not
        // hold.
        m_w->main().placePanels();
    }

  private slots:
    void layoutAndTexts() {
        QCOMPARE(m_w->main().windowTitle(), QString("Ximo Main Menu"));
        auto* panel1 = m_w->main().findChild<QWidget*>("Panel1");
        auto* panel2 = m_w->main().findChild<QWidget*>("Panel2");
        QVERIFY(panel1 && panel2);
        QCOMPARE(panel1->x(), 65);
        // The second panel starts 20 pixels after the right edge of the first, whatever width the
        // first has.
        QCOMPARE(panel2->x(), panel1->x() + panel1->width() + 20);
        for (int i = 1; i <= 6; ++i) {
            auto* b = m_w->main().findChild<QPushButton*>(QString("Btn%1").arg(i));
            QVERIFY(b);
            // The ampersand makes the digit the button's keyboard shortcut.
            QCOMPARE(b->text(), QString("&%1").arg(i));
        }
    }

    void buttonsChooseTheModeAndShowTheGraphWindow() {
        struct Case {
            const char* button;
            char mode;
            const char* caption;
        };
        // Buttons 4 and 6 are left to tests of their own, because one gives a message and the
        // other quits.
        const Case cases[] = {
            {"Btn2", '2', "        Ximo  Polar Coordinates"},
            {"Btn1", '1', "        MXimo  Rectangular Coordinates"},
            {"Btn5", '5', "        Ximo  Approximating Integrals"},
            {"Btn3", '3', "        Ximo  Parametric Equations"},
        };
        for (const Case& c : cases) {
            m_w->state.DMINX = 7; // a mode-'1' choice resets the domain, '2' and '3' keep it
            QTest::mouseClick(m_w->main().findChild<QPushButton*>(c.button), Qt::LeftButton);
            QCOMPARE(m_w->state.CHOICE, c.mode);
            QVERIFY(m_w->screen().isVisible());
            QVERIFY(m_w->main().isVisible());
            QCOMPARE(m_w->screen().windowTitle(), QString(c.caption));
            // The 7 set above survives a change to polar or parametric mode, while rectangular and
            // integral mode put the lower bound back to -5.
            QCOMPARE(m_w->state.DMINX, (c.mode == '2' || c.mode == '3') ? 7.0 : -5.0);
        }
        QVERIFY(m_w->prompts.messages.empty());
    }

    void dataModeTellsWhereToStartAfterTheWindowIsShown() {
        QTest::mouseClick(m_w->main().findChild<QPushButton*>("Btn4"), Qt::LeftButton);
        QCOMPARE(m_w->state.CHOICE, '4');
        QVERIFY(m_w->state.FUNCTIONCALLED);
        QCOMPARE(m_w->prompts.messages, std::vector<std::string>{"Click on Data Table to enter your data"});
        // One message, and the graph window was already visible when it came, so the user can see
        // the item it speaks of.
        QCOMPARE(m_w->prompts.screenShownAtMessage, std::vector<bool>{true});
    }

    void quitBeepsAndClosesTheMainWindow() {
        // The spy must be connected before the click, since it counts only signals sent after it
        // was made.
        QSignalSpy closed(&m_w->main(), &TMain1::closed);
        QTest::mouseClick(m_w->main().findChild<QPushButton*>("Btn6"), Qt::LeftButton);
        QCOMPARE(m_w->state.CHOICE, '6');
        QCOMPARE(m_w->prompts.beeps, 1);
        QCOMPARE(closed.count(), 1);
        QVERIFY(!m_w->main().isVisible());
    }

  private:
};

QTEST_MAIN(TMain1Test)
#include "TMain1_test.moc"
