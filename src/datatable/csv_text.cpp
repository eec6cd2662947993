// The data table written as comma-separated values.
#include "datatable/cell_format.h"
#include "datatable/data_table.h"

#include <algorithm>
#include <string_view>

namespace ximo {

std::string DataTable::csvText() {
    CHECKFILE();
    std::string text;
    text.reserve(static_cast<std::size_t>(LASTROW) * (static_cast<std::size_t>(LASTCOL) * 8 + 1));
    for (std::int32_t r = 1; r <= LASTROW; ++r) {
        for (std::int32_t c = 1; c <= LASTCOL; ++c) {
            if (c > 1) text += ',';
            double v = 0;
            // The cell format without its padding: a spreadsheet reads the field as a number.
            const std::string field = cellValue(c, r, v) ? formatCell(v) : std::string(nanText);
            const std::string_view trimmed(field);
            text += trimmed.substr(std::min(trimmed.find_first_not_of(' '), trimmed.size()));
        }
        text += '\n';
    }
    return text;
}

} // namespace ximo
