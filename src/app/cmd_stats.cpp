// `ximo stats FILE`: load a data file, run Descriptive and print the statistics grid.
#include "app/cli.h"
#include "app/data_batch.h"
#include "platform/csv_reader.h"
#include "state/state.h"

#include <ostream>

namespace ximo::cli {
namespace {

int runStats(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ParsedArgs p = parseArgs(args, {});
    if (p.help) {
        out << "Usage: ximo stats FILE\n"
               "Loads FILE into the data table, runs Descriptive and prints one line per result:\n"
               "the label, a blank, then the 12-character cells of columns 1..LASTCOL.\n";
        return 0;
    }
    if (!p.error.empty() || p.positional.size() != 1) {
        err << "ximo stats: " << (p.error.empty() ? "expected exactly one FILE" : p.error) << "\n";
        return 1;
    }
    State state;
    CsvReader csv;
    DataTable table(state, csv);
    if (!loadDataForBatch(table, "stats", p.positional[0], err)) return 1;
    table.Descriptive1Click();
    for (std::size_t row = 0; row < 4; ++row) {
        out << table.statGrid[0][row] << ' ';
        for (std::int32_t c = 1; c <= table.LASTCOL; ++c) {
            const std::string& cell = table.statGrid[static_cast<std::size_t>(c)][row];
            out << (cell.size() < 12 ? std::string(12 - cell.size(), ' ') : std::string()) << cell;
        }
        out << '\n';
    }
    return 0;
}

const Registration reg{{"stats", "descriptive statistics of a data file's columns", &runStats}};

} // namespace
} // namespace ximo::cli
