// The list file format.
#include "lists/list_file.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ximo {
namespace {

// Lists of strings are saved as text and read back as raw bytes, so the checks cover exact
// contents, line feeds included. Saving twice to one path shows replacement, and two saves that
// cannot succeed show what is reported and what stays on disk.
TEST(ListFile, EveryLineEndsWithALineFeed) {
    EXPECT_EQ(listFileText({}), "");
    EXPECT_EQ(listFileText({"a", "", "b"}), "a\n\nb\n");
}

TEST(ListFile, WritesAndReplacesAndReportsFailure) {
    const auto path = (std::filesystem::temp_directory_path() / "ximo_list_file_test.txt").string();
    ASSERT_TRUE(writeListFile(path, {"first", "second", "third"}).ok);
    ASSERT_TRUE(writeListFile(path, {"       1      1.00000000", "", ""}).ok);
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), "       1      1.00000000\n\n\n");
    std::remove(path.c_str());
    const FileStatus error = writeListFile("/nonexistent-dir/x.txt", {"a"});
    ASSERT_FALSE(error.ok);
    // rfind from position 0 is a prefix test, so any wording may follow the colon.
    EXPECT_EQ(error.reason.rfind("Cannot save /nonexistent-dir/x.txt: ", 0), 0u) << error.reason;
}

// A list that cannot be written whole (a full disk) leaves the old file as it was.
TEST(ListFile, AFailedSaveKeepsTheOldList) {
    testing::TempDir dir;
    const std::string path = dir.file("values.txt");
    const std::vector<std::string> old(900, "old line");
    ASSERT_TRUE(writeListFile(path, old).ok);
    // The old list takes 900 * 9 = 8100 bytes and is saved before the limit applies. The new one
    // needs 2000 * 18 = 36000, well past 4096, so it cannot be written whole.
    const FileStatus error = testing::withFileSizeLimit(
        4096, [&] { return writeListFile(path, std::vector<std::string>(2000, "a longer new line")); });
    ASSERT_FALSE(error.ok);
    EXPECT_EQ(testing::readBytes(path), listFileText(old));
}

} // namespace
} // namespace ximo
