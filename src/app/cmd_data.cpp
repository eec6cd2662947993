// `ximo data FILE`: load a data file and print what Save would write for it.
#include "app/batch_support.h"
#include "app/commands.h"
#include "app/data_batch.h"
#include "codecs/csv_reader.h"

#include <ostream>

namespace ximo::cli {

int runData(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    BatchRun run("data", args, {}, out, err, Parameters::own);
    const int code = run.start(
        fileUsage("FILE\n"
                  "Loads FILE (.txt or .dat as text, .csv as comma-separated, in any letter case) into\n"
                  "the data table and prints the lines Save writes to a text file."));
    if (code >= 0) return code;
    CsvReader csv;
    DataTable table(run.s, csv);
    if (!loadDataForBatch(table, "data", run.args.positional[0], err)) return 1;
    out << table.saveText();
    return 0;
}

} // namespace ximo::cli
