// Starts the window program.
#pragma once

namespace ximo {
/// Runs the windows until the main window closes; says so and returns 1 without a display.
int runGui(int argc, char** argv);
} // namespace ximo
