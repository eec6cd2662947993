// Cell and header texts of the data table.
#include "datatable/cell_format.h"

#include <charconv>
#include <cmath>
#include <string>

namespace ximo {

std::string formatFixed(double v, int decimals, int width) {
    std::string text;
    if (std::isnan(v)) {
        text = nanText;
    } else if (std::isinf(v)) {
        text = v < 0 ? "-Inf" : "Inf";
    } else {
        // 1e308 in fixed notation needs a little over 300 digits.
        char buf[400];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
        text.assign(buf, ec == std::errc{} ? end : buf);
    }
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

std::string formatCell(double v) { return formatFixed(v, 4, 12); }

std::string missingField() { return std::string(9, ' ') + nanText; }

std::string rowHeader(std::int32_t r) { return "  " + std::to_string(r); }

std::string colHeader(std::int32_t c) { return "     Col " + std::to_string(c); }

std::string colHeaderOnEdit(std::int32_t c) { return "   Col " + std::to_string(c); }

} // namespace ximo
