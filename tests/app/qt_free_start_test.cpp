// Which shared libraries the real program loads: the batch commands that draw nothing run
// without Qt, the commands that paint run in the window program, which loads it.
#include "app/commands.h"
#include "app/window_program.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace ximo {
namespace {

// What the dynamic loader reports (LD_DEBUG=libs) while `ximo ARGS` runs to its end,
// through exec into another program included.
std::string loaderReport(const std::vector<std::string>& args) {
    testing::TempDir scratch;
    const std::string reportPath = scratch.file("loader");
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open("/dev/null", O_WRONLY);
        const int report = ::open(reportPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || report < 0 || ::dup2(out, 1) < 0 || ::dup2(report, 2) < 0) ::_exit(126);
        std::vector<char*> argv{const_cast<char*>(XIMO_BINARY)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // Without a display: a window program started by mistake says so and ends.
        char debug[] = "LD_DEBUG=libs";
        char* env[] = {debug, nullptr};
        ::execve(XIMO_BINARY, argv.data(), env);
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return testing::readBytes(reportPath);
}

bool loadsQt(const std::string& report) {
    return report.find("libQt6") != std::string::npos;
}

TEST(QtFreeStart, CommandsThatDrawNothingLoadNoQt) {
    std::vector<std::vector<std::string>> cases = {{"--help"}, {"eval", "--x", "2", "sin(x)"}};
    for (const cli::Command& c : cli::batchCommands())
        cases.push_back({std::string(c.name), "--help"});
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0]);
        const std::string report = loaderReport(args);
        // The loader did report: the C library is always loaded.
        ASSERT_NE(report.find("libc.so"), std::string::npos) << report;
        EXPECT_FALSE(loadsQt(report));
    }
}

TEST(QtFreeStart, CommandsThatPaintRunWithQt) {
    for (const cli::Command& c : cli::windowProgramCommands()) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(loadsQt(loaderReport({std::string(c.name), "--help"})));
    }
}

} // namespace
} // namespace ximo
