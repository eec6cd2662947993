// The main menu: the choices set the mode and open the graph window; 6 beeps and quits.
#include "app/TMain1.h"
#include "graphwin/TScreen1.h"
#include "support/scripted_prompts.h"
#include "support/window_test.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace ximo;

namespace {
// Notes whether the graph window was already on screen when a message came.
class WatchingPrompts : public testing::ScriptedPrompts {
  public:
    TScreen1* screen = nullptr;
    // One entry per message, in order. It is noted at the moment of the message because a check
    // after the click could not tell which came first.
    std::vector<bool> screenShownAtMessage;
    void message(const std::string& text) override {
        screenShownAtMessage.push_back(screen != nullptr && screen->isVisible());
        ScriptedPrompts::message(text);
    }
};
} // namespace

class TMain1Test : public testing::WindowTest {
    Q_OBJECT
  protected:
    // State and prompts come first, since both windows are built on references to them. The
    // windows need each other, so they are linked only once both exist; until then the screen
    // pointer in the prompts is null and a message would count as sent before the window was
    // shown.
    void setUp() override {
        m_state = std::make_unique<State>();
        m_prompts = std::make_unique<WatchingPrompts>();
        m_main = std::make_unique<TMain1>(*m_state, *m_prompts);
        m_screen = std::make_unique<TScreen1>(*m_state, *m_prompts);
        m_prompts->screen = m_screen.get();
        m_main->setScreen(m_screen.get());
        m_screen->setMainWindow(m_main.get());
        m_main->placePanels();
        m_main->show();
    }
    void tearDown() override {
        QCOMPARE(m_prompts->unexpected, 0);
        // Both windows go before the state and prompts they refer to. Otherwise the next setUp
        // would replace the state while the old windows were still alive.
        m_screen.reset();
        m_main.reset();
    }

  private slots:
    void layoutAndTexts() {
        QCOMPARE(m_main->windowTitle(), QString("Ximo Main Menu"));
        auto* panel1 = m_main->findChild<QWidget*>("Panel1");
        auto* panel2 = m_main->findChild<QWidget*>("Panel2");
        QVERIFY(panel1 && panel2);
        QCOMPARE(panel1->x(), 65);
        // The second panel starts 20 pixels after the right edge of the first: with a first panel
        // 200 wide that is 65 + 200 + 20 = 285.
        QCOMPARE(panel2->x(), panel1->x() + panel1->width() + 20);
        for (int i = 1; i <= 6; ++i) {
            auto* b = m_main->findChild<QPushButton*>(QString("Btn%1").arg(i));
            // Ends the test on a missing button before the pointer is used.
            QVERIFY(b);
            QCOMPARE(b->text(), QString("&%1").arg(i));
        }
    }

    void buttonsChooseTheModeAndShowTheGraphWindow() {
        struct Case {
            const char* button;
            char mode;
            const char* caption;
        };
        const Case cases[] = {
            {"Btn2", '2', "        Ximo  Polar Coordinates"},
            {"Btn1", '1', "        MXimo  Rectangular Coordinates"},
            {"Btn5", '5', "        Ximo  Approximating Integrals"},
            {"Btn3", '3', "        Ximo  Parametric Equations"},
        };
        for (const Case& c : cases) {
            // Set again in each pass, because Btn1 and Btn5 leave -5 behind and Btn3 could then
            // not show that it keeps the value.
            m_state->DMINX = 7; // a mode-'1' choice resets the domain, '2' and '3' keep it
            QTest::mouseClick(m_main->findChild<QPushButton*>(c.button), Qt::LeftButton);
            QCOMPARE(m_state->CHOICE, c.mode);
            QVERIFY(m_screen->isVisible());
            QVERIFY(m_main->isVisible());
            QCOMPARE(m_screen->windowTitle(), QString(c.caption));
            QCOMPARE(m_state->DMINX, (c.mode == '2' || c.mode == '3') ? 7.0 : -5.0);
        }
        // None of these four modes sends a message, in contrast to mode '4' below.
        QVERIFY(m_prompts->messages.empty());
    }

    void dataModeTellsWhereToStartAfterTheWindowIsShown() {
        QTest::mouseClick(m_main->findChild<QPushButton*>("Btn4"), Qt::LeftButton);
        QCOMPARE(m_state->CHOICE, '4');
        QVERIFY(m_state->FUNCTIONCALLED);
        QCOMPARE(m_prompts->messages, std::vector<std::string>{"Click on Data Table to enter your data"});
        // Exactly one message, and the graph window was already visible when it came.
        QCOMPARE(m_prompts->screenShownAtMessage, std::vector<bool>{true});
    }

    void quitBeepsAndClosesTheMainWindow() {
        // The spy has to be connected before the click, or it would miss the signal.
        QSignalSpy closed(m_main.get(), &TMain1::closed);
        QTest::mouseClick(m_main->findChild<QPushButton*>("Btn6"), Qt::LeftButton);
        QCOMPARE(m_state->CHOICE, '6');
        QCOMPARE(m_prompts->beeps, 1);
        QCOMPARE(closed.count(), 1);
        QVERIFY(!m_main->isVisible());
    }

  private:
    std::unique_ptr<State> m_state;
    std::unique_ptr<WatchingPrompts> m_prompts;
    std::unique_ptr<TMain1> m_main;
    std::unique_ptr<TScreen1> m_screen;
};

// Creates the application object and runs the private slots as test functions. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TMain1Test)
#include "TMain1_test.moc"
