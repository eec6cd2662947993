// What the data table's batch commands share: loading the file named on the command line.
#pragma once

#include "app/batch_support.h"
#include "datatable/data_table.h"

#include <iosfwd>
#include <string>

namespace ximo::cli {

/// The line of a command that reads one data file: text is what its help prints after
/// "Usage: ximo NAME ".
Usage fileUsage(std::string text);

/// Loads path into table by the extension rules; on failure writes one line naming the
/// file and the reason to err and returns false.
bool loadDataForBatch(DataTable& table, const std::string& command, const std::string& path,
                      std::ostream& err);

} // namespace ximo::cli
