// A formula compiled once: the minus rewriting, tokens and automaton run at compile time,
// and what is left is a short list of operations run for each point.
#pragma once

#include "expr/builtins.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ximo {

class Evaluator;

/// Compiled form of a formula. Syntax errors and malformed numbers do not depend on the
/// variables, so they are found once here; Evaluator::run gives, for every variable value,
/// the same double and the same TOKENERROR/MATHERROR as PARSE of the same text.
class Program {
public:
    explicit Program(const std::string& formula);

    const std::string& text() const { return m_text; }
    /// The formula does not parse (run always reports TOKENERROR).
    bool tokenError() const { return m_tokenError; }
    /// Number of operations run per point.
    std::size_t size() const { return m_code.size(); }

    enum class Op : std::uint8_t {
        constant, variable, add, sub, mul, div, pow, powInt, neg, func
    };
    struct Instr {
        Op op;
        std::uint8_t arg = 0;    // variable letter or Builtin
        std::int16_t a = -1;     // operand slots
        std::int16_t b = -1;
        double value = 0;        // constant, or the integral exponent of powInt
    };

private:
    friend class Evaluator;
    friend class ProgramBuilder;

    std::string m_text;
    std::vector<Instr> m_code;     // each instruction writes the slot with its own index
    bool m_tokenError = false;     // TOKENERROR, found while compiling
    bool m_fixedMathError = false; // MATHERROR that every run reports (malformed number, constant out of domain)
    int m_result = -1;             // slot of the formula's value
};

/// Collects the operations of the reductions while the automaton compiles a formula.
class ProgramBuilder {
public:
    explicit ProgramBuilder(Program& p) : m_p(p) {}
    int constant(double v);
    int variable(char name);
    int binary(int production, int left, int right);
    int negate(int operand);
    int function(Builtin f, int operand);

private:
    int emit(const Program::Instr& in);
    bool isConstant(int node) const;
    int fold(const Program::Instr& in);
    Program& m_p;
};

} // namespace ximo
