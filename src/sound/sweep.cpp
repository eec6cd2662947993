// A curve's sweep, rendered piece by piece.
#include "sound/sweep.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ximo {

namespace {

// The pitch and place are set once per block of frames: a block lasts under a millisecond,
// and the phase runs on between them. Blocks start at whole multiples of it, so a sweep
// rendered in pieces of any size gives the same samples as one rendered at once.
constexpr std::size_t block = 32;

// Expects a before b in pos. An undefined or non-finite end, or too wide a gap, means silence
// between the two and no crossing.
bool joined(const SoundPath& path, const SoundPoint& a, const SoundPoint& b) {
    return a.defined && b.defined && std::isfinite(a.y) && std::isfinite(b.y) &&
           b.pos - a.pos <= path.longestJoin;
}

bool across(const SoundPath& path, double a, double b) {
    return (a < path.minY && b > path.maxY) || (a > path.maxY && b < path.minY);
}

} // namespace

std::vector<double> axisCrossings(const SoundPath& path) {
    std::vector<double> at;
    const auto& p = path.points;
    // Written as i + 1 < size so that an empty path does not wrap the unsigned count.
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        const SoundPoint &a = p[i], &b = p[i + 1];
        if (!joined(path, a, b) || across(path, a.y, b.y)) continue;
        // Placed linearly: y = -1 at pos 0.2 and y = 3 at pos 0.4 cross at 0.25. A point of 0 is
        // reported when it is reached, not when it is left, so it gives one crossing.
        if ((a.y < 0 && b.y > 0) || (a.y > 0 && b.y < 0))
            at.push_back(a.pos + (b.pos - a.pos) * (a.y / (a.y - b.y)));
        else if (b.y == 0 && a.y != 0)
            at.push_back(b.pos);
    }
    return at;
}

Sweep::Sweep(SoundPath path, double seconds, PitchRange range) : m_path(std::move(path)), m_range(range) {
    m_sweepFrames = static_cast<std::size_t>(std::lround(seconds * soundRate));
    // The extra frames after the tone leave room for the closing edge cue to sound in full.
    m_frames = m_sweepFrames + cueFrames(Cue::Edge);
    // pos must not be negative, as the result is unsigned; the tests for 0..1 below see to that.
    auto frameAt = [&](double pos) {
        return static_cast<std::size_t>(std::lround(pos * double(m_sweepFrames)));
    };
    m_events.push_back({0, Cue::Edge});
    for (double pos : axisCrossings(m_path))
        if (pos >= 0 && pos <= 1) m_events.push_back({frameAt(pos), Cue::AxisCrossing});
    for (double pos : m_path.marks)
        if (pos >= 0 && pos <= 1) m_events.push_back({frameAt(pos), Cue::Mark});
    m_events.push_back({m_sweepFrames, Cue::Edge});
    // render takes the events in order of frame. The stable sort keeps equal frames as they were
    // added: the opening edge comes first, the closing one last.
    std::stable_sort(m_events.begin(), m_events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
}

void Sweep::toneAt(double pos) {
    const auto& p = m_path.points;
    // m_point moves forward only, so pos must not decrease from call to call. Of several points at
    // one pos the last is taken.
    while (m_point + 1 < p.size() && p[m_point + 1].pos <= pos)
        ++m_point;
    if (p.empty() || pos < p[m_point].pos) return m_voice.setTone(std::nullopt, pos);
    const SoundPoint& a = p[m_point];
    if (m_point + 1 == p.size()) {
        // The last point sounds only at its own place.
        const bool there = a.defined && pos == a.pos;
        return m_voice.setTone(there ? pitchOf(a.y, m_path.minY, m_path.maxY, m_range) : std::nullopt, a.pan);
    }
    const SoundPoint& b = p[m_point + 1];
    if (!joined(m_path, a, b)) return m_voice.setTone(std::nullopt, a.pan);
    const double f = b.pos > a.pos ? (pos - a.pos) / (b.pos - a.pos) : 0;
    // A held sequence keeps the pitch of its term until the next, while its place still glides.
    const double y = m_path.held ? a.y : a.y + (b.y - a.y) * f;
    m_voice.setTone(pitchOf(y, m_path.minY, m_path.maxY, m_range), a.pan + (b.pan - a.pan) * f);
}

// out needs room for two samples per frame, 2 * most in all. The position is kept in m_next, so
// successive calls carry on where the last one stopped.
std::size_t Sweep::render(std::int16_t* out, std::size_t most) {
    const std::size_t first = m_next;
    const std::size_t end = std::min(m_frames, m_next + most);
    while (m_next < end) {
        while (m_event < m_events.size() && m_events[m_event].frame <= m_next)
            m_voice.cue(m_events[m_event++].cue);
        // The tone is set from the start of the block, not from m_next. A first call for 50 frames
        // renders 0..32 and 32..50; the next resumes at 50 but again takes the pitch of frame 32.
        const std::size_t blockStart = m_next - m_next % block;
        std::size_t upTo = std::min(end, blockStart + block);
        // Stops short at the next event so that its cue starts on its own frame; at least one
        // frame is rendered, so the loop advances.
        if (m_event < m_events.size()) upTo = std::min(upTo, std::max(m_next + 1, m_events[m_event].frame));
        // With no sweep frames this is false, which also avoids dividing by 0. Past the sweep the
        // tone is silent and the closing cue is left to sound.
        if (blockStart < m_sweepFrames)
            toneAt(double(blockStart) / double(m_sweepFrames));
        else
            m_voice.setTone(std::nullopt, 1);
        m_voice.render(out + 2 * (m_next - first), upTo - m_next);
        m_next = upTo;
    }
    return m_next - first;
}

std::vector<std::int16_t> sweepSamples(const SoundPath& path, double seconds, const PitchRange& range) {
    Sweep sweep(path, seconds, range);
    std::vector<std::int16_t> samples(2 * sweep.frames());
    std::size_t at = 0;
    // render returns 0 once all frames are written, which ends the loop; at counts frames, hence
    // the 2 for stereo.
    while (std::size_t n = sweep.render(samples.data() + 2 * at, sweep.frames() - at))
        at += n;
    return samples;
}

} // namespace ximo
