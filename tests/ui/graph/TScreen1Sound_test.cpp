// The graph window heard and spoken: the audio trace and "Play the Curve" through a recording
// sound device, the window without a sound device, the announcements of trace and results, and
// the plot's description of the curve's shape.
#include "graph/trace.h"
#include "sound/curve_sound.h"
#include "sound/spoken.h"
#include "sound/sweep.h"
#include "sound/tone_voice.h"
#include "support/graph_window_harness.h"
#include "support/sound_probe.h"
#include "ui/graph/ScreenSound.h"
#include "ui/qt/QImageView.h"
#include "ui/qt/QSoundDevice.h"

#include <QAccessible>
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace ximo;

namespace {

/// Keeps what it is given; takes a tenth of a second at every feed.
struct Recorder {
    std::vector<std::int16_t> frames;
    std::string refusal; // what open() answers
    int opened = 0;
};

class RecordingDevice : public SoundDevice {
  public:
    explicit RecordingDevice(Recorder& r) : m_r(r) {}
    std::string open() override {
        ++m_r.opened;
        return m_r.refusal;
    }
    std::size_t room() override { return soundRate / 10; }
    void write(const std::int16_t* frames, std::size_t count) override {
        m_r.frames.insert(m_r.frames.end(), frames, frames + 2 * count);
    }
    void close() override {}

  private:
    Recorder& m_r;
};

// What a screen reader reads as the plot's value: the latest announcement.
QString plotValue(QWidget* plot) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(plot);
    return a ? a->text(QAccessible::Value) : QString("no accessible interface");
}

// The value changes sent through Qt's accessibility hook (only where the platform has
// accessibility on: the offscreen platform sends none).
std::vector<QString> sent;
void keepValueChange(QAccessibleEvent* event) {
    if (event->type() == QAccessible::ValueChanged)
        sent.push_back(static_cast<QAccessibleValueChangeEvent*>(event)->value().toString());
}

} // namespace

class TScreen1SoundTest : public testing::GraphWindowTest<> {
    Q_OBJECT

    Recorder m_rec;

    void setUp() override {
        GraphWindowTest::setUp();
        m_rec = {};
        m_w->screen().sound().setDevice(std::make_unique<RecordingDevice>(m_rec));
        sent.clear();
        QAccessible::installUpdateHandler(keepValueChange);
    }
    void tearDown() override {
        QAccessible::installUpdateHandler(nullptr);
        GraphWindowTest::tearDown();
    }
    void key(int k) { QTest::keyClick(&m_w->screen(), Qt::Key(k)); }
    void drawn(const std::string& f) {
        m_w->choose('1');
        m_w->enterFunction(f);
        m_w->draw();
        m_w->screen().activateWindow();
    }
    TracePoint tracedAt(double x) {
        const auto& e = m_w->screen().drawnRecord().entries().back();
        State at = m_w->state;
        const Point p = SHAPE(at, x, 0);
        return *traceNear(at, e, p.x, p.y);
    }

  private slots:
    void audioTraceTonesFollowTheTracedPoint() {
        drawn("x");
        key(Qt::Key_A);
        auto& screen = m_w->screen();
        QVERIFY(screen.menuItem("AudioTrace1")->isChecked());
        QVERIFY(screen.menuItem("Trace1")->isChecked()); // one key starts both
        QCOMPARE(m_rec.opened, 1);
        // Trace at x = 2.5, 3 key steps away from the right edge.
        m_w->moveOverPlot(SHAPE(m_w->state, 2.5, 0).x, 40);
        const double x = tracedAt(2.5).x;
        const std::size_t from = m_rec.frames.size() / 2;
        QTRY_VERIFY(m_rec.frames.size() / 2 > from + 4096);
        const double want = *pitchOf(x, -5, 5);
        const double got = testing::strongestHz(m_rec.frames, from + 2048, 150, 2000, 2048);
        QVERIFY2(std::fabs(got - want) < want * 0.01,
                 qPrintable(QString("%1 Hz, not %2").arg(got).arg(want)));
        // Right of the middle: the right speaker louder.
        QVERIFY(testing::level(m_rec.frames, from, 4096, testing::Channel::Right) >
                testing::level(m_rec.frames, from, 4096, testing::Channel::Left));
        // Stepping to the right edge cues it.
        const std::size_t before = m_rec.frames.size() / 2;
        for (int i = 0; i < 40; ++i)
            key(Qt::Key_Right);
        QTRY_VERIFY(m_rec.frames.size() / 2 > before + 8192);
        const std::vector<std::int16_t> after(m_rec.frames.begin() + 2 * before, m_rec.frames.end());
        QVERIFY(!testing::flares(after, cueHz(Cue::Edge), 10).empty());
        // Off: the tone stops, trace goes on.
        key(Qt::Key_A);
        QVERIFY(!screen.menuItem("AudioTrace1")->isChecked());
        QVERIFY(screen.menuItem("Trace1")->isChecked());
        const std::size_t off = m_rec.frames.size() / 2;
        QTRY_VERIFY(m_rec.frames.size() / 2 > off + 2048);
        QCOMPARE(testing::level(m_rec.frames, off + 1024, 1024), 0.0);
    }

    void aStepOverTheAxisClicks() {
        drawn("x");
        key(Qt::Key_A);
        m_w->moveOverPlot(SHAPE(m_w->state, -0.15, 0).x, 40); // three steps of 0.1 pass 0 once
        const std::size_t before = m_rec.frames.size() / 2;
        key(Qt::Key_Right);
        key(Qt::Key_Right);
        key(Qt::Key_Right);
        QTRY_VERIFY(m_rec.frames.size() / 2 > before + 8192);
        const std::vector<std::int16_t> after(m_rec.frames.begin() + 2 * before, m_rec.frames.end());
        QCOMPARE(testing::flares(after, cueHz(Cue::AxisCrossing), 10).size(), std::size_t(1));
    }

    void playTheCurveSweepsItWithoutHoldingTheWindow() {
        drawn("sin(x)*4");
        auto& screen = m_w->screen();
        screen.menuItem("SweepSeconds2")->trigger();
        QCOMPARE(screen.sound().sweepSeconds(), 2.0);
        key(Qt::Key_P);
        QVERIFY(screen.sound().playing());
        // The window answers while it plays: trace starts and steps.
        key(Qt::Key_T);
        key(Qt::Key_Right);
        QVERIFY(screen.statusText().contains("y="));
        const std::vector<std::int16_t> want =
            sweepSamples(curveSound(m_w->state, screen.drawnRecord().entries().back()), 2);
        QTRY_VERIFY_WITH_TIMEOUT(!screen.sound().playing(), 20000);
        QCOMPARE(m_rec.frames.size(), want.size());
        QVERIFY(m_rec.frames == want);
        // P again while it plays stops it.
        key(Qt::Key_P);
        QVERIFY(screen.sound().playing());
        key(Qt::Key_P);
        QVERIFY(!screen.sound().playing());
    }

    void withoutASoundDeviceOneMessageAndTraceWorks() {
        m_rec.refusal = "No sound device was found";
        drawn("x^2");
        key(Qt::Key_A);
        key(Qt::Key_P);
        key(Qt::Key_A);
        key(Qt::Key_A);
        auto& messages = m_w->prompts.messages;
        QCOMPARE(messages.size(), std::size_t(1));
        QVERIFY(messages[0].rfind("No sound device was found: the curve cannot be heard.", 0) == 0);
        QVERIFY(m_rec.frames.empty());
        QVERIFY(m_w->screen().menuItem("Trace1")->isChecked());
        key(Qt::Key_Right);
        QVERIFY(m_w->screen().statusText().contains("y="));
        QVERIFY(plotValue(m_w->screen().plotView()).startsWith("x "));
    }

    void theSystemsSoundDeviceOrItsMessage() {
        // This machine's own output: tests run without one and must still pass.
        m_w->screen().sound().setDevice(std::make_unique<QtSoundDevice>());
        drawn("x");
        key(Qt::Key_A);
        QVERIFY(m_w->screen().menuItem("Trace1")->isChecked());
        const auto& messages = m_w->prompts.messages;
        if (messages.empty())
            qInfo("a sound device is here: the audio trace played through it");
        else
            qInfo("no sound device here, as the message says: %s", messages[0].c_str());
        QVERIFY(messages.size() <= 1);
        key(Qt::Key_A);
    }

    void traceAndResultsAreAnnounced() {
        drawn("x^2");
        QWidget* plot = m_w->screen().plotView();
        key(Qt::Key_T);
        m_w->moveOverPlot(SHAPE(m_w->state, 1.5, 0).x, 40);
        const auto& e = m_w->screen().drawnRecord().entries().back();
        const TracePoint p = tracedAt(1.5);
        QCOMPARE(plotValue(plot), QString::fromStdString(spokenTrace(e, p)));
        key(Qt::Key_Right);
        const TracePoint q = traceStep(m_w->state, e, p, 1);
        QCOMPARE(plotValue(plot), QString::fromStdString(spokenTrace(e, q)));
        QVERIFY(plotValue(plot).startsWith("x 1."));
        // Each step is sent as a value change where the platform passes them on.
        if (QAccessible::isActive())
            QCOMPARE(sent.back(), plotValue(plot));
        else
            qInfo("the platform sends no accessibility events: the announcements are read back as the plot's "
                  "value");
        // The integral's results when they appear, after trace's point.
        m_w->choose('5');
        m_w->enterFunction("x");
        m_w->draw();
        const QString results = plotValue(plot);
        for (int label : {3, 5, 7})
            QVERIFY2(results.contains(m_w->screen().resultsLabel(label)->text().trimmed()),
                     qPrintable(results));
    }

    void thePlotDescriptionSaysTheShape() {
        drawn("sin(x)");
        const QString d = m_w->screen().plotView()->accessibleDescription();
        QVERIFY2(d.contains("Defined across the window. Crosses the x-axis near x = -3.142, 0, 3.142."),
                 qPrintable(d));
        // Zoomed in to -2.56..2.56, the description follows the window.
        for (int i = 0; i < 3; ++i)
            m_w->screen().menuItem("ZoomIn1")->trigger();
        m_w->moveOverPlot(10, 10);
        const QString zoomed = m_w->screen().plotView()->accessibleDescription();
        QVERIFY2(zoomed.contains("Crosses the x-axis near x = 0."), qPrintable(zoomed));
    }
};

QTEST_MAIN(TScreen1SoundTest)
#include "TScreen1Sound_test.moc"
