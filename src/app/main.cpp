// Entry point of the build without windows: the batch commands that need no display.
#include "app/program.h"

int main(int argc, char** argv) {
    return ximo::cli::runProgram(argc, argv, {}, nullptr);
}
