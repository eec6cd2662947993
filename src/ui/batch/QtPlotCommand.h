// `ximo plot`, the batch command that paints with Qt: the program adds it to the Qt-free
// commands when it is built with its windows.
#pragma once

#include "app/cli.h"

namespace ximo::cli {

extern const Command plotCommand;

} // namespace ximo::cli
