// Entry point of the window program, which `ximo` starts for the windows and for the batch
// commands that paint with Qt; it runs every other batch command as well.
#include "app/program.h"
#include "ui/app/Gui.h"
#include "ui/batch/QtPlotCommand.h"
#include "ui/batch/QtSheetCommand.h"

#include <array>

int main(int argc, char** argv) {
    const std::array<ximo::cli::Command, 2> qtCommands{ximo::cli::plotCommand, ximo::cli::sheetCommand};
    return ximo::cli::runProgram(argc, argv, qtCommands, &ximo::runGui);
}
