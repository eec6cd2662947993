// The data table's batch commands on the files in data/datatable.
#include "support/batch_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Outcome = ximo::testing::BatchOutcome;

/// Runs `ximo ARGS` (words split at blanks) in the test data folder.
Outcome ximo(const std::string& args) {
    // The stream skips runs of blanks, so "regress lines.CSV --y 3" becomes four words. An empty
    // argument or one with a blank inside cannot be passed this way.
    std::vector<std::string> words;
    std::istringstream in(args);
    for (std::string w; in >> w;)
        words.push_back(w);
    // The folder is joined by the compiler, so XIMO_TEST_DATA has to be a string literal. File
    // names stay bare in args, which is how the messages below quote them.
    return ximo::testing::runBatchIn(XIMO_TEST_DATA "/datatable", words);
}

TEST(DataCommands, PrintWhatTheTableShows) {
    // The whole output is compared, blanks included, so a change of column width shows up here.
    // Without options regress takes column 1 as x and column 2 as y. The swapped cases check each
    // other: Y = 2X+1 for five.csv turns into Y = 0.5X-0.5 when the columns change places. For
    // flat.txt the command succeeds and prints nothing.
    struct Case {
        const char* args;
        const char* out;
    } cases[] = {
        {"data trailing_blank.txt", "      1.0000      2.0000      3.0000      4.0000\n"},
        {"data -- trailing_blank.txt", "      1.0000      2.0000      3.0000      4.0000\n"},
        {"data ragged.dat", "      1.0000      2.0000         nan\n      3.0000      4.0000      5.0000\n"},
        {"data short_last.csv", "      1.0000      2.0000\n      4.0000      5.0000\n"},
        // Save recounts the rows: the empty last line drops out.
        {"data empty_last_line.TXT", "      1.0000      2.0000\n"},
        {"stats stats.txt", "MEAN =       3.0000            \n"
                            "Std_Dev =       1.6733            \n"
                            "MEDIAN =       2.5000            \n"
                            "MODE =       2.0000            \n"},
        {"stats stats3.txt", "MEAN =       3.0000      4.4000      4.0000\n"
                             "Std_Dev =       1.6733      3.5777      3.2863\n"
                             "MEDIAN =       2.5000      4.0000      4.0000\n"
                             "MODE =       2.0000      1.0000      1.0000\n"},
        {"regress lines.CSV",
         "Col  2 vs Col  1\nY =    2.0000* X+0.0000\nCorrelation Coeff.= 1.0000\n-----------------\n"},
        {"regress lines.CSV --y 3",
         "Col  3 vs Col  1\nY =    2.0000* X-1.0000\nCorrelation Coeff.= 1.0000\n-----------------\n"},
        {"regress --x=2 lines.CSV --y 1",
         "Col  1 vs Col  2\nY =    0.5000* X+0.0000\nCorrelation Coeff.= 1.0000\n-----------------\n"},
        {"regress flat.txt", ""},
        // The last of the five columns, as x and as y.
        {"regress five.csv --x 5 --y 1",
         "Col  1 vs Col  5\nY =    0.5000* X-0.5000\nCorrelation Coeff.= 1.0000\n-----------------\n"},
        {"regress five.csv --x 1 --y 5",
         "Col  5 vs Col  1\nY =    2.0000* X+1.0000\nCorrelation Coeff.= 1.0000\n-----------------\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        Outcome r = ximo(c.args);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
        // A success must leave standard error empty too, so a warning would fail the case.
        EXPECT_EQ(r.err, "");
    }
}

TEST(DataCommands, FailuresNameTheFileOnOneLine) {
    // Just the start of each message is given, because a reason may follow it, as after "cannot
    // read missing.txt: ". The column cases sit right at the edge: column 3 of lines.CSV and
    // column 5 of five.csv are accepted in the test above, 4 and 6 are refused here.
    struct Case {
        const char* args;
        const char* errStart;
    } cases[] = {
        {"data missing.txt", "ximo data: cannot read missing.txt: "},
        {"stats six_fields.csv", "ximo stats: cannot read six_fields.csv: "},
        {"data sheet.xls", "ximo data: sheet.xls: the extension \".xls\" is not"},
        {"regress lines.CSV --x 4", "ximo regress: --x 4 is not a column"},
        {"regress lines.CSV --y two", "ximo regress: --y needs a column number"},
        {"regress five.csv --x 6", "ximo regress: --x 6 is not a column"},
        {"data", "ximo data: expected exactly one FILE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        Outcome r = ximo(c.args);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, "");
        // Searching backwards from position 0 can match nowhere but at the very start, so this is
        // a "starts with" test.
        EXPECT_EQ(r.err.rfind(c.errStart, 0), 0u) << r.err;
        // Exactly one line break: a usage text or a second message after the error would fail.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

} // namespace
