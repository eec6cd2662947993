// The formula grammar's productions and the variable letters, said once for the evaluator,
// which computes values as it reduces, and the program builder, which compiles them.
#pragma once

#include "expr/builtins.h"
#include "state/variables.h"

#include <array>
#include <cstdint>
#include <optional>

namespace ximo {

/// The phrases of the grammar, the left sides of the productions.
enum class Phrase : std::uint8_t {
    expression, // E: sums and differences of terms
    term,       // T: products and quotients of factors
    factor,     // F: a power, which binds to the right
    signedBase, // S: a base with an optional leading minus
    base,       // B: an atom, or the range form
    atom,       // A: a variable, a number, a bracketed expression or a function call
};

/// The binary operations, in the order of their production numbers.
enum class BinaryOp : std::uint8_t { add, subtract, multiply, divide, power };

/// What a reduction does with the entries it takes off the stack.
enum class Reduction : std::uint8_t {
    binary,      // left op right: the operation of the two phrases
    negate,      // - phrase
    passOn,      // a single phrase keeps its value
    variable,    // a variable letter: its value
    number,      // a number token: its value
    parentheses, // ( E ): the value inside
    call,        // function ( E ): the built-in of the value inside
    range,       // variable : variable, which has no meaning: a syntax error
};

struct Production {
    Phrase left;
    Reduction reduction;
    BinaryOp op = BinaryOp::add; // of a binary reduction
};

/// The productions by their numbers, 1 to 16; entry 0 is no production.
inline constexpr std::array<Production, 17> productions{{
    {Phrase::atom, Reduction::range},                            // 0  (none)
    {Phrase::expression, Reduction::binary, BinaryOp::add},      // 1  E -> E + T
    {Phrase::expression, Reduction::binary, BinaryOp::subtract}, // 2  E -> E - T
    {Phrase::expression, Reduction::passOn},                     // 3  E -> T
    {Phrase::term, Reduction::binary, BinaryOp::multiply},       // 4  T -> T * F
    {Phrase::term, Reduction::binary, BinaryOp::divide},         // 5  T -> T / F
    {Phrase::term, Reduction::passOn},                           // 6  T -> F
    {Phrase::factor, Reduction::binary, BinaryOp::power},        // 7  F -> S ^ F
    {Phrase::factor, Reduction::passOn},                         // 8  F -> S
    {Phrase::signedBase, Reduction::negate},                     // 9  S -> - B
    {Phrase::signedBase, Reduction::passOn},                     // 10 S -> B
    {Phrase::base, Reduction::range},                            // 11 B -> variable : variable
    {Phrase::base, Reduction::passOn},                           // 12 B -> A
    {Phrase::atom, Reduction::variable},                         // 13 A -> variable
    {Phrase::atom, Reduction::parentheses},                      // 14 A -> ( E )
    {Phrase::atom, Reduction::number},                           // 15 A -> number
    {Phrase::atom, Reduction::call},                             // 16 A -> function ( E )
}};

/// left op right as the evaluator computes it; err is set on a domain error.
inline double applyBinary(BinaryOp op, double left, double right, bool& err) {
    switch (op) {
    case BinaryOp::add:
        return left + right;
    case BinaryOp::subtract:
        return left - right;
    case BinaryOp::multiply:
        return left * right;
    case BinaryOp::divide:
        return ops::divide(left, right, err);
    case BinaryOp::power:
        break;
    }
    return ops::power(left, right, err);
}

/// Where the value of a variable letter comes from.
struct VariableSource {
    enum Kind : std::uint8_t { member, index, pi } kind = member;
    double Variables::*field = nullptr; // of kind member; none gives 0
};

/// The source of a variable letter of the formula language (upper case), or nothing for
/// any other character.
constexpr std::optional<VariableSource> variableSource(char letter) {
    using V = VariableSource;
    switch (letter) {
    case 'X':
        return V{V::member, &Variables::X};
    case 'T':
        return V{V::member, &Variables::T};
    case 'K':
        return V{V::index};
    case 'A':
        return V{V::member, &Variables::A};
    case 'B':
        return V{V::member, &Variables::B};
    case 'C':
        return V{V::member, &Variables::C};
    case 'D':
        return V{V::member, &Variables::D};
    case 'E':
        return V{V::member, &Variables::E};
    case 'F':
        return V{V::member, &Variables::F};
    case 'N':
        return V{V::member, &Variables::ROOTN};
    case 'P':
        return V{V::pi};
    default:
        return std::nullopt;
    }
}

/// The value a source gives for the variables.
inline double valueOf(const VariableSource& source, const Variables& vars) {
    switch (source.kind) {
    case VariableSource::index:
        return static_cast<double>(vars.K);
    case VariableSource::pi:
        return ops::piDouble;
    case VariableSource::member:
        break;
    }
    return source.field != nullptr ? vars.*source.field : 0;
}

} // namespace ximo
