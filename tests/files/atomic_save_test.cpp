// Atomic saves: replacement, permission bits, symbolic links, and failures that leave the
// old file as it was.
#include "files/atomic_save.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <set>

namespace ximo {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// Dot files count too, since directory_iterator leaves out only "." and "..", so a leftover
// temporary, whose name starts with a dot, raises the number. The contents of subfolders are not
// counted.
std::size_t entries(const TempDir& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir.path()), {}));
}

TEST(AtomicSave, CreatesAndReplacesKeepingThePermissionBits) {
    TempDir dir;
    const std::string path = dir.file("list.txt");
    ASSERT_TRUE(saveFileAtomically(path, "first\n").ok);
    EXPECT_EQ(readBytes(path), "first\n");
    // 0640 is not what a new file gets under the common umask 022 (that is 0644), so a save that
    // gave the replacement fresh default bits would fail the comparison below.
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
    // Each mode is 0666 with the umask's bits cleared: 0666 & ~027 leaves 0640. Umask 0 shows that
    // nothing else narrows the mode, 077 that the save does not widen it afterwards.
    struct Case {
        mode_t umask;
        mode_t mode;
    } cases[] = {{022, 0644}, {027, 0640}, {0, 0666}, {077, 0600}};
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.file("hand-in.csv");
        // The umask belongs to the whole process. It is put back right after the save, before an
        // assertion can leave the test, or the files of later tests would get the wrong bits.
        // TempDir is made earlier, under the ordinary umask.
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
    // The save has to follow two steps, absolute.txt to relative.txt to real/data.txt. The second
    // is relative to the folder holding the link, not to the working directory.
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
    // 0555 takes away the right to create, rename or remove names in the folder. mine.txt itself
    // stays writable, so the refusal shows that the save needs a new file beside it and does not
    // fall back to writing over the old one.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    const FileStatus failure = saveFileAtomically(path, "new\n");
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    ASSERT_FALSE(failure.ok);
    EXPECT_EQ(failure.reason,
              "cannot create a file in the folder " + dir.path().string() + ": Permission denied");
    EXPECT_EQ(readBytes(path), "previous\n");
}

TEST(AtomicSave, RefusesATargetThatIsNotARegularFile) {
    // Each target, straight or through a link, stays what it was: a FIFO or a folder is
    // not replaced by a regular file.
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0644), 0);
    std::filesystem::create_directory(dir.file("sub.txt"));
    std::filesystem::create_symlink("pipe", dir.file("to-pipe"));
    std::filesystem::create_symlink(dir.file("sub.txt"), dir.file("to-sub"));
    for (const char* name : {"pipe", "sub.txt", "to-pipe", "to-sub"}) {
        SCOPED_TRACE(name);
        const FileStatus failure = saveFileAtomically(dir.file(name), "a");
        ASSERT_FALSE(failure.ok);
        // Through a link too, the message names the path the caller gave, not the file the link
        // leads to.
        EXPECT_EQ(failure.reason, "cannot replace " + dir.file(name) + ": it is not a regular file");
    }
    EXPECT_TRUE(std::filesystem::is_fifo(dir.file("pipe")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("sub.txt")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("to-pipe")));
    EXPECT_EQ(entries(dir), 4u) << "temporary file left";
}

// The last step fails: the target became a folder between the start and the rename, which
// the superuser cannot replace by a file either.
TEST(AtomicSave, AFailedRenameIsAFailureAndLeavesNoTemporary) {
    TempDir dir;
    const std::string path = dir.file("late.txt");
    // Nothing has the name yet, so the status is good and the save can begin; the folder made
    // below is met only by the rename in commit().
    AtomicFile file(path);
    ASSERT_TRUE(file.status().ok);
    ASSERT_TRUE(file.write("new\n"));
    std::filesystem::create_directory(path);
    writeBytes(path + "/inside.txt", "kept\n");
    const FileStatus failure = file.commit();
    ASSERT_FALSE(failure.ok);
    EXPECT_EQ(failure.reason, "cannot replace " + path + ": Is a directory");
    EXPECT_EQ(file.cause(), "Is a directory");
    EXPECT_FALSE(file.write("more")) << "a failed save takes no more bytes";
    EXPECT_EQ(readBytes(path + "/inside.txt"), "kept\n");
    // The one entry is the folder late.txt; inside.txt lies a level deeper and is not counted.
    EXPECT_EQ(entries(dir), 1u) << "temporary file left";
}

TEST(AtomicSave, OnAFullDiskGivesTheSystemsReasonAndKeepsTheOldFile) {
    testing::SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    const std::string path = disk.file("keep.txt");
    writeBytes(path, "previous\n");
    disk.fill();
    const FileStatus failure = saveFileAtomically(path, std::string(64 * 1024, 'x'));
    ASSERT_FALSE(failure.ok);
    EXPECT_EQ(failure.reason, "cannot write " + path + ": No space left on device");
    EXPECT_EQ(readBytes(path), "previous\n");
    std::filesystem::remove(disk.file("filler"));
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()), {}), 1)
        << "temporary file left";
}

TEST(AtomicSave, ASignalMidwayRemovesTheTemporary) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        TempDir dir;
        const std::string path = dir.file("keep.txt");
        writeBytes(path, "previous\n");
        // The pipe makes the parent wait until the child has its temporary; a signal sent earlier
        // could arrive before there was anything to remove.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A save that has written part of its file when the signal comes, in a program
            // that installed the handlers as it started.
            installSaveSignalHandlers();
            AtomicFile file(path);
            file.write("partial");
            (void)::write(ready[1], "r", 1);
            // Only a signal ends the child, and it ends without unwinding, so the destructor of
            // file never runs: the temporary can go only through the installed handler.
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char c = 0;
        // With the parent's copy of the write end closed, a child that died early makes read()
        // return 0, which fails here instead of waiting forever.
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        ::close(ready[0]);
        EXPECT_EQ(entries(dir), 2u) << "the save has its temporary";
        ::kill(child, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // True only for a child killed by a signal: a handler that cleaned up and then called
        // exit() would fail here.
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), signal) << "the signal still ends the program";
        EXPECT_EQ(readBytes(path), "previous\n");
        EXPECT_EQ(entries(dir), 1u) << "temporary file left";
    }
}

// Saving leaves the program's signal actions alone: only the program's start installs the
// handlers, and installing them twice changes nothing.
TEST(AtomicSave, TheHandlersComeFromTheProgramNotFromASave) {
    TempDir dir;
    // Signal actions are process-wide, so the test changes them in a child and leaves the test
    // program's own untouched. Assertions failing in the child would not reach the parent's
    // results, hence an exit code for each failure.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto handler = [](int signal) {
            struct sigaction now {};
            ::sigaction(signal, nullptr, &now);
            return now.sa_handler;
        };
        if (!saveFileAtomically(dir.file("a.txt"), "a").ok) ::_exit(2);
        for (const int signal : {SIGTERM, SIGINT, SIGHUP})
            if (handler(signal) != SIG_DFL) ::_exit(3);
        ::signal(SIGHUP, SIG_IGN); // as under nohup: kept
        installSaveSignalHandlers();
        const auto installed = handler(SIGTERM);
        installSaveSignalHandlers();
        if (installed == SIG_DFL || handler(SIGINT) != installed || handler(SIGTERM) != installed) ::_exit(4);
        if (handler(SIGHUP) != SIG_IGN) ::_exit(5);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: the save failed, 3: a save installed handlers, 4: not installed "
                                         "once, 5: an ignored signal was taken";
}

TEST(AtomicSave, RemovesStaleTemporariesOfKilledSaves) {
    TempDir dir;
    // The first entry, the access time, is left as it is; the second sets the last change to an
    // hour ago, which the save takes as old enough to belong to a killed one.
    const timespec longAgo[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
    auto make = [&](const std::string& name, bool old) {
        writeBytes(dir.file(name), "x");
        if (old) {
            ASSERT_EQ(::utimensat(AT_FDCWD, dir.file(name).c_str(), longAgo, 0), 0);
        }
    };
    // "fresh1" and "locked" are six letters or digits like the others, so these names fit the
    // pattern and only the age or the lock spares them.
    make(".keep.txt.ximo-a1B2c3", true);  // a killed save: goes
    make(".other.csv.ximo-Zz9900", true); // of another file in the folder: goes too
    make(".keep.txt.ximo-fresh1", false); // may belong to a save running now: stays
    make(".keep.txt.ximo-locked", true);  // a running save holds its lock: stays
    make(".keep.txt.a1B2c3", true);       // not our pattern: stays
    make(".keep.txt.ximo-a1B2", true);    // not our pattern: stays
    // An flock lock belongs to the open file, not to the process, so holding it through this
    // descriptor keeps out the save's own attempt in the same process, just as another program
    // would. It has to stay open until the save is done, since close() drops the lock.
    const int held = ::open(dir.file(".keep.txt.ximo-locked").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    ASSERT_TRUE(saveFileAtomically(dir.file("keep.txt"), "new\n").ok);
    ::close(held);
    std::set<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        left.insert(e.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"keep.txt", ".keep.txt.ximo-fresh1", ".keep.txt.ximo-locked",
                                           ".keep.txt.a1B2c3", ".keep.txt.ximo-a1B2"}));
}

TEST(AtomicSave, KnowsItsTemporariesByName) {
    // A temporary's name is a dot, a name that is not empty, ".ximo-" and six letters or digits.
    // "..ximo-123456" fails on the empty name, "12345_" on the underscore, XIMO on its capitals.
    const struct {
        const char* name;
        bool ours;
    } cases[] = {
        {".a.ximo-Ab09zZ", true},         {".keep.txt.ximo-123456", true},  {"keep.txt.ximo-123456", false},
        {".keep.txt.ximo-12345", false},  {".keep.txt.ximo-12345_", false}, {"..ximo-123456", false},
        {".keep.txt.XIMO-123456", false}, {".ximo-123456", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isSaveTemporaryName(c.name), c.ours) << c.name;
}

TEST(AtomicSave, ALongNameStillGetsATemporary) {
    TempDir dir;
    // The name has 254 characters, one under the 255 that common Linux file systems allow. The
    // usual temporary adds a dot, ".ximo-" and six characters, 13 in all, which would make 267, so
    // the save cannot use the whole name in it.
    const std::string path = dir.file(std::string(250, 'n') + ".txt");
    ASSERT_TRUE(saveFileAtomically(path, "long\n").ok);
    EXPECT_EQ(readBytes(path), "long\n");
}

} // namespace
} // namespace ximo
