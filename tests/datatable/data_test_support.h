// Shared helpers of the data table tests: a table with its state, CSV reader and scripted
// prompts, and the temporary folder and whole-file I/O of support/temp_dir.h.
#pragma once

#include "codecs/csv_reader.h"
#include "datatable/data_table.h"
#include "state/state.h"
#include "support/scripted_prompts.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace ximo::testing {

/// A data table as the window holds it, with answers scripted through prompts.
struct TableFixture : ::testing::Test {
    State state;
    CsvReader csv;
    DataTable table{state, csv};
    ScriptedPrompts prompts;
    TempDir dir;

    /// Types each text into column c from row 1 down, as a user would (edit start, text,
    /// validation).
    void type(std::int32_t c, std::initializer_list<const char*> texts) {
        std::int32_t r = 1;
        for (const char* t : texts) {
            table.DataGridGetEditText(c, r);
            table.DataGridSetEditText(c, r, t);
            table.DataGridValidateEntry(c, r);
            ++r;
        }
    }
    std::vector<std::string> column(std::int32_t c, std::int32_t rows) const {
        std::vector<std::string> out;
        for (std::int32_t r = 1; r <= rows; ++r)
            out.push_back(table.cell(c, r));
        return out;
    }
};

} // namespace ximo::testing
