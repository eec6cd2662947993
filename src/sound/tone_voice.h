// The synthesiser behind every sound of a curve: a phase-continuous tone whose pitch and
// place between the speakers follow the curve, silence where it has no value, and short cues
// (a click at the x-axis, a ping at a marked point, a double beep at the window's edge) mixed
// over it. Frames are stereo 16-bit samples, left first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace ximo {

/// The sample rate of every sound: frames per second.
constexpr int soundRate = 44100;

/// The pitch range of the tone: lowHz at the bottom of the window, octaves above it at the top.
struct PitchRange {
    double lowHz = 220; // A3
    double octaves = 3; // up to A6, 1760 Hz
};

/// The tone's frequency for y in the window minY..maxY, exponential in frequency: lowHz at
/// minY, lowHz * 2^octaves at maxY; y beyond the window sounds as its nearer edge. Nothing
/// where y is not a number.
std::optional<double> pitchOf(double y, double minY, double maxY, const PitchRange& range = {});

/// The short sounds mixed over the tone. Each has a pitch or rhythm of its own, apart from
/// the tone's range: a click at 6 kHz, a ping at 2640 Hz, a double beep at 4400 Hz.
enum class Cue {
    AxisCrossing, // the curve crosses the x-axis: a 5 ms click
    Mark,         // a marked point of interest: a 60 ms ping
    Edge,         // the window's left or right edge: two 40 ms beeps
};

/// The frequency of a cue's sound.
double cueHz(Cue c);
/// The frames a cue sounds for at soundRate.
std::size_t cueFrames(Cue c);

/// A tone and its cues, rendered frame by frame. The phase runs on across changes of pitch,
/// and the tone fades in and out over 5 ms, so neither a new pitch nor a gap clicks.
class ToneVoice {
  public:
    /// The tone from the next frame on: its frequency (nothing: silence) and its place from 0
    /// (left speaker) to 1 (right speaker), equal-power.
    void setTone(std::optional<double> hz, double pan);
    /// Starts the cue's sound at the next frame, over what is sounding.
    void cue(Cue c);
    /// Writes `frames` stereo frames (2 * frames samples) to out.
    void render(std::int16_t* out, std::size_t frames);
    /// Whether anything sounds or fades: the tone or a cue.
    bool sounding() const;

  private:
    struct Playing {
        Cue cue;
        std::size_t frame = 0; // frames of it played so far
    };
    double m_phase = 0; // of the tone, in turns
    double m_hz = 0;
    bool m_on = false;
    double m_gain = 0;                   // the tone's fade, 0..1
    double m_left = 0.7071067811865476;  // the speakers' gains for the place between them,
    double m_right = 0.7071067811865476; // the middle at first
    std::vector<Playing> m_cues;
};

} // namespace ximo
