// The formula language: tokens, automaton, operators, built-ins and the entry points.
#include "expr/evaluator.h"
#include "state/state.h"

#include <gtest/gtest.h>

#include <array>

#include <cmath>
#include <string>
#include <vector>

namespace ximo {
namespace {

constexpr double pi = 3.141592653589793;
// As an expected value this asks for any NaN, so check tests it with isnan; a NaN never equals
// itself.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// MATHERROR and TOKENERROR are independent, hence a value for both together: "1/0)" divides by
// zero before its stray parenthesis is found.
enum class Flag { none, token, math, both };

struct Case {
    const char* formula;
    double x;
    double expected; // nan: any NaN; ignored when a flag is expected
    Flag flag = Flag::none;
    double tolerance = 0; // 0: bit-exact
};

// Both flags are compared in every case, so an unexpected error shows even where the number
// happens to match.
void check(Evaluator& ev, State& s, const Case& c) {
    SCOPED_TRACE(std::string("formula \"") + c.formula + "\" at x=" + std::to_string(c.x));
    // x goes into the state as well as into the call, so the two cannot disagree.
    s.X = c.x;
    double v = ev.PARSE(c.formula, c.x);
    EXPECT_EQ(ev.TOKENERROR, c.flag == Flag::token || c.flag == Flag::both);
    EXPECT_EQ(ev.MATHERROR, c.flag == Flag::math || c.flag == Flag::both);
    if (c.flag != Flag::none) {
        EXPECT_EQ(v, 0.0);
        // A failed parse must give plain +0, and the equality above would also accept -0.
        EXPECT_FALSE(std::signbit(v));
    } else if (std::isnan(c.expected)) {
        EXPECT_TRUE(std::isnan(v)) << v;
    } else if (c.tolerance == 0) {
        // Infinities are expected through this branch as well, since inf equals inf.
        EXPECT_EQ(v, c.expected);
    } else {
        EXPECT_NEAR(v, c.expected, c.tolerance);
    }
}

class ParseTest : public ::testing::Test {
  protected:
    // The state is declared before the evaluator because members are built in that order and ev is
    // constructed from s. Tests change s between parses, and the next parse sees the new values.
    State s;
    Evaluator ev{s};
    void run(std::initializer_list<Case> cases) {
        for (const Case& c : cases)
            check(ev, s, c);
    }
};

// Names are matched at their longest, so SQRT is not taken as SQR followed by T, nor UN as U. An E
// after a digit starts an exponent, so "2E" is a malformed number and sets MATHERROR, while the E
// of "2*E" is the parameter, here 0. Letters that name nothing set TOKENERROR.
TEST_F(ParseTest, Tokens) {
    run({
        {"  x", 3, 3},
        {"x  ", 3, 3},
        {".5", 0, 0.5},
        {"2.", 0, 2},
        {"2.+1", 0, 3},
        {"1.5E+3", 0, 1500},
        {"1e5", 0, 100000},
        {"1E-3", 0, 0.001},
        {"2.5E2", 0, 250},
        {"1E1234", 0, 0, Flag::token}, // 1E123 followed by the number 4
        {"1E123", 0, 1e123},
        {"1E999", 0, inf},
        {"1E-999", 0, 0},
        {"0E999", 0, 0},
        {"1.2.3", 0, 0, Flag::math},
        {"1.2.+1", 0, 0, Flag::math}, // a second point at the end is no point to drop
        {"3.5.*2", 0, 0, Flag::math},
        {"1..", 0, 0, Flag::math},
        {"2E", 0, 0, Flag::math},
        {"2E+", 0, 0, Flag::math},
        {"2E+1", 0, 20},
        {"2*E", 0, 0},
        {"SQRT(X)", 16, 4},
        {"SQR(X)", 3, 9},
        {"UN(X)", 0.5, 1},
        {"U(X)", 0.5, 1},
        {"SINX", 1, 0, Flag::token},
        {"Y", 0, 0, Flag::token},
        {"H", 0, 0, Flag::token},
        {"L", 0, 0, Flag::token},
        {"R", 0, 0, Flag::token},
        {"S", 0, 0, Flag::token},
        {"I", 0, 0, Flag::token},
        {"U", 0, 0, Flag::token}, // a function name without its parenthesis
        {"nroot(x,3)", 8, 0, Flag::token},
        {"2x", 1, 0, Flag::token},
        {"x#", 1, 0, Flag::token},
        {"x\t", 1, 0, Flag::token},
        {"Sin(x)", 1, std::sin(1.0)},
        // the append of "0" looks at the end of the whole formula
        {"X+.", 2, 2},
        {".", 0, 0},
        // a malformed number sets MATHERROR even when the formula is also a syntax error
        {"1.2.3)", 0, 0, Flag::both},
        // ... but not when the automaton stops before reading it
        {")1.2.3", 0, 0, Flag::token},
    });
}

// The parameters a formula reads, as the tokenizer takes them: a built-in's name and a
// number's exponent are not parameters; a letter after another is.
TEST(ParametersRead, AsTheTokensAre) {
    // The array stands for A to F in that order, and {} means none is read. "AX" counts A although
    // it would not parse, because only the tokens are looked at.
    const struct {
        const char* formula;
        std::array<bool, 6> read;
    } cases[] = {
        {"a*x^2-3", {true, false, false, false, false, false}},
        {"tan(x)+abs(x)+acos(x)", {}},
        {"2e3*b", {false, true, false, false, false, false}},
        {"2E+1*c+1.5e-2", {false, false, true, false, false, false}},
        {"EXP(1)*d", {false, false, false, true, false, false}},
        {"ACOS(f)+e", {false, false, false, false, true, true}},
        {"AX", {true, false, false, false, false, false}},
        {"sin(x)", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(parametersRead(c.formula), c.read);
    }
}

// A number that is too long is no error in itself: the token ends at 80 characters and the rest is
// left for the next one. What follows decides the outcome: another digit makes two numbers in a
// row, a sign makes an addition.
TEST_F(ParseTest, LongNumbersAreCutAtEightyCharacters) {
    std::string eighty(80, '1');
    s.X = 0;
    EXPECT_EQ(ev.PARSE(eighty, 0), std::stod(eighty));
    EXPECT_FALSE(ev.TOKENERROR);
    ev.PARSE(eighty + "1", 0); // the 81st digit is a second number
    EXPECT_TRUE(ev.TOKENERROR);
    ev.PARSE(std::string(79, '1') + "E+5", 0); // the sign and digits no longer fit: "1..1E"
    EXPECT_TRUE(ev.MATHERROR);
    EXPECT_FALSE(ev.TOKENERROR); // the rest "+5" is then added
}

// loadInput bypasses the upper-casing and minus rewriting of PARSE, so the tokenizer is seen
// alone. The calls depend on their order, as each NEXTTOKEN goes on from where the last one
// stopped.
TEST_F(ParseTest, TokenizerLeavesWhatItDoesNotTake) {
    ev.loadInput("SINX");
    EXPECT_EQ(ev.NEXTTOKEN(), token::function);
    EXPECT_EQ(ev.lastToken().FuncName, Builtin::SIN);
    EXPECT_EQ(ev.NEXTTOKEN(), token::variable);
    EXPECT_EQ(ev.lastToken().VarName, 'X');
    EXPECT_EQ(ev.NEXTTOKEN(), token::end);

    ev.loadInput("1E1234");
    EXPECT_EQ(ev.NEXTTOKEN(), token::number);
    EXPECT_EQ(ev.lastToken().Value, 1e123);
    EXPECT_EQ(ev.remainingInput(), "4");

    ev.loadInput("Y+1");
    EXPECT_EQ(ev.NEXTTOKEN(), token::bad);
    // An unknown letter stays in the input, whereas the comma below is consumed although it is
    // just as bad.
    EXPECT_EQ(ev.remainingInput(), "Y+1");

    ev.loadInput(",3");
    EXPECT_EQ(ev.NEXTTOKEN(), token::bad);
    EXPECT_EQ(ev.remainingInput(), "3");

    ev.loadInput("x");
    EXPECT_EQ(ev.NEXTTOKEN(), token::bad); // lower case only after UPPERCASE
    EXPECT_EQ(UPPERCASE("sin(x)+Nroot(t)"), "SIN(X)+NROOT(T)");
}

// Powers group from the right, so 2^3^2 is 2^9 = 512 and not 64; division and subtraction group
// from the left, so 8/4/2 is 1 and 1-2-3 is -4. "--3" is rewritten to "(-1)*-3", whose second
// minus is the sign of a number, giving 3. In "(--3)" nothing is rewritten, so the automaton meets
// both signs.
TEST_F(ParseTest, Automaton) {
    run({
        {"1+2*3", 0, 7},
        {"(1+2)*3", 0, 9},
        {"2^3^2", 0, 512},
        {"8/4/2", 0, 1},
        {"1-2-3", 0, -4},
        {"2*-3", 0, -6},
        {"X^-2", 2, 0.25},
        {"(--3)", 0, 0, Flag::token}, // the automaton alone rejects a minus after a minus
        {"--3", 0, 3},                // ... but the leading minus becomes (-1)*
        {"2*+3", 0, 0, Flag::token},
        {"()", 0, 0, Flag::token},
        {"SIN X", 0, 0, Flag::token},
        {"X)", 0, 0, Flag::token},
        {"(X", 0, 0, Flag::token},
        {"X Y", 0, 0, Flag::token},
        {"", 0, 0, Flag::token},
        {"  ", 0, 0, Flag::token},
        {"x:x", 0, 0, Flag::token},
        {"a:b", 0, 0, Flag::token},
        {"x:2", 0, 0, Flag::token},
        {"1/0)", 0, 0, Flag::both}, // reduced before the error is found
        {"(x-1", 0, 0, Flag::token},
    });
}

// The opening text must contain exactly one parenthesis, since one is closed for each level.
std::string nested(int depth, const std::string& open, const std::string& inner) {
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += open;
    s += inner;
    for (int i = 0; i < depth; ++i)
        s += ")";
    return s;
}

// A function level takes twice the room of a bare parenthesis: 97 parentheses fit and 98 do not,
// while 48 calls fit and 49 do not. Changing what is pushed for either one moves these numbers.
TEST_F(ParseTest, StackLimit) {
    EXPECT_EQ(ev.PARSE(nested(97, "(", "1"), 0), 1);
    EXPECT_FALSE(ev.TOKENERROR);
    ev.PARSE(nested(98, "(", "1"), 0);
    EXPECT_TRUE(ev.TOKENERROR);
    EXPECT_EQ(ev.PARSE(nested(48, "SIN(", "1"), 0), ev.PARSE(nested(48, "sin(", "1"), 0));
    EXPECT_FALSE(ev.TOKENERROR);
    ev.PARSE(nested(49, "SIN(", "1"), 0);
    EXPECT_TRUE(ev.TOKENERROR);
}

// Positive bases have a range limit, so 10^39 and 0.5^200 are errors, whereas negative bases run
// on to infinity or 0 without a flag. A negative base needs a whole exponent, within a tolerance:
// 2+1E-10 counts as 2 and gives 4, 2+1E-8 is an error. A base as small as 1E-10 counts as 0, and
// its power is 0 even for exponents 0 and -1. The row with 1E72 allows about 1 part in 10^14 of a
// result near e^200 = 7E86.
TEST_F(ParseTest, Operators) {
    run({
        {"x/0", 3, 0, Flag::math},
        {"0/0", 0, 0, Flag::math},
        {"x/(0*(-1))", 1, 0, Flag::math}, // negative zero is zero too
        {"2^10", 0, 1024},
        {"(-2)^3", 0, -8},
        {"(-2)^-2", 0, 0.25},
        {"(-8)^(1/3)", 0, 0, Flag::math},
        {"0^0", 0, 0},
        {"0^-1", 0, 0},
        {"1E-10^2", 0, 0},
        {"10^38", 0, 1e38},
        {"10^39", 0, 0, Flag::math},
        {"0.5^200", 0, 0, Flag::math},
        {"(-10)^400", 0, inf},
        {"(-10)^401", 0, -inf},
        {"(-1)^2000000001", 0, -1},
        {"(-1)^2000000000", 0, 1},
        {"(-1)^1E300", 0, 1},
        {"(-1.0000001)^2000000000", 0, static_cast<double>(expl(2e9L * logl(1.0000001))), Flag::none, 1e72},
        {"(-2)^1E10", 0, inf},
        {"(-2)^(-1E10)", 0, 0},
        {"(-0.5)^1E10", 0, 0},
        {"(-0.5)^-1E10", 0, inf},
        {"(-2)^1E10+1", 0, inf},
        {"(-2)^(1E999)", 0, 0, Flag::math},
        {"(-2)^(2+1E-10)", 0, 4},
        {"(-2)^(2+1E-8)", 0, 0, Flag::math},
        {"x^0.5", 4, 2},
        {"x^x", 0.5, std::sqrt(0.5)},
    });
}

// ROUND takes halves to the even neighbour, 2.5 to 2 and 3.5 to 4. INT goes one below the
// truncated value for negatives, so INT(-3) is -4. U has a narrow band just below 0 that is an
// error, neither 0 nor 1. FAC multiplies exactly below 14 and approximates from there: FAC(14) is
// 87178376272.67, not 87178291200. It overflows to infinity at 171 without a flag and is an error
// at 201.
TEST_F(ParseTest, Functions) {
    s.ROOTN = 3;
    run({
        {"NROOT(-8)", 0, -2, Flag::none, 1e-15},
        {"NROOT(27)", 0, 3, Flag::none, 1e-15},
        {"NROOT(0)", 0, 0},
        {"EXP(88)", 0, std::exp(88.0), Flag::none, 1e23},
        {"EXP(88.5)", 0, 0, Flag::math},
        {"EXP(-100)", 0, 0},
        {"EXP(1)", 0, 2.718281828459045},
        {"LN(0)", 0, 0, Flag::math},
        {"LOG(-1)", 0, 0, Flag::math},
        {"LOG(1000)", 0, 3, Flag::none, 1e-15},
        {"LN(EXP(1))", 0, 1},
        {"SQRT(-1E-10)", 0, 0},
        {"SQRT(-0.001)", 0, 0, Flag::math},
        {"SQRT(2)", 0, std::sqrt(2.0)},
        {"SQR(1E18)", 0, 1e36},
        {"SQR(1.1E18)", 0, 0, Flag::math},
        {"ASIN(1)", 0, pi / 2},
        {"ASIN(-1)", 0, -pi / 2},
        {"ASIN(1.5)", 0, 0, Flag::math},
        {"ASIN(0.5)", 0, std::asin(0.5), Flag::none, 1e-16},
        {"ACOS(-1)", 0, pi},
        {"ACOS(1)", 0, 0},
        {"ACOS(0)", 0, pi / 2},
        {"ACOS(1.0000001)", 0, 0, Flag::math},
        {"ROUND(2.5)", 0, 2},
        {"ROUND(3.5)", 0, 4},
        {"ROUND(-2.5)", 0, -2},
        {"ROUND(1E9)", 0, 1e9},
        {"ROUND(-1E9)", 0, -1e9},
        {"ROUND(1E9+1)", 0, 0, Flag::math},
        {"ROUND(-1E9-1)", 0, 0, Flag::math},
        {"TRUNC(-3.8)", 0, -3},
        {"TRUNC(1E9)", 0, 1e9},
        {"TRUNC(-1E9)", 0, -1e9},
        {"TRUNC(1E9+1)", 0, 0, Flag::math},
        {"TRUNC(-1E9-1)", 0, 0, Flag::math},
        {"TRUNC(1E10)", 0, 0, Flag::math},
        {"INT(3.29)", 0, 3},
        {"INT(-2.36)", 0, -3},
        {"INT(-3)", 0, -4},
        // Far outside every integer type: no conversion, so nothing undefined.
        {"ROUND(1E300)", 0, 0, Flag::math},
        {"TRUNC(-1E300)", 0, 0, Flag::math},
        {"INT(1E300)", 0, 1e300},
        {"INT(-1E300)", 0, -1e300},
        {"INT(FAC(171))", 0, inf},
        {"U(0)", 0, 1},
        {"U(-1)", 0, 0},
        {"U(-5E-10)", 0, 0, Flag::math},
        {"UN(0)", 0, 1},
        {"UN(1)", 0, 1},
        {"UN(1.01)", 0, 0},
        {"HAR(0)", 0, 1},
        {"HAR(0.5)", 0, -1},
        {"HAR(1)", 0, -1},
        {"HAR(1.01)", 0, 0},
        {"HAR(-0.01)", 0, 0},
        {"FAC(0)", 0, 1},
        {"FAC(5)", 0, 120},
        {"FAC(5.4)", 0, 120},
        {"FAC(13)", 0, 6227020800},
        {"FAC(13.5)", 0, 87178291200}, // rounds to 14 but is below 14: exact product
        {"FAC(14)", 0, 87178376272.67, Flag::none, 0.01},
        {"FAC(170)", 0, 7.257e306, Flag::none, 1e304},
        {"FAC(171)", 0, inf},
        {"FAC(201)", 0, 0, Flag::math},
        {"FAC(-1)", 0, 0, Flag::math},
        {"SIN(P/2)", 0, 1},
        {"COS(0)", 0, 1},
        {"TAN(P/4)", 0, 1, Flag::none, 1e-15},
        {"ATAN(1)*4", 0, pi},
        {"ABS(-3)", 0, 3},
        {"P", 0, pi},
    });
}

// ROUND(-0.2) would naturally keep its sign as -0. The sign is tested separately because -0 equals
// 0.
TEST_F(ParseTest, WholeNumbersAreNeverNegativeZero) {
    for (const char* f : {"ROUND(-0.2)", "TRUNC(-0.7)", "ROUND(0*(-1))"}) {
        SCOPED_TRACE(f);
        double v = ev.PARSE(f, 0);
        EXPECT_EQ(v, 0.0);
        EXPECT_FALSE(std::signbit(v));
    }
}

TEST_F(ParseTest, NotANumberArguments) {
    // FAC(171)-FAC(171) is inf - inf: a NaN without any error
    const std::string nanText = "(FAC(171)-FAC(171))";
    // A NaN passes silently through arithmetic, SIN and powers of a positive base. Built-ins that
    // need a number in a range, such as ROUND, TRUNC, FAC and U, report it as MATHERROR, and so
    // does a negative base, since a NaN exponent is not whole. UN just gives 0.
    run({
        {"FAC(171)-FAC(171)", 0, nan},
        {"ROUND(FAC(171)-FAC(171))", 0, 0, Flag::math},
        {"TRUNC(FAC(171)-FAC(171))", 0, 0, Flag::math},
        {"FAC(FAC(171)-FAC(171))", 0, 0, Flag::math},
        {"U(FAC(171)-FAC(171))", 0, 0, Flag::math},
        {"(FAC(171)-FAC(171))^2", 0, nan},
        {"2^(FAC(171)-FAC(171))", 0, nan},
        {"(-2)^(FAC(171)-FAC(171))", 0, 0, Flag::math},
        {"SIN(FAC(171)-FAC(171))", 0, nan},
        {"UN(FAC(171)-FAC(171))", 0, 0},
    });
}

TEST_F(ParseTest, RootIndex) {
    struct R {
        double rootn;
        const char* formula;
        double expected;
        Flag flag;
    };
    // The index must be positive. A negative argument needs an odd whole index, so 2 and 2.5 fail
    // on one, but -1E-10 is close enough to 0 to read as 0. N alone gives the index itself.
    for (R r : {R{2, "NROOT(16)", 4, Flag::none}, R{2, "NROOT(-16)", 0, Flag::math},
                R{2, "NROOT(-1E-10)", 0, Flag::none}, R{0, "NROOT(4)", 0, Flag::math},
                R{-3, "NROOT(8)", 0, Flag::math}, R{2.5, "NROOT(-1)", 0, Flag::math},
                R{3, "N", 3, Flag::none}, R{5, "N*2", 10, Flag::none}}) {
        s.ROOTN = r.rootn;
        check(ev, s, {r.formula, 0, r.expected, r.flag, 1e-15});
    }
    // A fractional index is fine for a positive argument: 32^(1/2.5) = 2^2 = 4.
    s.ROOTN = 2.5;
    EXPECT_NEAR(ev.PARSE("NROOT(32)", 0), std::pow(32.0, 1 / 2.5), 1e-14);
}

// Rewriting decides how tightly a minus binds. "-x^2" becomes "(-1)*X^2", which is -9 at 3, but
// the minus in "(-x^2)" stands too early for the scan and stays a sign of x, giving 9. "2*-x"
// turns into "2*+(-1)*X", a plus after a times, and so is a syntax error. A minus before a digit
// or point is kept, so "x*-3" works.
TEST_F(ParseTest, MinusRewriting) {
    run({
        {"-x^2", 3, -9},
        {"(-x)^2", 3, 9},
        {"(-x^2)", 3, 9},
        {"-2^2", 0, -4},
        {"(-2^2)", 0, 4},
        {"x*-3", 2, -6},
        {"2*-x", 2, 0, Flag::token},
        {"x^-2", 2, 0.25},
        {"x^-t", 2, 0, Flag::token},
        {"1-(-x)", 2, 3},
        {"X*(-X)+(-X^2)", 2, 0},
        {"x-x", 5, 0},
        {"-", 0, 0, Flag::token},
        {"x-", 1, 0, Flag::token},
        {"-(x+1)", 1, -2},
        {"-sin(p/2)", 0, -1},
        {"2-.5", 0, 1.5},
        // A minus before a point is left alone also after an operator.
        {"x^-.5", 4, 0.5},
        {"2*-.5", 0, -1},
        {"2^-.5", 0, 0.7071067811865476, Flag::none, 1e-16},
    });
    EXPECT_EQ(rewriteMinus("-x^2"), "(-1)*X^2");
    EXPECT_EQ(rewriteMinus("1-(-x)"), "1-((-1)*X)");
    // The scan stops at the length the text had before any replacement, 13 characters here. The
    // first rewrite adds four, which pushes the X after the second minus to index 13, just out of
    // reach, so that minus remains.
    EXPECT_EQ(rewriteMinus("X*(-X)+(-X^2)"), "X*((-1)*X)+(-X^2)");
    EXPECT_EQ(rewriteMinus("x-1"), "X-1");
}

// The rewrite as a scan that replaces in place, position by position: the reference for
// the one-pass rewrite, on short texts.
std::string rewriteMinusInPlace(const std::string& formula) {
    std::string s = UPPERCASE(formula);
    if (!s.empty() && s[0] == '-') s = "(-1)*" + s.substr(1);
    // The bound is taken once, after the leading minus is replaced but before the loop lengthens
    // the text. It is signed, so an empty text gives -1 and the loop does not run.
    const long last = static_cast<long>(s.size()) - 1;
    // Starting at 3 means that a minus at index 1 is never looked at: "x-x" and "(-x)" pass
    // through unchanged.
    for (long i = 3; i <= last; ++i) {
        const char next = s[static_cast<std::size_t>(i)];
        if (s[static_cast<std::size_t>(i - 1)] != '-' || (next >= '0' && next <= '9') || next == '.')
            continue;
        // After a parenthesis the factor stands alone; elsewhere a plus keeps the subtraction, so
        // "1+X-T" becomes "1+X+(-1)*T". The minus put in is followed by a 1, so the scan does not
        // rewrite it again.
        s.replace(static_cast<std::size_t>(i - 1), 1,
                  s[static_cast<std::size_t>(i - 2)] != '(' ? "+(-1)*" : "(-1)*");
    }
    return s;
}

TEST(RewriteMinus, OnePassGivesTheTextOfTheInPlaceScan) {
    // Every text of up to six characters from an alphabet with all the cases the scan tells apart.
    const std::string alphabet = "-(x.1)*";
    std::vector<std::string> texts{""};
    // Each pass extends the texts of the previous length by each of the seven characters, 137257
    // texts in all with the empty one. The end is read before the pass because the vector grows
    // during it, and indices are used because growth would invalidate iterators.
    for (std::size_t begin = 0, length = 0; length < 6; ++length) {
        const std::size_t end = texts.size();
        for (std::size_t i = begin; i < end; ++i)
            for (char c : alphabet)
                texts.push_back(texts[i] + c);
        begin = end;
    }
    for (const auto& text : texts) {
        const std::string expected = rewriteMinusInPlace(text);
        ASSERT_EQ(rewriteMinus(text), expected) << text;
        // A limit must give the plain prefix of the full rewrite, also when it is 0 or longer than
        // the text.
        for (std::size_t limit : {0, 1, 3, 7})
            ASSERT_EQ(rewriteMinus(text, limit), expected.substr(0, limit)) << text;
    }
    // A field of many minus signs: only the first ones are rewritten, the bound is fixed first.
    const std::string many = std::string(1000, '-') + "x";
    EXPECT_EQ(rewriteMinus(many), rewriteMinusInPlace(many));
    // The scan runs left to right, so the first 250 characters are the same for a thousand minus
    // signs as for three million. The reference is run on the short text, since it shifts the
    // whole tail at each replacement.
    EXPECT_EQ(rewriteMinus(std::string(3'000'000, '-') + "x", 250), rewriteMinusInPlace(many).substr(0, 250));
}

TEST_F(ParseTest, VariablesComeFromTheState) {
    s.T = 2;
    s.K = 4;
    s.A = 1.5;
    s.B = -2;
    s.C = 0.5;
    s.D = 3;
    s.E = 7;
    s.F = -1;
    run({
        {"t*10", 0, 20},
        {"k", 0, 4},
        {"a*x^3+b*x^2+c*x+d", 2, 1.5 * 8 - 2 * 4 + 1 + 3},
        {"e+f", 0, 6},
    });
    // With K at 3 the state and the argument agree. With K at 4 and the argument still 3 the
    // result is 16, so k is read from the state.
    s.K = 3;
    EXPECT_EQ(ev.KPARSE("k^2", 3), 9);
    s.K = 4;
    EXPECT_EQ(ev.KPARSE("k^2", 3), 16);
}

TEST_F(ParseTest, FlagsStayUntilTheNextCall) {
    ev.PARSE("1/0", 0);
    EXPECT_TRUE(ev.MATHERROR);
    // Reading a flag does not clear it. The next parse does: "1+" sets TOKENERROR and drops the
    // MATHERROR left by the division.
    EXPECT_TRUE(ev.MATHERROR);
    ev.PARSE("1+", 0);
    EXPECT_TRUE(ev.TOKENERROR);
    EXPECT_FALSE(ev.MATHERROR);
    EXPECT_EQ(ev.PARSE("1+1", 0), 2);
    EXPECT_FALSE(ev.TOKENERROR);
}

TEST_F(ParseTest, LongFormulasAreCutAt250Characters) {
    std::string f = "1";
    // Adding two characters at a time takes the length from 247 to 249: one 1 and 124 times "+1",
    // which sums to 125. A further "+1" makes 251, one more than is kept.
    while (f.size() < 248)
        f += "+1";
    EXPECT_EQ(f.size(), 249u);
    EXPECT_EQ(ev.PARSE(f, 0), 125);
    ev.PARSE(f + "+1", 0); // cut to 250 characters, it ends in "+"
    EXPECT_TRUE(ev.TOKENERROR);
}

} // namespace
} // namespace ximo
