// The teaching options of the batch commands: integrate --compare, newton --basins and
// regress --working, run in process.
#include "support/batch_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Outcome = ximo::testing::BatchOutcome;

// The words go to the batch runner unchanged, one argument per element, beginning with the
// command's own name rather than a program name.
Outcome ximo(const std::vector<std::string>& args) {
    return ximo::testing::runBatch(args);
}

// The file is read in binary mode, so the comparison is byte for byte, line endings included. A
// file that can't be opened yields an empty string, so a wrong path shows up as an output
// mismatch.
std::string golden(const std::string& name) {
    std::ifstream in(std::string(XIMO_TEST_DATA) + "/batch/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(TeachingCommands, GoldenOutputs) {
    struct Case {
        std::vector<std::string> args;
        const char* file;
    } cases[] = {
        {{"integrate", "x^2", "--from", "0", "--to", "2", "--sub", "10", "--compare"},
         "integrate_compare_square.out"},
        {{"newton", "x^3-x", "--basins", "--from", "-2", "--to", "2", "--columns", "801"},
         "newton_basins_cubic.out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Outcome r = ximo(c.args);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, golden(c.file));
    }
}

TEST(TeachingCommands, RegressWorking) {
    const Outcome r =
        ximo({"regress", std::string(XIMO_TEST_DATA) + "/datatable/three_points.txt", "--working"});
    EXPECT_EQ(r.code, 0) << r.err;
    // The leading spaces and the closing newline are part of the match, so extra digits or text
    // after x fail the test.
    EXPECT_NE(r.out.find("  y = 0.3333 + 1.5000·x\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("r² = 0.9643\n"), std::string::npos);
}

TEST(TeachingCommands, RefusedLines) {
    // A bad option value ends with code 1 and a message naming the option or its range; a formula
    // that does not parse ends with code 2. An empty says is found in any text, so those rows
    // check the code alone.
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* says;
    } cases[] = {
        {{"integrate", "x", "--compare", "--sub", "-3"}, 1, "from 1 to 2000"},
        {{"integrate", "x+*", "--compare"}, 2, ""},
        {{"newton", "x", "--basins", "--columns", "0"}, 1, "--columns"},
        {{"newton", "x", "--basins", "--columns", "2.5"}, 1, "--columns"},
        {{"newton", "x*)", "--basins"}, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args.back());
        const Outcome r = ximo(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

} // namespace
