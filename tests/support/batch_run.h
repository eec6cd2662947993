// Runs the batch commands for tests: in the test process through the dispatcher with string
// streams, or once as the real binary where the exit code and standard error of the whole
// program are the point.
#pragma once

#include "app/cli.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace ximo::testing {

struct BatchOutcome {
    int code = -1;
    std::string out, err;
};

/// `ximo ARGS` through the dispatcher, in this process.
inline BatchOutcome runBatch(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = cli::dispatch(args, out, err);
    return {code, out.str(), err.str()};
}

/// `ximo ARGS` run in the folder dir, so that relative file names are read from there.
inline BatchOutcome runBatchIn(const std::filesystem::path& dir, const std::vector<std::string>& args) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    BatchOutcome r = runBatch(args);
    std::filesystem::current_path(before);
    return r;
}

/// `ximo ARGS` as the real binary, in the folder dir when given.
inline BatchOutcome runBinary(const std::vector<std::string>& args, const std::string& dir = {}) {
    auto quoted = [](const std::string& word) {
        std::string q = "'";
        for (char c : word)
            q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    };
    const auto errPath =
        (std::filesystem::temp_directory_path() / ("ximo_batch_err_" + std::to_string(::getpid()) + ".txt"))
            .string();
    std::string cmd = dir.empty() ? std::string() : "cd " + quoted(dir) + " && ";
    cmd += quoted(XIMO_BINARY);
    for (const auto& a : args)
        cmd += " " + quoted(a);
    cmd += " 2>" + quoted(errPath);
    BatchOutcome r;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
        r.out.append(buf, n);
    const int status = ::pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errPath, std::ios::binary);
    r.err.assign(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove(errPath);
    return r;
}

} // namespace ximo::testing
