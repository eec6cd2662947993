// Where the batch commands' output goes: standard output that cannot be written, and the
// pictures of `ximo plot` onto a full disk, a FIFO and a name that is not valid UTF-8.
#include "support/batch_run.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace ximo {
namespace {

using testing::readBytes;
using testing::TempDir;

// What one run left behind: its exit code and what it wrote to standard error. There is no field
// for standard output, since runWithOutput sends that to a file the test names. The code starts at
// -1, a value no exit status can take, and runWithOutput gives the same -1 for a child ended by a
// signal.
struct Outcome {
    int code = -1;
    std::string err;
};

// `ximo ARGS` in the folder dir with standard output sent to the file out.
Outcome runWithOutput(const std::vector<std::string>& args, const std::string& out, const std::string& dir) {
    // Standard error is caught in a folder of its own, so a run adds no entry to dir. The text is
    // read while the return value is built, before scratch is destroyed.
    TempDir scratch;
    const std::string errPath = scratch.file("err");
    const pid_t child = ::fork();
    if (child == 0) {
        // Both files are opened before the chdir, so a relative out is taken from the test's own
        // folder, not from dir. A failed setup ends with 126 and a failed execv with 127, which
        // keeps both apart from the code 4 expected below. The child leaves by _exit so that it
        // does not run the exit handlers or flush the buffers copied from the test process.
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0 || ::chdir(dir.c_str()) != 0) ::_exit(126);
        // execv wants mutable pointers and a null at the end. The pointers lead into the strings
        // of args, which outlive the call.
        std::vector<char*> argv{const_cast<char*>(XIMO_BINARY)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(XIMO_BINARY, argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readBytes(errPath)};
}

// Counts the direct entries of dir, subfolders as one each; the default-made iterator is the end
// of the walk.
std::size_t entries(const std::filesystem::path& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

TEST(BatchOutput, EveryCommandTellsOfOutputItCannotWrite) {
    const std::string data = std::string(XIMO_TEST_DATA) + "/datatable";
    TempDir dir;
    const std::vector<std::vector<std::string>> cases = {
        {"table", "sin(x)", "--step", "0.001"},
        // Nine million lines: the walk stops at the first failed write.
        {"table", "x", "--from", "0", "--to", "9", "--step", "1e-6"},
        {"polar", "1"},
        {"param", "cos(t)", "sin(t)"},
        {"seq", "x^2"},
        {"integrate", "x^2"},
        {"integrate", "x^2", "--compare"},
        {"newton", "x^2-2", "--start", "1"},
        {"newton", "x^3-x", "--basins"},
        {"series", "1/k", "--to", "60000"},
        {"eval", "2"},
        {"data", "stats.txt"},
        {"stats", "stats.txt"},
        {"regress", "three_points.txt", "--working"},
        {"plot", "x", "--mode", "5", "--out", dir.file("area.png")},
        {"table", "--help"},
        {"--help"},
    };
    // /dev/full accepts the open and fails writes with ENOSPC, so the failure appears when output
    // is written or flushed, not when the run starts.
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0] + " " + args.back());
        const Outcome r = runWithOutput(args, "/dev/full", data);
        EXPECT_EQ(r.code, 4);
        // Messages start with the program and the command; a bare --help has no command, so there
        // the program stands alone.
        const std::string who = args[0] == "--help" ? "ximo" : "ximo " + args[0];
        EXPECT_EQ(r.err, who + ": cannot write the output: No space left on device\n");
    }
}

TEST(BatchOutput, APlotOntoAFullDiskKeepsTheOldPicture) {
    testing::SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    const std::string old = disk.file("old.png");
    // The first picture is drawn while there is still room. Its bytes are then copied under the
    // other two names, since the test needs known old content there, not a real bitmap or JPEG.
    ASSERT_EQ(testing::runBinary({"plot", "x", "--size", "100x100", "--out", old}).code, 0);
    const std::string before = readBytes(old);
    ASSERT_FALSE(before.empty());
    testing::writeBytes(disk.file("old.bmp"), before);
    testing::writeBytes(disk.file("old.jpg"), before);
    disk.fill();
    for (const char* name : {"old.png", "old.bmp", "old.jpg"}) {
        SCOPED_TRACE(name);
        // This plot has another formula and no --size, so a picture that did get through would
        // differ from the old bytes.
        const auto r = testing::runBinary({"plot", "sin(x)", "--out", disk.file(name)});
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, "ximo plot: Could not save " + disk.file(name) + ": No space left on device\n");
        EXPECT_EQ(readBytes(disk.file(name)), before);
    }
    // Three pictures and the filler make 4; a fifth entry would be a half-written file the failed
    // save did not remove.
    EXPECT_EQ(entries(std::filesystem::path(old).parent_path()), 4u) << "temporary file left"; // and filler
}

TEST(BatchOutput, APlotRefusesATargetThatIsNotARegularFile) {
    TempDir dir;
    // Nothing reads from this FIFO, so a program that simply opened it for writing would block and
    // the test would hang instead of failing.
    ASSERT_EQ(::mkfifo(dir.file("pipe.png").c_str(), 0644), 0);
    std::filesystem::create_symlink("pipe.png", dir.file("link.png"));
    for (const char* name : {"pipe.png", "link.png"}) {
        SCOPED_TRACE(name);
        const auto r = testing::runBinary({"plot", "x", "--out", dir.file(name)});
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, "ximo plot: Could not save " + dir.file(name) + ": it is not a regular file\n");
    }
    // Both must still be what they were: saving by renaming a new file over the name would replace
    // the FIFO or the link.
    EXPECT_TRUE(std::filesystem::is_fifo(dir.file("pipe.png")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.png")));
}

TEST(BatchOutput, APlotKeepsANameThatIsNotValidUtf8) {
    TempDir dir;
    // The bytes FF and FE occur nowhere in valid UTF-8, so a conversion to text and back could not
    // keep them.
    const std::string name = "bad\xff\xfe.png";
    const auto r = testing::runBinary({"plot", "x", "--size", "100x100", "--out", name}, dir.path().string());
    ASSERT_EQ(r.code, 0) << r.err;
    // One entry rules out a second file under an altered name, and makes it sound to dereference
    // the first entry below.
    ASSERT_EQ(entries(dir.path()), 1u);
    EXPECT_EQ(std::filesystem::directory_iterator(dir.path())->path().filename().string(), name);
    // A PNG starts with the byte 89 followed by the letters PNG, hence three bytes from position
    // 1.
    EXPECT_EQ(readBytes(dir.file(name)).substr(1, 3), "PNG");
}

} // namespace
} // namespace ximo
