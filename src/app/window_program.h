// The window program: the windows and the commands that paint with Qt live in a program of
// their own, so that the batch commands that draw nothing start without loading Qt.
#pragma once

#include "app/cli.h"
#include "app/program.h"

#include <span>
#include <string_view>

namespace ximo::cli {

/// The one-line summaries of the commands the window program runs, for both programs' help.
constexpr std::string_view plotSummary =
    "draw a graph to a PNG, JPEG, BMP, SVG or PDF file, as the graph window saves it";
constexpr std::string_view sheetSummary = "write a lesson's worksheet as a PDF handout";

/// The commands the window program runs (plot, sheet), each handing its whole command line
/// over to it; none in a build without windows.
std::span<const Command> windowProgramCommands();

/// Replaces this process by the window program with the same arguments; null in a build
/// without windows. Returns only when the window program cannot be started: 1, with a line
/// on standard error.
WindowStart windowProgram();

} // namespace ximo::cli
