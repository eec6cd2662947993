// `ximo plot --audio`: the sweep of a formula's curve as a WAV file, heard back.
#include "sound/sweep.h"
#include "sound/tone_voice.h"
#include "support/batch_run.h"
#include "support/sound_probe.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ximo {
namespace {

using testing::runBinary;
using testing::TempDir;

// Binary mode keeps the bytes of the WAV as they are, with no line-end translation. A file that
// cannot be opened reads as an empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The frame of the sweep at which x sounds, in the default window -5..5.
std::size_t frameAtX(double x, double seconds) {
    // For example, x = 0 in a sweep of 4 seconds is half way, 2 * soundRate frames from the start.
    return static_cast<std::size_t>(std::lround((x + 5) / 10 * seconds * soundRate));
}

TEST(PlotAudio, PitchFollowsTheCurveAndClicksAtItsZeros) {
    TempDir dir;
    const double seconds = 4;
    const auto r = runBinary({"plot", "sin(x)*4", "--audio", dir.file("sin.wav"), "--seconds", "4"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const std::vector<std::int16_t> s = testing::wavSamples(readAll(dir.file("sin.wav")));
    // Samples are interleaved left and right, so half their number is the number of frames. The
    // file runs on after the sweep by the length of one edge cue, which leaves room for the beep
    // that starts at the right edge.
    ASSERT_EQ(s.size() / 2, std::size_t(seconds * soundRate) + cueFrames(Cue::Edge));
    // These places keep clear of the zeros at -pi, 0 and pi, where a click would sound over the
    // tone being measured.
    for (double x : {-4.0, -2.5, -1.0, 0.7, 2.2, 4.1}) {
        SCOPED_TRACE(x);
        // At x = 0.7, y is about 2.577, which is 0.758 of the way up the window, or 2.273 octaves
        // above 220 Hz: about 1063 Hz. The search band of 150 to 2000 Hz holds the whole pitch
        // range, and the 2% allows for the pitch gliding while it is measured.
        const double want = *pitchOf(4 * std::sin(x), -5, 5);
        EXPECT_NEAR(testing::strongestHz(s, frameAtX(x, seconds), 150, 2000), want, want * 0.02);
    }
    // Clicks at -pi, 0 and pi, each 5 ms from its start.
    const std::vector<std::size_t> clicks = testing::flares(s, cueHz(Cue::AxisCrossing), 10);
    // The loop below indexes three clicks, so a wrong count has to end the test here.
    ASSERT_EQ(clicks.size(), 3u);
    // A flare is compared with the middle of its click, half a cue after the frame of the zero,
    // and may be off by a hundredth of a second.
    const double zeros[] = {-M_PI, 0, M_PI};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(double(clicks[i]), double(frameAtX(zeros[i], seconds) + cueFrames(Cue::AxisCrossing) / 2),
                    soundRate / 100.0)
            << i;
}

TEST(PlotAudio, SilentWhereTheFormulaHasNoValue) {
    TempDir dir;
    // No value left of 0; a pole at 2, which is no zero.
    const auto r = runBinary({"plot", "1/(x-2)+0*sqrt(x)", "--audio", dir.file("a.wav"), "--seconds", "2"});
    // The term 0*sqrt(x) adds nothing from 0 on but takes away the value left of 0, which gives
    // the formula a silent half.
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::int16_t> s = testing::wavSamples(readAll(dir.file("a.wav")));
    const std::size_t window = 2000;
    // Silence means a level of exactly 0, not just a faint one. The defined places at x = 1 and
    // 3.5 are checked too, so a wholly silent file cannot pass.
    EXPECT_EQ(testing::level(s, frameAtX(-4, 2), window), 0);
    EXPECT_EQ(testing::level(s, frameAtX(-1, 2), window), 0);
    EXPECT_GT(testing::level(s, frameAtX(1, 2), window), 0.1);
    EXPECT_GT(testing::level(s, frameAtX(3.5, 2), window), 0.1);
    // The sign changes at the pole, but from far below the window to far above it, and that must
    // not click as a zero.
    EXPECT_TRUE(testing::flares(s, cueHz(Cue::AxisCrossing), 10).empty());
}

TEST(PlotAudio, BadLinesSayWhyAndWriteNothing) {
    TempDir dir;
    const std::string wav = dir.file("x.wav"), png = dir.file("x.png");
    // Gives one of the cases a target that exists but is a folder.
    std::filesystem::create_directory(dir.file("folder.wav"));
    // A formula that does not parse exits with 2 and the other cases with 1. An empty message is
    // found in any text, so the case without a curve checks only the code, the single line and the
    // files.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int code;
        std::string message;
    } cases[] = {
        {"too short",
         {"plot", "x", "--audio", wav, "--seconds", "1.5"},
         1,
         "option --seconds must be from 2 to 10, got '1.5'"},
        {"too long",
         {"plot", "x", "--audio", wav, "--seconds", "10.5"},
         1,
         "option --seconds must be from 2 to 10, got '10.5'"},
        {"not a number", {"plot", "x", "--audio", wav, "--seconds", "abc"}, 1, "--seconds"},
        {"seconds without audio",
         {"plot", "x", "--out", png, "--seconds", "3"},
         1,
         "--seconds belongs to --audio"},
        {"a folder", {"plot", "x", "--audio", dir.file("folder.wav")}, 1, "is a folder, not a file"},
        {"a missing folder", {"plot", "x", "--audio", dir.file("none/x.wav")}, 1, "none"},
        {"the same file twice", {"plot", "x", "--audio", png, "--out", png}, 1, "name the same file"},
        {"a formula that does not parse", {"plot", "x+*", "--audio", wav}, 2, "does not parse"},
        {"no curve", {"plot", "--mode", "4", "--audio", wav}, 1, ""},
        {"with a lesson", {"plot", "--lesson", dir.file("l.ximo"), "--audio", wav}, 1, "--lesson"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = runBinary(c.args);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Exactly one line break: the error is one full line, without a usage text or a second
        // message after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // The cases share one folder and the same two targets, so a file left by one case would
        // also fail those after it.
        EXPECT_FALSE(std::filesystem::exists(wav));
        EXPECT_FALSE(std::filesystem::exists(png));
        // Nothing half-written beside the targets either.
        for (const auto& f : std::filesystem::directory_iterator(dir.path()))
            EXPECT_TRUE(f.path().filename() == "folder.wav") << f.path();
    }
}

TEST(PlotAudio, WithThePictureBothAreWritten) {
    TempDir dir;
    // No --seconds is given, so the length checked below is that of the default, 5 seconds.
    const auto r = runBinary({"plot", "x^2-1", "--out", dir.file("p.png"), "--audio", dir.file("p.wav")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(dir.file("p.png")));
    const std::vector<std::int16_t> s = testing::wavSamples(readAll(dir.file("p.wav")));
    EXPECT_EQ(s.size() / 2, std::size_t(5 * soundRate) + cueFrames(Cue::Edge));
    // One click for each zero of x^2-1, at -1 and 1.
    EXPECT_EQ(testing::flares(s, cueHz(Cue::AxisCrossing), 10).size(), 2u);
}

} // namespace
} // namespace ximo
