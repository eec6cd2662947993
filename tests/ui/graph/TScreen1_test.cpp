// The graph window: what each mode shows, the speed control, the pointer readout,
// drawing and cancelling.
#include "state/state.h"
#include "support/graph_window_harness.h"
#include "ui/graph/TScreen1.h"
#include "ui/numeric/TAreaForm.h"
#include "ui/qt/QImageView.h"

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
#include <stdexcept>

using namespace ximo;

class TScreen1Test : public testing::GraphWindowTest<> {
    Q_OBJECT
  private slots:
    void visibilityFollowsTheModeWhateverCameBefore() {
        // Rows of the table: item, then visible in modes '1' to '5'.
        struct Row {
            const char* item;
            const char* visibleIn;
        };
        const Row menuRows[] = {
            {"Sequence1", "1"}, {"Series1", "145"},     {"PlotData1", "4"}, {"DataTable1", "4"},
            {"Features1", "4"}, {"Subintervals1", "5"}, {"AreaType1", "5"}, {"Ray1", "2"},
            {"Zeros1", "145"},  {"Sliders1", "1234"},   {"File1", "12345"}, {"Axes1", "12345"},
            {"Draw1", ""},      {"none", ""},           {"Zoom1", "12345"}, {"Select1", ""},
            {"Graphsize1", ""}, {"Graph1", ""},
        };
        const Row panelRows[] = {{"Panel3", "5"}, {"Panel4", "5"}, {"Panel7", "5"}, {"Panel8", "12345"}};
        for (char mode : std::string("2315412534")) {
            const QString where = QString("mode %1").arg(mode);
            m_w->choose(mode);
            for (const Row& r : menuRows) {
                QAction* a = m_w->screen().menuItem(r.item);
                QVERIFY2(a, r.item);
                const bool expected = std::string(r.visibleIn).find(mode) != std::string::npos;
                QVERIFY2(a->isVisible() == expected, qPrintable(where + " " + r.item));
                if (expected) QVERIFY2(a->isEnabled(), qPrintable(where + " " + r.item));
            }
            for (const Row& r : panelRows) {
                auto* w = m_w->screen().findChild<QWidget*>(r.item);
                QVERIFY2(w, r.item);
                const bool expected = std::string(r.visibleIn).find(mode) != std::string::npos;
                QVERIFY2(w->isVisible() == expected, qPrintable(where + " " + r.item));
            }
            QVERIFY(!m_w->screen().findChild<QPushButton*>("DrawBtn")->isVisible());
            m_w->exitToMain();
        }
        QVERIFY(!m_w->screen().menuItem("none")->isEnabled());
    }

    void everyShowPutsTheSpeedBackToPositionOne() {
        auto* track = m_w->screen().findChild<QSlider*>("TrackBar1");
        QVERIFY(track);
        const std::pair<int, int> speeds[] = {{0, 80}, {1, 40}, {2, 5}, {3, 0}};
        for (char mode : std::string("1253")) {
            m_w->choose(mode);
            QCOMPARE(track->value(), 1);
            QCOMPARE(m_w->state.DRAWSPEED, 40);
            for (auto [position, speed] : speeds) {
                track->setValue(position);
                QCOMPARE(m_w->state.DRAWSPEED, speed);
            }
            m_w->exitToMain();
        }
        // A choice made while the window is still open sets it up again.
        m_w->choose('1');
        track->setValue(3);
        m_w->choose('2');
        QCOMPARE(track->value(), 1);
        QCOMPARE(m_w->state.DRAWSPEED, 40);
        QCOMPARE(m_w->screen().windowTitle(), QString("        Ximo  Polar Coordinates"));
    }

    void pointerReadoutShowsWorldCoordinates() {
        m_w->choose('2');
        // With this window, pixel (0, 0) of the plot is the world origin.
        m_w->putOriginTopLeft();
        m_w->moveOverPlot(0, 0);
        QCOMPARE(m_w->screen().statusText(), QString(" r=0.0000 , theta=4.7124"));

        // While a curve is drawn the readout stands still.
        m_w->state.DRAWING = true;
        m_w->moveOverPlot(30, 40);
        QCOMPARE(m_w->screen().statusText(), QString(" r=0.0000 , theta=4.7124"));
        m_w->state.DRAWING = false;

        // Showing the window for a mode clears the readout of the one before, also when
        // the mode is chosen while the window is open.
        m_w->exitToMain();
        m_w->choose('3');
        QCOMPARE(m_w->screen().statusText(), QString());
        m_w->moveOverPlot(30, 40);
        QVERIFY(!m_w->screen().statusText().isEmpty());
        m_w->choose('5');
        QCOMPARE(m_w->screen().statusText(), QString());
        m_w->exitToMain();
        m_w->choose('3');
        m_w->putOriginTopLeft();
        m_w->moveOverPlot(0, 0);
        QCOMPARE(m_w->screen().statusText(), QString(" x=0.0000 , y=0.0000"));
    }

    void labelAxesShowsBothCaptions() {
        m_w->choose('1');
        m_w->prompts.twoLines.push_back({DialogResult::Ok, {"height (m)", "height"}});
        m_w->screen().menuItem("LabelAxes1")->trigger();
        QCOMPARE(m_w->prompts.twoLineEntries.size(), std::size_t(1));
        QCOMPARE(m_w->prompts.twoLineEntries[0].caption, std::string("Axes Labels"));
        auto* label = m_w->screen().findChild<QLabel*>("Panel9");
        QCOMPARE(label->text(), QString("height (m)"));
        QCOMPARE(m_w->state.VERTSTR, std::string("height"));
        // The horizontal caption keeps its place under the tick numbers, is as high as its
        // font, and its ink (the g's tail, the brackets) stays clear of the panel's edges.
        QCOMPARE(label->y(), m_w->state.FLO + 25);
        QVERIFY(label->height() >= label->fontMetrics().height());
        QVERIFY(label->geometry().bottom() < m_w->screen().findChild<QFrame*>("Panel1")->y());
        const QRect ink = inkRows(label->grab().toImage());
        QVERIFY2(
            ink.top() > 0 && ink.bottom() < label->height() - 1,
            qPrintable(
                QString("ink in rows %1..%2 of %3").arg(ink.top()).arg(ink.bottom()).arg(label->height())));
        // The vertical caption is written into the strip: it is no longer blank.
        const QImage strip = m_w->screen().image2().image();
        QVERIFY(strip.width() == 40);
        bool inked = false;
        for (int y = 0; y < strip.height() && !inked; ++y)
            for (int x = 0; x < strip.width() && !inked; ++x)
                inked = strip.pixel(x, y) != strip.pixel(0, 0);
        QVERIFY(inked);
        QVERIFY(!m_w->state.GRAPHDRAWN);
    }

    void tangentDrawsNoLineAcrossItsPoles() {
        m_w->choose('1');
        m_w->enterFunction("tan(x)");
        const QImage before = m_w->screen().image1().image();
        m_w->draw();
        QCOMPARE(m_w->screen().findChild<QLabel*>("Label1")->text(), QString("Y= tan(x)"));
        QCOMPARE(m_w->state.FSTR[0].Formula, std::string("tan(x)"));
        QVERIFY(!m_w->state.DRAWING);
        const QImage img = m_w->screen().image1().image();
        const QRgb curve = toQColor(m_w->state.DCOLOR).rgb();
        int longestRun = 0, inked = 0;
        for (int x = 0; x < img.width(); ++x) {
            int run = 0;
            for (int y = 0; y < img.height(); ++y) {
                const bool on = img.pixel(x, y) == curve && before.pixel(x, y) != curve;
                inked += on;
                run = on ? run + 1 : 0;
                longestRun = std::max(longestRun, run);
            }
        }
        QVERIFY(inked > 500); // the branches are there
        QVERIFY2(longestRun < img.height() / 2, qPrintable(QString("vertical run of %1 px").arg(longestRun)));
        QVERIFY(m_w->screen().plotHost().values().size() > 100);
    }

    void cancelDrawStopsAtTheNextPointAndKeepsThePicture() {
        m_w->choose('1');
        m_w->enterFunction("sin(x)");
        const QImage before = m_w->screen().image1().image();
        auto* cancel = m_w->screen().findChild<QPushButton*>("DrawBtn");
        bool cancelShown = false;
        m_w->screen().plotHost().onAppend([&](const std::string&) {
            // The click waits in the event queue, as a real one does, until the walk lets events run.
            if (m_w->screen().plotHost().values().size() == 20) {
                cancelShown = cancel->isVisible();
                QTimer::singleShot(0, cancel, [cancel] { QTest::mouseClick(cancel, Qt::LeftButton); });
            }
        });
        // With a pause between points events run at every point (at full speed they run every
        // few milliseconds, and this short curve is done before the click is seen).
        m_w->draw(2);
        QVERIFY(cancelShown);
        QVERIFY(!cancel->isVisible());
        QVERIFY(!m_w->state.DRAWING);
        const std::size_t drawn = m_w->screen().plotHost().values().size();
        QCOMPARE(drawn, std::size_t(20));
        QCOMPARE(m_w->screen().findChild<QLabel*>("Label1")->text(), QString("Y= sin(x)"));
        // The curve reaches the 20th point (x = -3.1) and no further.
        const QImage img = m_w->screen().image1().image();
        const QRgb curve = toQColor(m_w->state.DCOLOR).rgb();
        int rightmost = -1;
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (img.pixel(x, y) == curve && before.pixel(x, y) != curve)
                    rightmost = std::max(rightmost, x);
        QVERIFY(rightmost > img.width() / 10);
        QVERIFY2(rightmost < img.width() * 3 / 10, qPrintable(QString::number(rightmost)));
        QVERIFY(m_w->state.GRAPHSAVED);
        QCOMPARE(m_w->screen().picmap().image(), img);
    }

    void choosingAModeWhileDrawingStopsTheDrawing() {
        m_w->choose('1');
        m_w->enterFunction("sin(x)");
        m_w->screen().plotHost().onAppend([&](const std::string&) {
            if (m_w->screen().plotHost().values().size() == 10)
                QTimer::singleShot(0, &m_w->main(), [this] {
                    QTest::mouseClick(m_w->main().findChild<QPushButton*>("Btn2"), Qt::LeftButton);
                });
        });
        m_w->draw();
        QCOMPARE(m_w->state.CHOICE, '2');
        QVERIFY(!m_w->state.DRAWING);
        QVERIFY(!m_w->screen().findChild<QPushButton*>("DrawBtn")->isVisible());
        QVERIFY(m_w->screen().findChild<QPushButton*>("Draw2Btn")->isEnabled());
        QCOMPARE(m_w->screen().findChild<QLabel*>("Label1")->text(), QString());
        QCOMPARE(m_w->screen().windowTitle(), QString("        Ximo  Polar Coordinates"));
    }

    void aFormulaThatFailsIsOfferedForCorrection() {
        m_w->choose('1');
        m_w->enterFunction("sin(x");
        m_w->prompts.lines.push_back({DialogResult::Ok, "sin(x)"});
        m_w->draw();
        QVERIFY(m_w->state.FUNCERROR);
        QCOMPARE(m_w->prompts.lineEntries.size(), std::size_t(2));
        QCOMPARE(m_w->state.SFUNC, std::string("sin(x)"));
        QCOMPARE(m_w->state.FSTR[0].Formula, std::string("0")); // a failed formula is not recorded
        QCOMPARE(m_w->screen().findChild<QLabel*>("Label1")->text(), QString("Y= sin(x)"));
    }

    // Every command that redraws the frame, the ticks or a caption leaves on screen what a
    // fresh paint of the window shows. The screen's copy is the window's backing store:
    // a widget that was not asked to repaint keeps its old pixels there.
    void commandsRepaintWhatTheyChange() {
        m_w->choose('1');
        m_w->enterFunction("sin(x)");
        m_w->draw();
        struct Command {
            const char* item;
            std::function<void()> script;
        };
        const Command commands[] = {
            {"ChangeAxes1",
             [this] {
                 m_w->prompts.axes.push_back({DialogResult::Ok, {"-1000", "1000", "-2", "2"}});
             }},
            {"DrawAxes1", [] {}},
            {"Domain1",
             [this] {
                 m_w->prompts.twoLines.push_back({DialogResult::Ok, {"-2", "2"}});
             }},
            {"Stepsize1",
             [this] {
                 m_w->prompts.lines.push_back({DialogResult::Ok, "0.5"});
             }},
            {"GraphTitle",
             [this] {
                 m_w->prompts.lines.push_back({DialogResult::Ok, "Waves"});
             }},
            {"LabelAxes1",
             [this] {
                 m_w->prompts.twoLines.push_back({DialogResult::Ok, {"time (s)", "height"}});
             }},
            {"Parameters1",
             [this] {
                 m_w->prompts.params.push_back({DialogResult::Ok, {"1", "2", "3", "4", "5", "6"}});
             }},
            {"ClearScreen1", [] {}},
        };
        const QImage first = shownPixels();
        QVERIFY(!first.isNull());
        for (const Command& c : commands) {
            c.script();
            m_w->screen().menuItem(c.item)->trigger();
            const QImage shown = shownPixels();
            const QImage fresh = m_w->screen().grab().toImage().convertToFormat(QImage::Format_RGB32);
            QVERIFY2(shown == fresh, qPrintable(QString("%1 left stale pixels, first at %2")
                                                    .arg(c.item)
                                                    .arg(firstDifference(shown, fresh))));
        }
        QVERIFY(shownPixels() != first); // the new axis numbers did reach the screen
        QCOMPARE(m_w->prompts.axesEntries.size(), std::size_t(1));
    }

    // "Ser&ies" owns Alt+S wherever it is offered; "Se&quence" beside it opens by mouse.
    void altSOpensTheSeriesWindow() {
        for (char mode : std::string("145")) {
            m_w->choose(mode);
            m_w->screen().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&m_w->screen()));
            QSignalSpy series(m_w->screen().menuItem("Series1"), &QAction::triggered);
            QTest::keyClick(&m_w->screen(), Qt::Key_S, Qt::AltModifier);
            QTest::keyClick(&m_w->screen(), Qt::Key_S, Qt::AltModifier);
            QVERIFY2(series.count() == 2,
                     qPrintable(QString("mode %1: %2 runs").arg(mode).arg(series.count())));
            QVERIFY(QApplication::activePopupWidget() == nullptr);
            m_w->exitToMain();
        }
        m_w->choose('1');
        QMenuBar* bar = m_w->screen().findChild<QMenuBar*>("MainMenu1");
        QAction* sequence = m_w->screen().menuItem("Sequence1");
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(sequence).center());
        QTRY_VERIFY(sequence->menu()->isVisible());
        sequence->menu()->hide();
    }

    void aMissingCompanionWindowIsRefused() {
        ScreenCompanions companions = m_w->companions().all();
        companions.newtList = nullptr;
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, m_w->screen().setCompanions(companions));
    }

    void areaTypeWindowOpensBesideTheResults() {
        TAreaForm& form = m_w->companions().areaForm;
        m_w->choose('5');
        m_w->screen().menuItem("AreaType1")->trigger();
        QVERIFY(form.isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QRect where = form.frameGeometry();
        const QRect results(m_w->screen().resultsPanel()->mapToGlobal(QPoint(0, 0)),
                            m_w->screen().resultsPanel()->size());
        QVERIFY2(m_w->screen().screen()->availableGeometry().contains(where),
                 qPrintable(QString("at %1,%2").arg(where.x()).arg(where.y())));
        QVERIFY(where.topLeft() != QPoint(0, 0));
        QVERIFY2(!where.intersects(results) &&
                     !where.intersects(m_w->screen().menuBar()->geometry().translated(
                         m_w->screen().mapToGlobal(QPoint(0, 0)))),
                 qPrintable(QString("at %1,%2, results at %3,%4")
                                .arg(where.x())
                                .arg(where.y())
                                .arg(results.x())
                                .arg(results.y())));
        // Moved by the user, it stays where it is when asked for again.
        form.move(where.topLeft() + QPoint(5, 5));
        m_w->screen().menuItem("AreaType1")->trigger();
        QCOMPARE(form.frameGeometry().topLeft(), where.topLeft() + QPoint(5, 5));
        m_w->exitToMain();
        QVERIFY(!form.isVisible());
    }

    // A walk whose variable stops moving ends with a message, and one too long to draw is
    // refused before it starts; either way Draw is ready again.
    void aWalkWhoseVariableStopsMovingEndsWithAMessage() {
        const struct {
            double to;
            const char* message;
        } cases[] = {
            {1e17 + 64, "The plot stopped at x = 1e+17: adding the step 1 no longer changes x."},
            {2e17, "the range from 1e+17 to 2e+17 by 1 has more than 10000000 points"},
        };
        for (const auto& c : cases) {
            m_w->prompts.messages.clear();
            m_w->choose('1');
            m_w->enterFunction("x");
            m_w->state.DMINX = 1e17; // x + 1 is x again there
            m_w->state.DMAXX = c.to;
            m_w->state.STEP = 1;
            m_w->draw();
            QVERIFY(!m_w->state.DRAWING);
            QCOMPARE(m_w->prompts.messages, std::vector<std::string>{c.message});
            QVERIFY(m_w->screen().findChild<QPushButton*>("Draw2Btn")->isEnabled());
        }
    }

    // The "Se&quence" items change the state's sequence options and their check marks show
    // the state; Draw takes the options from the state, whatever the check marks say.
    void theSequenceMenuShowsTheStateAndDrawReadsTheState() {
        m_w->choose('1');
        State& s = m_w->state;
        TScreen1& screen = m_w->screen();
        auto checks = [&] {
            QString marks;
            for (const char* item : {"Plotsequence1", "Joinpoints1", "N0Symbol1", "Symbol1"})
                marks += screen.menuItem(item)->isChecked() ? '1' : '0';
            return marks;
        };
        QCOMPARE(checks(), QString("0010"));
        const struct {
            const char* item;
            bool sequence, join;
            SeqSymbol symbol;
            const char* marks;
        } steps[] = {
            {"Plotsequence1", true, false, SeqSymbol::Circle, "1010"},
            {"Symbol1", true, false, SeqSymbol::Dot, "1001"},
            {"Symbol1", true, false, SeqSymbol::Dot, "1001"}, // chosen again: still the dot
            {"Joinpoints1", true, true, SeqSymbol::Dot, "1101"},
            {"N0Symbol1", true, true, SeqSymbol::Circle, "1110"},
            {"N0Symbol1", true, true, SeqSymbol::Circle, "1110"},
            {"Joinpoints1", true, false, SeqSymbol::Circle, "1010"},
            {"Plotsequence1", false, false, SeqSymbol::Circle, "0010"},
        };
        for (const auto& c : steps) {
            screen.menuItem(c.item)->trigger();
            QVERIFY2(s.SEQUENCE == c.sequence && s.SEQJOIN == c.join && s.SEQSYMBOL == c.symbol, c.item);
            QCOMPARE(checks(), QString(c.marks));
        }

        // Set by someone else (a lesson page): the marks follow when the menu opens or the
        // window shows again.
        s.SEQUENCE = true;
        s.SEQSYMBOL = SeqSymbol::Dot;
        emit screen.menuItem("Sequence1")->menu()->aboutToShow();
        QCOMPARE(checks(), QString("1001"));
        s.SEQJOIN = true;
        m_w->exitToMain();
        m_w->choose('1');
        QCOMPARE(checks(), QString("1101"));

        // A mark changed by hand is not read back: Draw draws what the state holds.
        screen.menuItem("Plotsequence1")->setChecked(false);
        s.SFUNC = "x/2";
        m_w->draw();
        QVERIFY(!screen.drawnRecord().entries().empty());
        const auto& drawn = screen.drawnRecord().entries().back().sequence;
        QVERIFY(drawn.has_value());
        QVERIFY(drawn->joinPoints);
        QVERIFY(drawn->symbol == SeqSymbol::Dot);
    }

  private:
    // What the screen holds for the graph window, after pending repaints have run.
    QImage shownPixels() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        return m_w->screen()
            .screen()
            ->grabWindow(m_w->screen().winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    static QString firstDifference(const QImage& a, const QImage& b) {
        if (a.size() != b.size()) return "a different size";
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) return QString("(%1, %2)").arg(x).arg(y);
        return "nowhere";
    }
    // The rows (and columns) that hold pixels unlike the top-left one.
    static QRect inkRows(const QImage& img) {
        QRect ink;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) != img.pixel(0, 0)) ink |= QRect(x, y, 1, 1);
        return ink;
    }
};

QTEST_MAIN(TScreen1Test)
#include "TScreen1_test.moc"
