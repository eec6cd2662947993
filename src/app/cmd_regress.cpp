// `ximo regress FILE [--x C] [--y C] [--working]`: the least-squares line of one data column on
// another, or the same line with its working shown.
#include "app/batch_support.h"
#include "app/commands.h"
#include "app/data_batch.h"
#include "codecs/csv_reader.h"
#include "datatable/regression_working.h"
#include "expr/excerpt.h"

#include <charconv>
#include <ostream>

namespace ximo::cli {
namespace {

// Fits a line to two columns of a data file and prints either the regression's own lines or the
// full working. Column numbers are parsed before the file is loaded and compared with the table's
// width after it. Parsing accepts a number only if it uses up the whole text, so "2x" and an empty
// text are refused.
bool readColumn(const std::string& text, std::int32_t& column) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), column);
    return ec == std::errc{} && end == text.data() + text.size();
}

} // namespace

int runRegress(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    BatchRun run("regress", args, {"--x", "--y"}, out, err, Parameters::own);
    const bool working = takeFlag(run.args, "--working");
    const int code = run.start(
        fileUsage("FILE [--x C] [--y C] [--working]\n"
                  "Loads FILE into the data table and prints the lines the regression appends for\n"
                  "response column --y (default 2) on predictor column --x (default 1); nothing when\n"
                  "x or y has no spread. With --working: the sums, the means, the deviations from\n"
                  "them with their sums Sxx, Sxy and Syy, the solution, r, r² and the residuals instead."));
    if (code >= 0) return code;
    // The state's columns are the defaults; an option that is absent leaves them untouched.
    std::int32_t cx = run.s.REGXCOL, cy = run.s.REGYCOL;
    // The pairs hold pointers, so a parsed number lands in cx or cy itself.
    for (auto [name, column] : {std::pair{"--x", &cx}, std::pair{"--y", &cy}})
        if (const std::string* text = run.text(name); text && !readColumn(*text, *column))
            return run.fail(std::string(name) + " needs a column number, not '" + excerpt(*text) + "'", 1);
    // Declared before the table that is built on it, so it is destroyed after the table.
    CsvReader csv;
    DataTable table(run.s, csv);
    if (!loadDataForBatch(table, "regress", run.args.positional[0], err)) return 1;
    // LASTCOL is known only once the file is loaded. The defaults are checked too: with a LASTCOL
    // of 1, leaving out --y fails on column 2.
    for (auto [name, column] : {std::pair{"--x", cx}, std::pair{"--y", cy}})
        if (column < 1 || column > table.LASTCOL)
            return run.fail(std::string(name) + " " + std::to_string(column) +
                                " is not a column of the table (1.." + std::to_string(table.LASTCOL) + ")",
                            1);
    if (working) {
        std::vector<double> xs, ys;
        // Fills xs and ys from the two columns; they are then moved into the calculation and must
        // not be used afterwards.
        regressionPairs(table, cx, cy, xs, ys);
        for (const auto& line : workingLines(regressionWorking(std::move(xs), std::move(ys)), cx, cy))
            out << line << '\n';
        return 0;
    }
    // REGRESS leaves its lines in table.memo. With no spread in x or y there are none, and the
    // exit code is still 0.
    table.REGRESS(cx, cy);
    for (const auto& line : table.memo)
        out << line << '\n';
    return 0;
}

} // namespace ximo::cli
