// Ends the window program at a point of its start, for measuring the start from outside
// (bench/start_bench.sh): XIMO_QUIT_AFTER=shown once the main window is painted, =graph once
// the graph window of the first choice (functions y=f(x)) is painted with its axes.
#pragma once

namespace ximo {

struct AppWindows;

/// Arranges the early end the environment asks for; does nothing without XIMO_QUIT_AFTER.
void quitAfterStartWhenAsked(AppWindows& windows);

} // namespace ximo
