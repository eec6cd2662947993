// The data table model: the cell rule, normalisation, editing hooks and the row and column
// commands.
#include "datatable/cell_format.h"
#include "datatable/data_test_support.h"

#include <gtest/gtest.h>

namespace ximo {
namespace {

using testing::TableFixture;
using Strings = std::vector<std::string>;

TEST(CellFormat, FixedFourDecimalsInTwelveCharacters) {
    struct Case {
        double v;
        const char* text;
    } cases[] = {
        {1, "      1.0000"},         {-2.5, "     -2.5000"},       {1024, "   1024.0000"},
        {0.00005, "      0.0001"},   {1234567.5, "1234567.5000"},  {12345678.25, "12345678.2500"},
        {1.0 / 0.0, "         Inf"}, {-1.0 / 0.0, "        -Inf"}, {0.0 / 0.0, "         nan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A NaN value is padded here like a number, whereas an unreadable entry is stored in the
        // table as the bare text "nan".
        EXPECT_EQ(formatCell(c.v), c.text);
    }
    // Row headers are two blanks and the number, not a fixed width. The two column header forms
    // differ in their leading blanks, five against three, and later tests tell by that which code
    // wrote a header.
    EXPECT_EQ(rowHeader(12), "  12");
    EXPECT_EQ(colHeader(3), "     Col 3");
    EXPECT_EQ(colHeaderOnEdit(4), "   Col 4");
}

using DataTableTest = TableFixture;

TEST_F(DataTableTest, StartsWithTwoColumnsNoDataUnsaved) {
    EXPECT_EQ(table.LASTCOL, 2);
    EXPECT_FALSE(table.THEREISDATA);
    EXPECT_FALSE(table.FILEISSAVED);
}

TEST_F(DataTableTest, ValidationTurnsEntriesIntoTheCellFormatOrNan) {
    struct Case {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"nan", "nan"},           {"NAN", "nan"},          {"abc", "nan"},
        {"2^10", "   1024.0000"}, {"  7", "      7.0000"}, {"-0.5", "     -0.5000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        type(1, {c.typed});
        EXPECT_EQ(table.cell(1, 1), c.shown);
        // The first entry is already "nan", so an unreadable entry is enough to count as data.
        EXPECT_TRUE(table.THEREISDATA);
    }
}

TEST_F(DataTableTest, EmptyEntryStaysEmptyUntilNormalised) {
    type(1, {"1", "", "3"});
    type(2, {"4", "5", "6"});
    // Row 2 has a value in column 2, so it belongs to the table and its empty cell in column 1 is
    // a gap to be filled.
    EXPECT_EQ(table.cell(1, 2), "");
    table.CHECKFILE();
    EXPECT_EQ(table.cell(1, 2), "nan");
}

TEST_F(DataTableTest, DconvertLeavesTheValueOnError) {
    for (const char* text : {"nan", "NAN", "", "1+"}) {
        SCOPED_TRACE(text);
        double v = 42;
        // The flag starts at the opposite of the expected result, here and below, so the call must
        // have set it.
        std::int32_t error = 0;
        table.DCONVERT(text, v, error);
        EXPECT_EQ(error, 1);
        EXPECT_EQ(v, 42);
    }
    double v = 0;
    std::int32_t error = 1;
    table.DCONVERT("   2.5", v, error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(v, 2.5);
}

TEST_F(DataTableTest, CellFormulasReadTheSharedVariables) {
    state.X = 3;
    state.A = 0.5;
    double v = 0;
    std::int32_t error = 1;
    // Lower case names reach the upper case variables: 3 * 2 + 0.5 = 6.5.
    table.DCONVERT("x*2+a", v, error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(v, 6.5);
    // The text nan is refused in any mix of cases, and v keeps the 6.5 of the call before.
    table.DCONVERT("NaN", v, error);
    EXPECT_EQ(error, 1);
    EXPECT_EQ(v, 6.5);
}

TEST_F(DataTableTest, CheckfileCountsTheLongestColumnAndFillsGapsWithNan) {
    // The longest column decides the row count, so column 2 is filled with nan from row 4 to row
    // 10.
    type(1, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    type(2, {"1", "2", "3"});
    table.CHECKFILE();
    EXPECT_EQ(table.LASTROW, 10);
    EXPECT_EQ(table.cell(2, 3), "      3.0000");
    for (std::int32_t r = 4; r <= 10; ++r)
        EXPECT_EQ(table.cell(2, r), "nan") << r;
}

TEST_F(DataTableTest, AGapInEveryColumnEndsTheTable) {
    // Row 3 is empty in both columns and ends the count at 2, although row 4 has data. A value in
    // either column would carry the count on.
    type(1, {"1", "2", "", "4"});
    type(2, {"1", "2", "", "4"});
    table.COUNTTHEROWS();
    EXPECT_EQ(table.LASTROW, 2);
}

TEST_F(DataTableTest, EditBeyondTheTableGrowsItWithThreeBlankHeader) {
    table.DataGridEnter();
    // Set after the focus entry, which clears the flag itself; the edit alone must then be what
    // clears it again.
    table.FILEISSAVED = true;
    EXPECT_EQ(table.DataGridGetEditText(4, 6), "");
    EXPECT_EQ(table.LASTCOL, 4);
    // The arguments are column, then row: asking for the text of a cell outside the table is
    // enough to grow it to that cell.
    EXPECT_EQ(table.LASTROW, 6);
    EXPECT_EQ(table.cell(4, 0), "   Col 4");
    EXPECT_EQ(table.cell(1, 0), "     Col 1");
    EXPECT_EQ(table.cell(2, 0), "     Col 2");
    // The growth skips column 3, and just the edited column gets a header.
    EXPECT_EQ(table.cell(3, 0), "");
    EXPECT_EQ(table.cell(0, 6), "  6");
    EXPECT_FALSE(table.FILEISSAVED);
    EXPECT_EQ(table.currentCol, 4);
    EXPECT_EQ(table.currentRow, 6);
    // The marks sit on the column and row header of the current cell.
    EXPECT_TRUE(table.headerMarked(4, 0));
    EXPECT_TRUE(table.headerMarked(0, 6));
    EXPECT_FALSE(table.headerMarked(3, 0));
}

TEST_F(DataTableTest, FocusEntryForgetsTheFileAndWritesHeaders) {
    // Path, caption and saved flag are set as if a file were open, so that each reset below is
    // visible.
    state.PATHNAME = "/tmp/x.txt";
    table.caption = "    x.txt";
    table.FILEISSAVED = true;
    table.LASTCOL = 3;
    table.DataGridEnter();
    EXPECT_EQ(state.PATHNAME, "");
    // The four blanks that lead the caption stay; the file name after them goes.
    EXPECT_EQ(table.caption, "    ");
    EXPECT_FALSE(table.FILEISSAVED);
    EXPECT_TRUE(table.EXITING);
    EXPECT_TRUE(table.CLOSING);
    // Row headers reach row 4 although nothing has been typed, and row 5 has none.
    EXPECT_EQ(table.cell(0, 4), "  4");
    EXPECT_EQ(table.cell(0, 5), "");
    EXPECT_EQ(table.cell(3, 0), "     Col 3");
    EXPECT_EQ(table.currentCol, 1);
    EXPECT_EQ(table.currentRow, 1);
}

TEST_F(DataTableTest, InsertRowMovesRowsDownAndClearsTheCurrentRow) {
    type(1, {"1", "2", "3"});
    type(2, {"4", "5", "6"});
    table.DataGridBeforeSelection(1, 2);
    table.InserRow1Click();
    EXPECT_EQ(table.LASTROW, 4);
    // Old rows 2 and 3 move to 3 and 4 in both columns, and the current row 2 is left empty, not
    // nan.
    EXPECT_EQ(column(1, 4), (Strings{"      1.0000", "", "      2.0000", "      3.0000"}));
    EXPECT_EQ(column(2, 4), (Strings{"      4.0000", "", "      5.0000", "      6.0000"}));
    EXPECT_EQ(table.cell(0, 4), "  4");
}

TEST_F(DataTableTest, InsertRowBelowTheTableOrInAFullTableDoesNothing) {
    type(1, {"1"});
    table.DataGridBeforeSelection(1, 3);
    table.InserRow1Click();
    EXPECT_EQ(table.LASTROW, 1);
    // A full table: inserting would push its last row off the grid.
    table.LASTROW = maxDataRow;
    table.setCell(1, maxDataRow, "last");
    table.DataGridBeforeSelection(1, 1);
    table.InserRow1Click();
    EXPECT_EQ(table.LASTROW, maxDataRow);
    EXPECT_EQ(table.cell(1, maxDataRow), "last");
    EXPECT_EQ(table.cell(1, 1), "      1.0000");
}

TEST_F(DataTableTest, DeleteRowMovesRowsUpAndBlanksTheLastHeader) {
    type(1, {"1", "2", "3"});
    // Writes the row headers first, so that the delete has one to blank at row 3.
    table.DataGridEnter();
    table.DataGridBeforeSelection(1, 1);
    table.DeleteRow1Click();
    EXPECT_EQ(table.LASTROW, 2);
    EXPECT_EQ(column(1, 3), (Strings{"      2.0000", "      3.0000", ""}));
    // The vacated row gets two blanks as its header, not an empty string, while its cells become
    // empty.
    EXPECT_EQ(table.cell(0, 3), "  ");
    EXPECT_FALSE(table.FILEISSAVED);
}

TEST_F(DataTableTest, DeletingTheOnlyRowClearsItAndKeepsOneRow) {
    type(1, {"1"});
    type(2, {"2"});
    // The current cell is in column 2, yet column 1 is cleared as well: the command works on the
    // whole row.
    table.DataGridBeforeSelection(2, 1);
    table.DeleteRow1Click();
    // The row count does not drop to 0; the last remaining row is emptied instead.
    EXPECT_EQ(table.LASTROW, 1);
    EXPECT_EQ(table.cell(1, 1), "");
    EXPECT_EQ(table.cell(2, 1), "");
    EXPECT_EQ(table.cell(0, 1), "  ");
}

TEST_F(DataTableTest, AddColWritesHeadersAndStopsAtFive) {
    table.AddCol1Click();
    EXPECT_EQ(table.LASTCOL, 3);
    EXPECT_EQ(table.cell(3, 0), "     Col 3");
    table.LASTCOL = 5;
    // A refused command must not mark the table as changed, so the flag has to survive the call at
    // five columns.
    table.FILEISSAVED = true;
    table.AddCol1Click();
    EXPECT_EQ(table.LASTCOL, 5);
    EXPECT_TRUE(table.FILEISSAVED);
}

TEST_F(DataTableTest, DeleteColAsksAndMovesColumnsLeftOnlyOnYes) {
    type(1, {"1", "2"});
    type(2, {"3", "4"});
    // Nothing here sets the column count: typing into column 3 raises it from 2 to 3.
    type(3, {"5", "6"});
    table.DataGridBeforeSelection(2, 1);
    for (auto answer : {DialogResult::No, DialogResult::Cancel}) {
        // The answer is queued before the command, which asks its question during the call.
        prompts.answers.push_back(answer);
        table.DeleteCol1Click(prompts);
        EXPECT_EQ(table.LASTCOL, 3);
        EXPECT_EQ(table.cell(2, 1), "      3.0000");
    }
    prompts.answers.push_back(DialogResult::Yes);
    table.DeleteCol1Click(prompts);
    EXPECT_EQ(prompts.questions.back(), "Delete All of Column 2?");
    EXPECT_EQ(table.LASTCOL, 2);
    // Column 3 moves into the place of the deleted column 2, and its old cells and header are
    // blanked.
    EXPECT_EQ(column(2, 2), (Strings{"      5.0000", "      6.0000"}));
    EXPECT_EQ(column(3, 2), (Strings{"", ""}));
    EXPECT_EQ(table.cell(3, 0), "  ");
    EXPECT_EQ(prompts.unexpected, 0);
}

TEST_F(DataTableTest, DeletingTheOnlyColumnClearsItAndKeepsOneColumn) {
    table.LASTCOL = 1;
    type(1, {"1", "2"});
    prompts.answers.push_back(DialogResult::Yes);
    // Called directly with the column number, so no current cell has to be selected first. As with
    // rows, the last one is emptied and the count stays at 1.
    table.CHECKTODELETE(1, prompts);
    EXPECT_EQ(table.LASTCOL, 1);
    EXPECT_EQ(column(1, 2), (Strings{"", ""}));
}

} // namespace
} // namespace ximo
