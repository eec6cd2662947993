// The open lesson's recovery copy: its pages, file and page come back whole, a damaged copy
// is never used, and the start-up offer takes only a copy of a program that is gone.
#include "codecs/toml_lesson.h"
#include "lesson/lesson_session.h"

#include "support/copy_writer.h"
#include "support/scripted_prompts.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace ximo {
namespace {

using testing::TempDir;
using testing::writeBytes;

// The id of a process that has ended.
pid_t endedProcess() {
    // The child leaves through _exit, which skips the exit handlers and buffered output it shares
    // with the test program, so nothing is printed or cleaned up twice.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // waitpid has collected the child by now. Before that, an ended child still holds its id and
    // would look like a process that exists.
    return child;
}

// A lesson of two pages added to one opened from a file whose name needs every byte kept.
LessonSession unsavedSession() {
    // The path is 31 bytes long, with the line break and the byte 0xff counted as one each. The
    // tests below that look for "path 31" depend on this length.
    LessonSession session;
    Page first;
    first.TITLE = "kept";
    session.open(Lesson{{first}}, "/home/teacher/line\nbreak \xff.ximo");
    for (const char* formula : {"x^3", "x^4"}) {
        Page added;
        added.SFUNC = formula;
        // The drawn state is taken after the formula is set, so the line's entry carries the same
        // formula as its page.
        added.curves = PageCurves{
            {DrawnEntry{DrawnKind::VerticalLine, pageDrawnState(added), std::nullopt, 2.5, {}, {}}}, {}};
        session.addPage(added);
    }
    (void)session.move(-1);
    // Of the three pages the middle one is now shown, index 1, so a copy that fell back to the
    // first or last page would be noticed.
    return session;
}

TEST(LessonRecovery, ThePagesTheFileAndThePageShownComeBack) {
    const LessonSession session = unsavedSession();
    const auto text = unsavedLessonText(session);
    ASSERT_TRUE(text);
    const auto copy = readLessonRecovery(*text);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->lesson, session.lesson());
    EXPECT_EQ(copy->path, session.path());
    // The index counts from 0, while the caption below counts from 1: index 1 is "page 2 of 3".
    EXPECT_EQ(copy->page, 1u);

    LessonSession next;
    // A fresh session takes over the copy. Writing it out again must give the same text, so a
    // second crash before saving loses nothing.
    next.recover(copy->lesson, copy->path, copy->page);
    EXPECT_TRUE(next.modified()) << "still to be saved";
    EXPECT_EQ(next.pageCaption(), "page 2 of 3");
    EXPECT_EQ(unsavedLessonText(next), text);
}

TEST(LessonRecovery, NothingToKeepWithoutUnsavedPages) {
    // One session goes through the four states in turn, so each check depends on the calls before
    // it: addPage makes the lesson unsaved and saved() ends that.
    LessonSession session;
    EXPECT_FALSE(unsavedLessonText(session)) << "no lesson";
    session.open(Lesson{{Page{}}}, "a.ximo");
    EXPECT_FALSE(unsavedLessonText(session)) << "opened";
    session.addPage(Page{});
    EXPECT_TRUE(unsavedLessonText(session));
    session.saved("a.ximo");
    EXPECT_FALSE(unsavedLessonText(session)) << "saved";
}

TEST(LessonRecovery, ADamagedCopyIsNeverUsed) {
    const LessonSession session = unsavedSession();
    const std::string& path = session.path();
    const std::string text = unsavedLessonText(session).value_or("");
    // Each shorter beginning of the text is tried, from the empty one to the one that lacks just
    // the last byte.
    for (std::size_t n = 0; n < text.size(); ++n)
        EXPECT_FALSE(readLessonRecovery(text.substr(0, n))) << "cut after " << n << " bytes";
    // Changes the first place where from occurs. If it does not occur, find gives npos and replace
    // throws, so a case that no longer damages anything fails the test.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = text;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    for (const std::string& damaged : {
             // Pages count from 0, so with three pages 3 is the first index out of range. A path
             // count of 30 is one byte short of the path. 18446744073709551615 is 2^64 - 1, which
             // becomes 0 when one is added in 64 bits, and 99999999999999999999 does not fit in 64
             // bits at all.
             replaced("ximo lesson recovery 1", "ximo lesson recovery 2"),
             replaced("page 1\n", "page 3\n"), // beyond the last page
             replaced("page 1\n", "page x\n"),
             replaced("path 31\n", "path 30\n"),
             // A count near the largest must not wrap past the end of the text: with the
             // path's bytes taken away, this copy would read whole.
             replaced("path 31\n" + path + "\n", "path 18446744073709551615\n"),
             replaced("path 31\n" + path + "\n", "path 18446744073709551614\n"),
             replaced("path 31\n", "path 99999999999999999999\n"),
             replaced("\nlesson ", "\nlesson 18446744073709551615\nlesson "),
             replaced("page 1\n", "page 18446744073709551615\n"),
             replaced("format = 1", "format = 7"),
             replaced("\nend\n", "\n"),
             text + "more",
         })
        EXPECT_FALSE(readLessonRecovery(damaged)) << damaged;
}

TEST(LessonRecovery, StartOffersOnlyACopyOfAProgramThatIsGone) {
    TempDir dir;
    const std::string text = unsavedLessonText(unsavedSession()).value_or("");
    const std::string folder = dir.file("state");
    ::mkdir(folder.c_str(), 0700);
    // The name carries the id of the process that wrote the copy, here one that has ended.
    const std::string stem = folder + "/lesson-" + std::to_string(endedProcess());
    const std::string left = stem + ".recovery";
    const std::string table = folder + "/table-" + std::to_string(endedProcess()) + ".recovery";
    // This copy has the same kind and the same whole text as the one on offer; what sets it apart
    // is that its writer is alive.
    const testing::CopyWriter running(folder, "lesson", text); // another program, still running
    ASSERT_FALSE(running.path().empty());
    // The damaged case stands last: nothing here removes the .damaged file it leaves, and the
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
        // Both files are written anew for each case, since the offer before took the lesson's copy
        // away.
        writeBytes(left, c.contents);
        writeBytes(table, "a table's copy");
        testing::ScriptedPrompts asked;
        asked.answers.push_back(c.answer);
        const auto copy = offerLessonRecovery(RecoveryCopy(folder, "lesson"), asked);
        EXPECT_EQ(copy.has_value(), c.recovered);
        // This must stop the test on a mismatch, as questions[0] is read next.
        ASSERT_EQ(asked.questions.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            // rfind from position 0 can match at the very start alone, so this checks how the
            // question begins and leaves the rest of it open.
            EXPECT_EQ(asked.questions[0].rfind("Recover the unsaved lesson from ", 0), 0u)
                << asked.questions[0];
        }
        EXPECT_EQ(asked.messages.size(), c.asked ? 0u : 1u) << "a damaged copy is told about";
        EXPECT_FALSE(std::filesystem::exists(left)) << "the copy offered goes";
        EXPECT_EQ(std::filesystem::exists(stem + ".damaged"), !c.asked) << "a damaged one is kept aside";
        EXPECT_TRUE(std::filesystem::exists(table)) << "another kind's copy stays";
        EXPECT_EQ(testing::readBytes(running.path()), text);
    }
}

} // namespace
} // namespace ximo
