// The list file format.
#include "lists/list_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ximo {
namespace {

TEST(ListFile, EveryLineEndsWithALineFeed) {
    EXPECT_EQ(listFileText({}), "");
    EXPECT_EQ(listFileText({"a", "", "b"}), "a\n\nb\n");
}

TEST(ListFile, WritesAndReplacesAndReportsFailure) {
    const auto path = (std::filesystem::temp_directory_path() / "ximo_list_file_test.txt").string();
    ASSERT_FALSE(writeListFile(path, {"first", "second", "third"}));
    ASSERT_FALSE(writeListFile(path, {"       1      1.00000000", "", ""}));
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), "       1      1.00000000\n\n\n");
    std::remove(path.c_str());
    const auto error = writeListFile("/nonexistent-dir/x.txt", {"a"});
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("/nonexistent-dir/x.txt"), std::string::npos);
}

} // namespace
} // namespace ximo
