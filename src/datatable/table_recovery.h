// The data table's recovery copy: the typed cells as they stand, written while the window
// program runs and offered again after a crash.
#pragma once

#include "datatable/data_table.h"
#include "files/recovery_copy.h"
#include "settings/prompts.h"

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ximo {

/// The recovery copy of the table while it holds unsaved data: every cell as typed (headers
/// included), the table's extent and its file name. Nothing when there is nothing to lose.
std::optional<std::string> unsavedTableText(const DataTable& table);

/// What a recovery copy holds.
struct RecoveredTable {
    struct Cell {
        std::int32_t c = 0, r = 0;
        std::string text;
    };
    std::int32_t columns = 0, rows = 0; // LASTCOL, LASTROW
    std::string path;                   // PATHNAME
    std::vector<Cell> cells;            // the non-empty cells, headers included
};

/// Reads a recovery copy; nothing when the text is not a whole copy (cut short, damaged,
/// a cell outside the table).
std::optional<RecoveredTable> readTableRecovery(std::string_view text);

/// Puts a recovery copy into a table that holds no data yet: the cells, the extent and
/// the file name, marked unsaved.
void restoreTable(DataTable& table, const RecoveredTable& copy);

/// At start: offers the newest table copy that a program left behind and that reads whole
/// ("Recover the unsaved table from 10:42?"); returns it on Yes, for restoreTable. The copy
/// offered is removed either way; damaged ones are set aside (offerRecovery).
std::optional<RecoveredTable> offerTableRecovery(const RecoveryCopy& copies, Prompts& prompts);

} // namespace ximo
