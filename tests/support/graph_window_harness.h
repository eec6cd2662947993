// The main window and the graph window with its companions on a scripted Prompts, the steps a
// user takes in them, and the fixture of the suites of the graph window and its companions.
#pragma once

#include "support/companion_windows.h"
#include "support/pointer_moves.h"
#include "support/scripted_prompts.h"
#include "support/window_test.h"
#include "ui/app/TMain1.h"
#include "ui/graph/TScreen1.h"
#include "ui/qt/QPainterCanvas.h"

#include <QAction>
#include <QImage>
#include <QPushButton>
#include <QSlider>
#include <QString>
#include <QTest>

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace ximo::testing {

/// `Prompts` is ScriptedPrompts or a class derived from it; the harness's arguments go to it.
template <class Prompts = ScriptedPrompts> class GraphWindowHarness {
  public:
    template <class... Args>
    explicit GraphWindowHarness(Args&&... promptsArgs)
        : prompts(std::forward<Args>(promptsArgs)...), m_main(std::make_unique<TMain1>(state, prompts)),
          m_screen(std::make_unique<TScreen1>(state, prompts)),
          m_companions(std::make_unique<CompanionWindows>(state, prompts, *m_screen)) {
        m_screen->setCompanions(m_companions->all());
        m_main->setScreen(m_screen.get());
        m_screen->setMainWindow(m_main.get());
        m_main->show();
    }
    GraphWindowHarness(const GraphWindowHarness&) = delete;
    GraphWindowHarness& operator=(const GraphWindowHarness&) = delete;

    State state;
    Prompts prompts;

    TMain1& main() { return *m_main; }
    TScreen1& screen() { return *m_screen; }
    CompanionWindows& companions() { return *m_companions; }

    /// Chooses a mode in the main window, which shows the graph window; the greeting of the
    /// data mode is checked and cleared.
    void choose(char mode) {
        state.CHOICE = mode;
        m_main->CHOSEN();
        QVERIFY(m_screen->isVisible());
        if (mode == modes::data) {
            QVERIFY(!prompts.messages.empty());
            QCOMPARE(prompts.messages.back(), std::string("Click on Data Table to enter your data"));
            prompts.messages.clear();
        }
    }
    /// "Exit" in the graph window, back to the main window.
    void exitToMain() {
        m_screen->menuItem("Exit1")->trigger();
        QVERIFY(!m_screen->isVisible());
        QVERIFY(m_main->isVisible());
    }
    /// Types the formula into the function editor.
    void enterFunction(const std::string& formula) {
        prompts.lines.push_back({DialogResult::Ok, formula});
        m_screen->menuItem("EnterFunction")->trigger();
    }
    /// Sets the speed control (3 is full speed) and clicks "Draw".
    void draw(int speedPosition = 3) {
        m_screen->findChild<QSlider*>("TrackBar1")->setValue(speedPosition);
        QTest::mouseClick(m_screen->findChild<QPushButton*>("Draw2Btn"), Qt::LeftButton);
    }
    /// A world window in which pixel (0, 0) of the plot is the world origin.
    void putOriginTopLeft() {
        state.MINX = 0;
        state.MAXX = 10;
        state.MINY = -10;
        state.MAXY = 0;
    }
    /// Moves the pointer over pixel (x, y) of the plot.
    void moveOverPlot(int x, int y) { testing::moveOverPlot(*m_screen, x, y); }

    /// Empty when every scripted answer that was needed was there.
    QString surprises() const {
        return prompts.unexpected == 0 ? QString()
                                       : QString("%1 unanswered questions").arg(prompts.unexpected);
    }
    /// How many pixels of the plot image have colour c.
    std::size_t plotPixels(Color c) const {
        const QImage img = m_screen->image1().image();
        const QRgb rgb = toQColor(c).rgb();
        std::size_t n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixel(x, y) == rgb;
        return n;
    }

  private:
    std::unique_ptr<TMain1> m_main;
    std::unique_ptr<TScreen1> m_screen;
    std::unique_ptr<CompanionWindows> m_companions; // goes before the graph window
};

/// The fixture of a graph-window suite: a fresh harness `m_w` for each test (the WindowTest
/// watchdog around it), and a test fails that left a scripted question unanswered. A suite that
/// sets up more overrides setUp() and tearDown() and calls these first and last; one whose
/// Prompts needs arguments makes `m_w` in its own setUp().
template <class Prompts = ScriptedPrompts> class GraphWindowTest : public WindowTest {
  protected:
    void setUp() override {
        if constexpr (std::is_default_constructible_v<Prompts>)
            m_w = std::make_unique<GraphWindowHarness<Prompts>>();
    }
    void tearDown() override {
        const QString surprises = m_w ? m_w->surprises() : QString();
        m_w.reset();
        QVERIFY2(surprises.isEmpty(), qPrintable(surprises));
    }

    std::unique_ptr<GraphWindowHarness<Prompts>> m_w;
};

} // namespace ximo::testing
