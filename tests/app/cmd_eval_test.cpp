// `ximo eval`: output, messages and exit codes.
#include "support/batch_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Outcome = ximo::testing::BatchOutcome;

// Takes the arguments as a list, not as one line to split, so an empty value such as the one after
// --rootn reaches the command as it is.
Outcome ximo(const std::vector<std::string>& args) {
    return ximo::testing::runBatch(args);
}

TEST(EvalCommand, PrintsTheShortestValue) {
    // The formula is the last entry of args, which is why the trace below shows that one. The
    // cubic case gives 1.5*8 - 2*4 + 0.5*2 + 3 = 8, and 2^3^2 is 2^(3^2) = 2^9 = 512. A leading
    // minus is applied after the power, so -x^2 at 3 is -9. Inside brackets it is not: X*(-X) is
    // -4 at 2, so a sum of 0 needs (-X^2) to be +4.
    struct C {
        std::vector<std::string> args;
        const char* out;
    };
    for (const C& c : std::vector<C>{
             {{"--x", "3", "-x^2"}, "-9\n"},
             {{"--3"}, "3\n"},
             {{"0.1"}, "0.1\n"},
             {{"--x", "p/2", "x"}, "1.5707963267948966\n"},
             {{"--x=2", "x^-2"}, "0.25\n"},
             {{"(-10)^400"}, "inf\n"},
             {{"(-10)^401"}, "-inf\n"},
             {{"fac(171)-fac(171)"}, "nan\n"},
             {{"2^3^2"}, "512\n"},
             {{"--x", "2", "X*(-X)+(-X^2)"}, "0\n"},
             {{"--k", "4", "k^2"}, "16\n"},
             {{"--a", "1.5", "--b", "-2", "--c", "0.5", "--d", "3", "--x", "2", "a*x^3+b*x^2+c*x+d"}, "8\n"},
             {{"--x", "-8", "nroot(x,3)"}, "-2\n"},
             {{"--rootn", "2", "--x", "16", "nroot(x)"}, "4\n"},
             {{"--t", "-1", "--e", "3", "t*e"}, "-3\n"},
             {{"1E999"}, "inf\n"},
             // "--" ends the options: what follows is the formula, whatever it looks like.
             {{"--x", "3", "--", "-x^2"}, "-9\n"},
             {{"--", "--3"}, "3\n"},
         }) {
        SCOPED_TRACE(c.args.back());
        std::vector<std::string> args = {"eval"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Outcome r = ximo(args);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
}

TEST(EvalCommand, ErrorsGoToStandardErrorWithTheirCode) {
    // The code tells the kind of failure: 1 for arguments that cannot be used, 2 for a formula
    // that does not parse, 3 for one that parses but has no value. A bad option value is 1 even
    // where the same text as a formula would be 3, as with 1/0.
    struct C {
        std::vector<std::string> args;
        int code;
        const char* errPart;
    };
    for (const C& c : std::vector<C>{
             {{"2+"}, 2, "syntax"},
             {{"SINX"}, 2, "syntax"},
             {{"1E1000"}, 2, "syntax"}, // 1E100 followed by the number 0
             {{"nroot(t,3)+nroot(t,2)"}, 2, "syntax"},
             {{"1/0"}, 3, "math"},
             {{"10^39"}, 3, "math"},
             {{"1.2.3"}, 3, "math"},
             {{"nroot(x,-2)"}, 3, "Sorry, root must be a positive integer"},
             {{"--x", "abc", "x"}, 1, "--x"},
             {{"--x", "1/0", "x"}, 1, "--x"},
             {{"--k", "2.5", "k"}, 1, "--k"},
             {{"--rootn", "", "x"}, 1, "--rootn"},
             {{"--x"}, 1, "--x"},
             {{}, 1, "formula"},
             {{"--"}, 1, "no formula"},
             {{"--", "--x", "3"}, 1, "one argument"},
         }) {
        // One case has no arguments, and back() on an empty vector is undefined.
        SCOPED_TRACE(c.args.empty() ? "no arguments" : c.args.back());
        std::vector<std::string> args = {"eval"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Outcome r = ximo(args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
        // The first line break must be the last character. For an empty text both sides would be
        // npos and agree, so it is the search above that rules out a missing message.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
}

TEST(EvalCommand, HelpListsTheOptions) {
    // Help that is asked for counts as a success and goes to standard output, unlike the messages
    // above.
    Outcome r = ximo({"eval", "--help"});
    EXPECT_EQ(r.code, 0);
    for (const char* opt : {"--x", "--t", "--k", "--a", "--f", "--rootn", "FORMULA"})
        EXPECT_NE(r.out.find(opt), std::string::npos) << opt;
    Outcome top = ximo({"--help"});
    EXPECT_NE(top.out.find("eval"), std::string::npos);
}

} // namespace
