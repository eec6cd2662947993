// Integration rules compared against a reference value.
#include "numeric/rule_comparison.h"

#include "numeric/integrals.h"
#include "plot/formula.h"
#include "plot/null_canvas.h"
#include "text/number_text.h"

#include <cfloat>
#include <cmath>

namespace ximo {

namespace {

// Measures how fast five integration rules approach a reference value as the number of
// subintervals doubles. compareRules first obtains the reference through CheckedIntegrand, which
// notes points where the formula fails, then runs FILLRECT on a canvas that stands in for the
// image, for every rule and count, and derives errors and orders of convergence. comparisonLines
// turns the finished RuleComparison into tables and footnotes without evaluating anything again.
// The order of these names is shared by both: it must follow the method characters from
// leftEndPoints on, and index 4 must stay Simpson's rule.
constexpr std::array<const char*, comparedRules> ruleNames{"Left end points", "Right end points", "Midpoints",
                                                           "Trapezoids", "Simpson's rule"};

// Evaluates SFUNC for the quadrature and remembers the first point where it has no finite value.
class CheckedIntegrand {
  public:
    // Works on its own copy of the state, so the many values written to X during the quadrature do
    // not reach the caller's.
    explicit CheckedIntegrand(const State& s) : m_state(s), m_ev(m_state), m_formula(m_ev, s.SFUNC) {}
    double operator()(double x) {
        m_state.X = x;
        const double v = m_formula();
        // The flags are read straight after the evaluation they belong to. A finite value that
        // comes with an error flag counts as bad too.
        const bool bad = m_ev.TOKENERROR || m_ev.MATHERROR || !std::isfinite(v);
        // Only the first bad point is kept, in the order the quadrature asks for points, which
        // need not be the leftmost.
        if (bad && !m_failed) {
            m_failed = true;
            m_badX = x;
            m_undefined = m_ev.TOKENERROR || m_ev.MATHERROR;
        }
        // NaN keeps a substitute value of the evaluator from entering the reference sum unnoticed.
        return bad ? std::nan("") : v;
    }
    std::optional<std::string> failure() const {
        if (!m_failed) return std::nullopt;
        return std::string("No reference value: f(x) ") + (m_undefined ? "has no value" : "is not finite") +
               " at x = " + generalText(m_badX, 10) + " inside the interval; the rules' values alone.";
    }

  private:
    // Members are initialised in the order of declaration, and the evaluator is built from the
    // state and the formula from the evaluator, so these three must keep their order.
    State m_state;
    Evaluator m_ev;
    Formula m_formula;
    bool m_failed = false, m_undefined = false;
    double m_badX = 0;
};

// The comparison is strict, so an error of exactly 0 is unresolved even at resolution 0 and never
// reaches the logarithm or the division in compareRules. NaN, used when there is no reference,
// fails the first test.
bool resolved(double error, double resolution) {
    return std::isfinite(error) && std::fabs(error) > resolution;
}

// The dash is padded to six characters, the width asked for a number, to keep the columns in line.
std::string orderText(double order) {
    return std::isnan(order) ? std::string("     -") : fixedText(order, 6, 2);
}

std::string boundText(double v) {
    // -0.0 compares equal to 0, so it is replaced and written without a sign.
    return generalText(v == 0 ? 0.0 : v, 10);
}

// A fixed-point value; one that rounds to zero at the decimals shown carries no sign.
std::string valueText(double v, int width, int decimals) {
    // At 10 decimals -0.00000000001 becomes "-0.0000000000"; only zeros and the point follow the
    // minus, so it is blanked. With -0.5 the search finds the 5 and the sign stays.
    std::string text = fixedText(v, width, decimals);
    if (const auto minus = text.find('-');
        minus != std::string::npos && text.find_first_not_of("0.", minus + 1) == std::string::npos)
        text[minus] = ' ';
    // When the sign had pushed the text beyond width, blanking it leaves one blank too many: at
    // width 4 and 2 decimals "-0.00" turns into " 0.00" and then "0.00".
    if (text.front() == ' ' && static_cast<int>(text.size()) > width) text.erase(0, 1);
    return text;
}

// An error in scientific notation; -0 is 0.
std::string errorText(double e, int digits, int expDigits) {
    return sciText(e == 0 ? 0.0 : e, digits, expDigits);
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t k = 0; k < items.size(); ++k)
        text += (k == 0 ? "" : k + 1 == items.size() ? " and " : ", ") + items[k];
    return text;
}

// The rule's name in the tables, marked where Simpson's rule raised an odd n.
std::string ruleName(const RuleComparison& c, const RuleResult& r) {
    return r.counts[0] != c.n ? r.name + " *" : r.name;
}

// text padded with blanks on the right to width: the rule names' column.
std::string leftAligned(const std::string& text, std::size_t width) {
    return text.size() < width ? text + std::string(width - text.size(), ' ') : text;
}

std::string rightAligned(const std::string& text, std::size_t width) {
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// The longest names, "Right end points" and the marked "Simpson's rule *", have 16 characters, so
// two blanks remain before the next column.
constexpr std::size_t nameWidth = 18;

} // namespace

std::optional<RuleComparison> compareRules(const State& s, const Quadrature& reference) {
    if (s.SUB < 1 || s.SUB > maxComparedSubintervals) return std::nullopt;
    RuleComparison c;
    c.formula = s.SFUNC;
    c.a = s.DMINX;
    c.b = s.DMAXX;
    c.n = s.SUB;

    CheckedIntegrand f(s);
    c.reference = reference([&f](double x) { return f(x); }, c.a, c.b);
    // Asked only after the quadrature has run. A bad point overrides even a result the quadrature
    // reported as good, and its text becomes the failure message.
    if (const auto failure = f.failure()) c.reference = {false, 0, 0, *failure};
    // Errors below this size say more about the reference than about the rule. The second term is
    // a floor for rounding: for a value of 2 it is about 7.1e-15, however small the estimate.
    if (c.reference.ok)
        c.resolution = std::max(c.reference.errorEstimate, 16 * DBL_EPSILON * std::fabs(c.reference.value));

    for (std::size_t r = 0; r < comparedRules; ++r) {
        RuleResult& rule = c.rules[r];
        // Relies on the method characters being consecutive, in the order of ruleNames.
        rule.method = static_cast<char>(areaMethods::leftEndPoints + r);
        rule.name = ruleNames[r];
        for (std::size_t k = 0; k < comparedCounts; ++k) {
            // FILLRECT itself, on a copy: the trapezoids reset the colours, Simpson raises SUB.
            State work = s;
            work.AREACHOICE = rule.method;
            work.SUB = s.SUB << k;
            Evaluator ev(work);
            NullCanvas canvas;
            const IntegralLabels sums = FILLRECT(work, ev, canvas);
            // Read back after FILLRECT because Simpson's rule may have raised it: n = 5 gives the
            // counts 6, 10, 20 and so on, while the other rules keep 5, 10, 20.
            rule.counts[k] = work.SUB;
            rule.values[k] = sums.integral;
            // Keeps the node from the smallest count at which one turned up; larger counts do not
            // replace it.
            if (sums.undefinedNodes > 0 && !rule.undefinedNode) {
                rule.undefinedNode = true;
                rule.undefinedAt = sums.undefinedAt;
            }
            // The error is signed, rule minus reference. Without a reference it is NaN, which
            // makes the orders NaN as well.
            rule.errors[k] = c.reference.ok ? sums.integral - c.reference.value : std::nan("");
        }
        for (std::size_t k = 0; k + 1 < comparedCounts; ++k) {
            const double e0 = rule.errors[k], e1 = rule.errors[k + 1];
            // If the error behaves like a power of 1/n, the ratio of the logarithms gives that
            // power: errors 0.04 at 10 and 0.01 at 20 give log 4 / log 2 = 2. The counts really
            // used enter here, so a Simpson step from 6 to 10 is divided by log(10/6), not log 2.
            rule.orders[k] = resolved(e0, c.resolution) && resolved(e1, c.resolution)
                                 ? std::log(std::fabs(e0) / std::fabs(e1)) /
                                       std::log(double(rule.counts[k + 1]) / double(rule.counts[k]))
                                 : std::nan("");
        }
    }
    return c;
}

std::vector<std::string> comparisonLines(const RuleComparison& c) {
    std::vector<std::string> lines;
    lines.push_back("f(x) = " + c.formula + " on [" + boundText(c.a) + ", " + boundText(c.b) +
                    "], n = " + std::to_string(c.n));
    if (c.reference.ok)
        lines.push_back("Reference (adaptive Gauss-Kronrod): " + generalText(c.reference.value, 15) +
                        "   estimated error " + sciText(c.reference.errorEstimate, 3, 2));
    else
        lines.push_back(c.reference.failure);
    lines.emplace_back();

    const std::string nameHead = leftAligned("Rule", nameWidth);
    // With a reference there are two tables, one of values and orders at the first count and one
    // of absolute errors at every count; without one, only the plain values can be shown.
    if (c.reference.ok) {
        lines.push_back(nameHead + "     n            Value       Error   order n>2n  2n>4n  4n>8n");
        for (const RuleResult& r : c.rules)
            lines.push_back(leftAligned(ruleName(c, r), nameWidth) + intText(r.counts[0], 6) + " " +
                            valueText(r.values[0], 16, 10) + rightAligned(errorText(r.errors[0], 4, 2), 12) +
                            "     " + orderText(r.orders[0]) + " " + orderText(r.orders[1]) + " " +
                            orderText(r.orders[2]));
        lines.emplace_back();
        std::string head = leftAligned("|error| at n =", nameWidth);
        // The headings are n doubled k times for all rules; where Simpson's rule used another
        // count, the starred note below tells it.
        for (std::size_t k = 0; k < comparedCounts; ++k)
            head += intText(c.n << k, 11);
        lines.push_back(head);
        for (const RuleResult& r : c.rules) {
            std::string row = leftAligned(ruleName(c, r), nameWidth);
            for (double e : r.errors)
                row += "  " + errorText(std::fabs(e), 3, 2);
            lines.push_back(row);
        }
    } else {
        std::string head = leftAligned("Value at n =", nameWidth);
        // 17 characters match the blank and the 16-character value each row adds per count.
        for (std::size_t k = 0; k < comparedCounts; ++k)
            head += intText(c.n << k, 17);
        lines.push_back(head);
        for (const RuleResult& r : c.rules) {
            std::string row = leftAligned(ruleName(c, r), nameWidth);
            for (double v : r.values)
                row += " " + valueText(v, 16, 10);
            lines.push_back(row);
        }
    }
    // The first count is enough to test, because doubling makes all later ones even.
    if (const RuleResult& simpson = c.rules[4]; simpson.counts[0] != c.n) {
        std::vector<std::string> used;
        for (std::int32_t count : simpson.counts)
            used.push_back(std::to_string(count));
        lines.push_back("* Simpson's rule needs an even count: its values are at " + listed(used));
        lines.push_back("  subintervals, so its first order compares " + std::to_string(simpson.counts[0]) +
                        " with " + std::to_string(simpson.counts[1]) + ", not n with 2n.");
    }
    // The rules count f as 0 where it has no value: name each such node and the rules it touches.
    std::vector<bool> told(comparedRules);
    for (std::size_t r = 0; r < comparedRules; ++r) {
        // A rule already named together with an earlier one is passed over. If the left end points
        // and the trapezoids both meet x = 0, the pass for the first names both and the later pass
        // is skipped.
        if (!c.rules[r].undefinedNode || told[r]) continue;
        const double at = c.rules[r].undefinedAt;
        std::vector<std::string> names;
        // Starting at r suffices, since an earlier rule with the same node would have marked this
        // one as told. The nodes are compared exactly, so two that differ by rounding get separate
        // notes.
        for (std::size_t q = r; q < comparedRules; ++q)
            if (c.rules[q].undefinedNode && c.rules[q].undefinedAt == at) {
                told[q] = true;
                names.push_back(c.rules[q].name);
            }
        lines.push_back("f(x) has no value at the node x = " + boundText(at) + ":");
        lines.push_back("  " + listed(names) + (names.size() == 1 ? " counts" : " count") + " f there as 0.");
    }
    bool unresolved = false;
    for (const RuleResult& r : c.rules)
        for (double o : r.orders)
            unresolved = unresolved || std::isnan(o);
    // Without a reference every order is NaN and no order column is printed, so the note is left
    // out.
    if (c.reference.ok && unresolved)
        lines.push_back("An order shows as - where an error is below the reference's resolution " +
                        sciText(c.resolution, 2, 2) + ".");
    return lines;
}

} // namespace ximo
