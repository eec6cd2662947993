// The graph window's view of the plane: zoom and pan by mouse, keys and the Zoom menu, the
// redraw from the record, a window that is resized, trace, and a cancelled integration draw.
#include "datatable/data_table.h"
#include "expr/evaluator.h"
#include "graph/readout.h"
#include "graph/zoom.h"
#include "plot/plot_surface.h"
#include "support/graph_window_harness.h"
#include "ui/graph/ScreenZoom.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRubberBand>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace ximo;

class TScreen1ZoomTest : public testing::GraphWindowTest<> {
    Q_OBJECT

    /// How many pixels of colour c lie in the plot between world x from x0 to x1, within a pixel
    /// of the height y.
    int pixelsNear(Color c, double x0, double x1, double y) {
        const QImage img = m_w->screen().image1().image();
        const Point a = SHAPE(m_w->state, x0, y), b = SHAPE(m_w->state, x1, y);
        int n = 0;
        for (int px = a.x; px <= b.x; ++px)
            for (int py = a.y - 1; py <= a.y + 1; ++py)
                n += img.valid(px, py) && img.pixel(px, py) == toQColor(c).rgb();
        return n;
    }

    QWidget* plot() { return m_w->screen().findChild<QWidget*>("Image1"); }
    void mouse(QEvent::Type type, int x, int y) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(x, y), plot()->mapToGlobal(QPointF(x, y)), button, held, Qt::NoModifier);
        QApplication::sendEvent(plot(), &e);
    }
    void drag(QPoint from, QPoint to) {
        mouse(QEvent::MouseButtonPress, from.x(), from.y());
        mouse(QEvent::MouseMove, (from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
        mouse(QEvent::MouseMove, to.x(), to.y());
        mouse(QEvent::MouseButtonRelease, to.x(), to.y());
    }
    void wheel(int x, int y, int notches) {
        QWheelEvent e(QPointF(x, y), plot()->mapToGlobal(QPointF(x, y)), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(plot(), &e);
    }
    WorldWindow window() const { return worldWindowOf(m_w->state); }
    /// The columns of the plot that hold colour c on row y.
    std::vector<int> columnsOf(Color c, int y) {
        const QImage img = m_w->screen().image1().image();
        std::vector<int> xs;
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == toQColor(c).rgb()) xs.push_back(x);
        return xs;
    }
    /// Draws a vertical line at x = v through the Vert menu.
    void verticalLine(const char* v) {
        m_w->prompts.lines.push_back({DialogResult::Ok, v});
        m_w->screen().menuItem("VerticalLine")->trigger();
    }
    /// Three curves in three colours over the default window.
    void drawThreeCurves() {
        m_w->choose('1');
        const std::pair<const char*, Color> curves[] = {
            {"sin(x)", colors::blue}, {"x/2", colors::red}, {"x^2-3", colors::green}};
        for (auto [formula, colour] : curves) {
            m_w->state.DCOLOR = colour;
            m_w->enterFunction(formula);
            m_w->draw();
        }
    }

  private slots:
    void theWheelZoomsAboutThePointer() {
        drawThreeCurves();
        const QPoint at(123, 87);
        const WorldPoint before = UNSHAPE(m_w->state, at.x(), at.y());
        const double width = m_w->state.MAXX - m_w->state.MINX;
        wheel(at.x(), at.y(), 2);
        QVERIFY(m_w->state.MAXX - m_w->state.MINX < width * 0.65);
        const WorldPoint after = UNSHAPE(m_w->state, at.x(), at.y());
        QVERIFY(std::fabs(after.x - before.x) < 1e-12 * width);
        QVERIFY(std::fabs(after.y - before.y) < 1e-12 * width);
        wheel(at.x(), at.y(), -2);
        QVERIFY(std::fabs(m_w->state.MAXX - m_w->state.MINX - width) < 1e-12 * width);
        // The domain follows the window as "Change Axes" sets it.
        QCOMPARE(m_w->state.DMINX, m_w->state.MINX);
        QCOMPARE(m_w->state.DMAXX, m_w->state.MAXX);
        QVERIFY(m_w->prompts.lineEntries.size() == 3); // the three formulas; Draw was not asked again
    }

    void aZoomRedrawsEveryCurveInItsOwnColour() {
        drawThreeCurves();
        m_w->screen().menuItem("ZoomIn1")->trigger();
        for (Color c : {colors::blue, colors::red, colors::green})
            QVERIFY2(m_w->plotPixels(c) > 100, qPrintable(QString::number(c, 16)));
        // As drawn at once in the new window: the same pixels as Draw gives there.
        const QImage zoomed = m_w->screen().image1().image();
        const WorldWindow w = window();
        m_w->screen().menuItem("ClearScreen1")->trigger();
        QCOMPARE(window(), w);
        drawThreeCurves();
        QVERIFY(m_w->screen().image1().image() != zoomed); // the default window again
    }

    void aDragMovesTheDrawingByTheDraggedPixels() {
        m_w->choose('1');
        verticalLine("1");
        const int row = m_w->screen().image1().height() / 3;
        const std::vector<int> before = columnsOf(m_w->state.DCOLOR, row);
        QVERIFY(!before.empty());
        drag({200, 100}, {237, 140});
        const std::vector<int> after = columnsOf(m_w->state.DCOLOR, row);
        QCOMPARE(after.size(), before.size());
        QVERIFY2(std::abs(after.front() - before.front() - 37) <= 1,
                 qPrintable(QString("%1 -> %2").arg(before.front()).arg(after.front())));
        // A click without a move changes nothing.
        const WorldWindow w = window();
        drag({50, 50}, {50, 50});
        QCOMPARE(window(), w);
    }

    void backAndHomeRestoreTheExactWindow() {
        m_w->choose('1');
        const WorldWindow home = window();
        wheel(100, 100, 1);
        const WorldWindow first = window();
        drag({100, 100}, {150, 120});
        wheel(40, 70, -3);
        QVERIFY(!(window() == first));
        m_w->screen().menuItem("ZoomBack1")->trigger();
        m_w->screen().menuItem("ZoomBack1")->trigger();
        QCOMPARE(window(), first);
        m_w->screen().menuItem("ZoomHome1")->trigger();
        QCOMPARE(window(), home);
        m_w->screen().menuItem("ZoomBack1")->trigger(); // Home is a step too
        QCOMPARE(window(), first);
    }

    void keysDoWhatTheMouseAndMenuDo() {
        m_w->choose('1');
        auto& screen = m_w->screen();
        screen.activateWindow();
        const WorldWindow home = window();
        // The right arrow moves the view a round step of its marks to the right.
        const WorldWindow right = pannedBySteps(m_w->state, 1, 0);
        QCOMPARE(right.MINX, home.MINX + 1);
        QTest::keyClick(&screen, Qt::Key_Right);
        QCOMPARE(window(), right);
        QTest::keyClick(&screen, Qt::Key_Backspace);
        QCOMPARE(window(), home);
        QTest::keyClick(&screen, Qt::Key_Plus);
        QCOMPARE(window(), zoomedAboutCentre(home, zoomInFactor));
        QTest::keyClick(&screen, Qt::Key_Minus);
        QCOMPARE(window(), zoomedAboutCentre(zoomedAboutCentre(home, zoomInFactor), 1 / zoomInFactor));
        QTest::keyClick(&screen, Qt::Key_Backspace);
        QTest::keyClick(&screen, Qt::Key_Backspace);
        QCOMPARE(window(), home);
    }

    void aZoomBoxShowsTheBoxDragged() {
        m_w->choose('1');
        const WorldPoint a = UNSHAPE(m_w->state, 40, 30), b = UNSHAPE(m_w->state, 140, 90);
        m_w->screen().menuItem("ZoomBox1")->trigger();
        drag({140, 30}, {40, 90});
        QCOMPARE(window(), (WorldWindow{a.x, b.x, b.y, a.y, true}));
    }

    /// Where a key pressed now goes: the widget with the keyboard focus.
    QWidget* keyTarget() {
        QWidget* f = m_w->screen().focusWidget();
        return f != nullptr ? f : &m_w->screen();
    }

    // Enter Function, Draw, then the arrows: they move the view or the trace, never the speed.
    void keysReachThePlotAfterDrawAndAfterTheEditor() {
        m_w->choose('1');
        auto& screen = m_w->screen();
        screen.activateWindow();
        auto* speed = screen.findChild<QSlider*>("TrackBar1");
        m_w->enterFunction("sin(x)");
        QCOMPARE(keyTarget(), plot());
        speed->setFocus(); // the speed was just set: Draw hands the keyboard to the plot
        m_w->draw(2);
        QCOMPARE(keyTarget(), plot());
        WorldWindow before = window();
        QTest::keyClick(keyTarget(), Qt::Key_Right);
        QCOMPARE(speed->value(), 2);
        QCOMPARE(window(), pannedBySteps(
                               [&] {
                                   State s = m_w->state;
                                   s.MINX = before.MINX, s.MAXX = before.MAXX, s.MINY = before.MINY,
                                   s.MAXY = before.MAXY;
                                   return s;
                               }(),
                               1, 0));
        before = window();
        QTest::keyClick(keyTarget(), Qt::Key_Up);
        QVERIFY(window().MINY > before.MINY);
        QCOMPARE(window().MINX, before.MINX);
        // Trace steps with the same keys, the speed still untouched.
        QTest::keyClick(keyTarget(), Qt::Key_T);
        QVERIFY(screen.menuItem("Trace1")->isChecked());
        const QString at = screen.statusText();
        QTest::keyClick(keyTarget(), Qt::Key_Right);
        QVERIFY(screen.statusText() != at);
        QVERIFY2(screen.statusText().startsWith("Y= sin(x):"), qPrintable(screen.statusText()));
        QCOMPARE(speed->value(), 2);
        // A click on the speed control takes the keyboard; a click on the plot takes it back.
        speed->setFocus();
        QTest::mouseClick(plot(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
        QCOMPARE(keyTarget(), plot());
        // The editor hands the keyboard back to the plot, even when it is cancelled.
        speed->setFocus();
        m_w->prompts.lines.push_back({DialogResult::Cancel, ""});
        screen.menuItem("EnterFunction")->trigger();
        QCOMPARE(keyTarget(), plot());
    }

    void shiftDragEscapeAndDoubleClickZoom() {
        m_w->choose('1');
        const WorldWindow home = window();
        // Shift+drag draws a zoom box without the menu.
        const WorldPoint a = UNSHAPE(m_w->state, 40, 30), b = UNSHAPE(m_w->state, 140, 90);
        auto shiftMouse = [&](QEvent::Type type, int x, int y) {
            const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent e(type, QPointF(x, y), plot()->mapToGlobal(QPointF(x, y)), button, held,
                          Qt::ShiftModifier);
            QApplication::sendEvent(plot(), &e);
        };
        shiftMouse(QEvent::MouseButtonPress, 40, 30);
        shiftMouse(QEvent::MouseMove, 140, 90);
        shiftMouse(QEvent::MouseButtonRelease, 140, 90);
        QCOMPARE(window(), (WorldWindow{a.x, b.x, b.y, a.y, true}));
        m_w->screen().menuItem("ZoomHome1")->trigger();
        QCOMPARE(window(), home);
        // Escape drops an armed box and a box being dragged: the next drag moves the plane.
        m_w->screen().menuItem("ZoomBox1")->trigger();
        QTest::keyClick(plot(), Qt::Key_Escape);
        drag({140, 30}, {100, 30});
        QCOMPARE(window().MAXY, home.MAXY);
        QVERIFY(window().MINX > home.MINX);
        m_w->screen().menuItem("ZoomHome1")->trigger();
        m_w->screen().menuItem("ZoomBox1")->trigger();
        mouse(QEvent::MouseButtonPress, 40, 30);
        mouse(QEvent::MouseMove, 140, 90);
        QTest::keyClick(plot(), Qt::Key_Escape);
        mouse(QEvent::MouseButtonRelease, 140, 90);
        QCOMPARE(window(), home);
        QVERIFY(!m_w->screen().findChild<QRubberBand*>()->isVisible());
        // A double click zooms in about the point, which keeps its place.
        const WorldPoint p = UNSHAPE(m_w->state, 200, 120);
        QTest::mouseDClick(plot(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 120));
        QVERIFY(std::fabs((window().MAXX - window().MINX) - (home.MAXX - home.MINX) * doubleClickZoom) <
                1e-9);
        const WorldPoint q = UNSHAPE(m_w->state, 200, 120);
        QVERIFY(std::fabs(q.x - p.x) < 1e-9 && std::fabs(q.y - p.y) < 1e-9);
        QVERIFY(m_w->state.roundTicks);
    }

    void zoomMenuLettersAreUnique() {
        QMenu* zoom = m_w->screen().menuItem("Zoom1")->menu();
        QList<QKeySequence> letters;
        for (QAction* a : zoom->actions()) {
            if (a->isSeparator()) continue;
            const QKeySequence letter = QKeySequence::mnemonic(a->text());
            QVERIFY2(!letter.isEmpty(), qPrintable(a->text()));
            QVERIFY2(!letters.contains(letter), qPrintable(a->text()));
            letters << letter;
        }
    }

    // Further in, neighbouring pixels would read the same numbers: the status line says why
    // nothing happens.
    void aZoomPastTheNumbersSaysSo() {
        m_w->choose('1');
        WorldWindow w = window();
        for (int i = 0; i < 200 && m_w->screen().zoom().showWorldWindow(zoomedAbout(window(), 1, 1, 0.5));
             ++i)
            w = window();
        QCOMPARE(window(), w);
        QVERIFY2(m_w->screen().statusText().contains("as far as"), qPrintable(m_w->screen().statusText()));
    }

    void aZoomDuringAPacedDrawCancelsItAndShowsTheWholeCurve() {
        m_w->choose('1');
        m_w->enterFunction("sin(x)");
        m_w->screen().plotHost().onAppend([&](const std::string&) {
            if (m_w->screen().plotHost().values().size() == 10)
                QTimer::singleShot(0, plot(), [this] { wheel(100, 100, 1); });
        });
        m_w->draw(0);
        QVERIFY(!m_w->state.DRAWING);
        QVERIFY(m_w->state.MAXX - m_w->state.MINX < 9);
        // The curve reaches the right edge of the new window.
        const QImage img = m_w->screen().image1().image();
        int rightmost = -1;
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (img.pixel(x, y) == toQColor(m_w->state.DCOLOR).rgb()) rightmost = std::max(rightmost, x);
        QVERIFY2(rightmost > img.width() - 5, qPrintable(QString::number(rightmost)));
    }

    void traceFollowsTheCurveWithComputedValues() {
        drawThreeCurves(); // sin(x), x/2, x^2-3: trace starts on the last
        auto& screen = m_w->screen();
        screen.activateWindow();
        QTest::keyClick(&screen, Qt::Key_T);
        QVERIFY(screen.menuItem("Trace1")->isChecked());
        // The value as PARSE computes it (as `ximo eval --x` does), not read off pixels.
        State at = m_w->state;
        Evaluator ev(at);
        auto expected = [&](const char* formula, double x) {
            at.X = x;
            // The readout names the traced curve before its numbers.
            return QString("Y= ") + formula + ":" +
                   QString::fromStdString(pointerReadout('1', x, ev.PARSE(formula, x)));
        };
        m_w->moveOverPlot(150, 40);
        const double x = UNSHAPE(m_w->state, 150, 40).x;
        QCOMPARE(screen.statusText(), expected("x^2-3", x));
        auto* marker = screen.findChild<QWidget*>("TraceMarker");
        QVERIFY(marker->isVisible());
        const Point on = SHAPE(m_w->state, x, x * x - 3);
        QCOMPARE(marker->geometry().center(), QPoint(on.x, on.y));
        // The arrows step by the step size, along the curve, not the pointer's row.
        QTest::keyClick(&screen, Qt::Key_Right);
        QTest::keyClick(&screen, Qt::Key_Right);
        QCOMPARE(screen.statusText(), expected("x^2-3", x + m_w->state.STEP + m_w->state.STEP));
        QTest::keyClick(&screen, Qt::Key_Left);
        QCOMPARE(screen.statusText(),
                 expected("x^2-3", x + m_w->state.STEP + m_w->state.STEP - m_w->state.STEP));
        // Tab: the curve drawn before, then the one before that, then round again.
        QTest::keyClick(&screen, Qt::Key_Tab);
        QVERIFY(screen.statusText().startsWith("Y= x/2:"));
        QTest::keyClick(&screen, Qt::Key_Tab);
        QTest::keyClick(&screen, Qt::Key_Tab);
        m_w->moveOverPlot(150, 40);
        QCOMPARE(screen.statusText(), expected("x^2-3", x));
        // T again: the readout follows the pointer.
        QTest::keyClick(&screen, Qt::Key_T);
        QVERIFY(!marker->isVisible());
        m_w->moveOverPlot(150, 40);
        QCOMPARE(screen.statusText(),
                 QString::fromStdString(pointerReadout('1', x, UNSHAPE(m_w->state, 150, 40).y)));
    }

    void traceSaysUndefinedWhereTheFormulaHasNoValue() {
        m_w->choose('1');
        m_w->enterFunction("sqrt(x)");
        m_w->draw();
        m_w->screen().menuItem("Trace1")->trigger();
        m_w->moveOverPlot(20, 40); // x < 0
        QVERIFY2(m_w->screen().statusText().endsWith("y=undefined"), qPrintable(m_w->screen().statusText()));
        QVERIFY(!m_w->screen().findChild<QWidget*>("TraceMarker")->isVisible());
    }

    void fitDataShowsEveryPointAndAZoomRedrawsThem() {
        m_w->choose('4');
        DataTable& table = m_w->companions().table;
        const std::pair<const char*, const char*> rows[] = {{"1", "3"},    {"4", "40"}, {"7", "90"},
                                                            {"10", "160"}, {"-2", "0"}, {"12", "250"}};
        std::int32_t r = 0;
        for (auto [x, y] : rows) {
            table.setCell(1, ++r, x);
            table.setCell(2, r, y);
        }
        table.LASTROW = r;
        m_w->screen().findChild<QSlider*>("TrackBar1")->setValue(3);
        m_w->screen().menuItem("PlotData1")->trigger();
        m_w->screen().menuItem("FitData1")->trigger();
        const QImage img = m_w->screen().image1().image();
        const QRgb ink = toQColor(m_w->state.COLORFONT).rgb();
        auto inkNear = [&](const QImage& picture, double x, double y) {
            const Point p = SHAPE(m_w->state, x, y);
            int n = 0;
            for (int dy = -8; dy <= 8; ++dy)
                for (int dx = -8; dx <= 8; ++dx)
                    n += picture.valid(p.x + dx, p.y + dy) && picture.pixel(p.x + dx, p.y + dy) == ink;
            return n;
        };
        for (auto [x, y] : rows) {
            QVERIFY(m_w->state.MINX < std::stod(x) && std::stod(x) < m_w->state.MAXX);
            QVERIFY(m_w->state.MINY < std::stod(y) && std::stod(y) < m_w->state.MAXY);
            QVERIFY2(inkNear(img, std::stod(x), std::stod(y)) > 0, x);
        }
        // Zoomed about the point (4, 40): it is drawn again where it now falls.
        const Point at = SHAPE(m_w->state, 4, 40);
        wheel(at.x, at.y, 1);
        QVERIFY(inkNear(m_w->screen().image1().image(), 4, 40) > 0);
    }

    void aResizedWindowLaysThePlotOutAgainWithEveryCurve() {
        drawThreeCurves();
        auto& screen = m_w->screen();
        const int plotWidth = screen.image1().width();
        const WorldWindow w = window();
        for (QSize size : {QSize(1400, 900), QSize(800, 500)}) {
            screen.resize(size);
            QApplication::processEvents();
            QVERIFY(screen.image1().width() != plotWidth);
            QCOMPARE(screen.image1().width(), m_w->state.FRIGHT - m_w->state.FLEFT - 2);
            QCOMPARE(window(), w);
            for (Color c : {colors::blue, colors::red, colors::green})
                QVERIFY2(m_w->plotPixels(c) > 50, qPrintable(QString::number(c, 16)));
            // The readout reads the new mapping: the pixel of (1, 1) reads about (1, 1).
            const Point p = SHAPE(m_w->state, 1, 1);
            m_w->moveOverPlot(p.x, p.y);
            const WorldPoint q = UNSHAPE(m_w->state, p.x, p.y);
            QVERIFY(std::fabs(q.x - 1) < 0.05 && std::fabs(q.y - 1) < 0.05);
            QCOMPARE(screen.statusText(), QString::fromStdString(pointerReadout('1', q.x, q.y)));
            // The Draw button is inside the window.
            auto* draw = screen.findChild<QPushButton*>("Draw2Btn");
            const QRect inWindow(draw->mapTo(&screen, QPoint(0, 0)), draw->size());
            QVERIFY(screen.rect().contains(inWindow));
        }
    }

    void aCancelledIntegrationDrawLeavesNoLineAcrossTheFigures() {
        m_w->choose('5');
        QVERIFY(m_w->screen().findChild<QWidget*>("Panel8")->isVisible());
        State& s = m_w->state;
        s.MINX = s.DMINX = -5;
        s.MAXX = s.DMAXX = 5;
        s.MINY = -1;
        s.MAXY = 4;
        s.STEP = 0.1;
        s.SUB = 10;
        s.AREACHOICE = areaMethods::leftEndPoints;
        // f(-5) = f(5) = 0.5: a segment from the first point to the end of the domain would run
        // along y = 0.5 through every rectangle.
        m_w->enterFunction("3-x^2/10");
        auto* cancel = m_w->screen().findChild<QPushButton*>("DrawBtn");
        m_w->screen().plotHost().onAppend([&](const std::string&) {
            if (m_w->screen().plotHost().values().size() == 20)
                QTimer::singleShot(0, cancel, [cancel] { QTest::mouseClick(cancel, Qt::LeftButton); });
        });
        m_w->draw(2);
        QVERIFY(!s.DRAWING);
        QVERIFY(!cancel->isVisible());
        QVERIFY(!m_w->screen().findChild<QLabel*>("Label3")->text().isEmpty()); // the figures' results
        // Inside the rectangles on the right no curve colour at y = 0.5; on the left the curve
        // was drawn again over its figures as far as it had come.
        QCOMPARE(pixelsNear(s.DCOLOR, 1.2, 1.8, 0.5), 0);
        QCOMPARE(pixelsNear(s.DCOLOR, 3.2, 3.8, 0.5), 0);
        QVERIFY(pixelsNear(s.DCOLOR, -4.2, -4.2, 3 - 4.2 * 4.2 / 10) > 0);
        QCOMPARE(pixelsNear(s.DCOLOR, 2.5, 2.5, 3 - 2.5 * 2.5 / 10), 0);
    }
};

QTEST_MAIN(TScreen1ZoomTest)
#include "TScreen1Zoom_test.moc"
