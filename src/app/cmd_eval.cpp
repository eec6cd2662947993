// `ximo eval`: the value of one formula for given variables, as the function editor and
// PARSE would compute it.
#include "app/cli.h"
#include "expr/evaluator.h"
#include "settings/convert.h"
#include "settings/prompts.h"
#include "state/state.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>

namespace ximo {
namespace {

// Messages of the root-index rule go to standard error; nothing else is asked.
class StreamPrompts : public Prompts {
public:
    explicit StreamPrompts(std::ostream& err) : m_err(err) {}
    void message(const std::string& text) override { m_err << "ximo eval: " << text << "\n"; }
    DialogResult askYesNo(const std::string&, const std::string&) override { return DialogResult::No; }
    DialogResult askYesNoCancel(const std::string&, const std::string&) override { return DialogResult::Cancel; }
    DialogResult editLine(LineEntry&) override { return DialogResult::Cancel; }
    DialogResult editTwoLines(TwoLineEntry&) override { return DialogResult::Cancel; }
    std::optional<std::string> openFileName(const std::string&, const std::string&) override { return {}; }
    std::optional<std::string> saveFileName(const std::string&, const std::string&, const std::string&) override {
        return {};
    }

private:
    std::ostream& m_err;
};

constexpr const char* usage =
    "Usage: ximo eval [--x V] [--t V] [--k N] [--a V] [--b V] [--c V] [--d V] [--e V] [--f V]\n"
    "                 [--rootn V] FORMULA\n"
    "Prints the value of FORMULA for the given variables (all 0 unless given; ROOTN 1).\n"
    "Values are read like any numeric field, so formulas such as p/2 are accepted; they are\n"
    "read in the order x, t, k, a..f, rootn. With --k the formula is a series term (KPARSE).\n"
    "A root index written as nroot(x,3) is moved into ROOTN first, as in the function editor.\n"
    "Any argument that is not one of these options is the formula, even -x^2 or --3;\n"
    "-- ends the options, so every argument after it is the formula.\n"
    "Output: the value in the shortest text that reads back to the same number (inf, -inf, nan).\n"
    "Exit codes: 0 value printed; 1 unusable command line or option value; 2 syntax error\n"
    "in the formula; 3 math error (outside the domain, or a root index below 1).\n";

/// Shortest text that reads back to the same double; every NaN prints as "nan".
std::string shortest(double v) {
    if (std::isnan(v)) return "nan";
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, ptr);
}

int runEval(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    static const std::vector<std::string> order = {"--x", "--t", "--k", "--a", "--b", "--c",
                                                   "--d", "--e", "--f", "--rootn"};
    cli::ParsedArgs parsed = cli::parseArgs(args, order);
    if (parsed.help) {
        out << usage;
        return 0;
    }
    if (!parsed.error.empty()) {
        err << "ximo eval: " << parsed.error << "\n";
        return 1;
    }
    if (parsed.positional.size() != 1) {
        err << "ximo eval: " << (parsed.positional.empty() ? "no formula given" : "give the formula as one argument")
            << " (see ximo eval --help)\n";
        return 1;
    }

    State s;
    Evaluator ev(s);
    for (const std::string& name : order) {
        auto it = parsed.options.find(name);
        if (it == parsed.options.end()) continue;
        double value = std::numeric_limits<double>::quiet_NaN();
        CONVERT(ev, it->second, value);
        if (it->second.empty() || ev.TOKENERROR || ev.MATHERROR) {
            err << "ximo eval: cannot read the value of " << name << ": '" << it->second << "'\n";
            return 1;
        }
        if (name == "--k") {
            if (!(value >= std::numeric_limits<std::int32_t>::min() &&
                  value <= std::numeric_limits<std::int32_t>::max() && value == std::trunc(value))) {
                err << "ximo eval: --k needs a whole number, not '" << it->second << "'\n";
                return 1;
            }
            s.K = static_cast<std::int32_t>(value);
            continue;
        }
        double* target = name == "--x"   ? &s.X
                         : name == "--t" ? &s.T
                         : name == "--a" ? &s.A
                         : name == "--b" ? &s.B
                         : name == "--c" ? &s.C
                         : name == "--d" ? &s.D
                         : name == "--e" ? &s.E
                         : name == "--f" ? &s.F
                                         : &s.ROOTN;
        *target = value;
    }

    std::string formula = parsed.positional[0];
    StreamPrompts prompts(err);
    if (!applyRootIndex(formula, s, ev, prompts)) return 3;

    bool series = parsed.options.count("--k") != 0;
    double v = series ? ev.KPARSE(formula, s.K) : ev.PARSE(formula, s.X);
    if (ev.TOKENERROR) {
        err << "ximo eval: syntax error in the formula '" << formula << "'\n";
        return 2;
    }
    if (ev.MATHERROR) {
        err << "ximo eval: math error: the formula is outside its domain here\n";
        return 3;
    }
    out << shortest(v) << "\n";
    return 0;
}

const cli::Registration registration{{"eval", "the value of a formula for given x, t, k and parameters", &runEval}};

} // namespace
} // namespace ximo
