// The batch commands: golden outputs, errors, exit codes; one run of the real binary per
// command for what only the whole program shows.
#include "support/batch_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using ximo::testing::BatchOutcome;
using ximo::testing::runBatch;
using ximo::testing::runBinary;

namespace {

using Result = BatchOutcome;

// The cases run in the test process; EndToEnd runs the binary once per command.
Result runXimo(const std::vector<std::string>& args) {
    return runBatch(args);
}

// Reads in binary mode so that line ends reach the comparison unchanged on every platform. A file
// that cannot be opened gives an empty string, which then shows up as a mismatch against a command
// that printed something.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Maps a bare name to the batch folder of the test data: "seq_square.out" is read from
// XIMO_TEST_DATA/batch/seq_square.out.
std::string golden(const std::string& name) {
    return slurp(std::string(XIMO_TEST_DATA) + "/batch/" + name);
}

// Long lists are compared with stored files. The cases pass no range or step, so the files also
// pin the defaults of the commands: changing one changes the expected lists. Several formulas have
// poles or undefined stretches, such as 1/x at 0 and sqrt(x) below 0. x*x+1 has no real zero, yet
// newton still has to exit with 0 and print nothing to standard error.
TEST(BatchCommands, GoldenLists) {
    struct Case {
        std::vector<std::string> args;
        // Both the expected output and the label a failure is reported under.
        const char* file;
    } cases[] = {
        {{"table", "tan(x)"}, "table_tan.out"},
        {{"table", "sqrt(x)"}, "table_sqrt.out"},
        {{"table", "1/x"}, "table_reciprocal.out"},
        {{"table", "x^3-3*x", "--derivative", "1"}, "table_derivative_cubic.out"},
        {{"table", "tan(x)", "--derivative", "2"}, "table_second_derivative_tan.out"},
        {{"polar", "2"}, "polar_circle.out"},
        {{"polar", "sqrt(t-1)"}, "polar_sqrt.out"},
        {{"polar", "1/cos(t)"}, "polar_line.out"},
        {{"param", "cos(t)", "sin(t)"}, "param_circle.out"},
        {{"param", "t", "1/(t-3)"}, "param_pole.out"},
        {{"seq", "x^2"}, "seq_square.out"},
        {{"seq", "1/x"}, "seq_reciprocal.out"},
        {{"newton", "x*x-2", "--start", "1"}, "newton_sqrt2.out"},
        {{"newton", "x*x+1", "--start", "0.5"}, "newton_none.out"},
        {{"series", "1/k"}, "series_harmonic.out"},
        {{"series", "1/k^3"}, "series_cubes.out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Result r = runXimo(c.args);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, "");
        // The whole text must match, including the padding of the columns and the last line end.
        EXPECT_EQ(r.out, golden(c.file));
    }
}

// The integrals can be checked by hand. For x*x from 0 to 2 in 4 parts the width is 0.5: left
// gives 0.5 * (0 + 0.25 + 1 + 2.25) = 1.75, right 0.5 * (0.25 + 1 + 2.25 + 4) = 3.75, and the
// trapezoids their mean, 2.75. Midpoints give 0.5 * (0.0625 + 0.5625 + 1.5625 + 3.0625) = 2.625.
// Simpson gives 0.5 / 3 * (0 + 4 * 0.25 + 2 * 1 + 4 * 2.25 + 4) = 2.66667.
TEST(BatchCommands, ShortOutputs) {
    // The part count is adjusted, not refused: Simpson turns 5 into 6 because it needs an even
    // number, 2.5 becomes 2, 0 becomes 10 and 5000 becomes 2000. Integral and area differ where
    // the curve is below the axis: x from -1 to 1 in 2 left rectangles gives 1 * (-1 + 0) = -1,
    // but an area of 1. With --to p-5 and the default start of -5 the range is p wide, hence
    // 3.14159 for the constant 1.
    struct Case {
        // Arguments as typed after the program name, the command first. Option values may be
        // formulas: --c p sets c to 3.1416, and --to p/p ends the range at 1. A table walks the
        // range and then adds a closing row at --to, so 1 to 2 by 0.5 lists 1, 1.5, 2 and 2 again,
        // and the range 8 to 8 lists 8 twice. The seq and param cases have no such row. A seq from
        // -4.5 starts at the first whole number in the range, -4.
        std::vector<std::string> args;
        // Compared byte for byte. The tangent texts use the minus sign U+2212, not the ASCII
        // hyphen that the lists use. For x^2 at 1 the slope is 2, so the tangent is 2x - 1 and the
        // normal -0.5x + 1.5; with h = 0.1 the secant slope is (1.21 - 1) / 0.1 = 2.1. A polar
        // value of 0.00001 is written as 1.000E-05, since four decimals would show it as zero.
        const char* out;
    } cases[] = {
        {{"integrate", "x*x", "--from", "0", "--to", "2", "--sub", "4", "--method", "left"},
         "Integral Approx=   1.75000\nArea Approx=   1.75000\nRectangles Used    4\n"},
        {{"integrate", "x*x", "--from", "0", "--to", "2", "--sub", "4", "--method", "right"},
         "Integral Approx=   3.75000\nArea Approx=   3.75000\nRectangles Used    4\n"},
        {{"integrate", "x*x", "--from", "0", "--to", "2", "--sub", "4", "--method", "mid"},
         "Integral Approx=   2.62500\nArea Approx=   2.62500\nRectangles Used    4\n"},
        {{"integrate", "x*x", "--from", "0", "--to", "2", "--sub", "4"},
         "Integral Approx=   2.75000\nArea Approx=   2.75000\nTrapezoids Used    4\n"},
        {{"integrate", "x*x", "--from", "0", "--to", "2", "--sub", "4", "--method", "simpson"},
         "Integral Approx=   2.66667\nArea Approx=   2.66667\nSubinterval Used    4\n"},
        {{"integrate", "x*x", "--from", "0", "--to", "2", "--sub", "5", "--method", "simpson"},
         "Integral Approx=   2.66667\nArea Approx=   2.66667\nSubinterval Used    6\n"},
        {{"integrate", "x", "--from", "-1", "--to", "1", "--sub", "2.5", "--method", "left"},
         "Integral Approx=  -1.00000\nArea Approx=   1.00000\nRectangles Used    2\n"},
        {{"integrate", "1", "--sub", "0", "--to", "p-5"},
         "Integral Approx=   3.14159\nArea Approx=   3.14159\nTrapezoids Used   10\n"},
        {{"integrate", "1", "--sub", "5000", "--from", "0", "--to", "1"},
         "Integral Approx=   1.00000\nArea Approx=   1.00000\nTrapezoids Used 2000\n"},
        // The figures of a huge range come at once (the curve is not walked for them).
        {{"integrate", "x", "--from", "-1e308", "--to", "1e308"},
         "Integral Approx=       NaN\nArea Approx=       NaN\nTrapezoids Used   10\n"},
        {{"newton", "x", "--start", "0"},
         "       1      0.00000000      0.00000000\n       2      0.00000000      0.00000000\n\n\n"
         "    A zero is at X =       0.00000000\n"},
        {{"newton", "5", "--start", "3"},
         "       1      3.00000000      5.00000000\n       2      3.00000000      5.00000000\n\n\n"
         "  A zero couldn't be found after\n  1500 iterations.\n"
         "  (It stopped after 1 iteration: the difference quotient was 0 at X = 3.)\n"},
        {{"series", "k", "--from", "3", "--to", "3"},
         "     3           3.0000             3.000000\nSum =       3.000000\n"},
        {{"series", "a*k", "--a", "2", "--from", "0", "--to", "1"},
         "     0           0.0000             0.000000\n     1           2.0000             2.000000\nSum =  "
         "     2.000000\n"},
        {{"series", "1/(k-1)", "--to", "2"},
         "     2           1.0000             1.000000\nSum =       1.000000\n"},
        // A formula starting with a minus sign, parameters, values read as formulas.
        {{"table", "-x^2", "--from", "1", "--to", "2", "--step", "0.5"},
         "     1.000      -1.0000\n     1.500      -2.2500\n     2.000      -4.0000\n     2.000      "
         "-4.0000\n"},
        {{"table", "c*x", "--c", "p", "--from", "0", "--to", "p/p", "--step", "1"},
         "     0.000       0.0000\n     1.000       3.1416\n     1.000       3.1416\n"},
        {{"table", "nroot(x,3)", "--from", "8", "--to", "8"},
         "     8.000       2.0000\n     8.000       2.0000\n"},
        {{"seq", "x", "--from", "-4.5", "--to", "-3"}, "    -4.000      -4.0000\n    -3.000      -3.0000\n"},
        // Undefined stretches that end exactly on the last x or t.
        {{"table", "sqrt(x-1)", "--from", "0", "--to", "1", "--step", "0.5"},
         "     1.000       0.0000\n     1.000       0.0000\n"},
        {{"table", "sqrt((x-1)*(x-3))", "--from", "0", "--to", "3", "--step", "0.5"},
         "     0.000       1.7321\n     0.500       1.1180\n     1.000       0.0000\n     3.000       "
         "0.0000\n"
         "     3.000       0.0000\n"},
        {{"polar", "sqrt(t-1)", "--from", "0", "--to", "1", "--step", "0.5"},
         "     1.000       0.0000\n     1.000       0.0000\n"},
        {{"polar", "sqrt((t-1)*(t-3))", "--from", "0", "--to", "3", "--step", "0.5"},
         "     0.000       1.7321\n     0.500       1.1180\n     1.000       0.0000\n"},
        {{"param", "t", "sqrt((t-1)*(t-3))", "--from", "0", "--to", "3", "--step", "0.5"},
         "     0.000       0.0000       1.7321\n     0.500       0.5000       1.1180\n     1.000       "
         "1.0000       0.0000\n"},
        {{"param", "t", "t", "--from", "0", "--to", "1", "--step", "0.5"},
         "     0.000       0.0000       0.0000\n     0.500       0.5000       0.5000\n     1.000       "
         "1.0000       1.0000\n"},
        // A gap of one index at the start: the plot starts on the first defined index.
        {{"seq", "sqrt(x)", "--from", "-1", "--to", "1"},
         "     0.000       0.0000\n     1.000       1.0000\n"},
        // A NaN probe beside a step shifts the grid by the probe offset, a hundredth of the step.
        {{"table", "1E999*u(x+0.04)", "--from", "-1", "--to", "1.5", "--step", "0.5"},
         "    -1.000              NaN\n     0.005              Inf\n     0.505              Inf\n"
         "     1.005              Inf\n     1.500              Inf\n"},
        // Derivatives: none at a jump (x = 0 and 1 of int), as at a point without value.
        {{"table", "int(x)", "--derivative", "1", "--from", "0", "--to", "1", "--step", "0.5"},
         "     0.500       0.0000\n"},
        {{"table", "a*x^2", "--a", "3", "--derivative", "2", "--from", "0", "--to", "0"},
         "     0.000       6.0000\n     0.000       6.0000\n"},
        {{"points", "x^3-3*x"},
         "zero            -1.73205081     0.00000000\nmaximum         -1.00000000     2.00000000\n"
         "zero             0.00000000     0.00000000\ninflection       0.00000000     0.00000000\n"
         "y-intercept      0.00000000     0.00000000\nminimum          1.00000000    -2.00000000\n"
         "zero             1.73205081     0.00000000\n"},
        {{"points", "x^2", "2*x-1", "--from", "0.5", "--to", "3"},
         "intersection     1.00000000     1.00000000\n"},
        {{"points", "1/x", "--from", "-1", "--to", "1"}, "No points found from -1 to 1.\n"},
        {{"tangent", "x^2", "--at", "1", "--h", "0.1"},
         "Point: (1.0000, 1.0000)\nSlope: 2.0000\nTangent: y = 2.0000x \u2212 1.0000\n"
         "Normal: y = \u22120.5000x + 1.5000\nSecant (h = 0.1000): y = 2.1000x \u2212 1.1000\n"
         "Difference quotient: 2.1000  (derivative 2.0000)\n"},
        {{"tangent", "x^3-3*x", "--at", "1"},
         "Point: (1.0000, \u22122.0000)\nSlope: 0.0000\nTangent: y = \u22122.0000\nNormal: x = 1.0000\n"},
        // A double minus before a number is a formula, not an option.
        {{"table", "--2", "--from", "1", "--to", "1"}, "     1.000       2.0000\n     1.000       2.0000\n"},
        // "--" ends the options.
        {{"table", "--from", "1", "--to", "1", "--", "-x^2"},
         "     1.000      -1.0000\n     1.000      -1.0000\n"},
        {{"param", "--from", "1", "--to", "1", "--", "--2", "-t"}, "     1.000       2.0000      -1.0000\n"},
        {{"polar", "0.00001", "--to", "0.1"},
         "     0.000,       1.000E-05\n     0.100,       1.000E-05\n     0.100,       1.000E-05\n"},
        // 1 + 0.1 + 0.1 lies above 1.2, and parametric curves get no final point.
        {{"param", "t", "t*t", "--from", "1", "--to", "1.2"},
         "     1.000       1.0000       1.0000\n     1.100       1.1000       1.2100\n"},
    };
    // The points cases list their rows by rising x. For x^3-3*x the zeros are 0 and plus or minus
    // 1.73205081, the square root of 3, and the extremes lie at -1 and 1, where 3x^2 - 3 is 0; x =
    // 0 gets three rows, one per kind of point. The curves x^2 and 2*x-1 only touch, as their
    // difference is (x - 1)^2, and the point at 1 must still be found. Finding nothing, as for
    // 1/x, is a normal result with code 0.
    for (const auto& c : cases) {
        std::string line;
        for (const auto& a : c.args)
            line += a + " ";
        // The joined arguments name the failing case, because many cases share a command.
        SCOPED_TRACE(line);
        const Result r = runXimo(c.args);
        // Adds the command's own message to a failure, which tells more than the code alone.
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
    }
}

// Pins the split between output and messages as well as the code. Bounds that are equal pass for
// table, as the cases from 1 to 1 above show, while points refuses them because it needs a range
// of some width. A value that starts with a minus sign is still read as the value of its option:
// --step -0.1 is refused for its size, not as an unknown option.
TEST(BatchCommands, ErrorsAndExitCodes) {
    struct Case {
        std::vector<std::string> args;
        // In these cases 2 stands for a formula that cannot be used: it does not parse, or asks
        // for a root of -2. 3 stands for a formula that is well formed but has no value or
        // derivative where one is needed, such as ln(x) at -1 or abs(x) at 0. 1 covers the rest:
        // wrong options or ranges, two formulas with the same curve, and a walk that had to stop.
        int code;
        // Empty in most cases, since the refusal comes before any row. The exceptions are the
        // param case with a bad x(t) and the two walks at 1e17, which keep the rows made before
        // the error. Neighbouring doubles near 1e17 are 16 apart, so 1e17 + 1 is 1e17 again and
        // the walk could not move on.
        const char* out;
        // The limit of 10000000 points has to hold for extreme figures too. From -5 to 5 by 1e-300
        // would be about 1e301 points, and the width from -1e308 to 1e308 is 2e308, more than a
        // double can hold. The messages also show the defaults that were in force: -5 to 5 by 0.1
        // for table and 0 to 6.3 for param.
        const char* err;
    } cases[] = {
        {{"table", "tan("}, 2, "", "ximo table: the formula does not parse: tan(\n"},
        {{"table", "x", "--step", "abc"}, 1, "", "ximo table: option --step needs a number, got 'abc'\n"},
        {{"table", "x", "--from"}, 1, "", "ximo table: option --from needs a value\n"},
        {{"table"}, 1, "", "ximo table: expected one formula, got 0 (see ximo table --help)\n"},
        {{"table", "x", "y"}, 1, "", "ximo table: expected one formula, got 2 (see ximo table --help)\n"},
        {{"table", "nroot(x,-2)"}, 2, "", "ximo table: Sorry, root must be a positive integer\n"},
        {{"table", "x", "--derivative", "3"},
         1,
         "",
         "ximo table: option --derivative needs 1 or 2, not '3'\n"},
        {{"table", "x+", "--derivative", "1"}, 2, "", "ximo table: the formula does not parse: x+\n"},
        {{"points"}, 1, "", "ximo points: no formula given (see ximo points --help)\n"},
        {{"points", "x", "x", "x"},
         1,
         "",
         "ximo points: give one formula, or two for their intersections (see ximo points --help)\n"},
        {{"points", "x", "--from", "1", "--to", "1"},
         1,
         "",
         "ximo points: the range needs --from below --to\n"},
        {{"points", "x", "sin("}, 2, "", "ximo points: the formula does not parse: sin(\n"},
        {{"points", "sqrt(-1-x^2)"},
         3,
         "",
         "ximo points: The function has no value anywhere in the range.\n"},
        {{"points", "x^2", "x*x"},
         1,
         "",
         "ximo points: The two formulas give the same curve in the range: every point is an intersection.\n"},
        {{"tangent", "x"}, 1, "", "ximo tangent: option --at is needed (see ximo tangent --help)\n"},
        {{"tangent", "x", "--at", "1", "--h", "0"},
         1,
         "",
         "ximo tangent: the secant needs --h other than 0\n"},
        {{"tangent", "x-", "--at", "1"}, 2, "", "ximo tangent: the formula does not parse: x-\n"},
        {{"tangent", "abs(x)", "--at", "0"},
         3,
         "",
         "ximo tangent: The function has no derivative at x = 0.0000 (a jump, a corner or a vertical "
         "tangent).\n"},
        {{"tangent", "ln(x)", "--at", "-1"},
         3,
         "",
         "ximo tangent: The function has no value at x = \u22121.0000.\n"},
        {{"polar", "t+"}, 2, "", "ximo polar: the formula does not parse: t+\n"},
        {{"param", "t", "sin("}, 2, "", "ximo param: the formula does not parse: sin(\n"},
        // The window draws a bad x(t) at x = 0 without noticing; the command lists the same and reports it.
        {{"param", "cos(", "t", "--to", "0.1"},
         2,
         "     0.000       0.0000       0.0000\n     0.100       0.0000       0.1000\n",
         "ximo param: the formula does not parse: cos(\n"},
        {{"seq", "x*"}, 2, "", "ximo seq: the formula does not parse: x*\n"},
        {{"integrate", "x/", "--from", "0"}, 2, "", "ximo integrate: the formula does not parse: x/\n"},
        {{"integrate", "x", "--method", "upper"},
         1,
         "",
         "ximo integrate: option --method must be left, right, mid, trapezoid or simpson, got 'upper'\n"},
        {{"integrate", "x", "--sub", "many"},
         1,
         "",
         "ximo integrate: option --sub needs a number, got 'many'\n"},
        {{"newton", "x-", "--start", "1"}, 2, "", "ximo newton: the formula does not parse: x-\n"},
        {{"newton", "x", "--start", "ln(0)"},
         1,
         "",
         "ximo newton: option --start needs a number, got 'ln(0)'\n"},
        {{"series", "1/(k"}, 2, "", "ximo series: the formula does not parse: 1/(k\n"},
        {{"series", "k", "--from", "-1"},
         1,
         "",
         "ximo series: option --from needs a whole number of at least 0, got '-1'\n"},
        {{"series", "k", "--to", "2.5"},
         1,
         "",
         "ximo series: option --to needs a whole number of at least 0, got '2.5'\n"},
        {{"series", "k", "--a", ""}, 1, "", "ximo series: option --a needs a number, got ''\n"},
        // Ranges that could not end, or not soon, are refused before anything is computed.
        {{"table", "x", "--step", "1e-300"},
         1,
         "",
         "ximo table: the range from -5 to 5 by 1e-300 has more than 10000000 points\n"},
        {{"table", "x", "--from", "-1e308", "--to", "1e308"},
         1,
         "",
         "ximo table: the range from -1e+308 to 1e+308 by 0.1 has more than 10000000 points\n"},
        {{"table", "x", "--step", "0"}, 1, "", "ximo table: the step must be greater than 0, got 0\n"},
        {{"polar", "t", "--step", "-0.1"}, 1, "", "ximo polar: the step must be greater than 0, got -0.1\n"},
        {{"param", "t", "t", "--step", "1e-300"},
         1,
         "",
         "ximo param: the range from 0 to 6.3 by 1e-300 has more than 10000000 points\n"},
        {{"seq", "x", "--from", "0", "--to", "1e12"},
         1,
         "",
         "ximo seq: the range from 0 to 1e+12 by 1 has more than 10000000 points\n"},
        // An option no command knows is named, wherever it stands.
        {{"table", "sin(x)", "--bogus", "1"},
         1,
         "",
         "ximo table: unknown option --bogus (see ximo table --help)\n"},
        {{"integrate", "--bogus=2", "x"},
         1,
         "",
         "ximo integrate: unknown option --bogus (see ximo integrate --help)\n"},
        {{"newton", "x", "--basin"}, 1, "", "ximo newton: unknown option --basin (see ximo newton --help)\n"},
        {{"eval", "--bogus"}, 1, "", "ximo eval: unknown option --bogus (see ximo eval --help)\n"},
        {{"table", "--x"}, 1, "", "ximo table: unknown option --x (see ximo table --help)\n"},
        {{"regress", "some.txt", "--wroking"},
         1,
         "",
         "ximo regress: unknown option --wroking (see ximo regress --help)\n"},
        // A range that runs backwards is refused the same way by every command.
        {{"table", "x", "--from", "5", "--to", "-5"},
         1,
         "",
         "ximo table: the range from 5 to -5 runs backwards: --from must not be above --to\n"},
        {{"polar", "t", "--from", "1", "--to", "0"},
         1,
         "",
         "ximo polar: the range from 1 to 0 runs backwards: --from must not be above --to\n"},
        {{"param", "t", "t", "--from", "1", "--to", "0"},
         1,
         "",
         "ximo param: the range from 1 to 0 runs backwards: --from must not be above --to\n"},
        {{"seq", "x", "--from", "5", "--to", "-5"},
         1,
         "",
         "ximo seq: the range from 5 to -5 runs backwards: --from must not be above --to\n"},
        {{"integrate", "x", "--from", "5", "--to", "-5"},
         1,
         "",
         "ximo integrate: the range from 5 to -5 runs backwards: --from must not be above --to\n"},
        {{"integrate", "x", "--compare", "--from", "5", "--to", "-5"},
         1,
         "",
         "ximo integrate: the range from 5 to -5 runs backwards: --from must not be above --to\n"},
        {{"newton", "x", "--basins", "--from", "5", "--to", "-5"},
         1,
         "",
         "ximo newton: the range from 5 to -5 runs backwards: --from must not be above --to\n"},
        {{"series", "k", "--from", "5", "--to", "2"},
         1,
         "",
         "ximo series: the range from 5 to 2 runs backwards: --from must not be above --to\n"},
        // A variable that stops moving ends the walk after the lines made so far.
        {{"seq", "x", "--from", "1e17", "--to", "1e17"},
         1,
         "100000000000000000.000        1.000E+17\n",
         "ximo seq: The plot stopped at x = 1e+17: adding the step 1 no longer changes x.\n"},
        {{"table", "1", "--from", "1e17", "--to", "1e17", "--step", "1"},
         1,
         "100000000000000000.000       1.0000\n",
         "ximo table: The plot stopped at x = 1e+17: adding the step 1 no longer changes x.\n"},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& a : c.args)
            line += a + " ";
        // Names the failing case by its arguments; several cases differ in nothing but one option.
        SCOPED_TRACE(line);
        const Result r = runXimo(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.out, c.out);
        // The message must start with the program and command name and end with a single line end,
        // which the exact comparison covers.
        EXPECT_EQ(r.err, c.err);
    }
}

TEST(BatchCommands, MessagesQuoteALongOrBrokenFormulaShortly) {
    // The formula is 120002 bytes long: a bracket, 120000 letters and one byte that is not valid
    // UTF-8. The message keeps the first 60 characters, the bracket and 59 letters, and puts three
    // dots after them, so the bad byte is not reached.
    const Result r = runXimo({"table", "(" + std::string(120000, 'x') + "\xFF"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "ximo table: the formula does not parse: (" + std::string(59, 'x') + "...\n");
    // This formula is short enough to be quoted whole. Each of its two invalid bytes is replaced
    // by U+FFFD, which is EF BF BD in UTF-8, so the message itself stays valid text.
    const Result bad = runXimo({"eval", "x\xFF\xFE"});
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(bad.err, "ximo eval: syntax error in the formula 'x\xEF\xBF\xBD\xEF\xBF\xBD'\n");
}

TEST(BatchCommands, SeriesListsALaterUndefinedTermAsZero) {
    // At k = 2 the term would be 1/0. It is listed as 0 and the sum stays at -1; k = 3 then adds
    // 1, which brings the sum to 0. The exit code stays 0. Compare 1/(k-1) up to 2 among the short
    // outputs, where the list begins at k = 2.
    const Result r = runXimo({"series", "1/(k-2)", "--from", "1", "--to", "3"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out,
              "     1          -1.0000            -1.000000\n     2           0.0000            -1.000000\n"
              "     3           1.0000             0.000000\nSum =       0.000000\n");
}

// Looks for fragments instead of comparing the whole help, so its wording can change without
// breaking the test. Asking for help counts as success, with the text on standard output.
TEST(BatchCommands, HelpListsTheOptions) {
    for (const char* name :
         {"table", "polar", "param", "seq", "integrate", "newton", "series", "points", "tangent"}) {
        SCOPED_TRACE(name);
        const Result r = runXimo({name, "--help"});
        EXPECT_EQ(r.code, 0);
        EXPECT_NE(r.out.find(std::string("Usage: ximo ") + name), std::string::npos);
        EXPECT_NE(r.out.find("--rootn"), std::string::npos);
    }
    // The general help must have an entry for each of the nine commands. The two spaces on both
    // sides of the name keep a match inside a sentence or a longer word from counting, such as
    // "param" in "parameters".
    const Result all = runXimo({"--help"});
    for (const char* name :
         {"table", "polar", "param", "seq", "integrate", "newton", "series", "points", "tangent"})
        EXPECT_NE(all.out.find(std::string("  ") + name + "  "), std::string::npos) << name;
}

// The program as a whole: each command's exit code and standard error, the same as the
// dispatcher gives in process.
TEST(BatchCommands, EndToEnd) {
    // The data, regress and other file cases name their files without a folder, so both runs below
    // are given this one to work in.
    const std::string data = std::string(XIMO_TEST_DATA) + "/datatable";
    struct Case {
        std::vector<std::string> args;
        int code;
        // There is no column for the standard output: it is compared with what the in-process run
        // prints. The regress case asks for column 4 of a table that has 3, and the first case,
        // x^2 at 3, has to end without a message.
        const char* err;
    } cases[] = {
        {{"eval", "--x", "3", "x^2"}, 0, ""},
        {{"eval", "1/0"}, 3, "ximo eval: math error: the formula is outside its domain here\n"},
        {{"table", "tan("}, 2, "ximo table: the formula does not parse: tan(\n"},
        {{"polar", "t", "--step", "-0.1"}, 1, "ximo polar: the step must be greater than 0, got -0.1\n"},
        {{"param", "t", "sin("}, 2, "ximo param: the formula does not parse: sin(\n"},
        {{"seq", "x", "--from", "1e17", "--to", "1e17"},
         1,
         "ximo seq: The plot stopped at x = 1e+17: adding the step 1 no longer changes x.\n"},
        {{"integrate", "x", "--sub", "many"}, 1, "ximo integrate: option --sub needs a number, got 'many'\n"},
        {{"newton", "x-", "--start", "1"}, 2, "ximo newton: the formula does not parse: x-\n"},
        {{"series", "k", "--to", "2.5"},
         1,
         "ximo series: option --to needs a whole number of at least 0, got '2.5'\n"},
        {{"data", "trailing_blank.txt"}, 0, ""},
        {{"stats"}, 1, "ximo stats: expected exactly one FILE\n"},
        {{"regress", "lines.CSV", "--x", "4"},
         1,
         "ximo regress: --x 4 is not a column of the table (1..3)\n"},
        {{"nothing"}, 1, "ximo: unknown command 'nothing' (see ximo --help)\n"},
        {{"table", "sin(x)", "--bogus", "1"},
         1,
         "ximo table: unknown option --bogus (see ximo table --help)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        // Starts the real program, which is slower than a call in the test process; that is why
        // this table is kept short and the details are tested above.
        const Result r = runBinary(c.args, data);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.err, c.err);
        // Repeats the case through the dispatcher in the same folder. Equal output and code show
        // that the program's own start-up and exit add nothing and lose nothing on the way.
        const Result inProcess = ximo::testing::runBatchIn(data, c.args);
        EXPECT_EQ(r.out, inProcess.out);
        EXPECT_EQ(r.code, inProcess.code);
    }
}

} // namespace
