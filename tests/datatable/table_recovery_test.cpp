// The table's recovery copy: every cell comes back as typed, a damaged copy is never used,
// and the start-up offer takes only copies of programs that are gone.
#include "datatable/table_recovery.h"

#include "data_test_support.h"
#include "support/copy_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>

namespace ximo {
namespace {

using testing::readBytes;
using testing::TableFixture;
using testing::writeBytes;

// The id of a process that has ended.
pid_t endedProcess() {
    // The child leaves through _exit, which skips the exit handlers and buffered output it
    // inherited from the test program. The parent has to wait for it: until then the ended child
    // stays a zombie and its id still counts as a process.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

struct TableRecovery : TableFixture {
    // A table with typed columns, texts that need escaping and a file name.
    std::string typedCopy() {
        type(1, {"1", "2.5", "x"});
        // The empty first text leaves a gap above filled cells, so a reader that counts cells
        // instead of using their positions would shift the column.
        type(3, {"", "1e300", "sqr(2)"});
        table.setCell(2, 7, "back\\slash");
        table.setCell(4, 2, "two\nlines\r");
        // The first two bytes are one UTF-8 letter, while 0xff cannot occur in UTF-8 at all, so
        // the copy has to carry raw bytes.
        table.setCell(5, 1, "\xc3\xa4 \xff");
        // These limits just reach the outermost cells, column 5 in row 1 and row 7 in column 2.
        // The damage test relies on that: changing one number puts a cell outside the table.
        table.LASTCOL = 5;
        table.LASTROW = 7;
        state.PATHNAME = "/home/student/my data\\1.txt";
        return unsavedTableText(table).value_or("");
    }
};

TEST_F(TableRecovery, EveryCellComesBack) {
    const std::string text = typedCopy();
    ASSERT_FALSE(text.empty());
    const auto copy = readTableRecovery(text);
    ASSERT_TRUE(copy);

    // A second table with a state of its own, so that values left in the first one cannot make the
    // comparisons pass.
    State otherState;
    DataTable other(otherState, csv);
    restoreTable(other, *copy);
    EXPECT_EQ(other.grid(), table.grid());
    EXPECT_EQ(other.LASTCOL, 5);
    EXPECT_EQ(other.LASTROW, 7);
    EXPECT_EQ(otherState.PATHNAME, state.PATHNAME);
    // The backslash is an ordinary character in this path, so the name shown starts after the last
    // slash and keeps it.
    EXPECT_EQ(other.caption, "    my data\\1.txt");
    EXPECT_TRUE(other.THEREISDATA);
    // Recovered data still counts as unsaved, which is why the next line can ask for a new copy
    // and expect the same bytes.
    EXPECT_FALSE(other.FILEISSAVED);
    EXPECT_EQ(unsavedTableText(other), text);
}

TEST_F(TableRecovery, NothingToKeepWithoutUnsavedData) {
    EXPECT_FALSE(unsavedTableText(table)) << "a fresh table";
    table.DataGridGetEditText(1, 1);
    EXPECT_FALSE(unsavedTableText(table)) << "an edit started, nothing typed";
    type(1, {"4"});
    ASSERT_TRUE(unsavedTableText(table));
    // The scripted answer to the file name that SaveAs1Click asks for.
    prompts.files.push_back(dir.file("saved.txt"));
    ASSERT_TRUE(table.SaveAs1Click(prompts));
    EXPECT_FALSE(unsavedTableText(table)) << "saved";
}

TEST_F(TableRecovery, ADamagedCopyIsNeverUsed) {
    const std::string text = typedCopy();
    // Tries each shorter prefix, from the empty text to the one that lacks just the last byte.
    for (std::size_t n = 0; n < text.size(); ++n)
        EXPECT_FALSE(readTableRecovery(text.substr(0, n))) << "cut after " << n << " bytes";
    auto replaced = [&](const std::string& from, const std::string& to) {
        // Changes the first occurrence in a fresh copy of the text. If the wanted piece is not
        // there, replace throws on the npos position, so a changed format cannot let a case pass
        // unnoticed.
        std::string t = text;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    for (const std::string& damaged : {
             // A cell line holds column, row and escaped text, as in "2 7 back" followed by two
             // backslashes and "slash". The cases break the version, the limits, a cell's
             // position, an escape and the closing line, one at a time.
             replaced("ximo table recovery 1", "ximo table recovery 2"),
             replaced("columns 5", "columns 6"),
             replaced("columns 5", "columns 0"),
             replaced("columns 5", "columns 4"), // a cell beyond the last column
             replaced("rows 7", "rows 5000"),
             replaced("rows 7", "rows 7x"),
             replaced("2 7 back", "2 8 back"), // below the last row
             replaced("back\\\\slash", "back\\qslash"),
             replaced("\nend\n", "\n"),
         })
        EXPECT_FALSE(readTableRecovery(damaged)) << damaged;
}

TEST_F(TableRecovery, StartOffersOnlyACopyOfAProgramThatIsGone) {
    const std::string text = typedCopy();
    const std::string folder = dir.file("state");
    ::mkdir(folder.c_str(), 0700);
    // The file name carries the id of the program that wrote the copy; an ended process makes it
    // one left behind.
    const std::string stem = folder + "/table-" + std::to_string(endedProcess());
    const std::string left = stem + ".recovery";
    const testing::CopyWriter running(folder, "table", text); // another program, still running
    ASSERT_FALSE(running.path().empty());
    RecoveryCopy mine(folder, "table"); // this program's own
    ASSERT_TRUE(mine.write(text).ok);
    // The damaged case has to come last: its .damaged file is not cleared between passes, and the
    // other two cases expect none.
    const struct {
        const char* what;
        std::string contents;
        DialogResult answer;
        bool recovered;
        bool asked;
    } cases[] = {
        {"yes", text, DialogResult::Yes, true, true},
        {"no", text, DialogResult::No, false, true},
        {"damaged", text.substr(0, text.size() / 2), DialogResult::Yes, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Written again for each pass, because the offer before it took the file away.
        writeBytes(left, c.contents);
        testing::ScriptedPrompts asked;
        // Queued for the damaged case too, where no question may be asked and the answer stays
        // unused.
        asked.answers.push_back(c.answer);
        const auto copy = offerTableRecovery(RecoveryCopy(folder, "table"), asked);
        EXPECT_EQ(copy.has_value(), c.recovered);
        ASSERT_EQ(asked.questions.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(asked.questions[0].rfind("Recover the unsaved table from ", 0), 0u)
                << asked.questions[0];
        }
        EXPECT_EQ(asked.messages.size(), c.asked ? 0u : 1u) << "a damaged copy is told about";
        EXPECT_FALSE(std::filesystem::exists(left)) << "the copy offered goes";
        EXPECT_EQ(std::filesystem::exists(stem + ".damaged"), !c.asked) << "a damaged one is kept aside";
        // Whatever the answer, the copy of the running program and this program's own keep their
        // contents.
        EXPECT_EQ(readBytes(running.path()), text);
        EXPECT_EQ(readBytes(mine.path()), text);
    }
    testing::ScriptedPrompts none;
    // With the left copy gone, the two live copies and the .damaged file remain in the folder, and
    // none of them may lead to a question or a message.
    EXPECT_FALSE(offerTableRecovery(RecoveryCopy(folder, "table"), none));
    EXPECT_TRUE(none.questions.empty());
    EXPECT_TRUE(none.messages.empty());
}

TEST(RecoveryCopy, WritesRemovesAndFindsTheCopiesLeftBehind) {
    testing::TempDir dir;
    // Neither folder level exists yet, so the first write has to create both.
    const std::string folder = dir.file("deep/state");
    RecoveryCopy copy(folder, "table");
    ASSERT_TRUE(copy.write("one").ok);
    EXPECT_EQ(readBytes(copy.path()), "one");
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "the user's own";
    EXPECT_TRUE(copy.leftBehind().empty()) << "this program's copy is not left behind";
    copy.remove();
    EXPECT_FALSE(std::filesystem::exists(copy.path()));

    const std::string gone = std::to_string(endedProcess());
    // Only the first name is a table copy with a process id. The others have another kind, a
    // trailing tilde, a letter before the id or no id, and must be passed over.
    for (const std::string& name :
         {"table-" + gone + ".recovery", "lesson-" + gone + ".recovery", "table-" + gone + ".recovery~",
          "table-x" + gone + ".recovery", std::string("table-.recovery")})
        writeBytes(folder + "/" + name, "x");
    const std::string older = folder + "/table-" + std::to_string(endedProcess()) + ".recovery";
    writeBytes(older, "x");
    // The first entry leaves the access time alone, the second sets the modification time an hour
    // back. This file is created last, so the order expected below can come only from the
    // modification time.
    const timespec hourAgo[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, older.c_str(), hourAgo, 0), 0);
    const auto left = copy.leftBehind();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].path, folder + "/table-" + gone + ".recovery") << "newest first";
    EXPECT_EQ(left[1].path, older);
    // The lesson file written above is found under its own kind, just as it was left out of the
    // table's list.
    EXPECT_EQ(RecoveryCopy(folder, "lesson").leftBehind().size(), 1u);
}

TEST(RecoveryCopy, TheQuestionNamesTheTimeAndTheDayWhenNotToday) {
    std::tm at{};
    // tm_year counts from 1900 and tm_mon from 0, so 11 is December.
    at.tm_year = 2026 - 1900;
    at.tm_mon = 11;
    at.tm_mday = 16;
    at.tm_hour = 10;
    at.tm_min = 42;
    // Lets mktime work out whether summer time applies, so the local time stays 10:42 in whatever
    // zone the test runs.
    at.tm_isdst = -1;
    const std::time_t saved = std::mktime(&at);
    // The last argument is the present moment: 11:42 on the same day gives the time alone, while
    // two days later the date is put before it.
    EXPECT_EQ(recoveryQuestion("table", saved, saved + 3600), "Recover the unsaved table from 10:42?");
    EXPECT_EQ(recoveryQuestion("lesson", saved, saved + 2 * 86400),
              "Recover the unsaved lesson from 2026-12-16 10:42?");
}

} // namespace
} // namespace ximo
