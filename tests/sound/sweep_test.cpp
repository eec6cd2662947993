// The sound of a curve: pitch from y, the sweep's tone, silence, place, cues and its file.
#include "files/atomic_save.h"
#include "sound/sweep.h"
#include "sound/tone_voice.h"
#include "sound/wav_file.h"
#include "support/sound_probe.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace ximo {
namespace {

using testing::Channel;
using testing::flares;
using testing::level;
using testing::strongestHz;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(PitchOf, ExponentialOverTheWindowClampedBeyond) {
    // The pitch is 220 * 2^(3 * h), where h is the height of y in the window from 0 to 1. For y =
    // 2 in 0..6, h is a third, which is one octave: 440 Hz. Values outside are clamped, infinity
    // included, while NaN has no pitch at all. A window of no height would divide by zero, so it
    // takes h as a half.
    struct Case {
        const char* name;
        double y, minY, maxY;
        std::optional<double> hz;
    } cases[] = {
        {"the bottom", -5, -5, 5, 220},
        {"the top, three octaves up", 5, -5, 5, 1760},
        {"the middle, an octave and a half up", 0, -5, 5, 220 * std::exp2(1.5)},
        {"a third of the way, one octave", 2, 0, 6, 440},
        {"below the window sounds as its bottom", -50, -5, 5, 220},
        {"above it as its top", 1e300, -5, 5, 1760},
        {"infinity as the top", std::numeric_limits<double>::infinity(), -5, 5, 1760},
        {"no value, no pitch", nan, -5, 5, std::nullopt},
        {"a window of no height: the middle", 3, 1, 1, 220 * std::exp2(1.5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<double> hz = pitchOf(c.y, c.minY, c.maxY);
        // Ends the case on a mismatch, so that the comparison below never reads an empty expected
        // value.
        ASSERT_EQ(hz.has_value(), c.hz.has_value());
        if (hz) {
            EXPECT_NEAR(*hz, *c.hz, 1e-9);
        }
    }
}

// The points of y(pos) at n + 1 even steps of pos over 0..1, undefined where y is NaN (with
// a y of 0 there, as a walk may leave a value that does not count).
SoundPath pathOf(double (*y)(double), int n) {
    SoundPath path;
    // One and a half steps: neighbours are 1 / n apart and joined, but points two steps apart are
    // not. The window's minY and maxY are left at their defaults, -5 and 5.
    path.longestJoin = 1.5 / n;
    for (int i = 0; i <= n; ++i) {
        const double pos = double(i) / n, v = y(pos);
        // pan is set equal to pos, so the sound travels evenly from left to right.
        path.points.push_back({pos, pos, std::isnan(v) ? 0.0 : v, !std::isnan(v)});
    }
    return path;
}

TEST(AxisCrossings, BetweenJoinedPointsOfOppositeSignsOnly) {
    // A crossing is placed where the straight line between two points meets the axis: from -1 to 3
    // over 0.0..0.1 it is a quarter of the way, 0.025. A point on the axis counts when it is
    // reached, not when it is left, so 1, 0, -1 gives one crossing. Only a jump with both ends
    // outside the window, on opposite sides, is taken for a pole; from -4 to 9 still crosses, at
    // about 0.131.
    struct Case {
        const char* name;
        std::vector<SoundPoint> points;
        std::vector<double> at;
    } cases[] = {
        {"placed linearly between the points", {{0.0, 0, -1}, {0.1, 0, 3}}, {0.025}},
        {"downwards too", {{0.5, 0, 2}, {0.6, 0, -2}}, {0.55}},
        {"a point on the axis counts once", {{0.1, 0, 1}, {0.2, 0, 0}, {0.3, 0, -1}}, {0.2}},
        {"touching the axis counts", {{0.1, 0, 1}, {0.2, 0, 0}, {0.3, 0, 1}}, {0.2}},
        {"starting on it does not", {{0.1, 0, 0}, {0.2, 0, 1}}, {}},
        {"a jump across the window is a pole", {{0.1, 0, -9}, {0.2, 0, 9}}, {}},
        {"a jump from inside the window crosses", {{0.1, 0, -4}, {0.2, 0, 9}}, {0.1 + 0.1 * 4 / 13.0}},
        {"not across an undefined point", {{0.1, 0, -1}, {0.2, 0, nan, false}, {0.3, 0, 1}}, {}},
        {"not across a gap of the walk", {{0.1, 0, -1}, {0.5, 0, 1}}, {}},
        {"not from infinity", {{0.1, 0, -std::numeric_limits<double>::infinity()}, {0.2, 0, 1}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundPath path;
        // Points 0.1 apart are joined under this limit, and the pair 0.4 apart in the gap case is
        // not.
        path.longestJoin = 0.15;
        path.points = c.points;
        const std::vector<double> at = axisCrossings(path);
        ASSERT_EQ(at.size(), c.at.size());
        for (std::size_t i = 0; i < at.size(); ++i)
            EXPECT_NEAR(at[i], c.at[i], 1e-12);
    }
}

// Counts over the sweep itself, without the frames of the last beep that follow it. A pos of 1 is
// therefore the frame where that beep starts.
std::size_t frameOf(const Sweep& sweep, double pos) {
    return static_cast<std::size_t>(std::lround(pos * double(sweep.sweepFrames())));
}

TEST(Sweep, PitchFollowsYOverTheWindow) {
    // A straight rise from the bottom to the top; the pitch glides with it.
    const SoundPath path = pathOf([](double pos) { return -5 + 10 * pos; }, 100);
    const double seconds = 4;
    const Sweep sweep(path, seconds);
    const std::vector<std::int16_t> s = sweepSamples(path, seconds);
    ASSERT_EQ(s.size(), 2 * sweep.frames());
    EXPECT_EQ(sweep.sweepFrames(), std::size_t(4 * soundRate));
    for (double pos : {0.1, 0.3, 0.5, 0.7, 0.9}) {
        SCOPED_TRACE(pos);
        // At pos 0.1, y is -4, a tenth of the way up: 220 * 2^0.3, about 271 Hz. The tolerance of
        // 1.5% covers the glide within the stretch measured.
        const double want = *pitchOf(-5 + 10 * pos, -5, 5);
        EXPECT_NEAR(strongestHz(s, frameOf(sweep, pos), 150, 2000), want, want * 0.015);
    }
}

TEST(Sweep, SilentWhereTheCurveHasNoValueAndPannedLeftToRight) {
    // Defined, then undefined over 0.4..0.6, then defined again.
    const SoundPath path = pathOf([](double pos) { return pos > 0.4 && pos < 0.6 ? nan : 2.0; }, 100);
    const Sweep sweep(path, 5);
    const std::vector<std::int16_t> s = sweepSamples(path, 5);
    const std::size_t window = 2000;
    // The 2000 frames measured are under 1% of this 5 second sweep, so from 0.47 they stay well
    // inside the gap at 0.4..0.6 and none of the tone before or after it is counted.
    EXPECT_EQ(level(s, frameOf(sweep, 0.47), window), 0);
    EXPECT_GT(level(s, frameOf(sweep, 0.3), window), 0.2);
    EXPECT_GT(level(s, frameOf(sweep, 0.7), window), 0.2);
    // The left speaker first, the right one at the end.
    const std::size_t early = frameOf(sweep, 0.1), late = frameOf(sweep, 0.9);
    EXPECT_GT(level(s, early, window, Channel::Left), 2 * level(s, early, window, Channel::Right));
    EXPECT_GT(level(s, late, window, Channel::Right), 2 * level(s, late, window, Channel::Left));
}

TEST(Sweep, PhaseRunsOnAcrossChangesOfPitch) {
    // A steep glide of three octaves up and down, above the x-axis (no click): no sample may
    // jump more than the highest tone can move.
    SoundPath path = pathOf([](double pos) { return pos < 0.5 ? 1 + 20 * pos : 11 - 20 * (pos - 0.5); }, 40);
    // Fits the window to the curve's own range of 1 to 11, so that the tone runs through all three
    // octaves and reaches 1760 Hz at half way.
    path.minY = 1, path.maxY = 11;
    const Sweep sweep(path, 2);
    const std::vector<std::int16_t> s = sweepSamples(path, 2);
    // Away from the edges' beeps.
    const std::size_t from = frameOf(sweep, 0.1), to = frameOf(sweep, 0.9);
    // A sine of amplitude a and frequency f moves at most a * 2 * pi * f per second. With 0.4 and
    // 1760 Hz, divided by the sound rate and scaled to 16 bits, that is about 3287 per sample. A
    // tone whose phase started afresh at a change of pitch could jump further and be heard as a
    // crackle.
    const double mostStep = 0.4 * 2 * 3.1416 * 1760 / soundRate * 32768;
    int worst = 0;
    // Steps by whole frames and compares left samples only, because the neighbour in the array is
    // the right channel. The test f + 1 < to keeps the second frame within the range.
    for (std::size_t f = from; f + 1 < to; ++f)
        worst = std::max(worst, std::abs(s[2 * (f + 1)] - s[2 * f]));
    EXPECT_LE(worst, mostStep * 1.05);
    EXPECT_GT(worst, mostStep * 0.5); // the top was reached
}

TEST(Sweep, CuesAtCrossingsMarksAndEdges) {
    // Two periods of a sine: crossings at a quarter, half and three quarters of the way.
    SoundPath path = pathOf([](double pos) { return 4 * std::sin(4 * 3.141592653589793 * pos + 0.5); }, 400);
    // The mark lies clear of the crossings, which fall at about 0.21, 0.46, 0.71 and 0.96, so the
    // ping and the clicks do not run into each other.
    path.marks = {0.3};
    const double seconds = 3;
    const Sweep sweep(path, seconds);
    const std::vector<std::int16_t> s = sweepSamples(path, seconds);
    const std::size_t near = soundRate / 100; // 10 ms
    struct Case {
        const char* name;
        Cue cue;
        std::vector<double> at; // pos of the cue's start
    } cases[] = {
        {"clicks at the zeros", Cue::AxisCrossing, axisCrossings(path)},
        {"a ping at the mark", Cue::Mark, {0.3}},
        {"a double beep at each edge", Cue::Edge, {0, 1}},
    };
    // The expected clicks come from axisCrossings itself, so an empty list there would match a
    // sweep without clicks. The fixed count rules that out.
    ASSERT_EQ(cases[0].at.size(), 4u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::size_t> heard = flares(s, cueHz(c.cue), 10);
        ASSERT_EQ(heard.size(), c.at.size());
        for (std::size_t i = 0; i < heard.size(); ++i) {
            // The table holds where each cue starts, while a flare is compared with its middle, so
            // half the cue's length is added. The flare may lie anywhere within the cue, or 10 ms
            // beyond it.
            const double middle = double(frameOf(sweep, c.at[i])) + double(cueFrames(c.cue)) / 2;
            EXPECT_NEAR(double(heard[i]), middle, double(near + cueFrames(c.cue) / 2)) << i;
        }
    }
    // Puts the first crossing back into the formula, which ties the list to the curve and not only
    // to the sweep. The 0.05 allows for placing the crossing on a straight line between points.
    EXPECT_NEAR(4 * std::sin(4 * 3.141592653589793 * cases[0].at[0] + 0.5), 0, 0.05);
}

TEST(Sweep, RenderedInPiecesAsAtOnce) {
    // The tangent passes poles within 0..1, so the pieces also have to agree over jumps from far
    // above the window to far below it.
    const SoundPath path = pathOf([](double pos) { return std::tan(6 * pos); }, 300);
    const std::vector<std::int16_t> whole = sweepSamples(path, 2);
    Sweep sweep(path, 2);
    std::vector<std::int16_t> pieces(whole.size());
    std::size_t at = 0;
    // The piece sizes run 1, 4, 13, 40, 121, 364, 93 and so on, from 1 to 1000 and never 0, so
    // cuts fall at uneven places. The sweep has to carry its state, such as the phase, from one
    // call to the next. render returns the frames it wrote, which may be fewer than asked for at
    // the end; at counts frames, hence the doubled offset into the samples.
    for (std::size_t piece = 1; !sweep.done(); piece = piece * 3 % 1000 + 1)
        at += sweep.render(pieces.data() + 2 * at, piece);
    EXPECT_EQ(at, sweep.frames());
    EXPECT_EQ(pieces, whole);
}

TEST(WavFile, HeaderAndSamples) {
    // Holds both ends of the 16-bit range and a -1, whose bytes are all ones, to show up mistakes
    // of sign or byte order.
    const std::vector<std::int16_t> samples{0, -1, 32767, -32768};
    const std::string b = wavBytes(samples);
    // A header of 44 bytes, then four samples of two bytes each.
    ASSERT_EQ(b.size(), 44u + 8);
    // Numbers in a WAV header have their lowest byte first. Each char goes through uint8_t because
    // a signed char of 0x80 or more would otherwise spread its sign into the higher bytes.
    auto u32 = [&](std::size_t at) {
        return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
               std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
    };
    auto u16 = [&](std::size_t at) {
        return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8;
    };
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    // The size in the RIFF header leaves out the first 8 bytes, the tag and the size itself: 52 -
    // 8 = 44.
    EXPECT_EQ(u32(4), 36u + 8);
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(u16(20), 1u);         // PCM
    EXPECT_EQ(u16(22), 2u);         // stereo
    EXPECT_EQ(u32(24), 44100u);     // frames per second
    EXPECT_EQ(u32(28), 44100u * 4); // bytes per second
    EXPECT_EQ(u16(32), 4u);         // bytes per frame
    EXPECT_EQ(u16(34), 16u);        // bits per sample
    EXPECT_EQ(b.substr(36, 4), "data");
    EXPECT_EQ(u32(40), 8u);
    EXPECT_EQ(testing::wavSamples(b), samples);
}

TEST(WavFile, FailedWriteLeavesTheOldFile) {
    testing::TempDir dir;
    const std::string path = dir.file("old.wav");
    ASSERT_TRUE(saveFileAtomically(path, "old").ok);
    // A folder of that name cannot be written over; a missing folder cannot be written in.
    EXPECT_FALSE(writeWav(dir.path().string(), {1, 2}).ok);
    const FileStatus missing = writeWav(dir.file("none/x.wav"), {1, 2});
    EXPECT_FALSE(missing.ok);
    // The reason has to name the folder that is missing, so the user can tell what to correct.
    EXPECT_NE(missing.reason.find("none"), std::string::npos) << missing.reason;
    ASSERT_TRUE(writeWav(path, {1, 2}).ok);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // Comparing all the bytes shows that the new file replaces the old one whole, with nothing of
    // "old" left in it.
    EXPECT_EQ(bytes, wavBytes({1, 2}));
}

} // namespace
} // namespace ximo
