// Cell and header texts of the data table.
#include "datatable/cell_format.h"

#include "text/number_text.h"

#include <string>

namespace ximo {

// Callers that need the bare number, such as csvText, strip the left padding themselves.
std::string formatCell(double v) {
    return fixedText(v, 12, 4, tableWords);
}

// 9 blanks and 3 letters make 12; saveText adds no separator, so the blanks part fields.
std::string missingField() {
    return std::string(9, ' ') + nanText;
}

std::string rowHeader(std::int32_t r) {
    return "  " + std::to_string(r);
}

std::string colHeader(std::int32_t c) {
    return "     Col " + std::to_string(c);
}

std::string colHeaderOnEdit(std::int32_t c) {
    return "   Col " + std::to_string(c);
}

} // namespace ximo
