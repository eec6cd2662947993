// The graph window's sound: the audio trace (a tone following trace along its curve) and
// "Play the Curve" (a sweep of the curve from left to right), fed to the sound device from a
// timer so the window never waits on it.
#pragma once

#include "graph/trace.h"
#include "plot/drawn_record.h"
#include "sound/sweep.h"
#include "sound/tone_voice.h"

#include <QObject>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class QTimer;

namespace ximo {

class SoundDevice;
class TScreen1;

class ScreenSound : public QObject {
    Q_OBJECT
  public:
    explicit ScreenSound(TScreen1& screen);
    ~ScreenSound() override;

    /// Adds "&Audio Trace", "&Play the Curve" and "S&weep Time" to the "&Zoom" menu.
    void createMenu(QMenu* zoom);
    /// The sound goes to device from now on (the system's output by default).
    void setDevice(std::unique_ptr<SoundDevice> device);

    /// Whether "&Audio Trace" is on.
    bool audioTracing() const;
    /// The length of a sweep in seconds (2 to 10), as "S&weep Time" shows it.
    double sweepSeconds() const { return m_seconds; }
    /// Whether a sweep is playing.
    bool playing() const { return m_sweep.has_value(); }

    /// Trace has moved to p on e (nothing: trace stopped or lost its curve): the tone follows,
    /// with the cues of the step, while the audio trace is on.
    void traced(const DrawnEntry* e, const std::optional<TracePoint>& p);
    /// Silence until trace moves again: the plot was cleared.
    void quiet();
    /// Silence, and the device closed: the window goes.
    void stop();
    /// The points of interest of the curves (x of y = f(x), t of the other curves), cued as
    /// trace passes them and as a sweep reaches them; none until given.
    void setMarks(std::vector<double> marks) { m_marks = std::move(marks); }

    // The menu commands.
    /// "&Audio Trace" (the A key): the tone follows trace, which it turns on.
    void AudioTrace1Click();
    /// "&Play the Curve" (the P key): the most recent curve swept over the window in the sweep
    /// time; again while it plays stops it.
    void PlayCurve1Click();

  private:
    /// The device open; false (after one message for the window's life) when it cannot sound.
    bool deviceReady();
    /// Feeds the device what it has room for, from the sweep or the trace's tone.
    void feed();
    void startFeeding();

    TScreen1& m_screen;
    std::unique_ptr<SoundDevice> m_device;
    bool m_open = false;
    bool m_told = false; // the message of no sound was shown
    QTimer* m_timer = nullptr;
    QAction* m_audioTrace = nullptr;
    QAction* m_play = nullptr;
    double m_seconds = 5;
    ToneVoice m_voice;                // the trace's tone
    std::optional<Sweep> m_sweep;     // "Play the Curve" while it plays
    std::optional<TracePoint> m_last; // the traced point the tone is at
    std::vector<double> m_marks;
    std::vector<std::int16_t> m_buffer;
};

} // namespace ximo
