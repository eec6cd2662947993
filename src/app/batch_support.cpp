// Shared parts of the computing batch commands.
#include "app/batch_support.h"

#include "expr/excerpt.h"
#include "numeric/method_prompts.h"
#include "plot/null_canvas.h"
#include "plot/plot_host.h"
#include "settings/convert.h"
#include "text/number_text.h"

#include <map>
#include <ostream>

namespace ximo::cli {

namespace {

// Carries a batch command from its words to its exit code. The constructor splits the words,
// start() checks them and fills the parameters, and the command then reads its own options and
// prints lines or runs a walk. The State s and the Evaluator built on it are shared by all these
// steps, so values set by options are in place when formulas are computed. Checks that return
// false have already printed their message through fail(), and the caller only has to return an
// exit code.
const std::vector<std::string> parameterOptions{"--a", "--b", "--c", "--d", "--e", "--f", "--rootn"};

std::vector<std::string> withParameters(std::vector<std::string> own, Parameters parameters) {
    if (parameters == Parameters::own) return own;
    own.insert(own.end(), parameterOptions.begin(), parameterOptions.end());
    return own;
}

// The value list of a walk goes straight to the output, so a long walk needs no memory.
class StreamPlotHost : public PlotHost {
  public:
    StreamPlotHost(const State& s, std::ostream* out) : m_state(&s), m_out(out) {}
    // A walk stops early once its lines can no longer be written.
    bool pump() override { return m_state->DRAWING && (m_out == nullptr || m_out->good()); }
    void delay(int) override {}
    void appendValue(const std::string& line) override {
        if (m_out) *m_out << line << '\n';
    }
    void clearValues() override {}

  private:
    const State* m_state;
    std::ostream* m_out;
};

} // namespace

// Inside the initialiser, the args handed to parseArgs is the constructor's parameter, not the
// member being built.
BatchRun::BatchRun(std::string name, const std::vector<std::string>& args,
                   std::vector<std::string> ownOptions, std::ostream& out, std::ostream& err,
                   Parameters parameters)
    : args(parseArgs(args, withParameters(std::move(ownOptions), parameters))), m_parameters(parameters),
      m_name(std::move(name)), m_out(out), m_err(err) {}

// Help is answered before any check, so --help works on a line that is otherwise wrong. The result
// -1 means go on, since 0 and above are exit codes.
int BatchRun::start(const Usage& usage) {
    if (args.help) {
        m_out << "Usage: ximo " << m_name << " " << usage.text << "\n";
        if (m_parameters == Parameters::taken)
            m_out << "Parameters: [--a V] [--b V] [--c V] [--d V] [--e V] [--f V] [--rootn V]\n"
                  << "Values are read like the program's numeric fields, so --to 2*p works. An argument\n"
                     "that is not an option is a formula, even when it starts with a minus sign;\n"
                     "-- ends the options.\n";
        return 0;
    }
    if (!args.error.empty()) return fail(args.error, 1);
    // A word shaped like an option that reads as a formula stays the formula; any other is a
    // mistyped option, not a formula that fails to parse.
    for (const std::string& word : args.optionLike) {
        // The word is tried with PARSE and then with KPARSE, and passing either one makes it a
        // formula. A fresh State for each word keeps the trial out of s and ev.
        State scratch;
        Evaluator probe{scratch};
        probe.PARSE(word, scratch.X);
        if (!probe.TOKENERROR) continue;
        probe.KPARSE(word, scratch.K);
        if (!probe.TOKENERROR) continue;
        // Only the part before '=' is named: --foo=3 is reported as --foo. Without '=', find gives
        // npos and substr keeps the whole word.
        return fail("unknown option " + excerpt(word.substr(0, word.find('='))) + " (see ximo " + m_name +
                        " --help)",
                    1);
    }
    const std::size_t got = args.positional.size();
    if (got != usage.words) {
        // No words, or an empty `many`, selects `none`. If the selected text is empty too, the
        // message is built from the counts, such as "expected 2 formulas, got 3".
        const std::string& given = got == 0 || usage.many.empty() ? usage.none : usage.many;
        if (!given.empty()) return fail(given, 1);
        const std::string wanted =
            usage.words == 1 ? "one formula" : std::to_string(usage.words) + " formulas";
        return fail(
            "expected " + wanted + ", got " + std::to_string(got) + " (see ximo " + m_name + " --help)", 1);
    }
    if (m_parameters == Parameters::own) return -1;
    // Matched to parameterOptions by position, so a new option must be inserted at the same place
    // in both lists. The loop stops at the first unreadable value; options that were not given
    // leave their target as it was.
    double* targets[] = {&s.A, &s.B, &s.C, &s.D, &s.E, &s.F, &s.ROOTN};
    for (std::size_t i = 0; i < parameterOptions.size(); ++i)
        if (!number(parameterOptions[i], *targets[i])) return 1;
    return -1;
}

const std::string* BatchRun::text(const std::string& option) const {
    const auto it = args.options.find(option);
    return it == args.options.end() ? nullptr : &it->second;
}

bool BatchRun::number(const std::string& option, double& target) {
    const std::string* value = text(option);
    if (!value) return true;
    // CONVERT works on a copy, so a value that fails leaves target unchanged. The empty text that
    // --a= produces is refused by its own test.
    double read = target;
    CONVERT(ev, *value, read);
    if (value->empty() || ev.TOKENERROR || ev.MATHERROR) {
        fail("option " + option + " needs a number, got '" + excerpt(*value) + "'", 1);
        return false;
    }
    target = read;
    return true;
}

bool BatchRun::integralOptions() {
    if (const std::string* sub = text("--sub"); sub && !readSubintervals(*sub, s.SUB)) {
        fail("option --sub needs a number, got '" + excerpt(*sub) + "'", 1);
        return false;
    }
    if (const std::string* method = text("--method")) {
        static const std::map<std::string, char> methods{{"left", areaMethods::leftEndPoints},
                                                         {"right", areaMethods::rightEndPoints},
                                                         {"mid", areaMethods::midpoints},
                                                         {"trapezoid", areaMethods::trapezoids},
                                                         {"simpson", areaMethods::simpson}};
        const auto it = methods.find(*method);
        if (it == methods.end()) {
            fail("option --method must be left, right, mid, trapezoid or simpson, got '" + excerpt(*method) +
                     "'",
                 1);
            return false;
        }
        // Reached only with a name found in the map, so a misspelt method leaves AREACHOICE as it
        // was.
        s.AREACHOICE = it->second;
    }
    return true;
}

bool BatchRun::rootIndex(std::string& formula, int code) {
    BatchPrompts prompts;
    // BatchPrompts collects what the rule would have shown in a box; its first message becomes the
    // error text, with a general one if there is none.
    if (applyRootIndex(formula, s, ev, prompts)) return true;
    fail(prompts.messages.empty() ? "the root index of " + excerpt(formula) + " is not usable"
                                  : prompts.messages.front(),
         code);
    return false;
}

bool BatchRun::ordered(double from, double to) {
    // Equal ends pass, so 2 to 2 is accepted and 3 to 1 is refused. Written as a negation, the
    // test also lets NaN through.
    if (!(from > to)) return true;
    fail("the range from " + generalText(from, 6) + " to " + generalText(to, 6) +
             " runs backwards: --from must not be above --to",
         1);
    return false;
}

bool BatchRun::walkRange(double from, double to, double step) {
    const std::string why = walkRefusal(from, to, step);
    if (why.empty()) return true;
    fail(why, 1);
    return false;
}

WalkEnd BatchRun::walk(const std::function<WalkEnd(Canvas&, PlotHost&)>& curve, bool quiet) {
    s.DRAWSPEED = 0;
    // StreamPlotHost::pump() returns false unless DRAWING is set, which tells the walk to stop.
    // With quiet the host has no stream, and pump() then depends on DRAWING alone.
    s.DRAWING = true;
    NullCanvas canvas;
    StreamPlotHost host(s, quiet ? nullptr : &m_out);
    return curve(canvas, host);
}

int BatchRun::walked(const WalkEnd& end, const std::string& formula) {
    // FUNCERROR is tested before stalled, so a formula that does not parse gives 2 even if the
    // walk also stalled.
    if (s.FUNCERROR) return formulaError({}, formula);
    if (end.stalled) {
        // Flushed first so that, where both streams reach the same terminal, the values already
        // computed appear before the message.
        m_out.flush();
        return fail(end.message, 1);
    }
    return 0;
}

int BatchRun::print(const std::vector<std::string>& lines) {
    for (const auto& line : lines)
        m_out << line << '\n';
    return 0;
}

int BatchRun::formulaError(const std::vector<std::string>& lines, const std::string& formula) {
    print(lines);
    m_out.flush();
    return fail("the formula does not parse: " + excerpt(formula), 2);
}

int BatchRun::fail(const std::string& text, int code) {
    m_err << "ximo " << m_name << ": " << text << '\n';
    return code;
}

} // namespace ximo::cli
