// The data table model: the grid of cell texts with its headers, the counters of the table
// in use, its flags, and every command of the data window as an operation. The window is a
// thin view of this class.
#pragma once

#include "datatable/csv_source.h"
#include "expr/evaluator.h"
#include "files/file_status.h"
#include "settings/prompts.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ximo {

struct State;

/// The string grid: 6 columns and 5000 rows; column 0 and row 0 hold the headers. A row
/// takes memory once a cell of it is written (a table uses few of its rows, and loads
/// make grids often); a cell keeps its place while other rows come.
class CellGrid {
  public:
    static constexpr std::int32_t columns = 6;
    static constexpr std::int32_t rows = 5000;

    CellGrid() = default;
    CellGrid(const CellGrid& other) { *this = other; }
    CellGrid(CellGrid&&) noexcept = default;
    CellGrid& operator=(const CellGrid& other);
    CellGrid& operator=(CellGrid&&) noexcept = default;

    const std::string& at(std::int32_t c, std::int32_t r) const {
        const auto i = static_cast<std::size_t>(r);
        return i < m_rows.size() && m_rows[i] ? (*m_rows[i])[static_cast<std::size_t>(c)] : empty();
    }
    std::string& at(std::int32_t c, std::int32_t r);
    /// Empties every cell, headers included.
    void clear() { m_rows.clear(); }
    /// Equal when every cell holds the same text.
    friend bool operator==(const CellGrid& a, const CellGrid& b);

  private:
    using Row = std::array<std::string, columns>;
    static const std::string& empty();
    std::vector<std::unique_ptr<Row>> m_rows; // up to the last row written; none for a row never written
};

/// Largest data column and data row.
inline constexpr std::int32_t maxDataColumn = CellGrid::columns - 1;
inline constexpr std::int32_t maxDataRow = CellGrid::rows - 1;

/// The commands that go through the save prompt.
enum class SaveAsker { Close1, New1, Exit1, CloseToPlot };

/// Which loader a file name's extension selects (.txt and .dat text, .csv comma-separated,
/// in any letter case); the same kind decides the format a Save writes.
enum class DataFileKind { Text, Csv, Ignored };
DataFileKind dataFileKind(const std::string& path);

/// The extensions the data table reads, for messages: ".txt, .dat or .csv (any letter case)".
inline constexpr const char* dataFileExtensions = ".txt, .dat or .csv (in any letter case)";

/// One text on a page of the table's printout, at printer coordinates.
struct PrintItem {
    std::int32_t x = 0, y = 0;
    std::string text;
    friend bool operator==(const PrintItem&, const PrintItem&) = default;
};
using PrintPage = std::vector<PrintItem>;

/// Texts of StatGrid: 6 columns (0 = labels) by 5 rows.
using StatCells = std::array<std::array<std::string, 5>, 6>;

/// Mean, sample standard deviation, median and mode of one column's values; hasMode is
/// false when no value occurs twice.
struct ColumnSummary {
    double mean = 0, stdDev = 0, median = 0, mode = 0;
    bool hasMode = false;
};
/// The descriptive statistics of n >= 1 values, by the table's rules (sorted ascending,
/// sums in sorted order, the smallest of the most frequent values as the mode).
ColumnSummary summarizeColumn(std::vector<double> values);

/// Text data file reading: the cells a file's bytes give, written into grid (which the
/// caller has emptied), with the column count (at least startColumns) and the rows read.
/// Fails with a reason when a line has more than 5 values or there are more than 4999 rows.
struct TextData {
    FileStatus status;
    std::int32_t lastCol = 0;
    std::int32_t numOfRows = 0;
};
TextData readTextData(std::string_view bytes, std::int32_t startColumns, CellGrid& grid);

/// Largest data file the loaders accept (a full table needs well under a megabyte).
inline constexpr std::uintmax_t maxDataFileBytes = 64u << 20;

class DataTable {
  public:
    /// FormCreate: LASTCOL 2, no data, unsaved.
    DataTable(State& state, const CsvSource& csv);

    // ---- the grid -------------------------------------------------------------------
    const CellGrid& grid() const { return m_grid; }
    const std::string& cell(std::int32_t c, std::int32_t r) const { return m_grid.at(c, r); }
    /// Puts text into a cell, headers included (a view writes through the editing hooks).
    void setCell(std::int32_t c, std::int32_t r, std::string text) { m_grid.at(c, r) = std::move(text); }

    std::int32_t LASTCOL = 2;   // data columns in use, 1..5
    std::int32_t LASTROW = 0;   // data rows in use
    std::int32_t NUMOFROWS = 0; // rows read from the last text data file
    bool FILEISSAVED = false;   // no unsaved changes
    bool THEREISDATA = false;   // the table holds data
    bool EXITING = false;       // the save prompt lets the table be left
    bool CLOSING = false;       // the save prompt lets the table be cleared

    std::int32_t currentCol = 1, currentRow = 1; // the grid's current cell
    std::string caption = "    ";                // the window caption
    std::int32_t headerColumnWidth = 64;         // width of grid column 0 in pixels
    std::string confirmTitle = "Confirm";        // title of the confirmation dialog File1Dlg

    // ---- cells ----------------------------------------------------------------------
    /// Reads one cell text: error 0 and value set for a number or formula, error 1 and value
    /// untouched for "nan", "NAN", an empty text or a formula the evaluator rejects.
    void DCONVERT(const std::string& text, double& value, std::int32_t& error);
    /// LASTROW := the longest run of non-empty cells from row 1 in columns 1..LASTCOL.
    void COUNTTHEROWS();
    /// COUNTTHEROWS, then every cell of the table in use becomes "nan" or the cell format.
    void CHECKFILE();
    /// The value of cell (c, r) if it reads as a number.
    bool cellValue(std::int32_t c, std::int32_t r, double& value);

    // ---- editing hooks ----------------------------------------------------------------
    /// Start of an edit in (c, r): grows the table in use to it; returns the text to edit.
    std::string DataGridGetEditText(std::int32_t c, std::int32_t r);
    /// The editor's text goes into the cell.
    void DataGridSetEditText(std::int32_t c, std::int32_t r, const std::string& text);
    /// End of an edit in (c, r): the entry becomes "nan" or the cell format (empty stays empty).
    void DataGridValidateEntry(std::int32_t c, std::int32_t r);
    /// The current cell moves to (c, r).
    void DataGridBeforeSelection(std::int32_t c, std::int32_t r);
    /// Whether a header cell is painted in the marking colour: it lies in the current
    /// cell's column or row.
    bool headerMarked(std::int32_t c, std::int32_t r) const;
    /// Focus enters the grid: forget the file name, headers, current cell (1, 1).
    void DataGridEnter();

    // ---- rows and columns ---------------------------------------------------------------
    void InserRow1Click();
    void DeleteRow1Click();
    /// Adds a column; at 5 columns nothing happens.
    void AddCol1Click();
    /// Delete Col: CHECKTODELETE with the current column.
    void DeleteCol1Click(Prompts& prompts) { CHECKTODELETE(currentCol, prompts); }
    /// Asks "Delete All of Column C?" and on Yes removes column C from the table in use.
    void CHECKTODELETE(std::int32_t c, Prompts& prompts);

    // ---- files ------------------------------------------------------------------------
    /// The Open command: save prompt when there is data, open dialog, then the loader the
    /// extension selects. Cancel at the prompt stops the command; no file chosen, an ignored
    /// extension or a failed load (shown as "File handling error..." with the reason) leave
    /// the table as it was before the command.
    void Open1Click(Prompts& prompts);
    /// Reads a text data file (".txt", ".dat"); on failure the table is unchanged.
    FileStatus OPEN(const std::string& name);
    /// Reads text data (as a text data file holds it) as the table of the file `name`, with
    /// at least `columns` columns; on failure the table is unchanged.
    FileStatus loadTextData(std::string_view bytes, const std::string& name, std::int32_t columns);
    /// Reads a CSV file into the grid; on failure the table is unchanged.
    FileStatus LOADGRIDFROMCSVFILE(const std::string& name, char delimiter);
    /// Finishes a CSV load: headers, file name, normalisation, flags.
    void CSVOPEN(const std::string& name);
    /// Loads by the extension rules, as Open does after its dialog; reports an ignored
    /// extension as a failure with a reason but changes nothing then.
    FileStatus loadFile(const std::string& name);

    /// The text a Save writes for the table as it stands (CHECKFILE first).
    std::string saveText();
    /// The same table as comma-separated values, one line per row, "nan" for a missing
    /// value: what a Save to a .csv name writes, read back by the CSV load.
    std::string csvText();
    /// Save: through Save As without a file name; writes CSV to a .csv name and the text
    /// format otherwise; true when the file was written.
    bool Save1Click(Prompts& prompts);
    /// Save As: asks for a name and saves; a name without an extension the table reads gets
    /// ".txt", so that Open finds it again. True when the file was written.
    bool SaveAs1Click(Prompts& prompts);
    /// The save prompt of Close, New, Exit and Plot Your Data; returns the answer.
    DialogResult CHECKTOSAVE(SaveAsker asker, Prompts& prompts);
    /// Close: prompt if unsaved, then clear the table.
    void Close1Click(Prompts& prompts);
    /// New: as Close when there is data; the emptied table has 2 columns.
    void New1Click(Prompts& prompts);
    /// Exit, and "Plot Your Data" with asker CloseToPlot (its own question): prompt if
    /// unsaved; true when the table is left (the window hides itself and shows PATHNAME in
    /// the graph window).
    bool Exit1Click(Prompts& prompts, SaveAsker asker = SaveAsker::Exit1);

    // ---- printing ----------------------------------------------------------------------
    /// First step of Print: normalise the table and rewrite every cell of it.
    void preparePrint();
    /// Where each text of rows 0..LASTROW goes: font height of "M" in printer units, page
    /// height, and the on-screen width of grid column 1 used as a distance.
    std::vector<PrintPage> printLayout(std::int32_t textHeightM, std::int32_t pageHeight,
                                       std::int32_t columnWidth = 70) const;

    // ---- statistics --------------------------------------------------------------------
    StatCells statGrid{}; // StatGrid's texts, column 0 the labels
    bool statGridVisible = false;
    std::vector<std::string> memo; // Memo1's lines
    bool memoVisible = false;
    /// Descriptive: mean, deviation, median and mode of every column into statGrid.
    void Descriptive1Click();
    /// Least-squares line of column cy on column cx, appended to the memo.
    void REGRESS(std::int32_t cx, std::int32_t cy);
    /// An edit or arrow handler of the Regression dialog (TRegressDlg): returns the arrows'
    /// new maximum, LASTCOL, and stores position into column (REGYCOL for the response
    /// pair, REGXCOL for the predictor pair) when it is at most LASTCOL.
    std::int32_t regressColumnChange(std::int32_t position, std::int32_t& column) const;

    State& state() { return m_state; }
    const State& state() const { return m_state; }

  private:
    /// Every cell of the table in use becomes "nan" or the cell format.
    void normaliseCells();
    void writeHeaders(std::int32_t rowsUpTo);
    /// The clearing of Close once the prompt let it go on.
    void clearTable();
    /// Everything a load may change, kept to put back when it fails.
    struct Snapshot;
    Snapshot snapshot() const;
    void restore(Snapshot&& s);

    State& m_state;
    const CsvSource& m_csv;
    Evaluator m_eval;
    CellGrid m_grid;
};

} // namespace ximo
