// The data table's files: the text reader and writer, the CSV load, the save prompt and the
// commands of the File menu, and the print layout.
#include "datatable/cell_format.h"
#include "datatable/data_table.h"
#include "files/atomic_save.h"
#include "files/file_bytes.h"
#include "settings/prompts.h"
#include "state/state.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

namespace ximo {
namespace {

bool isLineEnd(char ch) {
    return ch == '\n' || ch == '\r';
}

/// A cursor over a text file's bytes with the reading rules of the text data format.
class TextCursor {
  public:
    explicit TextCursor(std::string_view bytes) : m_bytes(bytes) {}
    bool eof() const { return m_pos >= m_bytes.size(); }
    /// The next character is a line end, or there is none.
    bool eoln() const { return eof() || isLineEnd(m_bytes[m_pos]); }
    /// Skips every character with code up to 32, line ends included, then takes the run of
    /// characters above 32 (empty at the end of the file).
    std::string_view token() {
        while (!eof() && static_cast<unsigned char>(m_bytes[m_pos]) <= 32)
            ++m_pos;
        std::size_t start = m_pos;
        while (!eof() && static_cast<unsigned char>(m_bytes[m_pos]) > 32)
            ++m_pos;
        return m_bytes.substr(start, m_pos - start);
    }
    /// Skips the rest of the line and its end (LF, CR or CR LF).
    void nextLine() {
        while (!eof() && !isLineEnd(m_bytes[m_pos]))
            ++m_pos;
        if (eof()) return;
        if (m_bytes[m_pos++] == '\r' && !eof() && m_bytes[m_pos] == '\n') ++m_pos;
    }

  private:
    std::string_view m_bytes;
    std::size_t m_pos = 0;
};

bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x | 0x20) == (y | 0x20) && ((x | 0x20) >= 'a' && (x | 0x20) <= 'z');
           });
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

/// Reads a token as a decimal number (optional sign, digits with an optional point, optional
/// exponent) or as Inf / Nan in any letter case after the optional sign.
bool readNumberToken(std::string_view tok, double& value) {
    bool negative = false;
    std::size_t i = 0;
    if (i < tok.size() && (tok[i] == '+' || tok[i] == '-')) negative = tok[i++] == '-';
    std::string_view body = tok.substr(i);
    if (equalsNoCase(body, "inf")) {
        value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    if (equalsNoCase(body, "nan")) {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    // Check the shape first: from_chars alone would also take words like "infinity".
    std::size_t p = 0, intDigits = 0, fracDigits = 0;
    bool seenNonZero = false;
    while (p < body.size() && isDigit(body[p])) {
        if (body[p] != '0') seenNonZero = true;
        if (seenNonZero) ++intDigits;
        ++p;
    }
    const std::size_t intEnd = p;
    std::size_t fracZeros = 0;
    if (p < body.size() && body[p] == '.') {
        ++p;
        while (p < body.size() && isDigit(body[p])) {
            if (!seenNonZero) {
                if (body[p] == '0')
                    ++fracZeros;
                else
                    seenNonZero = true;
            }
            ++fracDigits;
            ++p;
        }
    }
    if (intEnd == 0 && fracDigits == 0) return false;
    long long exponent = 0;
    if (p < body.size() && (body[p] == 'e' || body[p] == 'E')) {
        ++p;
        bool expNegative = false;
        if (p < body.size() && (body[p] == '+' || body[p] == '-')) expNegative = body[p++] == '-';
        if (p >= body.size() || !isDigit(body[p])) return false;
        while (p < body.size() && isDigit(body[p])) {
            if (exponent < 1000000000) exponent = exponent * 10 + (body[p] - '0');
            ++p;
        }
        if (expNegative) exponent = -exponent;
    }
    if (p != body.size()) return false;
    double v = 0;
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), v, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Decimal magnitude of the first significant digit decides overflow or underflow.
        long long magnitude = intDigits > 0 ? static_cast<long long>(intDigits) + exponent
                                            : exponent - static_cast<long long>(fracZeros);
        v = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc{} || end != body.data() + body.size()) {
        return false;
    }
    value = negative ? -v : v;
    return true;
}

/// The extension of the path's last component as std::filesystem::path gives it (none for
/// ".", ".." and a name whose only point is its first character), without building a path.
std::string extensionOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (name == "." || name == ".." || dot == std::string_view::npos || dot == 0) return {};
    return std::string(name.substr(dot));
}

// The file dialogs offer the formats the loaders read; the extension of the name decides.
constexpr const char* openFilter = "Data files (*.txt *.dat *.csv *.TXT *.DAT *.CSV);;All files (*)";
constexpr const char* saveFilter = "Text files (*.txt);;Data files (*.dat);;Comma-separated values (*.csv)";

std::string fileNameOnly(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

} // namespace

// ---- reading and writing files ---------------------------------------------------------

TextData readTextData(std::string_view bytes, std::int32_t startColumns, CellGrid& grid) {
    TextData data;
    data.lastCol = startColumns;
    // First pass: the column count. A line with more values than the grid has columns
    // cannot be loaded.
    TextCursor cur(bytes);
    std::int32_t line = 0;
    while (!cur.eof()) {
        ++line;
        std::int32_t count = 0;
        while (!cur.eoln()) {
            cur.token();
            if (++count > maxDataColumn) {
                data.status = {false, "line " + std::to_string(line) + " holds more than " +
                                          std::to_string(maxDataColumn) + " values"};
                return data;
            }
        }
        data.lastCol = std::max(data.lastCol, count);
        cur.nextLine();
    }
    // Second pass: the cells. Every line is a row, an empty one too.
    cur = TextCursor(bytes);
    std::int32_t row = 1;
    while (!cur.eof()) {
        if (row > maxDataRow) {
            data.status = {false, "the file has more than " + std::to_string(maxDataRow) + " rows"};
            return data;
        }
        for (std::int32_t c = 1; c <= data.lastCol && !cur.eoln(); ++c) {
            double v = 0;
            const bool number = readNumberToken(cur.token(), v);
            grid.at(c, row) = number && !std::isnan(v) ? formatCell(v) : std::string(nanText);
        }
        data.numOfRows = row++;
        cur.nextLine();
    }
    return data;
}

DataFileKind dataFileKind(const std::string& path) {
    std::string ext = extensionOf(path);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c | 0x20) : c; });
    if (ext == ".txt" || ext == ".dat") return DataFileKind::Text;
    if (ext == ".csv") return DataFileKind::Csv;
    return DataFileKind::Ignored;
}

// ---- loads -----------------------------------------------------------------------------

struct DataTable::Snapshot {
    CellGrid grid;
    std::int32_t LASTCOL, LASTROW, NUMOFROWS;
    bool FILEISSAVED, THEREISDATA;
    std::int32_t currentCol, currentRow;
    std::string caption;
    std::int32_t headerColumnWidth;
    std::string PATHNAME;
};

DataTable::Snapshot DataTable::snapshot() const {
    return {m_grid,     LASTCOL,    LASTROW, NUMOFROWS,         FILEISSAVED,     THEREISDATA,
            currentCol, currentRow, caption, headerColumnWidth, m_state.PATHNAME};
}

void DataTable::restore(Snapshot&& s) {
    m_grid = std::move(s.grid);
    LASTCOL = s.LASTCOL;
    LASTROW = s.LASTROW;
    NUMOFROWS = s.NUMOFROWS;
    FILEISSAVED = s.FILEISSAVED;
    THEREISDATA = s.THEREISDATA;
    currentCol = s.currentCol;
    currentRow = s.currentRow;
    caption = std::move(s.caption);
    headerColumnWidth = s.headerColumnWidth;
    m_state.PATHNAME = std::move(s.PATHNAME);
}

FileStatus DataTable::OPEN(const std::string& name) {
    std::string bytes;
    FileStatus status = readFileBytes(name, maxDataFileBytes, bytes);
    if (!status.ok) return status;
    return loadTextData(bytes, name, LASTCOL);
}

FileStatus DataTable::loadTextData(std::string_view bytes, const std::string& name, std::int32_t columns) {
    // Read into a fresh grid: a file that fails half-way leaves the table untouched.
    CellGrid loaded;
    TextData data = readTextData(bytes, columns, loaded);
    if (!data.status.ok) return data.status;

    m_grid = std::move(loaded);
    THEREISDATA = false;
    FILEISSAVED = false;
    currentCol = 1;
    currentRow = 1;
    m_state.PATHNAME = name;
    caption = "    " + fileNameOnly(name);
    LASTCOL = data.lastCol;
    NUMOFROWS = data.numOfRows;
    LASTROW = std::max<std::int32_t>(NUMOFROWS, 1);
    writeHeaders(std::max<std::int32_t>(LASTROW, 4));
    THEREISDATA = true;
    FILEISSAVED = true;
    return {};
}

FileStatus DataTable::LOADGRIDFROMCSVFILE(const std::string& name, char delimiter) {
    CellGrid loaded;
    FileStatus problem;
    std::int64_t lastRow = -1, lastField = -1;
    auto sink = [&](std::size_t row, std::size_t field, std::string_view text) {
        if (field >= static_cast<std::size_t>(maxDataColumn)) {
            problem = {false, "line " + std::to_string(row + 1) + " holds more than " +
                                  std::to_string(maxDataColumn) + " fields"};
            return false;
        }
        if (row >= static_cast<std::size_t>(maxDataRow)) {
            problem = {false, "the file has more than " + std::to_string(maxDataRow) + " rows"};
            return false;
        }
        loaded.at(static_cast<std::int32_t>(field) + 1, static_cast<std::int32_t>(row) + 1) = text;
        lastRow = static_cast<std::int64_t>(row);
        lastField = static_cast<std::int64_t>(field);
        return true;
    };
    CsvReadResult result = m_csv.read(name, delimiter, sink);
    if (!problem.ok) return problem;
    if (result.status == CsvReadResult::Status::Failed) return {false, result.error};
    m_grid = std::move(loaded);
    if (lastRow >= 0) {
        LASTROW = static_cast<std::int32_t>(lastRow) + 1;
        LASTCOL = static_cast<std::int32_t>(lastField) + 1;
    } else {
        // An empty file gives an empty table, not the old table's size full of "nan".
        LASTROW = 0;
    }
    return {};
}

void DataTable::CSVOPEN(const std::string& name) {
    // An empty file shows the headers of a fresh table.
    writeHeaders(LASTROW > 0 ? LASTROW : 4);
    THEREISDATA = false;
    FILEISSAVED = false;
    m_state.PATHNAME = name;
    caption = "    " + fileNameOnly(name);
    normaliseCells();
    THEREISDATA = true;
    FILEISSAVED = true;
}

FileStatus DataTable::loadFile(const std::string& name) {
    switch (dataFileKind(name)) {
    case DataFileKind::Text:
        return OPEN(name);
    case DataFileKind::Csv: {
        FileStatus s = LOADGRIDFROMCSVFILE(name, ',');
        if (s.ok) CSVOPEN(name);
        return s;
    }
    case DataFileKind::Ignored:
        break;
    }
    return {false, "the extension \"" + extensionOf(name) + "\" is not one the data table reads (" +
                       dataFileExtensions + ")"};
}

void DataTable::Open1Click(Prompts& prompts) {
    // Whatever stops the command before a file has loaded leaves the table as it was: a
    // "No" at the prompt only throws the old table away once another one replaces it.
    Snapshot kept = snapshot();
    const bool exiting = EXITING, closing = CLOSING;
    auto keep = [&] {
        restore(std::move(kept));
        EXITING = exiting;
        CLOSING = closing;
    };
    if (THEREISDATA) {
        // The prompt's Save writes every column in use, so the loaders' start of 2 columns
        // comes only after it.
        const DialogResult answer = CHECKTOSAVE(SaveAsker::Close1, prompts);
        if (!CLOSING) return keep();
        if (answer == DialogResult::Yes) kept = snapshot();
    } else {
        m_state.PATHNAME.clear();
    }
    auto name = prompts.openFileName("Open", openFilter);
    if (!name || name->empty()) return keep();
    LASTCOL = 2;
    const FileStatus s = loadFile(*name);
    if (!s.ok) {
        keep();
        prompts.error("File handling error...\n" + fileNameOnly(*name) + ": " + s.reason);
    }
}

// ---- saving ----------------------------------------------------------------------------

std::string DataTable::saveText() {
    CHECKFILE();
    std::string text;
    text.reserve(static_cast<std::size_t>(LASTROW) * (static_cast<std::size_t>(LASTCOL) * 12 + 1));
    for (std::int32_t r = 1; r <= LASTROW; ++r) {
        for (std::int32_t c = 1; c <= LASTCOL; ++c) {
            double v = 0;
            text += cellValue(c, r, v) ? formatCell(v) : missingField();
        }
        text += '\n';
    }
    return text;
}

bool DataTable::Save1Click(Prompts& prompts) {
    currentCol = 1;
    currentRow = 1;
    if (m_state.PATHNAME.empty()) return SaveAs1Click(prompts);
    const bool csv = dataFileKind(m_state.PATHNAME) == DataFileKind::Csv;
    if (const FileStatus saved = saveFileAtomically(m_state.PATHNAME, csv ? csvText() : saveText());
        !saved.ok) {
        prompts.error("The file could not be saved (" + saved.reason + ").");
        return false;
    }
    FILEISSAVED = true;
    return true;
}

bool DataTable::SaveAs1Click(Prompts& prompts) {
    m_state.PATHNAME.clear();
    auto name = prompts.saveFileName("Save As", saveFilter, "");
    if (!name || name->empty()) return false;
    m_state.PATHNAME = dataFileKind(*name) == DataFileKind::Ignored ? *name + ".txt" : *name;
    caption = "     " + m_state.PATHNAME;
    return Save1Click(prompts);
}

DialogResult DataTable::CHECKTOSAVE(SaveAsker asker, Prompts& prompts) {
    THEREISDATA = true;
    const bool leaving = asker == SaveAsker::Exit1 || asker == SaveAsker::CloseToPlot;
    const std::string question = "Save the File  " + m_state.PATHNAME + (leaving ? "  for plotting?" : " ?");
    const DialogResult answer = prompts.askYesNoCancel(confirmTitle, question);
    if (answer == DialogResult::Yes) {
        if (!Save1Click(prompts)) {
            // Nothing was written: the table must not be cleared or left as if it had been.
            EXITING = false;
            CLOSING = false;
            return answer;
        }
        if (!leaving) confirmTitle.clear();
        FILEISSAVED = true;
        THEREISDATA = true;
        (leaving ? EXITING : CLOSING) = true;
    } else if (answer == DialogResult::No) {
        if (leaving) {
            FILEISSAVED = false;
            EXITING = true;
            return answer;
        }
        confirmTitle.clear();
        for (std::int32_t r = 1; r <= LASTROW; ++r)
            for (std::int32_t c = 0; c <= LASTCOL; ++c)
                m_grid.at(c, r).clear();
        FILEISSAVED = false;
        THEREISDATA = false;
        CLOSING = true;
    } else {
        EXITING = false;
        CLOSING = false;
    }
    return answer;
}

void DataTable::Close1Click(Prompts& prompts) {
    if (!FILEISSAVED) CHECKTOSAVE(SaveAsker::Close1, prompts);
    if (CLOSING) clearTable();
}

void DataTable::clearTable() {
    // Every cell goes, also texts outside the table in use, so none of the old table
    // shows in the emptied grid or slips back into it when the table grows.
    m_grid.clear();
    m_state.CHOICE = modes::data;
    m_state.PATHNAME.clear();
    caption = "    ";
    THEREISDATA = false;
    FILEISSAVED = false;
    EXITING = true;
    CLOSING = true;
    writeHeaders(LASTROW);
    currentCol = 1;
    currentRow = 1;
}

void DataTable::New1Click(Prompts& prompts) {
    // The prompt's Save writes every column in use, and a cancelled New keeps them all in
    // use: the new table's 2 columns come only with the clearing.
    if (THEREISDATA) {
        if (!FILEISSAVED) CHECKTOSAVE(SaveAsker::New1, prompts);
        if (!CLOSING) return;
        LASTCOL = 2;
        clearTable();
    } else {
        LASTCOL = 2;
    }
}

bool DataTable::Exit1Click(Prompts& prompts, SaveAsker asker) {
    if (!FILEISSAVED) CHECKTOSAVE(asker, prompts);
    if (!EXITING) return false;
    m_state.CHOICE = modes::data;
    CLOSING = true;
    return true;
}

// ---- printing --------------------------------------------------------------------------

void DataTable::preparePrint() {
    CHECKFILE();
    // A second pass, as printing always did: a cell CHECKFILE wrote as "Inf" reads as no
    // number and prints as "nan".
    normaliseCells();
}

std::vector<PrintPage> DataTable::printLayout(std::int32_t textHeightM, std::int32_t pageHeight,
                                              std::int32_t columnWidth) const {
    constexpr std::int32_t x0 = 10;
    std::vector<PrintPage> pages(1);
    std::int32_t y = 10;
    for (std::int32_t r = 0; r <= LASTROW; ++r) {
        y += textHeightM;
        if (y >= pageHeight) {
            pages.emplace_back();
            y = 10 + textHeightM;
        }
        for (std::int32_t c = 0; c < CellGrid::columns; ++c) {
            const std::string& text = m_grid.at(c, r);
            if (text.empty()) continue;
            pages.back().push_back({c == 0 ? x0 : c * columnWidth + x0 - 40, y, text});
        }
    }
    return pages;
}

} // namespace ximo
