// Listening to rendered sound in tests: the power of one frequency over a stretch of frames
// (Goertzel's recurrence over a Hann window), the strongest frequency of a range, and the
// loudness of a stretch; frames are interleaved stereo samples, left first.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace ximo::testing {

enum class Channel { Left, Right, Both };

inline double sampleAt(const std::vector<std::int16_t>& s, std::size_t frame, Channel c) {
    const double l = s[2 * frame] / 32768.0, r = s[2 * frame + 1] / 32768.0;
    return c == Channel::Left ? l : c == Channel::Right ? r : l + r;
}

/// The power of frequency hz in the frames first..first+count.
inline double powerAt(const std::vector<std::int16_t>& s, std::size_t first, std::size_t count, double hz,
                      int rate = 44100, Channel c = Channel::Both) {
    const double w = 2 * std::numbers::pi * hz / rate;
    const double k = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (std::size_t i = 0; i < count && first + i < s.size() / 2; ++i) {
        const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(count));
        const double s0 = hann * sampleAt(s, first + i, c) + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - k * s1 * s2;
}

/// The frequency from low to high (in steps of 1 Hz) strongest in the frames centred on frame.
inline double strongestHz(const std::vector<std::int16_t>& s, std::size_t frame, double low, double high,
                          std::size_t count = 2048) {
    const std::size_t first = frame > count / 2 ? frame - count / 2 : 0;
    double best = low, bestPower = -1;
    for (double hz = low; hz <= high; hz += 1) {
        const double p = powerAt(s, first, count, hz);
        if (p > bestPower) bestPower = p, best = hz;
    }
    return best;
}

/// The root-mean-square level of channel c over the frames first..first+count.
inline double level(const std::vector<std::int16_t>& s, std::size_t first, std::size_t count,
                    Channel c = Channel::Both) {
    double sum = 0;
    for (std::size_t i = 0; i < count && first + i < s.size() / 2; ++i)
        sum += sampleAt(s, first + i, c) * sampleAt(s, first + i, c);
    return std::sqrt(sum / double(count));
}

/// The frames around which frequency hz flares up: the middles of the runs of windows (of
/// `count` frames, every count/4) where its power exceeds `threshold`; runs less than `gap`
/// frames apart are one flare (the two beeps of a cue).
inline std::vector<std::size_t> flares(const std::vector<std::int16_t>& s, double hz, double threshold,
                                       std::size_t count = 256, std::size_t gap = 2000) {
    std::vector<std::size_t> at;
    const std::size_t hop = count / 4, frames = s.size() / 2;
    std::vector<std::pair<std::size_t, std::size_t>> runs; // first and last loud window
    for (std::size_t f = 0; f + count <= frames; f += hop) {
        if (powerAt(s, f, count, hz) <= threshold) continue;
        if (!runs.empty() && f - runs.back().second <= gap)
            runs.back().second = f;
        else
            runs.push_back({f, f});
    }
    for (const auto& [first, last] : runs)
        at.push_back((first + last + count) / 2);
    return at;
}

/// The interleaved samples of a 16-bit stereo WAV file's bytes: its data chunk after the
/// 44-byte header this program writes.
inline std::vector<std::int16_t> wavSamples(const std::string& bytes) {
    std::vector<std::int16_t> s;
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2)
        s.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                              (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    return s;
}

} // namespace ximo::testing
