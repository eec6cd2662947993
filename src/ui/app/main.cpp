// Entry point of the build with windows: the batch commands, those that paint with Qt
// included, and the window program when no command is named.
#include "app/program.h"
#include "ui/app/Gui.h"
#include "ui/batch/QtPlotCommand.h"
#include "ui/batch/QtSheetCommand.h"

#include <array>

int main(int argc, char** argv) {
    const std::array<ximo::cli::Command, 2> qtCommands{ximo::cli::plotCommand, ximo::cli::sheetCommand};
    return ximo::cli::runProgram(argc, argv, qtCommands, &ximo::runGui);
}
