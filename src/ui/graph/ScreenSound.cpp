// The graph window's sound.
#include "ui/graph/ScreenSound.h"

#include "sound/curve_sound.h"
#include "ui/graph/ScreenZoom.h"
#include "ui/graph/TScreen1.h"
#include "ui/qt/QSoundDevice.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTimer>

#include <array>
#include <string>

namespace ximo {

namespace {
// The device is fed every 20 ms; it holds a tenth of a second.
constexpr int feedMs = 20;
constexpr std::array<int, 5> sweepChoices{2, 3, 5, 7, 10};
} // namespace

// The device is made here but not opened, and the timer does not run yet: deviceReady opens the
// device at the first command that needs sound.
ScreenSound::ScreenSound(TScreen1& screen)
    : QObject(&screen), m_screen(screen), m_device(std::make_unique<QtSoundDevice>()) {
    m_timer = new QTimer(this);
    m_timer->setInterval(feedMs);
    connect(m_timer, &QTimer::timeout, this, &ScreenSound::feed);
}

// Defined here because the header only declares SoundDevice, and the unique_ptr needs the whole
// class to delete it.
ScreenSound::~ScreenSound() = default;

void ScreenSound::createMenu(QMenu* zoom) {
    TScreen1& w = m_screen;
    m_audioTrace = w.addItem(zoom, "AudioTrace1", "&Audio Trace", nullptr, "A");
    m_audioTrace->setCheckable(true);
    connect(m_audioTrace, &QAction::triggered, this, &ScreenSound::AudioTrace1Click);
    m_play = w.addItem(zoom, "PlayCurve1", "&Play the Curve", nullptr, "P");
    connect(m_play, &QAction::triggered, this, &ScreenSound::PlayCurve1Click);
    QMenu* time = w.addSubmenu(zoom, "SweepTime1", "S&weep Time");
    auto* group = new QActionGroup(time);
    for (int seconds : sweepChoices) {
        const std::string name = "SweepSeconds" + std::to_string(seconds);
        const std::string caption = std::to_string(seconds) + " seconds";
        QAction* choice = w.addItem(time, name.c_str(), caption.c_str(), nullptr);
        choice->setCheckable(true);
        choice->setChecked(seconds == m_seconds);
        group->addAction(choice);
        connect(choice, &QAction::triggered, this, [this, seconds] { m_seconds = seconds; });
    }
}

// stop() has to come first, as it closes the old device while m_device still holds it. Clearing
// m_told lets a new device that fails to open give its own message.
void ScreenSound::setDevice(std::unique_ptr<SoundDevice> device) {
    stop();
    m_device = std::move(device);
    m_open = false;
    m_told = false;
}

bool ScreenSound::audioTracing() const {
    return m_audioTrace != nullptr && m_audioTrace->isChecked();
}

// open() answers with the reason it failed, empty when it worked. Each call tries a closed device
// again, but the message is shown once per device.
bool ScreenSound::deviceReady() {
    if (m_open) return true;
    const std::string why = m_device->open();
    m_open = why.empty();
    if (!m_open && !m_told) {
        m_told = true;
        m_screen.m_prompts.message(why + ": the curve cannot be heard. Trace and its spoken readouts work "
                                         "without sound.");
    }
    return m_open;
}

void ScreenSound::startFeeding() {
    // Starting a running QTimer begins its interval anew, so quick steps of trace could keep
    // putting the next feed off.
    if (!m_timer->isActive()) m_timer->start();
    feed();
}

void ScreenSound::AudioTrace1Click() {
    if (!audioTracing()) {
        m_voice.setTone(std::nullopt, 0.5);
        m_last.reset();
        return;
    }
    // Without a sound device trace still starts: its readouts are spoken.
    deviceReady();
    ScreenZoom& view = *m_screen.m_view;
    if (!view.tracing())
        view.startTrace(); // tells traced() of its first point
    else
        view.retell();
}

void ScreenSound::traced(const DrawnEntry* e, const std::optional<TracePoint>& p) {
    if (!audioTracing() || !m_open) return;
    if (e == nullptr || !p) {
        m_voice.setTone(std::nullopt, 0.5);
        m_last.reset();
        return;
    }
    const State& s = m_screen.m_state;
    // The cues come from the step between m_last and p, so m_last takes the new point only after
    // them.
    for (Cue c : traceCues(s, m_last, *p, m_marks))
        m_voice.cue(c);
    const TraceTone tone = traceTone(s, *p);
    m_voice.setTone(tone.hz, tone.pan);
    m_last = p;
    startFeeding();
}

void ScreenSound::PlayCurve1Click() {
    if (m_sweep) {
        m_sweep.reset();
        return;
    }
    const auto& entries = m_screen.m_drawn.entries();
    const DrawnEntry* curve = nullptr;
    for (auto e = entries.rbegin(); e != entries.rend() && curve == nullptr; ++e)
        if (audible(*e)) curve = &*e;
    if (curve == nullptr) {
        m_screen.m_prompts.message("Nothing drawn to play: draw a curve first.");
        return;
    }
    if (!deviceReady()) return;
    // Made only with the device open: feed() does nothing on a closed one, and playing() would
    // stay true without a sound.
    m_sweep.emplace(curveSound(m_screen.m_state, *curve, m_marks), m_seconds);
    startFeeding();
}

// Unlike stop(), this leaves the device open and keeps the voice, so feed() can still play the
// voice out.
void ScreenSound::quiet() {
    m_sweep.reset();
    m_voice.setTone(std::nullopt, 0.5);
    m_last.reset();
}

void ScreenSound::stop() {
    m_sweep.reset();
    m_voice = ToneVoice();
    m_last.reset();
    m_timer->stop();
    if (m_open) m_device->close();
    m_open = false;
}

void ScreenSound::feed() {
    if (!m_open) return;
    const std::size_t room = m_device->room();
    if (room == 0) return;
    // Two samples go to a frame: room for 441 frames takes 882 samples, all zero at first.
    m_buffer.assign(2 * room, 0);
    std::size_t frames = room;
    // A sweep goes before the trace's tone, which is not rendered until the sweep is done. The
    // last block of a sweep can be shorter than the room, so the count from render is what gets
    // written.
    if (m_sweep) {
        frames = m_sweep->render(m_buffer.data(), room);
        if (m_sweep->done()) m_sweep.reset();
    } else if (audioTracing() || m_voice.sounding()) {
        m_voice.render(m_buffer.data(), room);
    } else {
        // With no sweep, no audio trace and no voice sounding, the timer stops itself;
        // startFeeding() sets it going again.
        m_timer->stop();
        return;
    }
    m_device->write(m_buffer.data(), frames);
}

} // namespace ximo
