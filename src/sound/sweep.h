// Playing a curve left to right: a sweep over the window in a given time, the pitch following
// y, the sound moving from the left speaker to the right, with clicks where the curve crosses
// the x-axis and cues at marked points and at the window's edges.
#pragma once

#include "sound/tone_voice.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ximo {

/// A point of a curve as its sound takes it.
struct SoundPoint {
    double pos = 0;      // when it sounds, from 0 (the sweep's start) to 1 (its end)
    double pan = 0.5;    // where, from 0 (left speaker) to 1 (right speaker)
    double y = 0;        // its height in the world
    bool defined = true; // false where the curve has no value
};

/// A curve to be heard: its points in the order of pos, with the window's height.
struct SoundPath {
    std::vector<SoundPoint> points;
    double minY = -5, maxY = 5; // the window's bottom and top: the pitch range's ends
    /// Two neighbouring points further apart in pos than this are not joined: silence
    /// between them (the walk left out the points between, where the curve has no value).
    double longestJoin = 1;
    /// A sequence: each term's pitch is held until the next term instead of gliding to it.
    bool held = false;
    /// Points of interest (zeros, extrema, ...), in pos, each cued with Cue::Mark.
    std::vector<double> marks;
};

/// The shortest and longest sweep, in seconds.
constexpr double shortestSweep = 2, longestSweep = 10;

/// Where the curve of path crosses the x-axis, in pos: between two joined points of opposite
/// signs (linearly placed) and at a point of value 0 that the curve reaches from a non-zero
/// value. A jump from below the window to above it (or back), as at a pole, is no crossing.
std::vector<double> axisCrossings(const SoundPath& path);

/// A sweep rendered piece by piece, so that a player can feed a sound device from it as it
/// goes: `seconds` of tone over pos 0..1, then the end's cue to its end.
class Sweep {
  public:
    Sweep(SoundPath path, double seconds, PitchRange range = {});
    /// All the frames of the sweep.
    std::size_t frames() const { return m_frames; }
    /// The frame at which pos 0..1 ends.
    std::size_t sweepFrames() const { return m_sweepFrames; }
    /// Writes up to `most` next stereo frames to out; returns how many (0 at the end).
    std::size_t render(std::int16_t* out, std::size_t most);
    bool done() const { return m_next >= m_frames; }

  private:
    struct Event {
        std::size_t frame;
        Cue cue;
    };
    /// The tone at pos: pitch and place, or silence.
    void toneAt(double pos);

    SoundPath m_path;
    PitchRange m_range;
    std::size_t m_sweepFrames = 0, m_frames = 0;
    std::size_t m_next = 0;      // the next frame to render
    std::size_t m_point = 0;     // the last point at or before the current pos
    std::vector<Event> m_events; // in the order of frame
    std::size_t m_event = 0;     // the next event
    ToneVoice m_voice;
};

/// The whole sweep of path in `seconds`: interleaved stereo samples, left first.
std::vector<std::int16_t> sweepSamples(const SoundPath& path, double seconds, const PitchRange& range = {});

} // namespace ximo
