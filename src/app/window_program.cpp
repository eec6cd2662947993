// Handing a command line over to the window program, which lies beside this program in the
// build folder and under the library folder once installed.
#include "app/window_program.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace ximo::cli {

namespace {

#ifdef XIMO_WINDOW_PROGRAM

// Where the window program lies relative to the folder of this program: beside it in the
// build folder, then where the install rules put it.
constexpr std::array<const char*, 2> windowProgramPlaces{XIMO_WINDOW_PROGRAM, XIMO_WINDOW_PROGRAM_INSTALLED};

// Runs the window program on argv (argv[0] is its name), or returns 1 with a line on
// standard error when it cannot be started.
int handOver(char** argv) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::string tried;
    for (const char* place : windowProgramPlaces) {
        const std::filesystem::path program = (self.parent_path() / place).lexically_normal();
        if (::access(program.c_str(), X_OK) != 0) {
            tried += (tried.empty() ? "" : ", ") + program.string();
            continue;
        }
        // What this program has buffered would be lost with its memory.
        std::cout.flush();
        std::cerr.flush();
        ::execv(program.c_str(), argv);
        std::cerr << "ximo: cannot start the window program " << program.string() << ": "
                  << std::strerror(errno) << '\n';
        return 1;
    }
    std::cerr << "ximo: the window program is missing (looked for " << tried << ")\n";
    return 1;
}

int startWindows(int, char** argv) {
    return handOver(argv);
}

// `ximo NAME ARGS` in the window program.
template <const std::string_view& Name>
int handOverCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
    out.flush();
    std::string program = "ximo", name(Name);
    std::vector<std::string> words = args;
    std::vector<char*> argv{program.data(), name.data()};
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    return handOver(argv.data());
}

constexpr std::string_view plotName = "plot", sheetName = "sheet";
constexpr std::array windowCommands{Command{plotName, plotSummary, &handOverCommand<plotName>},
                                    Command{sheetName, sheetSummary, &handOverCommand<sheetName>}};

#endif

} // namespace

std::span<const Command> windowProgramCommands() {
#ifdef XIMO_WINDOW_PROGRAM
    return windowCommands;
#else
    return {};
#endif
}

WindowStart windowProgram() {
#ifdef XIMO_WINDOW_PROGRAM
    return &startWindows;
#else
    return nullptr;
#endif
}

} // namespace ximo::cli
