// The draw path of the windows: runs of joined segments give exactly the pixels of drawing
// segment by segment, and the plot host lets events run on a time budget at full speed.
#include "expr/evaluator.h"
#include "plot/curve_walks.h"
#include "state/state.h"
#include "support/plot_states.h"
#include "support/window_test.h"
#include "ui/qt/QPainterCanvas.h"
#include "ui/qt/QtPlotHost.h"

#include <QElapsedTimer>
#include <QTimer>

#include <QtTest>
#include <limits>

#include <random>

namespace ximo {

namespace {

// Draws every segment the moment it is asked for, with a painter of its own: the way the
// canvas drew before it gathered segments into runs.
class SegmentBySegmentCanvas : public QPainterCanvas {
  public:
    using QPainterCanvas::QPainterCanvas;
    void lineTo(int x, int y) override {
        QPainterCanvas::lineTo(x, y);
        image(); // ends the run and the painter
    }
};

// Both canvases get the same calls.
template <class Draw> void drawOnBoth(Draw draw, QImage& runs, QImage& single) {
    QPainterCanvas a(640, 480);
    SegmentBySegmentCanvas b(640, 480);
    draw(static_cast<Canvas&>(a));
    draw(static_cast<Canvas&>(b));
    runs = a.image();
    single = b.image();
}

int differingPixels(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

} // namespace

class TDrawPathTest : public testing::WindowTest {
    Q_OBJECT

  private slots:
    void runsDrawTheSamePixelsAsSingleSegments() {
        std::uniform_int_distribution<int> coord(-40, 680), step(-30, 30), choice(0, 19);
        QImage runs, single;
        drawOnBoth(
            [coord, step, choice](Canvas& c) mutable {
                std::mt19937 local(3); // the same calls on both canvases
                int x = 300, y = 200;
                c.moveTo(x, y);
                for (int i = 0; i < 6000; ++i) {
                    switch (choice(local)) {
                    case 0:
                        c.setPenColor(0x0000FF);
                        break;
                    case 1:
                        c.setPenColor(0xFF0000);
                        break;
                    case 2:
                        c.setPenWidth(1);
                        break;
                    case 3:
                        c.setPenWidth(2);
                        break;
                    case 4:
                        x = coord(local), y = coord(local);
                        c.moveTo(x, y);
                        break;
                    case 5:
                        c.lineTo(x, y);
                        break; // no length
                    case 6:
                        // Far off, where SHAPE clamps: a long line towards the edge.
                        c.lineTo(x = 2147483647, y = 1);
                        c.lineTo(x = coord(local), y = coord(local));
                        break;
                    case 7:
                        c.setPenStyle(choice(local) < 10 ? PenStyle::Solid : PenStyle::DashDot);
                        break;
                    case 8:
                        c.setPixel(coord(local), coord(local), 0x00FF00);
                        break;
                    case 9:
                        c.rectangle({x, y, x + 5, y + 4});
                        break;
                    default:
                        c.lineTo(x += step(local), y += step(local));
                        break;
                    }
                }
            },
            runs, single);
        QCOMPARE(differingPixels(runs, single), 0);
    }

    // Tick numbers may be written at a clamped position near the int limit: the pen stays
    // within the int range after the text, whichever way it runs.
    void thePenAfterTextStaysInRange() {
        constexpr int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
        const struct {
            int x, y, width, tenths;
            Point pen;
        } cases[] = {
            {10, 20, 30, 0, {40, 20}},
            {10, 40, 30, 900, {10, 10}},
            {top - 50, 5, 99, 0, {top, 5}},
            {5, bottom + 50, 99, 900, {5, bottom}},
            {bottom + 50, 5, 99, 1800, {bottom, 5}},
        };
        for (const auto& c : cases)
            QCOMPARE(penAfterText(c.x, c.y, c.width, c.tenths), c.pen);
        QPainterCanvas canvas(60, 40);
        canvas.textOut(top - 2, 10, "-1.25");
        QCOMPARE(canvas.penPos(), (Point{top, 10}));
    }

    void aCurveWalkDrawsTheSamePicture() {
        for (const char* f : {"tan(x)", "sin(p*x)/x", "a*x^2", "sqrt(x)", "1/x"}) {
            QImage runs, single;
            drawOnBoth(
                [f](Canvas& c) {
                    State s = testing::rectangularState();
                    s.SFUNC = f;
                    s.A = 2;
                    s.STEP = 0.01;
                    s.DRAWSPEED = 0;
                    s.DRAWING = true;
                    s.ANIM = true;
                    Evaluator ev(s);
                    QtPlotHost host(s);
                    EVALUATEFN(s, ev, c, host);
                },
                runs, single);
            QCOMPARE(differingPixels(runs, single), 0);
        }
    }

    void fullSpeedPumpsOnATimeBudget() {
        State s;
        s.DRAWSPEED = 0;
        s.DRAWING = true;
        QtPlotHost host(s);
        int pumped = 0;
        host.onPump([&pumped] { ++pumped; });
        QElapsedTimer clock;
        clock.start();
        int calls = 0;
        while (clock.elapsed() < 3 * QtPlotHost::pumpBudgetMs + 2) {
            host.pump();
            ++calls;
        }
        QVERIFY(pumped >= 1);
        QVERIFY(pumped <= 5);
        QVERIFY(calls > pumped);
    }

    void pausedDrawingPumpsAtEveryPoint() {
        State s;
        s.DRAWSPEED = 5;
        s.DRAWING = true;
        QtPlotHost host(s);
        int pumped = 0;
        host.onPump([&pumped] { ++pumped; });
        for (int i = 0; i < 10; ++i)
            host.pump();
        QCOMPARE(pumped, 10);
    }

    void cancelStopsAFullSpeedWalk() {
        // A timer standing in for the Cancel Draw button fires while the walk runs.
        State s = testing::rectangularState();
        s.SFUNC = "sin(x)";
        s.STEP = 1e-6;
        s.DRAWSPEED = 0;
        s.DRAWING = true;
        s.ANIM = true;
        Evaluator ev(s);
        QtPlotHost host(s);
        QPainterCanvas canvas(640, 480);
        QTimer::singleShot(20, [&s] { s.DRAWING = false; });
        EVALUATEFN(s, ev, canvas, host);
        QVERIFY(s.X < s.DMAXX);
    }
};

} // namespace ximo

QTEST_MAIN(ximo::TDrawPathTest)
#include "TDrawPath_test.moc"
