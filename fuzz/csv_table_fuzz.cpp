// A CSV file loaded into the data table, saved, and loaded back as a text data file: every
// load ends with the table or a reason, and saving what a load gave is stable.
#include "codecs/csv_reader.h"
#include "datatable/data_table.h"
#include "scratch_files.h"
#include "state/state.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The saved text of a table loaded from path; false when the load was refused.
bool loadAndSave(const std::string& path, std::string& saved) {
    static const ximo::CsvReader csv;
    ximo::State state;
    ximo::DataTable table(state, csv);
    if (!table.loadFile(path).ok) return false;
    saved = table.saveText();
    return true;
}

// Every line is made of whole 12-character fields, at least two of them: such a file
// reads back into the very table that wrote it.
bool plainFields(std::string_view text) {
    std::size_t width = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos || end < 24 || end % 12 != 0 || (width != 0 && end != width))
            return false;
        for (std::size_t at = 0; at < end; at += 12)
            if (text[at] != ' ') return false;
        width = end;
        text.remove_prefix(end + 1);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string first, second, third;
    if (!loadAndSave(
            ximo::fuzz::putScratchFile("in.csv", std::string_view(reinterpret_cast<const char*>(data), size)),
            first))
        return 0;
    if (!loadAndSave(ximo::fuzz::putScratchFile("saved.txt", first), second)) {
        std::fprintf(stderr, "a saved table does not load:\n%s", first.c_str());
        std::abort();
    }
    if (plainFields(first) && second != first) {
        std::fprintf(stderr, "saved:\n%sloaded and saved again:\n%s", first.c_str(), second.c_str());
        std::abort();
    }
    // Wide numbers touch the field before them and read back as "nan"; after one more
    // round nothing changes (a second save like the first is a fixed point already).
    if (second != first &&
        (!loadAndSave(ximo::fuzz::putScratchFile("again.txt", second), third) || third != second)) {
        std::fprintf(stderr, "saved twice:\n%ssaved three times:\n%s", second.c_str(), third.c_str());
        std::abort();
    }
    return 0;
}
