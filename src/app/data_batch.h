// What the data table's batch commands share: loading the file named on the command line.
#pragma once

#include "datatable/data_table.h"

#include <iosfwd>
#include <string>

namespace ximo::cli {

/// Loads path into table by the extension rules; on failure writes one line naming the
/// file and the reason to err and returns false.
bool loadDataForBatch(DataTable& table, const std::string& command, const std::string& path, std::ostream& err);

} // namespace ximo::cli
