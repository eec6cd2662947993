// Entry point: a batch command when one is named, the window program otherwise.
#include "app/cli.h"
#include "files/atomic_save.h"

#include <array>
#include <cfenv>
#include <cstdlib>
#include <iostream>
#include <span>
#include <string>
#include <vector>

#ifdef XIMO_HAVE_UI
#include "app/QtPlotCommand.h"
#include "app/QtSheetCommand.h"
#include "ui/app/Gui.h"
#endif

int main(int argc, char** argv) {
    // Arithmetic never traps: division by zero gives an infinity, invalid operations a NaN.
    std::fenv_t env;
    std::feholdexcept(&env);
    // A save cut short by TERM, INT or HUP, in a window or a batch command, leaves no temporary.
    ximo::installSaveSignalHandlers();
    std::vector<std::string> args(argv + 1, argv + argc);
#ifdef XIMO_HAVE_UI
    const std::array<ximo::cli::Command, 2> qtCommands{ximo::cli::plotCommand, ximo::cli::sheetCommand};
    const std::span<const ximo::cli::Command> withWindows(qtCommands);
#else
    const std::span<const ximo::cli::Command> withWindows;
#endif
    if (!args.empty()) return ximo::cli::dispatch(args, std::cout, std::cerr, withWindows);
#ifdef XIMO_HAVE_UI
    return ximo::runGui(argc, argv);
#else
    std::cerr << "ximo: this build has no windows; see ximo --help for the batch commands\n";
    return 1;
#endif
}
