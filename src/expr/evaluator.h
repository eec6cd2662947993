// The formula language: PARSE and KPARSE evaluate a formula text for the current shared
// variables; a Program is a formula compiled once and run per point with the same results.
#pragma once

#include "expr/builtins.h"

#include <array>
#include <cstdint>
#include <string>

namespace ximo {

struct Variables;
class Program;
class ProgramBuilder;

/// Token kinds returned by NEXTTOKEN.
namespace token {
constexpr std::int16_t plus = 0, minus = 1, times = 2, divide = 3, power = 4, colon = 5, open = 6, close = 7,
                       number = 8, variable = 9, function = 10, end = 11, bad = 12;
}

/// An entry of the parse stack: a token, or a reduced phrase with its value.
struct TokenRec {
    std::uint8_t State = 0;          // automaton state pushed with the entry
    char VarName = 0;                // letter of a variable token
    double Value = 0;                // value of a number token and of every reduced phrase
    Builtin FuncName = Builtin::ABS; // function of a function-name token
    std::int32_t Node = -1;          // while compiling: the program slot holding the value
};

/// The text with every letter a..z replaced by A..Z.
std::string UPPERCASE(std::string text);

/// Which of the parameters a..f the formula reads, found as its tokens are (a built-in
/// function's name and a number's exponent hold no parameter). Nothing is evaluated.
std::array<bool, 6> parametersRead(const std::string& formula);

/// The text PARSE hands to the automaton: upper case, unary minus signs rewritten to
/// products with (-1) up to the bound fixed by the original length; only its first limit
/// characters when a limit is given (the automaton reads no more). Linear in the result.
std::string rewriteMinus(const std::string& formula, std::size_t limit = std::string::npos);

/// Holds the evaluator's working storage and its two error flags, which stay readable
/// after every call. Reads X, T, K, A..F and ROOTN from the variables it is given.
class Evaluator {
  public:
    explicit Evaluator(const Variables& vars) : m_vars(&vars) {}

    /// Value of the formula of x or t (the argument is not used: X and T come from the
    /// state). Returns 0 with TOKENERROR set on a syntax error, 0 with MATHERROR on a
    /// domain error.
    double PARSE(const std::string& formula, double x);
    /// Same as PARSE, for the k-th term of a series (K comes from the state).
    double KPARSE(const std::string& formula, std::int32_t k);
    /// Runs a compiled formula: the same value and flags as PARSE of its text.
    double run(const Program& program);

    bool TOKENERROR = false; // the formula did not parse
    bool MATHERROR = false;  // a number was malformed or an operation left its domain

    const Variables& variables() const { return *m_vars; }

    /// Largest number of characters INPUT holds.
    static constexpr int inputCapacity = 250;
    /// Entries of the parse stack, the bottom entry included.
    static constexpr int stackCapacity = 100;

    /// Tokenizer, for tests: loads text into INPUT as it is and returns the next kind;
    /// lastToken() shows what it left in CURTOKEN.
    void loadInput(const std::string& text);
    std::int16_t NEXTTOKEN();
    const TokenRec& lastToken() const { return CURTOKEN; }
    std::string remainingInput() const;

  private:
    friend class Program;

    double evaluate(const std::string& formula);
    void runAutomaton();
    bool VARIABLE();
    void PUSH(const TokenRec& t);
    void POP(TokenRec& t);
    std::int16_t GOTOSTATE(int production) const;
    void SHIFT(int state);
    void REDUCE(int production);
    double variableValue(char name) const;

    const Variables* m_vars;
    ProgramBuilder* m_builder = nullptr; // set while a Program is being compiled

    // INPUT is the text between m_inBegin and m_inEnd; room at the front lets the
    // tokenizer put a '0' before a leading point without moving the text.
    std::array<char, inputCapacity + 16> INPUT{};
    int m_inBegin = 0;
    int m_inEnd = 0;
    std::array<TokenRec, stackCapacity> STACK{};
    int STACKTOP = 0; // number of entries; STACK[STACKTOP - 1] is the top
    std::int16_t TOKENTYPE = 0;
    TokenRec CURTOKEN;
    bool m_accepted = false;
    std::array<double, inputCapacity + 24> m_slots{}; // values of a running Program
};

} // namespace ximo
