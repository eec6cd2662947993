// The start-up offer of recovery copies: the newest copy that reads is offered, one that does
// not is set aside and told about, never deleted, and one copy is never offered twice.
#include "settings/recovery_offer.h"

#include "support/scripted_prompts.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

namespace ximo {
namespace {

using testing::readBytes;
using testing::ScriptedPrompts;
using testing::TempDir;
using testing::writeBytes;

// The limit is small so that a file one byte over it, 1025 bytes, is cheap to make.
constexpr std::uintmax_t maxBytes = 1024;

// A reader of copies whose whole text is "good".
struct CountingReader {
    int reads = 0;
    // The returned callback captures this, so the CountingReader must outlive every use of the
    // reader it hands out.
    RecoveryReader reader() {
        return {"table", maxBytes, [this](std::string_view text) {
                    ++reads;
                    return text == "good";
                }};
    }
};

void setTime(const std::string& path, std::time_t at) {
    // UTIME_OMIT leaves the access time alone; the second entry sets the modification time to the
    // given second.
    const timespec times[2] = {{0, UTIME_OMIT}, {at, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// The paths are built from folder, and folder from dir, so the declaration order must stay. newest
// and older carry no extension: the tests add .recovery, .opening or .damaged according to the
// state a copy is in.
struct RecoveryOffer : ::testing::Test {
    TempDir dir;
    std::string folder = dir.file("ximo");
    std::time_t now = std::time(nullptr);
    std::string newest = folder + "/table-1766000002-00000000000000bb";
    std::string older = folder + "/table-1766000001-00000000000000aa";
    void SetUp() override { ::mkdir(folder.c_str(), 0700); }
};

TEST_F(RecoveryOffer, TheNewestCopyThatReadsIsOffered) {
    // interrupted stands for a copy that an earlier program had claimed and was still reading when
    // it ended.
    enum class Newest { good, damaged, tooLarge, interrupted };
    const struct {
        const char* what;
        Newest newest;
        bool olderToo;
        DialogResult answer;
        bool newestAside;  // set aside as .damaged and told about
        bool olderOffered; // the question names the older copy, which goes
    } cases[] = {
        {"a copy, Yes", Newest::good, false, DialogResult::Yes, false, false},
        {"a copy, No", Newest::good, false, DialogResult::No, false, false},
        {"two copies", Newest::good, true, DialogResult::Yes, false, false},
        {"a damaged copy before a good one", Newest::damaged, true, DialogResult::Yes, true, true},
        {"a copy too large before a good one", Newest::tooLarge, true, DialogResult::No, true, true},
        {"a copy a program ended while reading", Newest::interrupted, true, DialogResult::Yes, true, true},
        {"only a damaged copy", Newest::damaged, false, DialogResult::Yes, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts with an empty folder, otherwise a .damaged file or an older copy left by
        // the previous row would distort the checks.
        std::filesystem::remove_all(folder);
        ::mkdir(folder.c_str(), 0700);
        // A copy being read bears the name .opening, so a file found under that name at start-up
        // marks a reading that did not finish.
        const std::string newestPath = newest + (c.newest == Newest::interrupted ? ".opening" : ".recovery");
        writeBytes(newestPath, c.newest == Newest::damaged ? "goo" : "good");
        // Growing the file to 1025 bytes leaves "good" at its start, so its size is what rules it
        // out.
        if (c.newest == Newest::tooLarge) std::filesystem::resize_file(newestPath, maxBytes + 1);
        // The time is set last, since writing and resizing would both move it to the present. The
        // question is later checked against these times.
        setTime(newestPath, now - 60);
        if (c.olderToo) {
            writeBytes(older + ".recovery", "good");
            setTime(older + ".recovery", now - 3600);
        }

        ScriptedPrompts prompts;
        // The answer is queued even for the row with only a damaged copy, where no question may
        // come.
        prompts.answers.push_back(c.answer);
        CountingReader reading;
        const bool yes = offerRecovery(RecoveryCopy(folder, "table"), reading.reader(), prompts);

        // No question is expected in one case alone: the newest copy was set aside and there is no
        // older one to take its place.
        const bool asked = !c.newestAside || c.olderOffered;
        EXPECT_EQ(yes, asked && c.answer == DialogResult::Yes);
        ASSERT_EQ(prompts.questions.size(), asked ? 1u : 0u);
        if (asked)
            EXPECT_EQ(prompts.questions[0],
                      recoveryQuestion("table", c.olderOffered ? now - 3600 : now - 60, now));
        // The comparison and the flag add up as 0 or 1 each. A damaged copy before a good one
        // gives 1 + 1 = 2 reads; a copy too large before a good one gives 0 + 1 = 1.
        EXPECT_EQ(reading.reads, (c.newest == Newest::good || c.newest == Newest::damaged) + c.olderOffered)
            << "read only once claimed, never when too large or after a program ended reading it";
        // The newest copy's first name is gone in every row, after a No as much as after a Yes.
        EXPECT_FALSE(std::filesystem::exists(newestPath));
        if (c.newestAside) {
            ASSERT_EQ(prompts.messages.size(), 1u);
            EXPECT_NE(prompts.messages[0].find("cannot be recovered"), std::string::npos)
                << prompts.messages[0];
            EXPECT_NE(prompts.messages[0].find(newest + ".damaged"), std::string::npos)
                << prompts.messages[0];
            const std::uintmax_t size = c.newest == Newest::tooLarge  ? maxBytes + 1
                                        : c.newest == Newest::damaged ? 3u
                                                                      : 4u;
            EXPECT_EQ(std::filesystem::file_size(newest + ".damaged"), size) << "kept whole";
        } else {
            EXPECT_TRUE(prompts.messages.empty());
        }
        // An older copy survives when the newest one was offered, so one start uses up at most one
        // readable copy.
        if (c.olderToo)
            EXPECT_EQ(std::filesystem::exists(older + ".recovery"), !c.olderOffered)
                << "left for a later start";
    }
}

// A Prompts whose question, and a reader whose reading, let a second program start meanwhile.
TEST_F(RecoveryOffer, TwoProgramsStartedAtOnceNeverOfferTheSameCopy) {
    // meanwhile runs before the scripted answer is given, at the moment when the first program has
    // read its copy and waits for the user.
    struct AskingLate : ScriptedPrompts {
        std::function<void()> meanwhile;
        DialogResult askYesNo(const std::string& caption, const std::string& text) override {
            meanwhile();
            return ScriptedPrompts::askYesNo(caption, text);
        }
    };
    for (const bool whileReading : {true, false}) {
        SCOPED_TRACE(whileReading ? "while the first reads" : "while the first asks");
        // The copy is written anew for each round because the first program's offer uses it up.
        writeBytes(older + ".recovery", "good");
        ScriptedPrompts second;
        // It starts as true so that the check below also fails if the second program was not
        // started at all.
        bool secondSaidYes = true;
        // The second start runs to its end inside a callback of the first, which fixes the order
        // of events without threads or timing.
        const auto startSecond = [&] {
            CountingReader reading;
            second.answers.push_back(DialogResult::Yes);
            secondSaidYes = offerRecovery(RecoveryCopy(folder, "table"), reading.reader(), second);
        };
        AskingLate first;
        first.answers.push_back(DialogResult::Yes);
        first.meanwhile = [&] {
            if (!whileReading) startSecond();
        };
        // The second start comes before this reader returns its verdict, so the first program must
        // already have claimed the copy by then for the second to find nothing.
        RecoveryReader reader{"table", maxBytes, [&](std::string_view text) {
                                  if (whileReading) startSecond();
                                  return text == "good";
                              }};
        EXPECT_TRUE(offerRecovery(RecoveryCopy(folder, "table"), reader, first));
        EXPECT_FALSE(secondSaidYes);
        EXPECT_TRUE(second.questions.empty());
        EXPECT_TRUE(second.messages.empty()) << "nor set aside";
        EXPECT_FALSE(std::filesystem::exists(older + ".recovery"));
    }
}

TEST_F(RecoveryOffer, ACopyThatEndsTheProgramWhileReadIsSetAsideAtTheNextStart) {
    writeBytes(older + ".recovery", "good");
    // A separate process is needed because the reader has to end its program. SIGKILL cannot be
    // caught, so no clean-up code runs and the claimed copy stays as it was.
    const pid_t child = ::fork();
    if (child == 0) {
        ScriptedPrompts prompts;
        const RecoveryReader crashing{"table", maxBytes, [](std::string_view) {
                                          ::raise(SIGKILL);
                                          return true;
                                      }};
        (void)offerRecovery(RecoveryCopy(folder, "table"), crashing, prompts);
        ::_exit(0);
    }
    int status = 0;
    // Waiting ensures that the first program is gone before the next start looks at the folder.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // If the reader had not been called, the child would have reached _exit(0) and the test would
    // stop here.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the reader ended the program";

    ScriptedPrompts next;
    CountingReader reading;
    EXPECT_FALSE(offerRecovery(RecoveryCopy(folder, "table"), reading.reader(), next));
    // The claimed name alone is enough to set the copy aside. Reading it again could end this
    // program too, and then every later start.
    EXPECT_EQ(reading.reads, 0) << "not read again";
    EXPECT_TRUE(next.questions.empty());
    ASSERT_EQ(next.messages.size(), 1u);
    EXPECT_NE(next.messages[0].find("ended while it was reading"), std::string::npos) << next.messages[0];
    EXPECT_EQ(readBytes(older + ".damaged"), "good") << "kept whole";
}

} // namespace
} // namespace ximo
