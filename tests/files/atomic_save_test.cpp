// Atomic saves: replacement, permission bits, symbolic links, and failures that leave the
// old file as it was.
#include "files/atomic_save.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace ximo {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

std::size_t entries(const TempDir& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir.path()), {}));
}

TEST(AtomicSave, CreatesAndReplacesKeepingThePermissionBits) {
    TempDir dir;
    const std::string path = dir.file("list.txt");
    ASSERT_TRUE(saveFileAtomically(path, "first\n").ok);
    EXPECT_EQ(readBytes(path), "first\n");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(saveFileAtomically(path, "second\n").ok);
    EXPECT_EQ(readBytes(path), "second\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(dir), 1u) << "temporary file left";
}

// A new file is as readable as any the user creates (a hand-in others must read), never private.
TEST(AtomicSave, ANewFileGetsTheModeTheUmaskAllows) {
    struct Case {
        mode_t umask;
        mode_t mode;
    } cases[] = {{022, 0644}, {027, 0640}, {0, 0666}, {077, 0600}};
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.file("hand-in.csv");
        const mode_t previous = ::umask(c.umask);
        const FileStatus saved = saveFileAtomically(path, "1,2\n");
        ::umask(previous);
        ASSERT_TRUE(saved.ok) << saved.reason;
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode)
            << std::oct << "umask 0" << c.umask << ": mode 0" << (st.st_mode & 07777);
    }
}

TEST(AtomicSave, FollowsSymbolicLinksToTheFileTheyName) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("real"));
    const std::string target = dir.file("real/data.txt");
    writeBytes(target, "old\n");
    // An absolute link to a relative link to the file.
    std::filesystem::create_symlink("real/data.txt", dir.file("relative.txt"));
    std::filesystem::create_symlink(dir.file("relative.txt"), dir.file("absolute.txt"));
    ASSERT_TRUE(saveFileAtomically(dir.file("absolute.txt"), "new\n").ok);
    EXPECT_EQ(readBytes(target), "new\n");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("absolute.txt")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("relative.txt")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("real")), {}), 1);

    // A link to a file not yet there creates that file.
    std::filesystem::create_symlink("real/later.txt", dir.file("later.txt"));
    ASSERT_TRUE(saveFileAtomically(dir.file("later.txt"), "made\n").ok);
    EXPECT_EQ(readBytes(dir.file("real/later.txt")), "made\n");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("later.txt")));
}

TEST(AtomicSave, AFailedWriteLeavesTheOldFile) {
    TempDir dir;
    const std::string path = dir.file("keep.txt");
    writeBytes(path, "previous\n");
    const FileStatus failure =
        testing::withFileSizeLimit(64, [&] { return saveFileAtomically(path, std::string(9000, 'x')); });

    ASSERT_FALSE(failure.ok);
    EXPECT_NE(failure.reason.find("cannot write " + path), std::string::npos) << failure.reason;
    EXPECT_EQ(readBytes(path), "previous\n");
    EXPECT_EQ(entries(dir), 1u) << "temporary file left";
}

// Folders nobody can create a file in, the superuser included.
TEST(AtomicSave, ReportsAFolderItCannotCreateAFileIn) {
    TempDir dir;
    writeBytes(dir.file("plain.txt"), "a file, not a folder\n");
    const struct {
        std::string folder;
        const char* why;
    } cases[] = {
        {"/nonexistent-ximo-folder", "No such file or directory"},
        {dir.file("plain.txt"), "Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const FileStatus failure = saveFileAtomically(c.folder + "/x.txt", "a");
        ASSERT_FALSE(failure.ok);
        EXPECT_EQ(failure.reason, "cannot create a file in the folder " + c.folder + ": " + c.why);
    }
    EXPECT_EQ(readBytes(dir.file("plain.txt")), "a file, not a folder\n");
    EXPECT_EQ(entries(dir), 1u);
}

TEST(AtomicSave, ReportsAFolderWithoutWritePermission) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes in a folder without write permission";
    TempDir dir;
    const std::string path = dir.file("mine.txt");
    writeBytes(path, "previous\n");
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    const FileStatus failure = saveFileAtomically(path, "new\n");
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    ASSERT_FALSE(failure.ok);
    EXPECT_EQ(failure.reason,
              "cannot create a file in the folder " + dir.path().string() + ": Permission denied");
    EXPECT_EQ(readBytes(path), "previous\n");
}

TEST(AtomicSave, AFolderInThePlaceOfTheFileStays) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("sub.txt"));
    EXPECT_FALSE(saveFileAtomically(dir.file("sub.txt"), "a").ok);
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("sub.txt")));
    EXPECT_EQ(entries(dir), 1u);
}

} // namespace
} // namespace ximo
