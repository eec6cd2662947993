// The data loaders on hostile bytes: every file either loads or is refused with the table
// unchanged; nothing crashes, hangs or runs out of memory.
#include "datatable/data_test_support.h"
#include "files/file_bytes.h"

#include <gtest/gtest.h>

#include <random>

namespace ximo {
namespace {

using testing::TableFixture;
using testing::writeBytes;

// One input together with the outcome expected of each loader: the same bytes are written once as
// .txt and once as .csv, and the flag that matches the extension says whether the load must
// succeed.
struct Hostile {
    const char* name;
    std::string bytes;
    bool loadsAsText, loadsAsCsv;
};

std::vector<Hostile> corpus() {
    // The fixed seed gives the same junk on every run, so the two expected refusals are
    // repeatable.
    std::mt19937 rng(7);
    std::string junk(1 << 16, '\0');
    for (auto& ch : junk)
        ch = static_cast<char>(rng() & 0xFF);
    // The pair straddles the line limit: 4999 lines must load and 5000 must be refused, for text
    // and CSV alike.
    std::string lines5000, lines4999;
    for (int i = 0; i < 5000; ++i)
        lines5000 += "1,2\n";
    for (int i = 0; i < 4999; ++i)
        lines4999 += "1,2\n";
    // The explicit length of 10 is needed. Built from the literal alone, the string would end at
    // the first NUL and hold just "1".
    std::string nul("1\0 2\n3 4\0\n", 10);
    return {
        {"binary junk", junk, false, false}, // junk holds far more than 5 tokens to a line
        {"a 10 MB token", std::string(10 << 20, '7'), true, true},
        {"a 10 MB line of values",
         [] {
             std::string s;
             // Each step adds 12 characters, so the line ends just past 10 MB and has no line end
             // at all. Read as text it has far more than five tokens, which is why that load is
             // refused.
             while (s.size() < (10u << 20))
                 s += "1 2 3 4 5 6 ";
             return s;
         }(),
         false, true}, // one CSV field with blanks in it
        {"NUL bytes", nul, true, true},
        {"unterminated quote", "\"1,2\n3,4\n", true, true},
        {"six fields", "1,2,3,4,5,6\n", true, false},
        {"six tokens", "1 2 3 4 5 6\n", false, true},
        {"5000 lines", lines5000, false, false},
        {"4999 lines", lines4999, true, true},
        {"CR LF CR and LF mixed", "1,2\r\n3,4\r5,6\n\r\n7,8", true, true},
        {"empty", "", true, true},
        {"only line ends", "\n\r\n\r\r\n", true, true},
        {"quotes and commas", "\"\"\"\",\",\"\n,,,,\n", true, true},
    };
}

using HostileFiles = TableFixture;

TEST_F(HostileFiles, EveryFileLoadsOrLeavesTheTableUnchanged) {
    type(1, {"1", "2"});
    for (const auto& h : corpus()) {
        for (const char* ext : {".txt", ".csv"}) {
            SCOPED_TRACE(std::string(h.name) + ext);
            const std::string path = dir.file(std::string("hostile") + ext);
            writeBytes(path, h.bytes);
            // A fresh state and table for each load, so nothing an earlier input left behind can
            // affect the next result.
            State s;
            DataTable t(s, csv);
            // A known cell and row count give a refused load something to damage; the snapshot
            // below has to be taken after they are set and before the load.
            t.setCell(1, 1, "keep");
            t.LASTROW = 1;
            const CellGrid before = t.grid();
            const FileStatus status = t.loadFile(path);
            EXPECT_EQ(status.ok, std::string(ext) == ".txt" ? h.loadsAsText : h.loadsAsCsv) << status.reason;
            if (!status.ok) {
                EXPECT_TRUE(t.grid() == before);
                EXPECT_EQ(t.LASTROW, 1);
                EXPECT_FALSE(status.reason.empty());
            } else {
                EXPECT_GE(t.LASTCOL, 1);
                EXPECT_LE(t.LASTCOL, maxDataColumn);
                EXPECT_LE(t.LASTROW, maxDataRow);
                // These calls have no expectation of their own: they pass by returning. They run
                // saving, statistics and regression over whatever the accepted bytes put into the
                // table.
                t.saveText();
                t.Descriptive1Click();
                t.REGRESS(1, 2);
            }
        }
    }
}

TEST_F(HostileFiles, ThingsThatAreNotFilesAreRefused) {
    // On a Unix system /dev/zero delivers bytes without end, so waiting for its end of file would
    // never return.
    for (const std::string& path : {std::string("/dev/zero.txt"), dir.path().string() + "/.csv",
                                    dir.file("none.txt"), std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(table.loadFile(path).ok);
    }
    std::string bytes;
    EXPECT_FALSE(readFileBytes("/dev/zero", 100, bytes).ok);
    // Anything but Done passes here, whereas the size limit test below insists on Failed.
    EXPECT_FALSE(CsvReader().read("/dev/zero", ',', [](auto, auto, auto) { return true; }).status ==
                 CsvReadResult::Status::Done);
}

TEST_F(HostileFiles, FilesAboveTheSizeLimitAreRefused) {
    const std::string path = dir.file("big.csv");
    writeBytes(path, std::string(200, '1'));
    std::string bytes;
    // The limit is inclusive: the 200 byte file is refused at a limit of 100 and accepted at
    // exactly 200.
    EXPECT_FALSE(readFileBytes(path, 100, bytes).ok);
    EXPECT_TRUE(readFileBytes(path, 200, bytes).ok);
    EXPECT_EQ(CsvReader(100).read(path, ',', [](auto, auto, auto) { return true; }).status,
              CsvReadResult::Status::Failed);
}

} // namespace
} // namespace ximo
