// `ximo sheet`, the batch command that writes a lesson's worksheet as a PDF with Qt.
#pragma once

#include "app/cli.h"

namespace ximo::cli {

extern const Command sheetCommand;

} // namespace ximo::cli
