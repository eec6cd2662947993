// The data table's grid, the cell rule DCONVERT, the row count and normalisation, the
// editing hooks and the row and column commands.
#include "datatable/data_table.h"

#include "datatable/cell_format.h"
#include "settings/prompts.h"
#include "state/state.h"

#include <algorithm>

namespace ximo {

// Stores the table's cell texts, turns them into numbers and carries out the edits on them.
// Reading goes from cellValue through DCONVERT to the evaluator, and CHECKFILE uses it to rewrite
// the cells in use in one format. An edit passes through three hooks: the first grows LASTCOL and
// LASTROW to the cell, the second stores the text, the third normalises it. The row and column
// commands shift texts within those two counts, so the counts must be right before they run.
const std::string& CellGrid::empty() {
    static const std::string none;
    return none;
}

// Mere access creates the row, so reads that should take no memory go through the const overload.
// Neither index is checked: c must lie in 0..5, and a negative r would turn into a huge size.
std::string& CellGrid::at(std::int32_t c, std::int32_t r) {
    const auto i = static_cast<std::size_t>(r);
    // Growing moves only the row pointers, so references to cells already handed out stay valid.
    if (i >= m_rows.size()) m_rows.resize(i + 1);
    if (!m_rows[i]) m_rows[i] = std::make_unique<Row>();
    return (*m_rows[i])[static_cast<std::size_t>(c)];
}

CellGrid& CellGrid::operator=(const CellGrid& other) {
    // Without this test, clearing m_rows would destroy the source of a self-assignment.
    if (this == &other) return *this;
    m_rows.clear();
    m_rows.resize(other.m_rows.size());
    for (std::size_t i = 0; i < other.m_rows.size(); ++i)
        if (other.m_rows[i]) m_rows[i] = std::make_unique<Row>(*other.m_rows[i]);
    return *this;
}

// Both grids are read through the const at, so a row never written equals a row of empty texts,
// and grids of different stored length can be equal.
bool operator==(const CellGrid& a, const CellGrid& b) {
    const auto used = static_cast<std::int32_t>(std::max(a.m_rows.size(), b.m_rows.size()));
    for (std::int32_t r = 0; r < used; ++r)
        for (std::int32_t c = 0; c < CellGrid::columns; ++c)
            if (a.at(c, r) != b.at(c, r)) return false;
    return true;
}

// The state and the CSV source are kept as references, so both must outlive the table.
DataTable::DataTable(State& state, const CsvSource& csv) : m_state(state), m_csv(csv), m_eval(state) {}

void DataTable::DCONVERT(const std::string& text, double& value, std::int32_t& error) {
    error = 0;
    if (text == "nan" || text == "NAN" || text.empty()) {
        error = 1;
        return;
    }
    // Cleared first, so that an error left by an earlier text cannot reject this one.
    m_eval.MATHERROR = false;
    m_eval.TOKENERROR = false;
    // Held in v until both flags are checked, which keeps value untouched on an error.
    double v = m_eval.PARSE(text, 1);
    if (m_eval.MATHERROR || m_eval.TOKENERROR) {
        error = 1;
        return;
    }
    value = v;
}

bool DataTable::cellValue(std::int32_t c, std::int32_t r, double& value) {
    std::int32_t error = 0;
    DCONVERT(grid().at(c, r), value, error); // a cell read makes no row
    return error == 0;
}

void DataTable::COUNTTHEROWS() {
    std::int32_t longest = 0;
    for (std::int32_t c = 1; c <= LASTCOL; ++c) {
        std::int32_t n = 0;
        // Counting stops at a column's first empty cell: texts in rows 1 to 3 and 5 count as 3,
        // and a second column filled to row 4 makes LASTROW 4.
        while (n < maxDataRow && !grid().at(c, n + 1).empty())
            ++n;
        longest = std::max(longest, n);
    }
    LASTROW = longest;
}

void DataTable::CHECKFILE() {
    // Must come first, because normaliseCells covers rows up to LASTROW and fills the empty cells
    // of shorter columns with nanText.
    COUNTTHEROWS();
    normaliseCells();
}

void DataTable::normaliseCells() {
    for (std::int32_t r = 1; r <= LASTROW; ++r)
        for (std::int32_t c = 1; c <= LASTCOL; ++c) {
            double v = 0;
            // A formula is replaced by its formatted value here, so its own text is lost.
            m_grid.at(c, r) = cellValue(c, r, v) ? formatCell(v) : std::string(nanText);
        }
}

void DataTable::writeHeaders(std::int32_t rowsUpTo) {
    headerColumnWidth = 64;
    for (std::int32_t r = 1; r <= rowsUpTo; ++r)
        m_grid.at(0, r) = rowHeader(r);
    for (std::int32_t c = 1; c <= LASTCOL; ++c)
        m_grid.at(c, 0) = colHeader(c);
}

std::string DataTable::DataGridGetEditText(std::int32_t c, std::int32_t r) {
    if (c < 1 || c > maxDataColumn || r < 1 || r > maxDataRow) return {};
    if (r > LASTROW) {
        // LASTROW jumps straight to the edited row; empty rows passed over count as in use until
        // COUNTTHEROWS next runs.
        LASTROW = r;
        m_grid.at(0, LASTROW) = rowHeader(LASTROW);
    }
    if (c > LASTCOL) {
        LASTCOL = c;
        m_grid.at(LASTCOL, 0) = colHeaderOnEdit(LASTCOL);
    }
    currentCol = c;
    currentRow = r;
    FILEISSAVED = false;
    return m_grid.at(c, r);
}

void DataTable::DataGridSetEditText(std::int32_t c, std::int32_t r, const std::string& text) {
    if (c < 1 || c > maxDataColumn || r < 1 || r > maxDataRow) return;
    m_grid.at(c, r) = text;
}

void DataTable::DataGridValidateEntry(std::int32_t c, std::int32_t r) {
    if (c < 1 || c > maxDataColumn || r < 1 || r > maxDataRow) return;
    FILEISSAVED = false;
    // A reference to the cell itself: cellValue reads the entry from the same place before the
    // assignment replaces it.
    std::string& text = m_grid.at(c, r);
    if (text.empty()) return;
    double v = 0;
    text = cellValue(c, r, v) ? formatCell(v) : std::string(nanText);
    THEREISDATA = true;
}

void DataTable::DataGridBeforeSelection(std::int32_t c, std::int32_t r) {
    currentCol = c;
    currentRow = r;
}

bool DataTable::headerMarked(std::int32_t c, std::int32_t r) const {
    // With the current cell at (2, 3), headers (2, 0) and (0, 3) are marked, but neither the
    // corner nor the data cell is.
    return (c == 0 || r == 0) && (c == currentCol || r == currentRow);
}

void DataTable::DataGridEnter() {
    m_state.PATHNAME.clear();
    caption = "    ";
    FILEISSAVED = false;
    EXITING = true;
    CLOSING = true;
    writeHeaders(4);
    currentCol = 1;
    currentRow = 1;
}

void DataTable::InserRow1Click() {
    FILEISSAVED = false;
    const std::int32_t r = currentRow;
    // A full table has no row left to move its last row into.
    if (r < 1 || r > LASTROW || LASTROW >= maxDataRow) return;
    ++LASTROW;
    // Runs from the bottom up so that no row is overwritten before it has moved: inserting at 3 of
    // 5 moves 5 to 6, 4 to 5 and 3 to 4.
    for (std::int32_t row = LASTROW; row > r; --row)
        for (std::int32_t c = 1; c <= LASTCOL; ++c)
            m_grid.at(c, row) = std::move(m_grid.at(c, row - 1));
    m_grid.at(0, LASTROW) = rowHeader(LASTROW);
    for (std::int32_t c = 1; c <= LASTCOL; ++c)
        m_grid.at(c, r).clear();
}

void DataTable::DeleteRow1Click() {
    FILEISSAVED = false;
    const std::int32_t r = currentRow;
    if (r < 1 || r > LASTROW) return;
    // Runs from the top down, the reverse of inserting, since each row takes the text of the one
    // below it.
    for (std::int32_t row = r; row < LASTROW; ++row)
        for (std::int32_t c = 1; c <= LASTCOL; ++c)
            m_grid.at(c, row) = std::move(m_grid.at(c, row + 1));
    m_grid.at(0, LASTROW) = removedHeader;
    for (std::int32_t c = 1; c <= LASTCOL; ++c)
        m_grid.at(c, LASTROW).clear();
    // The count stays at 1 when the only row is deleted; just its cells are emptied.
    if (LASTROW != 1) --LASTROW;
}

void DataTable::AddCol1Click() {
    // The grid has no sixth data column.
    if (LASTCOL >= maxDataColumn) return;
    FILEISSAVED = false;
    ++LASTCOL;
    // With 0 no row header is touched; only the column headings are rewritten.
    writeHeaders(0);
}

void DataTable::CHECKTODELETE(std::int32_t col, Prompts& prompts) {
    const std::string question = "Delete All of Column " + std::to_string(col) + "?";
    if (prompts.askYesNoCancel(confirmTitle, question) != DialogResult::Yes) return;
    FILEISSAVED = false;
    if (col < 1 || col > LASTCOL) return;
    // Deleting column 2 of 4 moves 3 to 2 and 4 to 3, then empties column 4 and leaves LASTCOL at
    // 3.
    for (std::int32_t c = col; c < LASTCOL; ++c)
        for (std::int32_t r = 1; r <= LASTROW; ++r)
            m_grid.at(c, r) = std::move(m_grid.at(c + 1, r));
    m_grid.at(LASTCOL, 0) = removedHeader;
    for (std::int32_t r = 1; r <= LASTROW; ++r)
        m_grid.at(LASTCOL, r).clear();
    // LASTCOL never drops below 1 here, in keeping with its range of 1 to 5.
    if (LASTCOL != 1) --LASTCOL;
}

} // namespace ximo
