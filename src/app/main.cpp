// Entry point of `ximo`: the batch commands that draw nothing run here without Qt; the
// window program, and the commands that paint with Qt, run in the window program, which
// this one hands its command line over to.
#include "app/program.h"
#include "app/window_program.h"

int main(int argc, char** argv) {
    return ximo::cli::runProgram(argc, argv, ximo::cli::windowProgramCommands(), ximo::cli::windowProgram());
}
