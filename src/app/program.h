// The program's start, shared by the build with windows and the one without.
#pragma once

#include "app/cli.h"

#include <span>

namespace ximo::cli {

/// Opens the window program on the command line; returns its exit code.
using WindowStart = int (*)(int argc, char** argv);

/// What main() does: arithmetic never traps; a batch command named after the program's name
/// runs (the Qt-free ones and extra); without one, windows opens the window program, or, in
/// a build without windows (windows null), a line on standard error and exit code 1.
int runProgram(int argc, char** argv, std::span<const Command> extra, WindowStart windows);

} // namespace ximo::cli
