// The graph window: what each mode shows, the speed control, the pointer readout,
// drawing and cancelling.
#include "app/TMain1.h"
#include "graphwin/TScreen1.h"
#include "numeric/TAreaForm.h"
#include "platform/QImageView.h"
#include "support/pointer_moves.h"
#include "support/scripted_prompts.h"
#include "support/window_test.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace ximo;

// Runs the graph window as a user would, by menu commands, the speed slider, button clicks and
// pointer moves, and checks the widgets, the shared State and the pixels afterwards. A test queues
// the answers to coming dialogs in the scripted prompts, then triggers the command that asks for
// them, so the queue must be filled first and in the order of the questions. The usual path is
// choose for the mode, enterFunction for the formula and draw for the curve. Tests that interrupt
// a drawing hook the plot host's append callback and post a click from there.
class TScreen1Test : public testing::WindowTest {
    Q_OBJECT
  protected:
    void setUp() override {
        m_state = std::make_unique<State>();
        m_prompts = std::make_unique<testing::ScriptedPrompts>();
        // Both windows work on this one state and this one prompt script, so a field a test sets
        // is what the next command sees.
        m_main = std::make_unique<TMain1>(*m_state, *m_prompts);
        m_screen = std::make_unique<TScreen1>(*m_state, *m_prompts);
        m_main->setScreen(m_screen.get());
        m_screen->setMainWindow(m_main.get());
        m_main->show();
    }
    void tearDown() override {
        // A prompt or message the script counts as unexpected fails the test here, even if its own
        // checks passed.
        QCOMPARE(m_prompts->unexpected, 0);
        m_screen.reset();
        m_main.reset();
    }

  private slots:
    void visibilityFollowsTheModeWhateverCameBefore() {
        // Rows of the table: item, then visible in modes '1' to '5'.
        struct Row {
            const char* item;
            // Holds the digits of the modes that show the item and is searched for the current
            // one: "145" means shown in '1', '4' and '5', and an empty string means hidden in all
            // five.
            const char* visibleIn;
        };
        const Row menuRows[] = {
            {"Sequence1", "1"}, {"Series1", "145"},     {"PlotData1", "4"}, {"DataTable1", "4"},
            {"Features1", "4"}, {"Subintervals1", "5"}, {"AreaType1", "5"}, {"Ray1", "2"},
            {"Zeros1", "145"},  {"Sliders1", "1234"},   {"File1", "12345"}, {"Axes1", "12345"},
            {"Draw1", ""},      {"none", ""},           {"Zoom1", ""},      {"Select1", ""},
            {"Graphsize1", ""}, {"Graph1", ""},
        };
        const Row panelRows[] = {{"Panel3", "5"}, {"Panel4", "5"}, {"Panel7", "5"}, {"Panel8", "1234"}};
        // Each mode comes up twice, and no mode follows the same one twice: '5' is entered after
        // '1' and later after '2'. An item left visible or hidden by the mode before would show up
        // as a difference between the two visits.
        for (char mode : std::string("2315412534")) {
            const QString where = QString("mode %1").arg(mode);
            choose(mode);
            for (const Row& r : menuRows) {
                QAction* a = m_screen->menuItem(r.item);
                QVERIFY2(a, r.item);
                const bool expected = std::string(r.visibleIn).find(mode) != std::string::npos;
                QVERIFY2(a->isVisible() == expected, qPrintable(where + " " + r.item));
                // Enabling is checked just for items that are shown; a hidden item may be in
                // either state.
                if (expected) QVERIFY2(a->isEnabled(), qPrintable(where + " " + r.item));
            }
            for (const Row& r : panelRows) {
                auto* w = m_screen->findChild<QWidget*>(r.item);
                QVERIFY2(w, r.item);
                const bool expected = std::string(r.visibleIn).find(mode) != std::string::npos;
                QVERIFY2(w->isVisible() == expected, qPrintable(where + " " + r.item));
            }
            // This is the button that cancels a drawing, so it stays hidden while nothing is being
            // drawn.
            QVERIFY(!m_screen->findChild<QPushButton*>("DrawBtn")->isVisible());
            exitToMain();
        }
        QVERIFY(!m_screen->menuItem("none")->isEnabled());
    }

    void everyShowPutsTheSpeedBackToPositionOne() {
        auto* track = m_screen->findChild<QSlider*>("TrackBar1");
        QVERIFY(track);
        // Slider position and the DRAWSPEED it sets. The value is a delay: 0 at position 3 is full
        // speed, and 80 at position 0 is the slowest.
        const std::pair<int, int> speeds[] = {{0, 80}, {1, 40}, {2, 5}, {3, 0}};
        for (char mode : std::string("1253")) {
            choose(mode);
            QCOMPARE(track->value(), 1);
            QCOMPARE(m_state->DRAWSPEED, 40);
            // The last pair leaves the slider at position 3, so the check for position 1 in the
            // next mode passes only if showing the window really moved it back.
            for (auto [position, speed] : speeds) {
                track->setValue(position);
                QCOMPARE(m_state->DRAWSPEED, speed);
            }
            exitToMain();
        }
        // A choice made while the window is still open sets it up again.
        choose('1');
        track->setValue(3);
        choose('2');
        QCOMPARE(track->value(), 1);
        QCOMPARE(m_state->DRAWSPEED, 40);
        QCOMPARE(m_screen->windowTitle(), QString("        Ximo  Polar Coordinates"));
    }

    void pointerReadoutShowsWorldCoordinates() {
        choose('2');
        // With this window, pixel (0, 0) of the plot is the world origin.
        m_state->MINX = 0;
        m_state->MAXX = 10;
        m_state->MINY = -10;
        m_state->MAXY = 0;
        moveOverPlot(0, 0);
        // The origin has no angle of its own; the readout gives it 3*pi/2, which is 4.7124.
        QCOMPARE(m_screen->statusText(), QString(" r=0.0000 , theta=4.7124"));

        // While a curve is drawn the readout stands still.
        m_state->DRAWING = true;
        moveOverPlot(30, 40);
        QCOMPARE(m_screen->statusText(), QString(" r=0.0000 , theta=4.7124"));
        m_state->DRAWING = false;

        // Showing the window for a mode clears the readout of the one before, also when
        // the mode is chosen while the window is open.
        exitToMain();
        choose('3');
        QCOMPARE(m_screen->statusText(), QString());
        moveOverPlot(30, 40);
        // The readout must hold text before the next choice, or finding it empty afterwards would
        // prove nothing.
        QVERIFY(!m_screen->statusText().isEmpty());
        choose('5');
        QCOMPARE(m_screen->statusText(), QString());
        exitToMain();
        // The same window limits and pixel as at the start, now read out as x and y instead of r
        // and theta.
        choose('3');
        m_state->MINX = 0;
        m_state->MAXX = 10;
        m_state->MINY = -10;
        m_state->MAXY = 0;
        moveOverPlot(0, 0);
        QCOMPARE(m_screen->statusText(), QString(" x=0.0000 , y=0.0000"));
    }

    void labelAxesShowsBothCaptions() {
        choose('1');
        // Queued before the trigger, because the command asks its question while trigger() is
        // still running. The first answer becomes the horizontal caption and the second the
        // vertical one.
        m_prompts->twoLines.push_back({DialogResult::Ok, {"height (m)", "height"}});
        m_screen->menuItem("LabelAxes1")->trigger();
        QCOMPARE(m_prompts->twoLineEntries.size(), std::size_t(1));
        QCOMPARE(m_prompts->twoLineEntries[0].caption, std::string("Axes Labels"));
        auto* label = m_screen->findChild<QLabel*>("Panel9");
        QCOMPARE(label->text(), QString("height (m)"));
        QCOMPARE(m_state->VERTSTR, std::string("height"));
        // The horizontal caption keeps its place under the tick numbers, is as high as its
        // font, and its ink (the g's tail, the brackets) stays clear of the panel's edges.
        QCOMPARE(label->y(), m_state->FLO + 25);
        QVERIFY(label->height() >= label->fontMetrics().height());
        QVERIFY(label->geometry().bottom() < m_screen->findChild<QFrame*>("Panel1")->y());
        // The label is painted into an image and measured. At least one blank row must remain
        // above and below the ink; a label with no ink fails too, because an empty QRect has its
        // top at 0.
        const QRect ink = inkRows(label->grab().toImage());
        QVERIFY2(
            ink.top() > 0 && ink.bottom() < label->height() - 1,
            qPrintable(
                QString("ink in rows %1..%2 of %3").arg(ink.top()).arg(ink.bottom()).arg(label->height())));
        // The vertical caption is written into the strip: it is no longer blank.
        const QImage strip = m_screen->image2().image();
        QVERIFY(strip.width() == 40);
        // The top-left pixel is taken as the background, and the search stops at the first pixel
        // that differs from it.
        bool inked = false;
        for (int y = 0; y < strip.height() && !inked; ++y)
            for (int x = 0; x < strip.width() && !inked; ++x)
                inked = strip.pixel(x, y) != strip.pixel(0, 0);
        QVERIFY(inked);
        // Writing captions must not count as having drawn a graph.
        QVERIFY(!m_state->GRAPHDRAWN);
    }

    void tangentDrawsNoLineAcrossItsPoles() {
        choose('1');
        enterFunction("tan(x)");
        // Taken before drawing, so that pixels which already had the curve's colour are not
        // counted as part of the curve.
        const QImage before = m_screen->image1().image();
        draw();
        QCOMPARE(m_screen->findChild<QLabel*>("Label1")->text(), QString("Y= tan(x)"));
        QCOMPARE(m_state->FSTR[0].Formula, std::string("tan(x)"));
        QVERIFY(!m_state->DRAWING);
        const QImage img = m_screen->image1().image();
        const QRgb curve = toQColor(m_state->DCOLOR).rgb();
        int longestRun = 0, inked = 0;
        for (int x = 0; x < img.width(); ++x) {
            int run = 0;
            for (int y = 0; y < img.height(); ++y) {
                const bool on = img.pixel(x, y) == curve && before.pixel(x, y) != curve;
                inked += on;
                // Counts curve pixels that touch vertically within one column. A line joining two
                // branches across a pole would fill nearly a whole column, whereas a steep branch
                // breaks up into shorter runs over neighbouring columns; half the height separates
                // the two.
                run = on ? run + 1 : 0;
                longestRun = std::max(longestRun, run);
            }
        }
        QVERIFY(inked > 500); // the branches are there
        QVERIFY2(longestRun < img.height() / 2, qPrintable(QString("vertical run of %1 px").arg(longestRun)));
        QVERIFY(m_screen->plotHost().values().size() > 100);
    }

    void cancelDrawStopsAtTheNextPointAndKeepsThePicture() {
        choose('1');
        enterFunction("sin(x)");
        const QImage before = m_screen->image1().image();
        auto* cancel = m_screen->findChild<QPushButton*>("DrawBtn");
        bool cancelShown = false;
        // Runs as each value is appended, from inside the walk. The size equals 20 just once, so a
        // single click is posted.
        m_screen->plotHost().onAppend([&](const std::string&) {
            // The click waits in the event queue, as a real one does, until the walk lets events run.
            if (m_screen->plotHost().values().size() == 20) {
                cancelShown = cancel->isVisible();
                QTimer::singleShot(0, cancel, [cancel] { QTest::mouseClick(cancel, Qt::LeftButton); });
            }
        });
        // With a pause between points events run at every point (at full speed they run every
        // few milliseconds, and this short curve is done before the click is seen).
        draw(2);
        QVERIFY(cancelShown);
        QVERIFY(!cancel->isVisible());
        QVERIFY(!m_state->DRAWING);
        const std::size_t drawn = m_screen->plotHost().values().size();
        // The count must be exact: the walk has to stop before it appends a 21st value.
        QCOMPARE(drawn, std::size_t(20));
        QCOMPARE(m_screen->findChild<QLabel*>("Label1")->text(), QString("Y= sin(x)"));
        // The curve reaches the 20th point (x = -3.1) and no further.
        const QImage img = m_screen->image1().image();
        const QRgb curve = toQColor(m_state->DCOLOR).rgb();
        int rightmost = -1;
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (img.pixel(x, y) == curve && before.pixel(x, y) != curve)
                    rightmost = std::max(rightmost, x);
        // Across a window from -5 to 5, x = -3.1 lies at 1.9/10 = 0.19 of the width, between the
        // bounds of 0.1 and 0.3. The lower bound shows that the part drawn before the cancel is
        // still there.
        QVERIFY(rightmost > img.width() / 10);
        QVERIFY2(rightmost < img.width() * 3 / 10, qPrintable(QString::number(rightmost)));
        QVERIFY(m_state->GRAPHSAVED);
        // The saved copy must match the screen even after a cancel, or restoring from it would
        // lose the partial curve.
        QCOMPARE(m_screen->picmap().image(), img);
    }

    void choosingAModeWhileDrawingStopsTheDrawing() {
        choose('1');
        enterFunction("sin(x)");
        m_screen->plotHost().onAppend([&](const std::string&) {
            // The click on the main window's button is posted rather than made here, so that it
            // does not run inside the append callback.
            if (m_screen->plotHost().values().size() == 10)
                QTimer::singleShot(0, m_main.get(), [this] {
                    QTest::mouseClick(m_main->findChild<QPushButton*>("Btn2"), Qt::LeftButton);
                });
        });
        draw();
        QCOMPARE(m_state->CHOICE, '2');
        QVERIFY(!m_state->DRAWING);
        // The interrupted walk has to unwind completely: no cancel button, a usable draw button,
        // and no formula label carried over into the polar mode.
        QVERIFY(!m_screen->findChild<QPushButton*>("DrawBtn")->isVisible());
        QVERIFY(m_screen->findChild<QPushButton*>("Draw2Btn")->isEnabled());
        QCOMPARE(m_screen->findChild<QLabel*>("Label1")->text(), QString());
        QCOMPARE(m_screen->windowTitle(), QString("        Ximo  Polar Coordinates"));
    }

    void aFormulaThatFailsIsOfferedForCorrection() {
        choose('1');
        enterFunction("sin(x");
        // The second answer in the queue. enterFunction has already used up the broken formula, so
        // this one is left for the correction prompt that drawing brings up.
        m_prompts->lines.push_back({DialogResult::Ok, "sin(x)"});
        draw();
        // The flag stays set after the correction is accepted: the new formula is stored and shown
        // in the label, but this draw does not record it.
        QVERIFY(m_state->FUNCERROR);
        QCOMPARE(m_prompts->lineEntries.size(), std::size_t(2));
        QCOMPARE(m_state->SFUNC, std::string("sin(x)"));
        QCOMPARE(m_state->FSTR[0].Formula, std::string("0")); // a failed formula is not recorded
        QCOMPARE(m_screen->findChild<QLabel*>("Label1")->text(), QString("Y= sin(x)"));
    }

    // Every command that redraws the frame, the ticks or a caption leaves on screen what a
    // fresh paint of the window shows. The screen's copy is the window's backing store:
    // a widget that was not asked to repaint keeps its old pixels there.
    void commandsRepaintWhatTheyChange() {
        choose('1');
        enterFunction("sin(x)");
        draw();
        struct Command {
            const char* item;
            // Queues the answer the command will ask for and runs just before its trigger; it is
            // empty for commands that ask nothing.
            std::function<void()> script;
        };
        const Command commands[] = {
            {"ChangeAxes1",
             [this] {
                 // Limits this far from the earlier ones change the axis numbers, which the
                 // comparison with the first picture at the end relies on.
                 m_prompts->axes.push_back({DialogResult::Ok, {"-1000", "1000", "-2", "2"}});
             }},
            {"DrawAxes1", [] {}},
            {"Domain1",
             [this] {
                 m_prompts->twoLines.push_back({DialogResult::Ok, {"-2", "2"}});
             }},
            {"Stepsize1",
             [this] {
                 m_prompts->lines.push_back({DialogResult::Ok, "0.5"});
             }},
            {"GraphTitle",
             [this] {
                 m_prompts->lines.push_back({DialogResult::Ok, "Waves"});
             }},
            {"LabelAxes1",
             [this] {
                 m_prompts->twoLines.push_back({DialogResult::Ok, {"time (s)", "height"}});
             }},
            {"Parameters1",
             [this] {
                 m_prompts->params.push_back({DialogResult::Ok, {"1", "2", "3", "4", "5", "6"}});
             }},
            {"ClearScreen1", [] {}},
        };
        const QImage first = shownPixels();
        // A platform that cannot grab the screen gives a null image, and comparing those would say
        // nothing about repainting.
        QVERIFY(!first.isNull());
        for (const Command& c : commands) {
            c.script();
            m_screen->menuItem(c.item)->trigger();
            const QImage shown = shownPixels();
            // grab() makes the widgets paint themselves anew, while shownPixels reads what is
            // already on screen. Both are converted to one pixel format so that the comparison is
            // about colours alone.
            const QImage fresh = m_screen->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QVERIFY2(shown == fresh, qPrintable(QString("%1 left stale pixels, first at %2")
                                                    .arg(c.item)
                                                    .arg(firstDifference(shown, fresh))));
        }
        QVERIFY(shownPixels() != first); // the new axis numbers did reach the screen
        QCOMPARE(m_prompts->axesEntries.size(), std::size_t(1));
    }

    // "Ser&ies" owns Alt+S wherever it is offered, even beside the accelerator of
    // "&Sequence", which a mouse click still opens.
    void altSOpensTheSeriesWindow() {
        for (char mode : std::string("145")) {
            choose(mode);
            m_screen->activateWindow();
            // A shortcut is matched against the active window, so the keys must not be sent before
            // activation has happened.
            QVERIFY(QTest::qWaitForWindowActive(m_screen.get()));
            QSignalSpy series(m_screen->menuItem("Series1"), &QAction::triggered);
            QTest::keyClick(m_screen.get(), Qt::Key_S, Qt::AltModifier);
            QTest::keyClick(m_screen.get(), Qt::Key_S,
                            Qt::AltModifier); // Qt hands a clash to each owner in turn
            // Both presses have to reach Series. If the two menus shared the key, one press would
            // go to Sequence and the count would be 1.
            QVERIFY2(series.count() == 2,
                     qPrintable(QString("mode %1: %2 runs").arg(mode).arg(series.count())));
            // An open popup would mean that a press had opened a menu instead of running the
            // command.
            QVERIFY(QApplication::activePopupWidget() == nullptr);
            exitToMain();
        }
        choose('1');
        QMenuBar* bar = m_screen->findChild<QMenuBar*>("MainMenu1");
        QAction* sequence = m_screen->menuItem("Sequence1");
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(sequence).center());
        // Polled, since the menu may appear a little after the click has returned.
        QTRY_VERIFY(sequence->menu()->isVisible());
        sequence->menu()->hide();
    }

    void areaTypeWindowOpensBesideTheResults() {
        TAreaForm form(*m_state);
        // The form sits in the third companion slot; the other two stay null because this test
        // does not use them.
        m_screen->setCompanions({nullptr, nullptr, &form});
        choose('5');
        m_screen->menuItem("AreaType1")->trigger();
        QVERIFY(form.isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QRect where = form.frameGeometry();
        // Panel3's own geometry is relative to its parent, so its corner is mapped to screen
        // coordinates before it is compared with the form's frame, which is already in them.
        const QRect results(m_screen->Panel3->mapToGlobal(QPoint(0, 0)), m_screen->Panel3->size());
        QVERIFY2(m_screen->screen()->availableGeometry().contains(where),
                 qPrintable(QString("at %1,%2").arg(where.x()).arg(where.y())));
        QVERIFY(where.topLeft() != QPoint(0, 0));
        QVERIFY2(!where.intersects(results) && !where.intersects(m_screen->MainMenu1->geometry().translated(
                                                   m_screen->mapToGlobal(QPoint(0, 0)))),
                 qPrintable(QString("at %1,%2, results at %3,%4")
                                .arg(where.x())
                                .arg(where.y())
                                .arg(results.x())
                                .arg(results.y())));
        // Moved by the user, it stays where it is when asked for again.
        form.move(where.topLeft() + QPoint(5, 5));
        m_screen->menuItem("AreaType1")->trigger();
        QCOMPARE(form.frameGeometry().topLeft(), where.topLeft() + QPoint(5, 5));
        exitToMain();
        // The form is a window of its own, so leaving the graph window has to hide it as well.
        QVERIFY(!form.isVisible());
    }

    void aWalkWhoseVariableStopsMovingEndsWithAMessage() {
        choose('1');
        enterFunction("x");
        // Near 1e17 neighbouring doubles are 16 apart, so adding 1 rounds back to the same number.
        // A walk that merely repeated x = x + STEP until it passed DMAXX would never end.
        m_state->DMINX = 1e17; // x + 1 is x again there
        m_state->DMAXX = 2e17;
        m_state->STEP = 1;
        draw();
        QVERIFY(!m_state->DRAWING);
        // The whole list is compared, so the message must come exactly once and with nothing
        // beside it.
        QCOMPARE(m_prompts->messages,
                 std::vector<std::string>{
                     "The plot stopped at x = 1e+17: adding the step 1 no longer changes x."});
        QVERIFY(m_screen->findChild<QPushButton*>("Draw2Btn")->isEnabled());
    }

  private:
    // What the screen holds for the graph window, after pending repaints have run.
    QImage shownPixels() {
        // Several passes, because handling one event can post further repaints that a single pass
        // might leave waiting.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        // Reads the window's pixels from the screen without asking the widgets to paint, which is
        // what lets stale areas show.
        return m_screen->screen()
            ->grabWindow(m_screen->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // Searches row by row from the top and gives the first differing pixel as text for a failure
    // message. Sizes are compared first, so that the second image is not read outside its bounds.
    static QString firstDifference(const QImage& a, const QImage& b) {
        if (a.size() != b.size()) return "a different size";
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) return QString("(%1, %2)").arg(x).arg(y);
        return "nowhere";
    }
    // The rows (and columns) that hold pixels unlike the top-left one.
    static QRect inkRows(const QImage& img) {
        // Starts as an empty rectangle and grows to enclose each pixel that differs, so an image
        // of one colour returns it empty. The top-left pixel must be background for the result to
        // mean anything.
        QRect ink;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) != img.pixel(0, 0)) ink |= QRect(x, y, 1, 1);
        return ink;
    }
    // Answers the formula prompt by way of the queue and does not draw. An answer still waiting
    // from before would be taken in place of this one.
    void enterFunction(const std::string& formula) {
        m_prompts->lines.push_back({DialogResult::Ok, formula});
        m_screen->menuItem("EnterFunction")->trigger();
    }
    // Sets the speed just before the click, because showing the window puts the slider back to
    // position 1. The click is handled synchronously, so the walk has finished or been stopped
    // when this returns. The default position has no pause between points; pass 2 when posted
    // events must get in at each point.
    void draw(int speedPosition = 3) {
        m_screen->findChild<QSlider*>("TrackBar1")->setValue(speedPosition);
        QTest::mouseClick(m_screen->findChild<QPushButton*>("Draw2Btn"), Qt::LeftButton);
    }
    void choose(char mode) {
        m_state->CHOICE = mode;
        m_main->CHOSEN();
        // A failed check in this helper leaves the helper alone, and the calling test carries on.
        QVERIFY(m_screen->isVisible());
        // Mode '4' greets the user with a message. It is checked and cleared here so that tests
        // start with an empty list.
        if (mode == '4') {
            QCOMPARE(m_prompts->messages.back(), std::string("Click on Data Table to enter your data"));
            m_prompts->messages.clear();
        }
    }
    // Closes the graph window by its own command and checks that the main window is showing again,
    // so that the next choose starts from a closed window.
    void exitToMain() {
        m_screen->menuItem("Exit1")->trigger();
        QVERIFY(!m_screen->isVisible());
        QVERIFY(m_main->isVisible());
    }
    void moveOverPlot(int x, int y) { testing::moveOverPlot(*m_screen, x, y); }

    // Declared in order of dependence: members are destroyed in reverse, so the windows would go
    // before the state and prompts even without tearDown.
    std::unique_ptr<State> m_state;
    std::unique_ptr<testing::ScriptedPrompts> m_prompts;
    std::unique_ptr<TMain1> m_main;
    std::unique_ptr<TScreen1> m_screen;
};

QTEST_MAIN(TScreen1Test)
#include "TScreen1_test.moc"
