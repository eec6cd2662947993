// The tone and cues of a curve's sound.
#include "sound/tone_voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ximo {

namespace {

// Turns a frequency and a speaker position into 16-bit stereo samples, with short cues mixed over
// the tone. setTone only stores settings and cue only queues; render does the work, moving the
// gain, the phase and each cue's position on frame by frame, so that successive calls join up.
// pitchOf returns the same optional frequency that setTone takes, so a missing value passes
// straight through as silence.
constexpr double toneLevel = 0.4;              // of full scale
constexpr double fadeFrames = soundRate / 200; // 5 ms
constexpr double twoPi = 2 * std::numbers::pi;

struct CueShape {
    double hz;
    double level;
    double seconds;
};

constexpr CueShape shapeOf(Cue c) {
    switch (c) {
    case Cue::AxisCrossing:
        return {6000, 0.55, 0.005};
    case Cue::Mark:
        return {2640, 0.4, 0.060};
    case Cue::Edge:
        break;
    }
    return {4400, 0.35, 0.110}; // beep 40 ms, pause 30 ms, beep 40 ms
}

/// The cue's sample at frame k of it.
double cueSample(Cue c, std::size_t k) {
    const CueShape shape = shapeOf(c);
    const double t = double(k) / soundRate;
    const double wave = std::sin(twoPi * shape.hz * t);
    switch (c) {
    case Cue::AxisCrossing:
        return shape.level * wave * std::exp(-t / 0.0012);
    case Cue::Mark:
        return shape.level * wave * std::sin(std::numbers::pi * t / shape.seconds);
    case Cue::Edge:
        break;
    }
    constexpr double beep = 0.040, pause = 0.030;
    // The second beep is the first shifted by 70 ms: t = 0.08 gives 0.01 into it, while t = 0.05
    // gives -0.02, which is the pause.
    const double in = t < beep ? t : t - beep - pause;
    if (in < 0 || in > beep) return 0;
    return shape.level * wave * std::sin(std::numbers::pi * in / beep);
}

std::int16_t sample(double v) {
    // The tone and several cues can add up past full scale, so the sum is clamped before it is
    // narrowed to 16 bits.
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
}

} // namespace

std::optional<double> pitchOf(double y, double minY, double maxY, const PitchRange& range) {
    if (std::isnan(y)) return std::nullopt;
    const double height = maxY - minY;
    // A window without height sounds at the middle of the range: 220 * 2^1.5, about 622 Hz by
    // default.
    const double up = height > 0 ? std::clamp((y - minY) / height, 0.0, 1.0) : 0.5;
    return range.lowHz * std::exp2(range.octaves * up);
}

double cueHz(Cue c) {
    return shapeOf(c).hz;
}

std::size_t cueFrames(Cue c) {
    return static_cast<std::size_t>(std::lround(shapeOf(c).seconds * soundRate));
}

void ToneVoice::setTone(std::optional<double> hz, double pan) {
    m_on = hz.has_value();
    // Without a new frequency the old one stays, because the fade-out still needs a pitch.
    if (hz) m_hz = *hz;
    const double angle = std::clamp(pan, 0.0, 1.0) * std::numbers::pi / 2;
    m_left = std::cos(angle);
    m_right = std::sin(angle);
}

void ToneVoice::cue(Cue c) {
    m_cues.push_back({c, 0});
}

// The gain is still above 0 while the tone fades out, so rendering until this turns false includes
// the whole fade.
bool ToneVoice::sounding() const {
    return m_on || m_gain > 0 || !m_cues.empty();
}

void ToneVoice::render(std::int16_t* out, std::size_t frames) {
    const double step = m_hz / soundRate;
    for (std::size_t i = 0; i < frames; ++i) {
        m_gain = m_on ? std::min(1.0, m_gain + 1 / fadeFrames) : std::max(0.0, m_gain - 1 / fadeFrames);
        double v = 0;
        if (m_gain > 0) {
            v = toneLevel * m_gain * std::sin(twoPi * m_phase);
            m_phase += step;
            // Dropping whole turns leaves the sine unchanged and keeps the phase from losing
            // precision over a long sound.
            m_phase -= std::floor(m_phase);
        }
        for (Playing& p : m_cues)
            v += cueSample(p.cue, p.frame++);
        out[2 * i] = sample(v * m_left);
        out[2 * i + 1] = sample(v * m_right);
    }
    std::erase_if(m_cues, [](const Playing& p) { return p.frame >= cueFrames(p.cue); });
}

} // namespace ximo
