// `ximo regress FILE [--x C] [--y C] [--working]`: the least-squares line of one data column on
// another, or the same line with its working shown.
#include "app/cli.h"
#include "app/data_batch.h"
#include "datatable/regression_working.h"
#include "expr/excerpt.h"
#include "platform/csv_reader.h"
#include "state/state.h"

#include <charconv>
#include <ostream>

namespace ximo::cli {
namespace {

bool readColumn(const std::string& text, std::int32_t& column) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), column);
    return ec == std::errc{} && end == text.data() + text.size();
}

int runRegress(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ParsedArgs p = parseArgs(args, {"--x", "--y"});
    const bool working = takeFlag(p, "--working");
    if (p.help) {
        out << "Usage: ximo regress FILE [--x C] [--y C] [--working]\n"
               "Loads FILE into the data table and prints the lines the regression appends for\n"
               "response column --y (default 2) on predictor column --x (default 1); nothing when\n"
               "x or y has no spread. With --working: the sums, normal equations, solution, r, r²\n"
               "and residuals instead.\n";
        return 0;
    }
    if (!p.error.empty() || p.positional.size() != 1) {
        err << "ximo regress: " << (p.error.empty() ? "expected exactly one FILE" : p.error) << "\n";
        return 1;
    }
    State state;
    std::int32_t cx = state.REGXCOL, cy = state.REGYCOL;
    for (auto [name, column] : {std::pair{"--x", &cx}, std::pair{"--y", &cy}}) {
        auto it = p.options.find(name);
        if (it != p.options.end() && !readColumn(it->second, *column)) {
            err << "ximo regress: " << name << " needs a column number, not '" << excerpt(it->second) << "'\n";
            return 1;
        }
    }
    CsvReader csv;
    DataTable table(state, csv);
    if (!loadDataForBatch(table, "regress", p.positional[0], err)) return 1;
    for (auto [name, column] : {std::pair{"--x", cx}, std::pair{"--y", cy}})
        if (column < 1 || column > table.LASTCOL) {
            err << "ximo regress: " << name << " " << column << " is not a column of the table (1.."
                << table.LASTCOL << ")\n";
            return 1;
        }
    if (working) {
        std::vector<double> xs, ys;
        regressionPairs(table, cx, cy, xs, ys);
        for (const auto& line : workingLines(regressionWorking(std::move(xs), std::move(ys)), cx, cy))
            out << line << '\n';
        return 0;
    }
    table.REGRESS(cx, cy);
    for (const auto& line : table.memo) out << line << '\n';
    return 0;
}

const Registration reg{{"regress", "least-squares line of one data column on another", &runRegress}};

} // namespace
} // namespace ximo::cli
