// `ximo stats FILE`: load a data file, run Descriptive and print the statistics grid.
#include "app/batch_support.h"
#include "app/commands.h"
#include "app/data_batch.h"
#include "codecs/csv_reader.h"

#include <ostream>

namespace ximo::cli {

// Prints a small grid of statistics for the columns of a data file. The table must be loaded
// before Descriptive1Click runs, and that call must come before statGrid is read, since the
// printed cells are its results.
int runStats(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    BatchRun run("stats", args, {}, out, err, Parameters::own);
    const int code = run.start(
        fileUsage("FILE\n"
                  "Loads FILE into the data table, runs Descriptive and prints one line per result:\n"
                  "the label, a blank, then the 12-character cells of columns 1..LASTCOL."));
    if (code >= 0) return code;
    CsvReader csv;
    DataTable table(run.s, csv);
    if (!loadDataForBatch(table, "stats", run.args.positional[0], err)) return 1;
    table.Descriptive1Click();
    // statGrid is indexed by column first, then row; column 0 holds the labels of the four rows.
    for (std::size_t row = 0; row < 4; ++row) {
        out << table.statGrid[0][row] << ' ';
        for (std::int32_t c = 1; c <= table.LASTCOL; ++c) {
            const std::string& cell = table.statGrid[static_cast<std::size_t>(c)][row];
            // Right-aligns the cell in 12 characters; a longer one is printed whole, since 12
            // minus its size would wrap around.
            out << (cell.size() < 12 ? std::string(12 - cell.size(), ' ') : std::string()) << cell;
        }
        out << '\n';
    }
    return 0;
}

} // namespace ximo::cli
