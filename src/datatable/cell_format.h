// Texts of the data table: the cell format and the header texts of its grid.
#pragma once

#include <cstdint>
#include <string>

namespace ximo {

/// The cell format: 4 decimals right-aligned in 12 characters (a wider number widens the
/// field); infinities read "Inf"/"-Inf", not-a-number "nan".
std::string formatCell(double v);

/// "nan" right-aligned in 12 characters: a missing value in a saved file.
std::string missingField();

/// The text of a cell that cannot be read.
inline constexpr const char* nanText = "nan";

/// Row header of row r: two blanks and the number.
std::string rowHeader(std::int32_t r);
/// Column header as written by the table commands: five blanks, "Col " and the number.
std::string colHeader(std::int32_t c);
/// Column header written when an edit starts beyond the last column: three blanks.
std::string colHeaderOnEdit(std::int32_t c);
/// Header of a row or column removed from the end of the table.
inline constexpr const char* removedHeader = "  ";

} // namespace ximo
