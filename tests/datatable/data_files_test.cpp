// Data files: the text reader's token and line rules, CSV placement, Save and its temporary
// file, the save prompt and the commands around it, and the print layout.
#include "datatable/cell_format.h"
#include "datatable/data_test_support.h"

#include <gtest/gtest.h>

namespace ximo {
namespace {

using testing::readBytes;
using testing::TableFixture;
using testing::withFileSizeLimit;
using testing::writeBytes;
using Strings = std::vector<std::string>;
using Rows = std::vector<Strings>;

/// The cells of rows 1..rows, columns 1..cols.
Rows cellsOf(const CellGrid& g, std::int32_t cols, std::int32_t rows) {
    // CellGrid takes the column before the row, while the result is indexed by row first so that
    // it reads like the tables in the cases. Row 0 and column 0 hold the headers and are left out.
    Rows out;
    for (std::int32_t r = 1; r <= rows; ++r) {
        Strings row;
        for (std::int32_t c = 1; c <= cols; ++c)
            row.push_back(g.at(c, r));
        out.push_back(row);
    }
    return out;
}

// Numbers in the grid are right-aligned to twelve characters with four decimals, so comparisons
// need the leading blanks.
const std::string one = "      1.0000", two = "      2.0000", three = "      3.0000", four = "      4.0000",
                  five = "      5.0000", six = "      6.0000";

// Cells that a short row does not fill stay empty, while tokens that are present but unreadable
// become "nan". That difference matters until CHECKFILE turns the gaps into "nan" as well.
TEST(TextDataReader, TokenAndLineRules) {
    struct Case {
        const char* name;
        std::string bytes;
        std::int32_t lastCol, rows;
        Rows cells;
    } cases[] = {
        {"a trailing blank joins the next line to the row", "1 2 \n3 4\n", 4, 1, {{one, two, three, four}}},
        {"a longer second line widens the table",
         "1 2\n3 4 5\n",
         3,
         2,
         {{one, two, ""}, {three, four, five}}},
        {"an empty last line is one more row", "1 2\n\n", 2, 2, {{one, two}, {"", ""}}},
        {"no line end after the last line", "1 2\n3 4", 2, 2, {{one, two}, {three, four}}},
        {"CR LF, CR and LF line ends", "1 2\r\n3 4\r5 6\n", 2, 3, {{one, two}, {three, four}, {five, six}}},
        {"LF CR holds an empty line", "1 2\n\r3 4\n", 2, 3, {{one, two}, {"", ""}, {three, four}}},
        {"tabs and control characters separate",
         "1\t2\x01"
         "3\n",
         3,
         1,
         {{one, two, three}}},
        {"bad tokens are nan and still count", "abc 2 1.2.3\n", 3, 1, {{"nan", two, "nan"}}},
        {"signs, points and exponents",
         "+1.5e2 .5 5. -2E-1\n",
         4,
         1,
         {{"    150.0000", "      0.5000", "      5.0000", "     -0.2000"}}},
        {"malformed numbers", "1e e5 . -- 0x10\n", 5, 1, {{"nan", "nan", "nan", "nan", "nan"}}},
        {"Inf and Nan in any case",
         "-INF inf nAn +Inf\n",
         4,
         1,
         {{"        -Inf", "         Inf", "nan", "         Inf"}}},
        {"overflow and underflow",
         "1e400 -1e400 1e-400\n",
         3,
         1,
         {{"         Inf", "        -Inf", "      0.0000"}}},
        {"trailing blank at the very end is an empty bad token", "1 2 ", 3, 1, {{one, two, "nan"}}},
        {"one column keeps two", "1\n2\n", 2, 2, {{one, ""}, {two, ""}}},
        {"empty file", "", 2, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh grid for each case, so no cell of an earlier one can stand in for a missing
        // value.
        CellGrid g;
        TextData d = readTextData(c.bytes, 2, g);
        ASSERT_TRUE(d.status.ok) << d.status.reason;
        EXPECT_EQ(d.lastCol, c.lastCol);
        EXPECT_EQ(d.numOfRows, c.rows);
        // Compares the full width of the table, so the empty cells beyond a short row are checked
        // too.
        EXPECT_EQ(cellsOf(g, c.lastCol, c.rows), c.cells);
    }
}

// Six values in one row are refused, whether they stand on one line or are joined from two lines
// by a trailing blank.
TEST(TextDataReader, RefusesWhatTheGridCannotHold) {
    CellGrid g;
    EXPECT_FALSE(readTextData("1 2 3 4 5 6\n", 2, g).status.ok);
    // The trailing blank makes the first row take the second line's values too.
    EXPECT_FALSE(readTextData("1 2 3 \n4 5 6\n", 2, g).status.ok);
    // Exactly maxDataRow lines still load. One more line end adds an empty last row, and that
    // alone is enough for a refusal.
    std::string rows;
    for (int i = 0; i < maxDataRow; ++i)
        rows += "1\n";
    EXPECT_TRUE(readTextData(rows, 2, g).status.ok);
    EXPECT_FALSE(readTextData(rows + "\n", 2, g).status.ok);
}

// Only the last point of the last path component counts: "a.csv.bak" is no CSV file, the point in
// "/x.txt/a" belongs to a directory, and "a.csv/" ends in an empty name.
TEST(DataFileKind, ExtensionsInAnyLetterCase) {
    // A name whose only point leads it (".csv") has no extension; "..csv" has one.
    struct Case {
        const char* name;
        DataFileKind kind;
    } cases[] = {
        {"a.txt", DataFileKind::Text},        {"a.TXT", DataFileKind::Text},
        {"/x.y/a.dat", DataFileKind::Text},   {"a.DAT", DataFileKind::Text},
        {"a.csv", DataFileKind::Csv},         {"a.CSV", DataFileKind::Csv},
        {"a.Txt", DataFileKind::Text},        {"a.Csv", DataFileKind::Csv},
        {"a.tXt", DataFileKind::Text},        {"a.cs", DataFileKind::Ignored},
        {"a.csv.bak", DataFileKind::Ignored}, {"a", DataFileKind::Ignored},
        {"/x.txt/a", DataFileKind::Ignored},  {".csv", DataFileKind::Ignored},
        {"/d/.txt", DataFileKind::Ignored},   {"..csv", DataFileKind::Csv},
        {"/d/a.b.dat", DataFileKind::Text},   {"a.csv/", DataFileKind::Ignored},
        {"a.csv/..", DataFileKind::Ignored},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dataFileKind(c.name), c.kind);
    }
}

using DataFilesTest = TableFixture;

TEST_F(DataFilesTest, OpenLoadsATextFileAndMarksItSaved) {
    const std::string path = dir.file("two.txt");
    writeBytes(path, "1 2\n3 4 5\n");
    // The file dialog is scripted: it hands out the queued paths in order, so they must be queued
    // before the command that asks for them.
    prompts.files.push_back(path);
    table.Open1Click(prompts);
    EXPECT_EQ(table.LASTCOL, 3);
    EXPECT_EQ(table.LASTROW, 2);
    EXPECT_EQ(table.NUMOFROWS, 2);
    EXPECT_EQ(table.cell(3, 1), "");
    EXPECT_EQ(state.PATHNAME, path);
    EXPECT_EQ(table.caption, "    two.txt");
    EXPECT_TRUE(table.THEREISDATA);
    EXPECT_TRUE(table.FILEISSAVED);
    EXPECT_EQ(table.cell(0, 1), "  1");
    // Row headers reach past the two rows of data.
    EXPECT_EQ(table.cell(0, 4), "  4");
    EXPECT_EQ(table.cell(3, 0), "     Col 3");
    EXPECT_EQ(prompts.unexpected, 0);
    // Before CHECKFILE the gap in the short first row is an empty cell; the call writes "nan" into
    // it. The check for "" above therefore has to come first.
    table.CHECKFILE();
    EXPECT_EQ(table.cell(3, 1), "nan");
}

// What a loaded file gives: the table in use, and its cells once CHECKFILE has read them.
TEST_F(DataFilesTest, LoadedFilesGiveTheirTable) {
    struct Case {
        const char* name;
        const char* bytes;
        std::int32_t lastRow, lastCol;
        Rows cells;
    } cases[] = {
        {"empty.dat", "", 1, 2, {{"", ""}}},
        // Minus infinity counts as missing.
        {"inf.txt", "-INF 1\n", 1, 2, {{"nan", one}}},
        // The short last line decides the columns.
        {"short.csv", "1,2,3\n4,5\n", 2, 2, {{one, two}, {four, five}}},
        // Fields are read like typed entries.
        {"f.CSV", "2*3,\"1,5\"\r\nnan, 7 \n", 2, 2, {{six, "nan"}, {"nan", "      7.0000"}}},
    };
    // All files load into the same table one after another, so each load must also replace what
    // the one before left behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(c.name);
        writeBytes(path, c.bytes);
        ASSERT_TRUE(table.loadFile(path).ok);
        EXPECT_EQ(table.LASTROW, c.lastRow);
        EXPECT_EQ(table.LASTCOL, c.lastCol);
        table.CHECKFILE();
        EXPECT_EQ(cellsOf(table.grid(), c.lastCol, c.lastRow), c.cells);
    }
}

// The last line has two fields, so the table in use has two columns. The third value of the first
// line still sits in the grid as the text read from the file, but its column gets no header.
TEST_F(DataFilesTest, ACsvLoadLeavesCellsOutsideTheTableInUse) {
    const std::string path = dir.file("short.csv");
    writeBytes(path, "1,2,3\n4,5\n");
    ASSERT_TRUE(table.loadFile(path).ok);
    EXPECT_EQ(table.LASTCOL, 2);
    EXPECT_EQ(table.cell(3, 1), "3");
    EXPECT_EQ(table.cell(3, 0), "");
    EXPECT_TRUE(table.FILEISSAVED);
    EXPECT_TRUE(table.THEREISDATA);
    EXPECT_EQ(table.caption, "    short.csv");
}

TEST_F(DataFilesTest, AFailedOpenLeavesTheTableAsItWas) {
    // The first argument is the column and the entries go down from row 1. Typing into column 4
    // widens the table to four columns and leaves columns 2 and 3 empty.
    type(1, {"1", "2"});
    type(4, {"7"});
    state.PATHNAME = dir.file("old.txt");
    table.caption = "    old.txt";
    table.FILEISSAVED = true;
    // A copy of the whole grid, so that a change outside the table in use would show as well.
    const CellGrid before = table.grid();
    const std::int32_t lastCol = table.LASTCOL, lastRow = table.LASTROW;

    // More rows than the grid can hold; the same bytes serve as text and as CSV, where each line
    // is a single field.
    std::string rows;
    for (int i = 0; i < 5000; ++i)
        rows += "1 2\n";
    struct Case {
        const char* name;
        std::string bytes; // empty: the file is missing
    } cases[] = {
        {"six.txt", "1 2\n1 2 3 4 5 6\n"},
        {"long.txt", rows},
        {"six.csv", "1,2\n1,2,3,4,5,6\n"},
        {"long.csv", rows},
        {"missing.txt", ""},
        {"missing.csv", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.bytes.empty()) writeBytes(dir.file(c.name), c.bytes);
        // "No" at the save prompt: the old table goes only once another has loaded.
        prompts.answers.push_back(DialogResult::No);
        prompts.files.push_back(dir.file(c.name));
        table.Open1Click(prompts);
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // message begins with the heading and the file's name.
        EXPECT_EQ(prompts.messages.back().rfind("File handling error...\n" + std::string(c.name) + ": ", 0),
                  0u)
            << prompts.messages.back();
        EXPECT_TRUE(table.grid() == before);
        EXPECT_EQ(table.LASTCOL, lastCol);
        EXPECT_EQ(table.LASTROW, lastRow);
        EXPECT_EQ(state.PATHNAME, dir.file("old.txt"));
        EXPECT_EQ(table.caption, "    old.txt");
        EXPECT_TRUE(table.FILEISSAVED);
    }
    // One message for each failed file, none missing and none twice.
    EXPECT_EQ(prompts.messages.size(), std::size(cases));
    EXPECT_EQ(prompts.unexpected, 0);
}

TEST_F(DataFilesTest, OpenStoppedBeforeALoadKeepsTheTableAndItsFlags) {
    // The four columns all go into the file a "Yes" saves, and stay in use when Open stops.
    type(1, {"1", "2"});
    type(4, {"7"});
    const CellGrid before = table.grid();
    struct Case {
        const char* name;
        DialogResult answer;
        std::optional<std::string> saveAs; // asked for after "Yes"
        bool fileDialog;                   // Open goes on to ask for the file (which is cancelled)
    } cases[] = {
        {"Cancel", DialogResult::Cancel, std::nullopt, false},
        {"No then no file", DialogResult::No, std::nullopt, true},
        {"Yes but Save As cancelled", DialogResult::Yes, std::nullopt, false},
        {"Yes saved then no file", DialogResult::Yes, "kept.txt", true},
    };
    // The case that saves has to stay last. Saving writes "nan" into the blank cells, so a later
    // case would no longer find the grid equal to the copy taken at the start.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the flags anew for each case. EXITING and CLOSING start as true so that an Open
        // which stops early would be caught if it cleared them.
        table.FILEISSAVED = false;
        table.EXITING = table.CLOSING = true;
        prompts.answers.push_back(c.answer);
        // Save As is asked before the file to open, so its answer goes into the queue first. A
        // nullopt stands for a cancelled dialog.
        if (c.answer == DialogResult::Yes)
            prompts.files.push_back(c.saveAs ? std::optional(dir.file(*c.saveAs)) : std::nullopt);
        if (c.fileDialog) prompts.files.push_back(std::nullopt);
        const std::size_t asked = prompts.questions.size();
        table.Open1Click(prompts);
        // File dialogs count as questions too: "Cancel" makes 1, "No then no file" makes 1 + 0 + 1
        // = 2, and "Yes saved then no file" makes 1 + 1 + 1 = 3.
        EXPECT_EQ(prompts.questions.size() - asked, 1u + (c.answer == DialogResult::Yes) + c.fileDialog);
        EXPECT_EQ(table.LASTCOL, 4);
        EXPECT_EQ(table.LASTROW, 2);
        EXPECT_EQ(table.cell(1, 2), two);
        EXPECT_EQ(table.cell(4, 1), "      7.0000");
        EXPECT_TRUE(table.THEREISDATA);
        if (c.saveAs) {
            // All four columns are written, with "nan" for each blank: row 1 is 1, nan, nan, 7 and
            // row 2 is 2 followed by three times nan.
            EXPECT_EQ(readBytes(dir.file(*c.saveAs)), one + "         nan         nan      7.0000\n" + two +
                                                          "         nan         nan         nan\n");
            EXPECT_TRUE(table.FILEISSAVED);
        } else {
            EXPECT_TRUE(table.grid() == before);
            EXPECT_FALSE(table.FILEISSAVED);
            EXPECT_TRUE(table.EXITING && table.CLOSING);
        }
    }
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(prompts.unexpected, 0);
}

// Unlike an empty text file, which counts as one row, an empty CSV file leaves no rows at all. The
// table falls back to two columns, so the header of column 3 goes too.
TEST_F(DataFilesTest, AnEmptyCsvFileGivesAnEmptyTableWithItsHeaders) {
    type(1, {"1", "2", "3"});
    type(3, {"4"});
    const std::string path = dir.file("empty.csv");
    writeBytes(path, "");
    prompts.answers.push_back(DialogResult::No);
    prompts.files.push_back(path);
    table.Open1Click(prompts);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(table.LASTROW, 0);
    EXPECT_EQ(table.LASTCOL, 2);
    // Covers every cell typed above, so nothing of the old table can survive the load.
    for (std::int32_t r = 1; r <= 3; ++r)
        for (std::int32_t c = 1; c <= 3; ++c)
            EXPECT_EQ(table.cell(c, r), "") << c << "," << r;
    EXPECT_EQ(table.cell(0, 1), "  1");
    EXPECT_EQ(table.cell(0, 4), "  4");
    EXPECT_EQ(table.cell(2, 0), "     Col 2");
    EXPECT_EQ(table.cell(3, 0), "");
    EXPECT_EQ(state.PATHNAME, path);
    EXPECT_TRUE(table.FILEISSAVED);
    EXPECT_EQ(table.saveText(), "");
}

// New sets the column count back to 2 when it goes ahead, so the 4 here shows that a cancelled New
// stops before that step.
TEST_F(DataFilesTest, NewCancelledKeepsEveryColumnInUse) {
    type(1, {"1"});
    type(4, {"9"});
    prompts.answers.push_back(DialogResult::Cancel);
    table.New1Click(prompts);
    EXPECT_EQ(table.LASTCOL, 4);
    EXPECT_EQ(table.cell(4, 1), "      9.0000");
}

TEST_F(DataFilesTest, OpenReadsAnyLetterCaseAndNamesTheExtensionsItReads) {
    writeBytes(dir.file("a.Txt"), "1 2\n");
    writeBytes(dir.file("b.Csv"), "3,4\n");
    writeBytes(dir.file("c.xls"), "5 6\n");
    // Three calls of Open take these in turn: a refused extension, a cancelled dialog and a file
    // that loads.
    prompts.files = {dir.file("c.xls"), std::nullopt, dir.file("a.Txt")};
    table.Open1Click(prompts);
    EXPECT_FALSE(table.THEREISDATA);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_NE(
        prompts.messages[0].find("c.xls: the extension \".xls\" is not one the data table reads (.txt, .dat "
                                 "or .csv"),
        std::string::npos)
        << prompts.messages[0];
    table.Open1Click(prompts); // cancelled
    EXPECT_FALSE(table.THEREISDATA);
    table.Open1Click(prompts);
    EXPECT_EQ(cellsOf(table.grid(), 2, 1), (Rows{{one, two}}));
    // There is data in the table now, so an answer is queued for the save prompt before the next
    // file.
    prompts.answers.push_back(DialogResult::No);
    prompts.files.push_back(dir.file("b.Csv"));
    table.Open1Click(prompts);
    EXPECT_EQ(cellsOf(table.grid(), 2, 1), (Rows{{three, four}}));
    // Still only the message about c.xls; neither the cancelled dialog nor the two loads added
    // one.
    EXPECT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.unexpected, 0);
}

TEST_F(DataFilesTest, SaveWritesTwelveCharacterFieldsAndNan) {
    type(1, {"1", ""});
    type(2, {"2.5", "3"});
    state.PATHNAME = dir.file("out.txt");
    ASSERT_TRUE(table.Save1Click(prompts));
    EXPECT_EQ(readBytes(dir.file("out.txt")), "      1.0000      2.5000\n"
                                              "         nan      3.0000\n");
    // Saving also changes the grid: the blank entry now reads "nan", just as in the file. The
    // current cell goes back to column 1, row 1.
    EXPECT_EQ(cellsOf(table.grid(), 2, 2), (Rows{{one, "      2.5000"}, {"nan", three}}));
    EXPECT_TRUE(table.FILEISSAVED);
    EXPECT_EQ(table.currentCol, 1);
    EXPECT_EQ(table.currentRow, 1);
}

TEST_F(DataFilesTest, SavedFileLoadsBackTheSameTable) {
    type(1, {"1", "-2", "1e6"});
    type(2, {"x", "0.12345", "7"});
    state.PATHNAME = dir.file("round.dat");
    ASSERT_TRUE(table.Save1Click(prompts));
    const std::string saved = readBytes(state.PATHNAME);
    // A second table with its own State, so it can know the data only from the file. Comparing
    // saved text rather than typed input allows for 0.12345 having been rounded to four decimals.
    State otherState;
    DataTable other(otherState, csv);
    ASSERT_TRUE(other.loadFile(state.PATHNAME).ok);
    EXPECT_EQ(other.saveText(), saved);
}

TEST_F(DataFilesTest, SaveAsWritesTheFormatTheNameSelectsAndOpenReadsItBack) {
    // A missing value, a negative one, one wider than the cell format and one with more
    // decimals than it keeps.
    type(1, {"1", "", "-2.5", "123456789"});
    type(2, {"0.12345", "3", "2+", "7"});
    // "2+" is no complete expression and becomes "nan". 123456789.0000 takes 14 characters, more
    // than the field's twelve, and is kept whole; in a text file the blanks that pad the 7 still
    // separate the two.
    const Rows shown = {
        {one, "      0.1235"}, {"nan", three}, {"     -2.5000", "nan"}, {"123456789.0000", "      7.0000"}};
    // A name without an extension the table reads gets ".txt" added, not swapped in: "lesson.xls"
    // becomes "lesson.xls.txt". The letter case of a known extension is kept.
    struct Case {
        const char* name;  // typed into the Save As dialog
        const char* saved; // the file written
        const char* firstLine;
    } cases[] = {
        {"lesson.csv", "lesson.csv", "1.0000,0.1235\n"},
        {"LESSON.CSV", "LESSON.CSV", "1.0000,0.1235\n"},
        {"lesson.txt", "lesson.txt", "      1.0000      0.1235\n"},
        {"lesson.Dat", "lesson.Dat", "      1.0000      0.1235\n"},
        {"lesson", "lesson.txt", "      1.0000      0.1235\n"},
        {"lesson.xls", "lesson.xls.txt", "      1.0000      0.1235\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.files.push_back(dir.file(c.name));
        ASSERT_TRUE(table.SaveAs1Click(prompts));
        EXPECT_EQ(state.PATHNAME, dir.file(c.saved));
        const std::string bytes = readBytes(dir.file(c.saved));
        // Takes the first line with its line end. Without one, npos + 1 wraps to 0 and the empty
        // result fails the comparison.
        EXPECT_EQ(bytes.substr(0, bytes.find('\n') + 1), c.firstLine);

        State otherState;
        DataTable other(otherState, csv);
        ASSERT_TRUE(other.loadFile(dir.file(c.saved)).ok);
        EXPECT_EQ(other.LASTCOL, 2);
        EXPECT_EQ(other.LASTROW, 4);
        EXPECT_EQ(cellsOf(other.grid(), 2, 4), shown);
    }
    EXPECT_EQ(readBytes(dir.file("lesson.csv")),
              "1.0000,0.1235\nnan,3.0000\n-2.5000,nan\n123456789.0000,7.0000\n");
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(DataFilesTest, SaveAsAsksForTheNameAndCancelLeavesItUnsaved) {
    type(1, {"1"});
    prompts.files.push_back(std::nullopt);
    // With no path yet, Save asks for a name as Save As does; cancelling returns false and leaves
    // both the path and the flag alone.
    EXPECT_FALSE(table.Save1Click(prompts));
    EXPECT_EQ(state.PATHNAME, "");
    EXPECT_FALSE(table.FILEISSAVED);
    prompts.files.push_back(dir.file("as.txt"));
    EXPECT_TRUE(table.SaveAs1Click(prompts));
    EXPECT_EQ(state.PATHNAME, dir.file("as.txt"));
    // After Save As the caption holds five blanks and the full path, whereas after a load it holds
    // four blanks and the bare file name.
    EXPECT_EQ(table.caption, "     " + dir.file("as.txt"));
    EXPECT_EQ(readBytes(dir.file("as.txt")), "      1.0000         nan\n");
}

// The write must fail partway. With one column each row takes 12 characters and a line end, 13
// bytes, so five rows (65 bytes) already exceed the limit of 64.
TEST_F(DataFilesTest, AFailedSaveKeepsThePreviousFileAndReportsIt) {
    const std::string path = dir.file("keep.txt");
    writeBytes(path, "previous\n");
    for (int r = 0; r < 200; ++r)
        type(1, {"1", "2", "3"});
    for (std::int32_t r = 1; r <= 300; ++r)
        table.setCell(1, r, "1");
    table.LASTCOL = 1;
    state.PATHNAME = path;

    const bool saved = withFileSizeLimit(64, [&] { return table.Save1Click(prompts); });

    EXPECT_FALSE(saved);
    EXPECT_FALSE(table.FILEISSAVED);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_NE(prompts.messages[0].find("could not be saved"), std::string::npos);
    // The old content is untouched and the directory holds one entry, so the new data went
    // elsewhere first and that file was removed after the failure.
    EXPECT_EQ(readBytes(path), "previous\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "temporary file left";
}

// A directory already bears the target name, so the save cannot complete. The directory must
// survive as the only entry, with no temporary file beside it.
TEST_F(DataFilesTest, SavingOverADirectoryFailsWithoutHarm) {
    std::filesystem::create_directory(dir.file("sub.txt"));
    type(1, {"1"});
    state.PATHNAME = dir.file("sub.txt");
    EXPECT_FALSE(table.Save1Click(prompts));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("sub.txt")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// The link must still be a link afterwards. Renaming a new file onto the link's own path would
// replace the link and leave the old table in the real file, so the save has to follow the link
// first.
TEST_F(DataFilesTest, SavingThroughASymbolicLinkReplacesTheFileItNames) {
    std::filesystem::create_directory(dir.file("real"));
    writeBytes(dir.file("real/table.txt"), "old\n");
    std::filesystem::create_symlink(dir.file("real/table.txt"), dir.file("link.txt"));
    type(1, {"1"});
    state.PATHNAME = dir.file("link.txt");
    ASSERT_TRUE(table.Save1Click(prompts));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.txt")));
    EXPECT_EQ(readBytes(dir.file("real/table.txt")), "      1.0000         nan\n");
}

struct PromptCase {
    const char* name;
    bool exit; // Exit1 rather than Close1
    DialogResult answer;
    std::optional<std::string> saveAsName; // asked for when the answer is Yes
    bool left;                             // Exit: the table is left; Close: it is cleared
    bool dataKept;
};

// The test log names the case ("GetParam() = ExitCancel") instead of dumping its bytes.
void PrintTo(const PromptCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds only the parameter interface, because TableFixture already brings in testing::Test;
// TestWithParam would add that base a second time.
class SavePromptTest : public TableFixture, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(SavePromptTest, AnswersDecideWhetherTheTableGoes) {
    const PromptCase& c = GetParam();
    table.DataGridEnter();
    type(1, {"1", "2"});
    prompts.answers.push_back(c.answer);
    // Only "Yes" leads to Save As here, as the table has no path yet; a case without a name
    // cancels that dialog.
    if (c.answer == DialogResult::Yes)
        prompts.files.push_back(c.saveAsName ? std::optional(dir.file(*c.saveAsName)) : std::nullopt);
    // Exit reports by its return value whether the table is left. Close returns nothing that is
    // used here, so an emptied first cell stands for it.
    bool left;
    if (c.exit) {
        left = table.Exit1Click(prompts);
        // The path sits between two blanks on each side, so an empty path leaves four in a row.
        // The first question is checked because a Save As may follow it.
        EXPECT_EQ(prompts.questions.front(), "Save the File    for plotting?");
    } else {
        table.Close1Click(prompts);
        left = table.cell(1, 1).empty();
        EXPECT_EQ(prompts.questions.front(), "Save the File   ?");
    }
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(table.cell(1, 1) == "      1.0000", c.dataKept);
    if (c.saveAsName) {
        EXPECT_EQ(readBytes(dir.file(*c.saveAsName)), one + "         nan\n" + two + "         nan\n");
    }
    EXPECT_EQ(prompts.unexpected, 0);
    if (c.left) {
        EXPECT_EQ(state.CHOICE, '4');
    }
}

// A cancelled Save As after "Yes" counts as "Cancel" for both commands. "No" differs: Exit leaves
// with the data still in the grid, Close clears it.
const PromptCase promptCases[] = {
    {"ExitCancel", true, DialogResult::Cancel, std::nullopt, false, true},
    {"ExitNo", true, DialogResult::No, std::nullopt, true, true},
    {"ExitYesSaved", true, DialogResult::Yes, "e.txt", true, true},
    {"ExitYesSaveAsCancelled", true, DialogResult::Yes, std::nullopt, false, true},
    {"CloseCancel", false, DialogResult::Cancel, std::nullopt, false, true},
    {"CloseNo", false, DialogResult::No, std::nullopt, true, false},
    {"CloseYesSaved", false, DialogResult::Yes, "c.txt", true, false},
    {"CloseYesSaveAsCancelled", false, DialogResult::Yes, std::nullopt, false, true},
};
// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Answers, SavePromptTest, ::testing::ValuesIn(promptCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataFilesTest, ExitNoLeavesUnsavedAndPlotPromptNamesTheFile) {
    type(1, {"1"});
    state.PATHNAME = "/d/f.txt";
    prompts.answers.push_back(DialogResult::No);
    EXPECT_TRUE(table.Exit1Click(prompts, SaveAsker::CloseToPlot));
    EXPECT_EQ(prompts.questions.back(), "Save the File  /d/f.txt  for plotting?");
    EXPECT_FALSE(table.FILEISSAVED);
    EXPECT_EQ(table.cell(1, 1), one);
}

// Cell (3, 1) lies outside the two columns in use and must be cleared as well, while LASTROW,
// LASTCOL and the headers stay.
TEST_F(DataFilesTest, CloseClearsTheWholeGridButKeepsTheTableSize) {
    const std::string path = dir.file("s.csv");
    writeBytes(path, "1,2,3\n4,5\n");
    ASSERT_TRUE(table.loadFile(path).ok);
    table.CLOSING = true;
    table.Close1Click(prompts); // saved: no question
    EXPECT_EQ(prompts.questions.size(), 0u);
    EXPECT_EQ(table.cell(1, 1), "");
    EXPECT_EQ(table.cell(3, 1), "");
    EXPECT_EQ(table.LASTROW, 2);
    EXPECT_EQ(table.LASTCOL, 2);
    EXPECT_EQ(table.cell(0, 2), "  2");
    EXPECT_EQ(table.cell(2, 0), "     Col 2");
    EXPECT_EQ(state.PATHNAME, "");
    EXPECT_FALSE(table.THEREISDATA);
    EXPECT_EQ(table.confirmTitle, "Confirm");
}

// Without data there is nothing to save, so New asks no question and only takes the columns from 4
// back to 2.
TEST_F(DataFilesTest, NewWithoutDataOnlyResetsTheColumnCount) {
    table.LASTCOL = 4;
    table.New1Click(prompts);
    EXPECT_EQ(table.LASTCOL, 2);
    EXPECT_TRUE(prompts.questions.empty());
}

// After "No" the grid is cleared out to column 4 before the count returns to 2. The dialog title
// ends up empty here, whereas Close leaves "Confirm".
TEST_F(DataFilesTest, NewAnsweredNoClearsAndEmptiesTheDialogTitle) {
    type(1, {"1"});
    type(4, {"9"});
    prompts.answers.push_back(DialogResult::No);
    table.New1Click(prompts);
    EXPECT_EQ(table.cell(1, 1), "");
    EXPECT_EQ(table.cell(4, 1), "");
    EXPECT_EQ(table.LASTCOL, 2);
    EXPECT_EQ(table.confirmTitle, "");
}

TEST_F(DataFilesTest, PrintLayoutPlacesColumnsAndBreaksPages) {
    table.LASTCOL = 2;
    for (std::int32_t r = 1; r <= 100; ++r)
        type(1, {"1"}), table.setCell(1, r, "1"), table.setCell(2, r, "2");
    // Fixes the table at 100 rows, the number the page counts below rest on.
    table.LASTROW = 100;
    table.DataGridEnter();
    table.preparePrint();
    // Gives every row its label in column 0, since the checks below expect all 100 labels in
    // print.
    for (std::int32_t r = 1; r <= 100; ++r)
        table.setCell(0, r, rowHeader(r));
    // 40 lines of height 10 fit between y = 20 and y = 410.
    auto pages = table.printLayout(10, 411);
    // The header line and 100 rows make 101 lines. Page one takes the header and rows 1 to 39,
    // page two rows 40 to 79, page three rows 80 to 100.
    ASSERT_EQ(pages.size(), 3u);
    // Row labels stand at x = 10, the first column at 40 and the second 70 further on, at 110.
    EXPECT_EQ(pages[0].front(), (PrintItem{40, 20, "     Col 1"}));
    EXPECT_EQ(pages[0][1], (PrintItem{110, 20, "     Col 2"}));
    EXPECT_EQ(pages[0][2], (PrintItem{10, 30, "  1"}));
    EXPECT_EQ(pages[0][3], (PrintItem{40, 30, one}));
    EXPECT_EQ(pages[1].front(), (PrintItem{10, 20, "  40"}));
    std::vector<std::string> headers;
    int headerRows = 0;
    for (const auto& page : pages)
        for (const auto& item : page) {
            // Only row labels are placed at x = 10, so this gathers them over all pages and shows
            // that no row is lost or repeated at a page break.
            if (item.x == 10) headers.push_back(item.text);
            if (item.text == "     Col 1") ++headerRows;
            EXPECT_LT(item.y, 411);
        }
    ASSERT_EQ(headers.size(), 100u);
    for (std::int32_t r = 1; r <= 100; ++r)
        EXPECT_EQ(headers[static_cast<std::size_t>(r - 1)], rowHeader(r));
    // The column headers appear on the first page only; later pages start with a row at y = 20.
    EXPECT_EQ(headerRows, 1);
    // Rows 80 to 100 are 21 lines, so the last one is 20 steps of 10 below the first, at y = 220.
    EXPECT_EQ(pages[2].back().y, 20 + 20 * 10);
}

} // namespace
} // namespace ximo
