// The graph window's "Calculus" menu: derivative and antiderivative curves, tangent, normal
// and secant, and the points that matter marked and listed.
#include "calculus/calculus_plot.h"
#include "codecs/toml_lesson.h"
#include "lesson/lesson.h"
#include "lesson/lesson_file.h"
#include "plot/plot_surface.h"
#include "support/graph_window_harness.h"
#include "ui/graph/ScreenCalculus.h"
#include "ui/graph/ScreenLesson.h"
#include "ui/graph/TPointsForm.h"

#include <QAction>
#include <QLabel>
#include <QSlider>
#include <QTableWidget>
#include <QTest>

#include <cmath>
#include <string>
#include <vector>

using namespace ximo;

// Drives the graph window through its menu items and checks what a command leaves behind: the
// record of drawn entries, the pixels of the plot, the status text and the messages. A test
// chooses a mode, usually draws a formula, queues the answers to coming prompts in m_w->prompts,
// and only then triggers the command, because the trigger runs it through before returning. The
// newest entry stands at the back of the record, so that is where results are looked for. Commands
// that move a line are also held to the size of the record, which must not grow.
class TScreen1CalculusTest : public testing::GraphWindowTest<> {
    Q_OBJECT

    TScreen1& screen() { return m_w->screen(); }
    void run(const char* item) { screen().menuItem(item)->trigger(); }
    const std::vector<DrawnEntry>& entries() { return screen().drawnRecord().entries(); }
    // Whether a pixel of colour c lies within `reach` pixels of the world point.
    bool inkNear(double x, double y, Color c, int reach = 2) {
        const QImage image = screen().image1().image();
        // SHAPE turns world coordinates into a pixel through the window's current state, so the
        // answer holds only while that state matches the picture.
        const Point p = SHAPE(m_w->state, x, y);
        // A reach of 2 searches a square of 5 by 5 pixels, which absorbs the rounding of a curve
        // to whole pixels. The valid() test keeps points near the border from reading outside the
        // image.
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (image.valid(p.x + dx, p.y + dy) && image.pixel(p.x + dx, p.y + dy) == toQColor(c).rgb())
                    return true;
        return false;
    }
    // y = x^3 - 3x drawn in the standard window.
    void drawCubic() {
        // This cubic has its turning points and its inflection at whole numbers, which the tests
        // below rely on.
        m_w->choose('1');
        m_w->enterFunction("x^3-3*x");
        m_w->draw();
    }

  private slots:
    void theMenuShowsInModeOneOnly() {
        for (const char mode :
             {modes::rectangular, modes::polar, modes::parametric, modes::data, modes::integrals}) {
            m_w->choose(mode);
            QCOMPARE(screen().menuItem("Calculus1")->isVisible(), mode == modes::rectangular);
            m_w->exitToMain();
        }
        // A sequence is no curve to differentiate: the command says so and draws nothing.
        m_w->choose('1');
        // The flag is set straight in the state and no curve is drawn first, so the record must
        // still be empty after the command.
        m_w->state.SEQUENCE = true;
        run("DrawDerivative1");
        QVERIFY(m_w->prompts.messages.back().find("sequence") != std::string::npos);
        QVERIFY(entries().empty());
    }

    void derivativesAndTheAntiderivativeTakeTheirColours() {
        drawCubic();
        // y' = 3x^2 - 3, y'' = 6x, F = x^4/4 - 3x^2/2 from a = 0: each through a point of its own.
        struct Case {
            const char* item;
            DrawnKind kind;
            double x, y;
        };
        // Worked out: y'(0) = -3, y''(0.5) = 6 * 0.5 = 3, and F(2) = 16/4 - 12/2 = -2. The cubic
        // and the curves drawn earlier in the loop pass elsewhere at these x values.
        const Case cases[] = {{"DrawDerivative1", DrawnKind::Derivative, 0, -3},
                              {"DrawSecondDerivative1", DrawnKind::SecondDerivative, 0.5, 3},
                              {"DrawAntiderivative1", DrawnKind::Antiderivative, 2, -2}};
        for (const Case& c : cases) {
            // Only the antiderivative is given an answer: the a at which F is zero. Another a
            // would shift the curve up or down and move it off the point (2, -2).
            if (c.kind == DrawnKind::Antiderivative) m_w->prompts.lines.push_back({DialogResult::Ok, "0"});
            run(c.item);
            QCOMPARE(entries().back().kind, c.kind);
            QCOMPARE(entries().back().state.DCOLOR, calculusColor(c.kind));
            QVERIFY2(inkNear(c.x, c.y, calculusColor(c.kind)), c.item);
        }
        QCOMPARE(m_w->surprises(), QString());
    }

    void marksStandAtTheRightPixelsAndAreListed() {
        drawCubic();
        run("MarkPoints1");
        // This reference points into the record, so everything read through it must come before a
        // command that adds or removes entries.
        const DrawnEntry& marks = entries().back();
        QCOMPARE(marks.kind, DrawnKind::Marks);
        const double r3 = std::sqrt(3.0);
        struct Expected {
            MarkKind kind;
            double x, y;
        };
        // f' = 3x^2 - 3 vanishes at -1 and 1, where f is 2 and -2; f'' = 6x changes sign at 0. The
        // origin is therefore listed three times, as a zero, an inflection and the y-intercept.
        const Expected expected[] = {{MarkKind::Zero, -r3, 0},     {MarkKind::Maximum, -1, 2},
                                     {MarkKind::Zero, 0, 0},       {MarkKind::Inflection, 0, 0},
                                     {MarkKind::YIntercept, 0, 0}, {MarkKind::Minimum, 1, -2},
                                     {MarkKind::Zero, r3, 0}};
        for (const Expected& e : expected) {
            // Kind and position are both matched, in whatever order the marks stand. The tolerance
            // of 1e-9 is far finer than a pixel, so a position read off the plotted pixels would
            // fail.
            const bool found = std::any_of(marks.marks.begin(), marks.marks.end(), [&](const MarkedPoint& m) {
                return m.kind == e.kind && std::fabs(m.x - e.x) < 1e-9 && std::fabs(m.y - e.y) < 1e-9;
            });
            QVERIFY2(found, qPrintable(QString("%1 at %2").arg(int(e.kind)).arg(e.x)));
            // A ring of radius 4 around the point's pixel: its left and right edges are inked.
            const Point p = SHAPE(m_w->state, e.x, e.y);
            const QImage image = screen().image1().image();
            const QRgb ink = toQColor(calculusColors::marks).rgb();
            QVERIFY(image.pixel(p.x - 4, p.y) == ink || image.pixel(p.x - 5, p.y) == ink);
            QVERIFY(image.pixel(p.x + 4, p.y) == ink || image.pixel(p.x + 5, p.y) == ink);
        }
        // The expected marks are all different and each was found above, so equal counts also rule
        // out a surplus or doubled mark.
        QCOMPARE(marks.marks.size(), std::size(expected));
        TPointsForm* list = screen().calculus().pointsForm();
        QVERIFY(list && list->isVisible());
        QCOMPARE(list->PointsTable->rowCount(), int(std::size(expected)));
        // A row of the text is the kind, x and y, parted by tabs, with six decimals.
        QVERIFY(list->pointsText().contains("maximum\t-1.000000\t2.000000\n"));

        // Trace snaps to the maximum when the pointer comes near it.
        screen().menuItem("Trace1")->trigger();
        // The pointer is put 3 pixels right of the maximum and 2 below it, so the status line can
        // name it only by snapping.
        const Point max = SHAPE(m_w->state, -1, 2);
        m_w->moveOverPlot(max.x + 3, max.y + 2);
        QVERIFY2(screen().statusText().contains("(maximum)"), qPrintable(screen().statusText()));
    }

    void theTangentFollowsTheArrowKeys() {
        m_w->choose('1');
        m_w->enterFunction("x^2");
        m_w->draw();
        m_w->prompts.lines.push_back({DialogResult::Ok, "1"});
        run("Tangent1");
        // The tangent to x^2 at a is y = 2a x - a^2, which gives slope 2 and intercept -1 for a =
        // 1. The text uses the true minus sign U+2212, not a hyphen.
        QCOMPARE(screen().statusText(),
                 QString("tangent at x = 1.0000: y = 2.0000x \u2212 1.0000, slope 2.0000"));
        screen().activateWindow();
        QTest::keyClick(&screen(), Qt::Key_Right);
        // One key press moves the point of contact by the window's STEP, here 0.1, as the status
        // text confirms.
        QCOMPARE(entries().back().value, 1 + m_w->state.STEP);
        QCOMPARE(screen().statusText(),
                 QString("tangent at x = 1.1000: y = 2.2000x \u2212 1.2100, slope 2.2000"));
        // The parabola passes through this point as well, so it is the tangent's own colour that
        // has to be found.
        QVERIFY(inkNear(1.1, 1.21, calculusColors::tangent));
        // Two presses go from 1.1 back over 1.0 to 0.9, where the line is y = 1.8x - 0.81.
        QTest::keyClick(&screen(), Qt::Key_Left);
        QTest::keyClick(&screen(), Qt::Key_Left);
        QCOMPARE(screen().statusText(),
                 QString("tangent at x = 0.9000: y = 1.8000x \u2212 0.8100, slope 1.8000"));
        // One tangent, moved: the record holds the curve and it.
        QCOMPARE(entries().size(), std::size_t{2});

        // The normal at the vertex of the parabola stands upright.
        m_w->prompts.lines.push_back({DialogResult::Ok, "0"});
        // At x = 0 the slope of x^2 is 0 and the normal's slope, -1/0, does not exist, so the line
        // has to be given as x = 0.
        run("DrawNormal1");
        QCOMPARE(screen().statusText(), QString("normal at x = 0.0000: x = 0.0000, vertical"));
        QVERIFY(inkNear(0, 4, calculusColors::normal));
    }

    void theSecantTurnsIntoTheTangentAsHShrinks() {
        m_w->choose('1');
        m_w->enterFunction("x^2");
        m_w->draw();
        // The two answers are x = 1 and h = 2, so the first quotient is (9 - 1) / 2 = 4.
        m_w->prompts.twoLines.push_back({DialogResult::Ok, {"1", "2"}});
        run("Secant1");
        QSlider* slider = screen().calculus().secantSlider();
        QVERIFY(slider && slider->isVisible());
        // (f(1 + h) - f(1)) / h = 2 + h.
        QVERIFY2(screen().calculus().secantReadout()->text().contains(
                     "(f(x+h) \u2212 f(x))/h = 4.0000, f\u2032(x) = 2.0000"),
                 qPrintable(screen().calculus().secantReadout()->text()));
        slider->setValue(slider->minimum());
        // The lowest slider position leaves a thousandth of the starting h, not zero, so the
        // quotient can still be formed: (1.002^2 - 1) / 0.002 = 2.002.
        QCOMPARE(entries().back().h, 2.0 / 1000);
        QVERIFY(screen().calculus().secantReadout()->text().contains("= 2.0020, f\u2032(x) = 2.0000"));
        // Moving the slider changes the secant already in the record: the curve and one secant
        // remain.
        QCOMPARE(entries().size(), std::size_t{2});
    }

    void badInputTellsWhyAndChangesNothing() {
        // `lines` answers the prompts for a single value, `two` the prompt for a pair, and `says`
        // is a piece of the message that must appear.
        struct Case {
            const char* formula;
            const char* item;
            std::vector<std::string> lines;
            std::pair<std::string, std::string> two;
            const char* says;
        };
        // In the pairs for the secant, h = 0 leaves no quotient, and x = 1 with h = 7 puts the
        // second point at x = 8, outside the window. For abs(x) the slopes at 0 are -1 from the
        // left and 1 from the right.
        const Case cases[] = {
            {"sqrt(-1-x^2)", "DrawDerivative1", {}, {}, "has no value anywhere"},
            {"sqrt(-1-x^2)", "DrawAntiderivative1", {"0"}, {}, "F has no value anywhere"},
            {"x^2", "DrawAntiderivative1", {"two"}, {}, "is not a number"},
            {"x^2", "Secant1", {}, {"1", "0"}, "h"},
            {"x^2", "Secant1", {}, {"1", "7"}, "window"},
            {"x^2", "Tangent1", {"12"}, {}, "lies outside the window"},
            {"abs(x)", "Tangent1", {"0"}, {}, "no derivative"},
            {"x^2+1", "MarkPoints1", {}, {}, "no zeros"},
            {"x^2", "MarkIntersections1", {}, {}, "Draw two curves"},
        };
        for (const Case& c : cases) {
            m_w->choose('1');
            m_w->enterFunction(c.formula);
            m_w->draw();
            if (std::string(c.formula) == "x^2+1") {
                // Over a window without a sign change of f, f' or f'', and without x = 0.
                m_w->state.MINX = 2;
                // Over 2 to 4, f is at least 5, f' at least 4 and f'' is 2, so no kind of mark can
                // arise. Elsewhere the vertex and the y-intercept at x = 0 would count.
                m_w->state.MAXX = 4;
                m_w->state.DMINX = 2;
                m_w->state.DMAXX = 4;
            }
            for (const std::string& l : c.lines)
                m_w->prompts.lines.push_back({DialogResult::Ok, l});
            // An empty first string stands for a case without a prompt for a pair.
            if (!c.two.first.empty()) m_w->prompts.twoLines.push_back({DialogResult::Ok, c.two});
            const std::size_t before = entries().size();
            // copy() takes the pixels themselves, so that later painting cannot change the picture
            // kept for comparison.
            const QImage image = screen().image1().image().copy();
            // Cleared after the drawing, so that a message found below comes from the command and
            // not from draw().
            m_w->prompts.messages.clear();
            run(c.item);
            QVERIFY2(!m_w->prompts.messages.empty(), c.item);
            QVERIFY2(m_w->prompts.messages.back().find(c.says) != std::string::npos,
                     qPrintable(QString::fromStdString(m_w->prompts.messages.back())));
            QCOMPARE(entries().size(), before);
            QVERIFY2(screen().image1().image() == image, c.item);
            m_w->exitToMain();
        }
        // Two drawings of one curve: no separate intersections.
        m_w->choose('1');
        m_w->enterFunction("x^2");
        m_w->draw();
        m_w->draw();
        run("MarkIntersections1");
        QVERIFY(m_w->prompts.messages.back().find("same curve") != std::string::npos);
        QCOMPARE(m_w->surprises(), QString());
    }

    void intersectionsOfTheTwoLatestCurves() {
        m_w->choose('1');
        m_w->enterFunction("x^2");
        m_w->draw();
        // The second formula is entered without leaving the mode, which keeps the first curve in
        // the record.
        m_w->enterFunction("2-x^2");
        m_w->draw();
        run("MarkIntersections1");
        const DrawnEntry& marks = entries().back();
        QCOMPARE(marks.marks.size(), std::size_t{2});
        for (const MarkedPoint& m : marks.marks) {
            QCOMPARE(m.kind, MarkKind::Intersection);
            // x^2 = 2 - x^2 gives x = -1 and x = 1, both at y = 1. Dropping the sign of x lets one
            // check serve both.
            QVERIFY(std::fabs(std::fabs(m.x) - 1) < 1e-9 && std::fabs(m.y - 1) < 1e-9);
        }
    }

    void aLessonPageKeepsEveryCalculusKind() {
        drawCubic();
        // The single answers are queued in the order of the commands below that ask for one: -1
        // for the antiderivative, 1.5 for the tangent, 0.5 for the normal. Reordering the commands
        // means reordering these.
        m_w->prompts.lines.push_back({DialogResult::Ok, "-1"});
        m_w->prompts.lines.push_back({DialogResult::Ok, "1.5"});
        m_w->prompts.lines.push_back({DialogResult::Ok, "0.5"});
        m_w->prompts.twoLines.push_back({DialogResult::Ok, {"-2", "1"}});
        for (const char* item : {"DrawDerivative1", "DrawSecondDerivative1", "DrawAntiderivative1",
                                 "Tangent1", "DrawNormal1", "Secant1", "MarkPoints1"})
            run(item);
        // The cubic and one entry for each of the seven commands.
        QCOMPARE(entries().size(), std::size_t{8});
        const QImage shown = screen().image1().image().copy();
        Page page;
        page.curves = PageCurves{entries(), screen().drawnRecord().clearing()};
        const LessonRead back = readLessonText(writeLesson(Lesson{{page}}));
        // Checked before pages[0] is touched, since a failed read need not hold a page.
        QVERIFY2(back.ok, lessonErrorText(back.error).c_str());
        QVERIFY(back.lesson.pages[0].curves == page.curves);
        // The plot is cleared first, so the picture compared below can come only from the lesson
        // that was read back.
        screen().menuItem("ClearScreen1")->trigger();
        screen().lesson().showCurves(recordOf(*back.lesson.pages[0].curves), std::nullopt);
        QVERIFY(screen().image1().image() == shown);
        QCOMPARE(m_w->surprises(), QString());
    }
};

// The class with Q_OBJECT is defined in this source file, so the code moc generates for it has to
// be included after it.
QTEST_MAIN(TScreen1CalculusTest)
#include "TScreen1Calculus_test.moc"
