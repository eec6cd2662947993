// `ximo data FILE`: load a data file and print what Save would write for it.
#include "app/cli.h"
#include "app/data_batch.h"
#include "platform/csv_reader.h"
#include "state/state.h"

#include <ostream>

namespace ximo::cli {
namespace {

int runData(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ParsedArgs p = parseArgs(args, {});
    if (p.help) {
        out << "Usage: ximo data FILE\n"
               "Loads FILE (.txt/.TXT/.dat/.DAT as text, .csv/.CSV as comma-separated) into the\n"
               "data table and prints the lines Save would write.\n";
        return 0;
    }
    if (!p.error.empty() || p.positional.size() != 1) {
        err << "ximo data: " << (p.error.empty() ? "expected exactly one FILE" : p.error) << "\n";
        return 1;
    }
    State state;
    CsvReader csv;
    DataTable table(state, csv);
    if (!loadDataForBatch(table, "data", p.positional[0], err)) return 1;
    out << table.saveText();
    return 0;
}

const Registration reg{{"data", "load a data file and print it as Save writes it", &runData}};

} // namespace
} // namespace ximo::cli
