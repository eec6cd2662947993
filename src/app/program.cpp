// The program's start: a batch command when one is named, the window program otherwise.
#include "app/program.h"
#include "files/atomic_save.h"

#include <cfenv>
#include <iostream>
#include <string>
#include <vector>

namespace ximo::cli {

int runProgram(int argc, char** argv, std::span<const Command> extra, WindowStart windows) {
    // Arithmetic never traps: division by zero gives an infinity, invalid operations a NaN.
    std::fenv_t env;
    std::feholdexcept(&env);
    // A save cut short by TERM, INT or HUP, in a window or a batch command, leaves no temporary.
    installSaveSignalHandlers();
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty()) return dispatch(args, std::cout, std::cerr, extra);
    if (windows) return windows(argc, argv);
    std::cerr << "ximo: this build has no windows; see ximo --help for the batch commands\n";
    return 1;
}

} // namespace ximo::cli
