// Recovery copies: a running program's copy is its own and never taken, a copy is left
// behind exactly when its writer has ended, copies are private, and a claimed copy is held.
#include "files/recovery_copy.h"

#include "support/copy_writer.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ximo {
namespace {

using testing::CopyWriter;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

std::vector<std::string> paths(const std::vector<LeftCopy>& copies) {
    std::vector<std::string> out;
    for (const LeftCopy& c : copies)
        out.push_back(c.path);
    return out;
}

// Two calls giving the same number mean the file was not replaced by another one through a rename,
// even if the bytes are equal. A path that cannot be looked up gives 0.
ino_t inode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

mode_t bits(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

TEST(RecoveryCopy, ACopyIsLeftBehindOnlyWhenItsWriterHasEnded) {
    // A zombie has ended but has not been waited for, so its process id still exists and kill(pid,
    // 0) would succeed, though its open files are closed by then. A test of the process id would
    // take it for running; its copy must be offered all the same.
    enum class End { running, killedAndReaped, killedStillAZombie };
    const struct {
        End end;
        bool leftBehind;
    } cases[] = {{End::running, false}, {End::killedAndReaped, true}, {End::killedStillAZombie, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.end));
        TempDir dir;
        const std::string folder = dir.file("ximo");
        CopyWriter writer(folder, "table", "typed");
        ASSERT_FALSE(writer.path().empty());
        const ino_t written = inode(writer.path());
        if (c.end != End::running) writer.kill(c.end == End::killedAndReaped);

        RecoveryCopy mine(folder, "table");
        const auto left = mine.leftBehind();
        // Claimed through the path directly, because a running writer's copy is not in the list;
        // the refusal must come from claim() itself.
        const std::optional<ClaimedCopy> claimed = ClaimedCopy::claim({writer.path(), 0, false});
        if (c.leftBehind) {
            EXPECT_EQ(paths(left), std::vector{writer.path()});
            EXPECT_TRUE(claimed);
        } else {
            EXPECT_TRUE(left.empty());
            EXPECT_FALSE(claimed) << "a running program's copy cannot be claimed";
            EXPECT_EQ(inode(writer.path()), written) << "and stays as its writer left it";
            EXPECT_EQ(readBytes(writer.path()), "typed");
        }
    }
}

TEST(RecoveryCopy, NoProgramTakesTheNameOfAnotherOnesCopy) {
    TempDir dir;
    const std::string folder = dir.file("ximo");
    ::mkdir(folder.c_str(), 0700);
    // An earlier program with this very process id (another PID namespace, another boot)
    // ended and left its copy; copies were then named by the process id alone.
    const std::string sameId = folder + "/table-" + std::to_string(::getpid()) + ".recovery";
    writeBytes(sameId, "theirs");

    // Two copies of one kind in one process: their names must differ by more than folder, kind and
    // process id.
    RecoveryCopy first(folder, "table");
    RecoveryCopy second(folder, "table");
    EXPECT_NE(first.path(), second.path());
    ASSERT_TRUE(first.write("mine").ok);
    ASSERT_TRUE(second.write("also mine").ok);
    EXPECT_EQ(readBytes(sameId), "theirs");
    // The list holds neither first's own copy nor second's, whose owner is still running, although
    // both lie in the folder.
    EXPECT_EQ(paths(first.leftBehind()), std::vector{sameId}) << "offered, not skipped as this program's";
    first.remove();
    EXPECT_TRUE(std::filesystem::exists(sameId));
    EXPECT_TRUE(std::filesystem::exists(second.path()));
}

TEST(RecoveryCopy, CopiesAndTheirFolderAreTheUsersOwn) {
    const struct {
        const char* what;
        std::optional<mode_t> folderBefore; // nothing: no folder yet
    } cases[] = {{"made", std::nullopt}, {"open to all", 0777}, {"readable by all", 0755}, {"private", 0700}};
    // Under umask 022 ordinary calls would make a folder 0755 and a file 0644, so 0700 and 0600
    // can only come from the copy itself asking for them.
    const mode_t oldMask = ::umask(022);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // Two levels: in the case without a folder, share is missing too, so the write has to make
        // both.
        const std::string folder = dir.file("share/ximo");
        if (c.folderBefore) {
            std::filesystem::create_directories(folder);
            ::chmod(folder.c_str(), *c.folderBefore);
        }
        RecoveryCopy copy(folder, "lesson");
        ASSERT_TRUE(copy.write("one").ok);
        EXPECT_EQ(bits(folder), 0700u);
        EXPECT_EQ(bits(copy.path()), 0600u);
        ASSERT_TRUE(copy.write("two").ok);
        EXPECT_EQ(bits(copy.path()), 0600u) << "written again";
        EXPECT_EQ(readBytes(copy.path()), "two");
    }
    ::umask(oldMask);
}

TEST(RecoveryCopy, AFolderOfAnotherUserIsLeftAsItIs) {
    TempDir dir;
    const std::string folder = dir.file("ximo");
    ::mkdir(folder.c_str(), 0755);
    constexpr uid_t someoneElse = 65534;
    if (::chown(folder.c_str(), someoneElse, someoneElse) != 0)
        GTEST_SKIP() << "giving a folder to another user needs the superuser";
    // The previous test shows a folder of the user's own going from 0755 to 0700; with another
    // owner the same bits have to stay.
    RecoveryCopy copy(folder, "table");
    (void)copy.write("x"); // only the superuser can write there
    EXPECT_EQ(bits(folder), 0755u);
}

// A copy that cannot be written says why, and a later write where it can succeeds.
TEST(RecoveryCopy, AWriteThatCannotBeDoneSaysWhy) {
    TempDir dir;
    const std::string file = dir.file("not-a-folder");
    writeBytes(file, "x");
    // The folder is unset, is a plain file, or would lie beneath one, where mkdir() gives ENOTDIR.
    // Listing the copies in the same places yields an empty list rather than an error.
    const struct {
        std::string folder;
        std::string reason;
    } cases[] = {
        {"", "there is no folder for recovery copies"},
        {file, "cannot keep a copy in " + file + ": it is not a folder"},
        {file + "/ximo", "cannot make the folder " + file + "/ximo: Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        RecoveryCopy copy(c.folder, "table");
        const FileStatus written = copy.write("typed");
        EXPECT_FALSE(written.ok);
        EXPECT_EQ(written.reason, c.reason);
        EXPECT_TRUE(copy.leftBehind().empty());
    }
    RecoveryCopy copy(dir.file("ximo"), "table");
    EXPECT_TRUE(copy.write("typed").ok);
    EXPECT_EQ(readBytes(copy.path()), "typed");
}

TEST(RecoveryCopy, CopiesOfEarlierVersionsAreFoundInTheirFolder) {
    TempDir dir;
    const std::string older = dir.file("Ximo/Ximo");
    std::filesystem::create_directories(older);
    // Only the first name fits: lesson is another kind of copy, and the last has a ~ after the
    // suffix.
    for (const char* name : {"table-4242.recovery", "lesson-4242.recovery", "table-4242.recovery~"})
        writeBytes(older + "/" + name, "x");
    // The new folder is not made before a copy is written.
    const RecoveryCopy copy(dir.file("ximo"), "table", {older});
    EXPECT_EQ(paths(copy.leftBehind()), std::vector{older + "/table-4242.recovery"});
}

TEST(ClaimedCopy, AClaimedCopyIsHeldUntilItIsLetGo) {
    enum class Then { discarded, setAside, endedWhileReading, endedAfterReading };
    const struct {
        Then then;
        const char* offeredAgainAs; // the suffix a later start finds it under; null: not offered
        bool interrupted;
    } cases[] = {
        {Then::discarded, nullptr, false},
        {Then::setAside, nullptr, false},
        {Then::endedWhileReading, ".opening", true},
        {Then::endedAfterReading, ".recovery", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.then));
        TempDir dir;
        const std::string folder = dir.file("ximo");
        ::mkdir(folder.c_str(), 0700);
        const std::string stem = folder + "/lesson-1766000000-0123456789abcdef";
        writeBytes(stem + ".recovery", "copy");
        const RecoveryCopy copies(folder, "lesson");
        {
            // The inner block bounds the claim. When it ends, the destructor lets go of the file,
            // which stands in for the end of the program, and the list taken after it is what a
            // later start would find.
            std::optional<ClaimedCopy> claimed = ClaimedCopy::claim(copies.leftBehind().at(0));
            ASSERT_TRUE(claimed);
            EXPECT_TRUE(std::filesystem::exists(stem + ".opening")) << "renamed while it is read";
            EXPECT_TRUE(copies.leftBehind().empty()) << "held";
            EXPECT_FALSE(ClaimedCopy::claim({stem + ".opening", 0, true})) << "a second claim";
            std::string text;
            ASSERT_TRUE(claimed->read(100, text).ok);
            EXPECT_EQ(text, "copy");
            // The copy has 4 bytes, so a limit of 100 lets it through and 3 refuses it; a refusal
            // does not end the claim.
            EXPECT_FALSE(claimed->read(3, text).ok) << "larger than asked";
            switch (c.then) {
            case Then::discarded:
                claimed->discard();
                break;
            case Then::setAside:
                writeBytes(stem + ".damaged", "an earlier damaged copy");
                // The name .damaged is taken, so this one gets -2 and the earlier damaged copy
                // survives.
                EXPECT_EQ(claimed->setAside(), stem + ".damaged-2");
                EXPECT_EQ(readBytes(stem + ".damaged"), "an earlier damaged copy");
                break;
            // Nothing more is done, so the file keeps the name .opening, and a later start sees
            // that reading it was cut short.
            case Then::endedWhileReading:
                break;
            case Then::endedAfterReading:
                // readWhole() gives the file its .recovery name back without letting go: it is
                // neither listed nor open to a second claim until the block ends.
                claimed->readWhole();
                EXPECT_TRUE(copies.leftBehind().empty()) << "held again under its own name";
                EXPECT_FALSE(ClaimedCopy::claim({stem + ".recovery", 0, false}));
                break;
            }
        }
        const auto left = copies.leftBehind();
        if (c.offeredAgainAs == nullptr) {
            EXPECT_TRUE(left.empty()) << "nothing more to offer";
        } else {
            ASSERT_EQ(paths(left), std::vector{stem + c.offeredAgainAs});
            EXPECT_EQ(left[0].interrupted, c.interrupted);
        }
        EXPECT_EQ(std::filesystem::exists(stem + ".recovery"), c.then == Then::endedAfterReading);
    }
}

} // namespace
} // namespace ximo
