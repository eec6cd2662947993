// Series sums: line formats, the result label, index rules and the editor after an error.
#include "series/series_sum.h"

#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

namespace ximo {
namespace {

// Both members are shared by the calls within one test. The order matters: members are initialised
// in declaration order, and ev takes s in its initialiser.
struct Series : ::testing::Test {
    // The range goes in through the state rather than as arguments, so a test can read KSTART and
    // KEND afterwards and see how they were limited.
    SeriesResult run(const char* formula, std::int32_t from, std::int32_t to) {
        s.SERIESFUNC = formula;
        s.KSTART = from;
        s.KEND = to;
        return EVALUATESFN(s, ev);
    }
    State s;
    Evaluator ev{s};
};

TEST_F(Series, HarmonicToTen) {
    const SeriesResult r = run("1/k", 1, 10);
    ASSERT_EQ(r.lines.size(), 10u);
    // The index fills six characters, the term has four decimals and the running sum six. The
    // tenth line therefore ends in 1 + 1/2 + ... + 1/10 = 2.928968, the number the label repeats.
    EXPECT_EQ(r.lines[0], "     1           1.0000             1.000000");
    EXPECT_EQ(r.lines[9], "    10           0.1000             2.928968");
    EXPECT_EQ(r.Label5, "Sum =       2.928968");
    EXPECT_FALSE(r.SFUNCERROR);
    EXPECT_TRUE(s.SERIESCALLED);
}

TEST_F(Series, FourLineFormats) {
    const std::string sp8(8, ' '), sp9(9, ' '), sp12(12, ' '), sp13(13, ' ');
    // term scientific, sum fixed
    EXPECT_EQ(run("1/k^3", 1, 10).lines[9], "    10 " + sp8 + "1.000E-03 " + sp12 + "1.197532");
    // term fixed, sum scientific
    EXPECT_EQ(run("500000", 1, 2).lines[1], "     2      500000.0000 " + sp12 + "1.0000000E+0006");
    // both scientific
    const SeriesResult both = run("1/k^3", 10, 10);
    // With 10 as both start and end, the sum is the single term 1/1000. The term's exponent has
    // two digits, the sum's four.
    EXPECT_EQ(both.lines[0], "    10 " + sp9 + "1.000E-03 " + sp13 + "1.0000000E-0003");
    // The number fills 15 characters here, the width to which the fixed form is padded, so no
    // blank is left after the equals sign.
    EXPECT_EQ(both.Label5, "Sum =1.0000000E-0003");
    // zero and the double nearest 0.01 stay fixed
    EXPECT_EQ(run("0", 1, 1).lines[0], "     1           0.0000             0.000000");
    EXPECT_EQ(run("0", 1, 1).Label5, "Sum =       0.000000");
    EXPECT_EQ(run("0.01", 1, 1).lines[0], "     1           0.0100             0.010000");
}

TEST_F(Series, UndefinedTermsAndBounds) {
    // At k = 1 the term is undefined. As the first term it is dropped, leaving lines for 2 and 3.
    // After k = 0 has given -1, it is listed as 0.0000 and the sum stays at -1.
    const SeriesResult dropped = run("1/(k-1)", 1, 3);
    ASSERT_EQ(dropped.lines.size(), 2u);
    EXPECT_EQ(dropped.lines[0].substr(0, 6), "     2");
    const SeriesResult zero = run("1/(k-1)", 0, 2);
    ASSERT_EQ(zero.lines.size(), 3u);
    EXPECT_EQ(zero.lines[1], "     1           0.0000            -1.000000");
    // The limits are written back to the state: -5 becomes 0 and 70000 becomes 60000.
    run("1", -5, 70000);
    EXPECT_EQ(s.KSTART, 0);
    EXPECT_EQ(s.KEND, 60000);
}

TEST_F(Series, FormulaErrorPresentsTheEditorOnce) {
    testing::ScriptedPrompts prompts;
    prompts.lines.push_back({DialogResult::Ok, "1/k^2"});
    s.SERIESFUNC = "1/(k";
    // The editor's answer is stored but not summed in this call: the result still belongs to
    // "1/(k", with no lines and no number in the label.
    const SeriesResult r = computeTheSum(s, ev, prompts);
    EXPECT_TRUE(r.SFUNCERROR);
    EXPECT_TRUE(r.lines.empty());
    EXPECT_EQ(r.Label5, "Sum = ");
    ASSERT_EQ(prompts.lineEntries.size(), 1u);
    EXPECT_EQ(prompts.lineEntries[0].caption, "Series Editor");
    EXPECT_EQ(prompts.lineEntries[0].prefix, "a(k) = ");
    EXPECT_EQ(prompts.lineEntries[0].prompt, "Enter the k th term of the series");
    EXPECT_EQ(prompts.lineEntries[0].text, "1/(k");
    EXPECT_EQ(s.SERIESFUNC, "1/k^2");
    EXPECT_FALSE(s.SERIESCALLED);
    EXPECT_EQ(prompts.unexpected, 0);

    // Confirming an empty text stores "0", while Cancel returns false and ignores the typed "x".
    prompts.lines.push_back({DialogResult::Ok, ""});
    CHANGESERIESFUNC(s, prompts);
    EXPECT_EQ(s.SERIESFUNC, "0");
    prompts.lines.push_back({DialogResult::Cancel, "x"});
    EXPECT_FALSE(CHANGESERIESFUNC(s, prompts));
    EXPECT_EQ(s.SERIESFUNC, "0");
}

TEST_F(Series, StartAndEndFields) {
    // The unreadable texts show that a new State runs from 1 to 10. A start of 20 stops at the
    // end, 10, and an end of 0 comes out as the start, 1.
    struct Case {
        bool start;
        const char* text;
        std::int32_t kstart, kend;
    } cases[] = {
        {false, "70000", 1, 60000}, {true, "20", 10, 10}, {true, "-3", 1, 10}, {true, "abc", 1, 10},
        {true, "  4", 4, 10},       {true, "", 1, 10},    {false, "0", 1, 1},  {false, "12", 1, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        State fresh;
        (c.start ? kStartFromText : kEndFromText)(fresh, c.text);
        EXPECT_EQ(fresh.KSTART, c.kstart);
        EXPECT_EQ(fresh.KEND, c.kend);
    }
    EXPECT_EQ(kFieldText(7), "    7");
}

} // namespace
} // namespace ximo

namespace ximo {
namespace {

TEST(SeriesForms, CompiledAndParsedGiveTheSameList) {
    // The formulas include terms undefined inside the range (k = 3, or k above 5), a syntax error,
    // and k^k, which exceeds a double from k = 144 on.
    for (const char* f : {"1/k", "1/(k-3)", "(-1)^k/fac(k)", "k^k", "sqrt(5-k)", "1/(k"}) {
        SCOPED_TRACE(f);
        SeriesResult r[2];
        for (int i = 0; i < 2; ++i) {
            // Each form gets its own State and Evaluator, so flags or limits left by the first run
            // cannot influence the second.
            State s;
            s.SERIESFUNC = f;
            s.KSTART = 0;
            s.KEND = 200;
            Evaluator ev(s);
            r[i] = EVALUATESFN(s, ev, i == 0 ? FormulaForm::Compiled : FormulaForm::Parsed);
        }
        EXPECT_EQ(r[0].lines, r[1].lines);
        EXPECT_EQ(r[0].Label5, r[1].Label5);
        EXPECT_EQ(r[0].SFUNCERROR, r[1].SFUNCERROR);
    }
}

} // namespace
} // namespace ximo
