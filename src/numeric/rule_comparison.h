// The five integration rules side by side: values at n, 2n, 4n and 8n subintervals, their
// errors against a reference value and the observed orders of convergence.
#pragma once

#include "state/state.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ximo {

/// A real function of one real variable, as a quadrature routine samples it.
using RealFunction = std::function<double(double)>;

/// An integral from a quadrature library with its error estimate, or why there is none.
struct ReferenceIntegral {
    bool ok = false;
    double value = 0;
    double errorEstimate = 0;
    std::string failure; // one line, when !ok
};

/// Integrates f over [a, b] (b may lie below a).
using Quadrature = std::function<ReferenceIntegral(const RealFunction& f, double a, double b)>;

constexpr std::size_t comparedRules = 5;  // left, right, midpoints, trapezoids, Simpson
constexpr std::size_t comparedCounts = 4; // n, 2n, 4n, 8n

struct RuleResult {
    char method = areaMethods::leftEndPoints; // its AREACHOICE
    std::string name;
    std::array<std::int32_t, comparedCounts> counts{}; // subintervals used (Simpson raises an odd n)
    std::array<double, comparedCounts> values{};
    std::array<double, comparedCounts> errors{};     // value minus reference; NaN without a reference
    std::array<double, comparedCounts - 1> orders{}; // observed orders; NaN where the errors do not tell
    bool undefinedNode = false;                      // f has no value at a node, which the rule counts as 0
    double undefinedAt = 0; // the first such node, at the smallest count where there is one
};

struct RuleComparison {
    std::string formula;
    double a = 0, b = 0;
    std::int32_t n = 0;
    ReferenceIntegral reference;
    double resolution = 0; // errors this small are below what the reference can resolve
    std::array<RuleResult, comparedRules> rules;
};

/// Largest base count: the rules then run up to 8 times this many subintervals.
constexpr std::int32_t maxComparedSubintervals = 2000;

/// Compares the five rules for SFUNC on DMINX..DMAXX with n = SUB subintervals, each value
/// computed exactly as FILLRECT computes it (on a copy of the state, which stays untouched).
/// The reference fails with a one-line reason where f has no value or is not finite at a
/// point the quadrature samples. Nothing when SUB is below 1 or above 2000.
std::optional<RuleComparison> compareRules(const State& s, const Quadrature& reference);

/// The table as the "Compare Methods" window and `ximo integrate --compare` show it.
std::vector<std::string> comparisonLines(const RuleComparison& c);

} // namespace ximo
