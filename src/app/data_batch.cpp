// Loading a data file for the batch commands data, stats and regress.
#include "app/data_batch.h"

#include <ostream>

namespace ximo::cli {

Usage fileUsage(std::string text) {
    return {std::move(text), 1, "expected exactly one FILE", {}};
}

bool loadDataForBatch(DataTable& table, const std::string& command, const std::string& path,
                      std::ostream& err) {
    if (dataFileKind(path) == DataFileKind::Ignored) {
        err << "ximo " << command << ": " << path << ": " << table.loadFile(path).reason << "\n";
        return false;
    }
    FileStatus s = table.loadFile(path);
    if (!s.ok) {
        err << "ximo " << command << ": cannot read " << path << ": " << s.reason << "\n";
        return false;
    }
    return true;
}

} // namespace ximo::cli
