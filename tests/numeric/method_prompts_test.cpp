// The prompts for the number of subintervals and the Newton-Raphson start value.
#include "numeric/method_prompts.h"

#include "expr/evaluator.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

namespace ximo {
namespace {

using testing::ScriptedPrompts;

// Scripted dialog answers stand in for a user, and each case checks what the answer leaves in the
// State and what the dialog showed. The subinterval prompt takes plain numbers, with
// readSubintervals doing the reading and telling unreadable text from empty text. The start value
// prompt goes through the evaluator, so it accepts formulas such as p/2.
TEST(Subintervals, EntriesRoundedCappedOrKept) {
    struct C {
        DialogResult result;
        const char* typed;
        std::int32_t before, after;
    };
    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4. A typed 0 keeps the old count,
    // yet 0.4 rounds to 0 and is stored. Only the upper side is capped at 2000; -1e12 ends at the
    // smallest 32-bit integer. The cap also reaches a count that was there before: cancelling with
    // 3000 leaves 2000.
    for (C c : {C{DialogResult::Ok, "2500", 10, 2000}, C{DialogResult::Ok, "2.5", 10, 2},
                C{DialogResult::Ok, "3.5", 10, 4}, C{DialogResult::Ok, "0", 10, 10},
                C{DialogResult::Ok, "abc", 10, 10}, C{DialogResult::Ok, "", 10, 10},
                C{DialogResult::Ok, "p", 10, 10}, C{DialogResult::Ok, "inf", 10, 10},
                C{DialogResult::Ok, "-5", 10, -5}, C{DialogResult::Ok, " 12 ", 10, 12},
                C{DialogResult::Ok, "0.4", 10, 0}, C{DialogResult::Ok, "1e12", 10, 2000},
                C{DialogResult::Ok, "-1e12", 10, -2147483647 - 1}, C{DialogResult::Ok, "2000", 10, 2000},
                C{DialogResult::Cancel, "", 3000, 2000}, C{DialogResult::Cancel, "7", 12, 12}}) {
        SCOPED_TRACE(c.typed);
        State s;
        s.SUB = c.before;
        ScriptedPrompts p;
        p.lines.push_back({c.result, c.typed});
        askSubintervals(s, p);
        EXPECT_EQ(s.SUB, c.after);
        ASSERT_EQ(p.lineEntries.size(), 1u);
        EXPECT_EQ(p.lineEntries[0].caption, "Number of Subintervals");
        EXPECT_EQ(p.lineEntries[0].prompt, "Enter the number of Subintervals");
        // The dialog offers the count as it was before the cap, so 3000 is shown as 3000.
        EXPECT_EQ(p.lineEntries[0].text, std::to_string(c.before));
    }
}

TEST(Subintervals, UnreadableTextsAreReportedAndKeepTheCount) {
    struct C {
        const char* text;
        bool readable;
        std::int32_t after;
    };
    // Blank text and zero are readable but change nothing. 1e-400 underflows to 0 and counts as
    // such, while 1e400 overflows and is unreadable.
    for (C c : {C{"abc", false, 10}, C{"p", false, 10}, C{"inf", false, 10}, C{"nan", false, 10},
                C{"0x10", false, 10}, C{"1.5.2", false, 10}, C{"", true, 10}, C{"   ", true, 10},
                C{"0", true, 10}, C{"1e3", true, 1000}, C{"+4", true, 4}, C{"+-4", false, 10},
                C{"1e-400", true, 10}, C{"1e400", false, 10}, C{".5e1", true, 5}}) {
        SCOPED_TRACE(c.text);
        std::int32_t sub = 10;
        EXPECT_EQ(readSubintervals(c.text, sub), c.readable);
        EXPECT_EQ(sub, c.after);
    }
}

TEST(FirstApproximation, ConvertedIntoFirstnewtOrZero) {
    struct C {
        DialogResult result;
        const char* typed;
        bool run;
        double first;
    };
    // An empty entry or a broken formula such as 2+ still runs, from 0. Cancel returns false, but
    // it too sets NEWTCALLED and clears the old FIRSTNEWT of 9.
    for (C c : {C{DialogResult::Ok, "p/2", true, 1.5707963267948966}, C{DialogResult::Ok, "", true, 0},
                C{DialogResult::Ok, "2+", true, 0}, C{DialogResult::Ok, "-1.5", true, -1.5},
                C{DialogResult::Cancel, "3", false, 0}}) {
        SCOPED_TRACE(c.typed);
        State s;
        s.FIRSTNEWT = 9; // the last run's result
        Evaluator ev(s);
        ScriptedPrompts p;
        p.lines.push_back({c.result, c.typed});
        EXPECT_EQ(askFirstApproximation(s, ev, p), c.run);
        EXPECT_TRUE(s.NEWTCALLED);
        EXPECT_EQ(s.FIRSTNEWT, c.first);
        ASSERT_EQ(p.lineEntries.size(), 1u);
        EXPECT_EQ(p.lineEntries[0].caption, "Newton-Raphson Method");
        EXPECT_EQ(p.lineEntries[0].prompt, "Enter your first approximation");
        EXPECT_EQ(p.lineEntries[0].text, "");
        EXPECT_GT(p.lineEntries[0].width, 0);
    }
}

} // namespace
} // namespace ximo
