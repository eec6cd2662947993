// The formula language: PARSE and KPARSE evaluate a formula text for the current shared
// variables; a Program is a formula compiled once and run per point with the same results.
#pragma once

#include <cstdint>
#include <string>

namespace ximo {

struct State;
class Program;

/// Holds the evaluator's working storage and its two error flags, which stay readable
/// after every call. Reads X, T, K, A..F and ROOTN from the state it is given.
class Evaluator {
public:
    explicit Evaluator(const State& state) : m_state(&state) {}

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

    const State& state() const { return *m_state; }

private:
    const State* m_state;
};

} // namespace ximo
