// The text data reader on any bytes: it ends, stays inside the grid, and what it accepts
// has its counts inside the grid's bounds.
#include "datatable/data_table.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ximo::CellGrid grid;
    const ximo::TextData read = ximo::readTextData(bytes, 2, grid);
    if (!read.status.ok) return 0;
    if (read.lastCol < 2 || read.lastCol > ximo::maxDataColumn || read.numOfRows < 0 ||
        read.numOfRows > ximo::maxDataRow)
        std::abort();
    return 0;
}
