// Shared helpers of the data table tests: a temporary folder, whole-file I/O and a table
// with its state, CSV reader and scripted prompts.
#pragma once

#include "datatable/data_table.h"
#include "platform/csv_reader.h"
#include "state/state.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace ximo::testing {

/// A fresh folder under the system temp folder, removed with its contents at the end.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ximo-data-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        m_path = ::mkdtemp(buf.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string file(const std::string& name) const { return (m_path / name).string(); }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
        for (std::int32_t r = 1; r <= rows; ++r) out.push_back(table.cell(c, r));
        return out;
    }
};

} // namespace ximo::testing
