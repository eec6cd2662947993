// The table's recovery copy as text: a heading, the extent, the file name, then one line per
// non-empty cell with backslash escapes, so that any typed text survives.
#include "datatable/table_recovery.h"

#include "settings/recovery_offer.h"
#include "state/state.h"

#include <charconv>
#include <vector>

namespace ximo {
namespace {

// Turns the data table into line-based text and back, so that unsaved work can be offered again.
// unsavedTableText writes the heading, extent, path, cells and a closing "end"; readTableRecovery
// accepts only that layout and gives up at the first line that does not fit. offerTableRecovery
// uses the reader to judge candidate copies and returns the accepted one, which restoreTable then
// puts into a table. escaped and unescaped must stay exact inverses, and a change to the layout
// has to be made in writer and reader alike.
constexpr std::string_view heading = "ximo table recovery 1";

// Line breaks must not reach the output raw, since the reader splits on them. The backslash is
// doubled so that a typed backslash followed by n comes back as those two characters, not as a
// line break.
std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::optional<std::string> unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // Steps on to the character after the backslash; a backslash that ends the text has no
        // partner, so the text is refused.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
        case '\\':
            out += '\\';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

// Reads "WORD N" at the start of rest into n, within [low, high]; the rest moves past it.
bool readNumber(std::string_view& word, std::int32_t low, std::int32_t high, std::int32_t& n) {
    // from_chars takes no leading space or plus sign and stops at the first non-digit, so "12 abc"
    // gives 12 and leaves " abc" for the caller to check.
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
    if (ec != std::errc() || n < low || n > high) return false;
    word.remove_prefix(static_cast<std::size_t>(end - word.data()));
    return true;
}

} // namespace

std::optional<std::string> unsavedTableText(const DataTable& table) {
    if (table.FILEISSAVED) return std::nullopt;
    bool data = false;
    // Row 0 and column 0 are skipped here though they are written below: a table with nothing but
    // headers yields no copy.
    for (std::int32_t r = 1; r <= table.LASTROW && !data; ++r)
        for (std::int32_t c = 1; c <= table.LASTCOL && !data; ++c)
            data = !table.cell(c, r).empty();
    if (!data) return std::nullopt;
    std::string text(heading);
    text += "\ncolumns " + std::to_string(table.LASTCOL) + "\nrows " + std::to_string(table.LASTROW) +
            "\npath " + escaped(table.state().PATHNAME) + "\n";
    for (std::int32_t r = 0; r <= table.LASTROW; ++r)
        for (std::int32_t c = 0; c <= table.LASTCOL; ++c)
            if (const std::string& cell = table.cell(c, r); !cell.empty())
                text += std::to_string(c) + " " + std::to_string(r) + " " + escaped(cell) + "\n";
    return text + "end\n";
}

std::optional<RecoveredTable> readTableRecovery(std::string_view text) {
    RecoveredTable table;
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto nl = text.find('\n');
        // Every line, "end" included, must finish with a newline. A cut at a line boundary passes
        // this test but lacks the closing "end" checked next.
        if (nl == std::string_view::npos) return std::nullopt; // cut short
        lines.push_back(text.substr(0, nl));
        text.remove_prefix(nl + 1);
    }
    // Five lines are the least possible: heading, columns, rows, path and end, for a copy without
    // cells.
    if (lines.size() < 5 || lines[0] != heading || lines.back() != "end") return std::nullopt;
    std::int32_t& columns = table.columns;
    std::int32_t& rows = table.rows;
    std::string_view line = lines[1];
    // The comma operator drops the 8 characters of "columns " before the number is read; anything
    // left after the number refuses the copy.
    if (!line.starts_with("columns ") ||
        !(line.remove_prefix(8), readNumber(line, 1, maxDataColumn, columns)) || !line.empty())
        return std::nullopt;
    line = lines[2];
    if (!line.starts_with("rows ") || !(line.remove_prefix(5), readNumber(line, 0, maxDataRow, rows)) ||
        !line.empty())
        return std::nullopt;
    if (!lines[3].starts_with("path ")) return std::nullopt;
    const auto path = unescaped(lines[3].substr(5));
    if (!path) return std::nullopt;
    table.path = *path;
    for (std::size_t i = 4; i + 1 < lines.size(); ++i) {
        RecoveredTable::Cell cell;
        line = lines[i];
        if (!readNumber(line, 0, columns, cell.c) || !line.starts_with(' ')) return std::nullopt;
        line.remove_prefix(1);
        if (!readNumber(line, 0, rows, cell.r) || !line.starts_with(' ')) return std::nullopt;
        line.remove_prefix(1);
        // Only the first two spaces separate fields, so "2 3 a b" is column 2, row 3, text "a b".
        const auto cellText = unescaped(line);
        if (!cellText) return std::nullopt;
        cell.text = *cellText;
        table.cells.push_back(std::move(cell));
    }
    return table;
}

void restoreTable(DataTable& table, const RecoveredTable& copy) {
    table.LASTCOL = copy.columns;
    table.LASTROW = copy.rows;
    for (const RecoveredTable::Cell& cell : copy.cells)
        table.setCell(cell.c, cell.r, cell.text);
    table.state().PATHNAME = copy.path;
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is shown.
    table.caption = "    " + copy.path.substr(copy.path.rfind('/') + 1);
    table.currentCol = 1;
    table.currentRow = 1;
    table.THEREISDATA = true;
    // Keeps unsavedTableText producing copies of the restored data.
    table.FILEISSAVED = false;
}

std::optional<RecoveredTable> offerTableRecovery(const RecoveryCopy& copies, Prompts& prompts) {
    std::optional<RecoveredTable> copy;
    const RecoveryReader reader{"table", maxDataFileBytes, [&copy](std::string_view text) {
                                    copy = readTableRecovery(text);
                                    return copy.has_value();
                                }};
    // The callback may already have filled copy by the time the offer fails, so the result of
    // offerRecovery decides, not copy itself.
    if (!offerRecovery(copies, reader, prompts)) return std::nullopt;
    return copy;
}

} // namespace ximo
