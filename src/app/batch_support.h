// What every batch command shares: its help and command-line checks, the parameter options,
// reading option values as numeric fields, the root-index rule, and printing the lines.
#pragma once

#include "app/cli.h"
#include "expr/evaluator.h"
#include "plot/curve_walks.h"
#include "settings/prompts.h"
#include "state/state.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace ximo::cli {

/// A Prompts for runs without a display: messages are kept for standard error, every
/// question is answered Cancel.
class BatchPrompts : public Prompts {
  public:
    std::vector<std::string> messages;
    void message(const std::string& text) override { messages.push_back(text); }
    DialogResult askYesNo(const std::string&, const std::string&) override { return DialogResult::Cancel; }
    DialogResult askYesNoCancel(const std::string&, const std::string&) override {
        return DialogResult::Cancel;
    }
    DialogResult editLine(LineEntry&) override { return DialogResult::Cancel; }
    DialogResult editTwoLines(TwoLineEntry&) override { return DialogResult::Cancel; }
    std::optional<std::string> openFileName(const std::string&, const std::string&) override { return {}; }
    std::optional<std::string> saveFileName(const std::string&, const std::string&,
                                            const std::string&) override {
        return {};
    }
    DialogResult editAxes(AxesEntry&) override { return DialogResult::Cancel; }
    DialogResult editParameters(ParamEntry&) override { return DialogResult::Cancel; }
    DialogResult chooseFunction(FuncChoice&) override { return DialogResult::Cancel; }
    std::optional<std::uint32_t> chooseColor(std::uint32_t) override { return std::nullopt; }
    DialogResult print(const std::function<void(PrintSurface&)>&) override { return DialogResult::Cancel; }
    DialogResult printerSetUp() override { return DialogResult::Cancel; }
    void showModal(ModalWindow&) override {}
    void beep() override {}
};

/// Whether a command takes the parameter options --a .. --f and --rootn, which start()
/// applies and the help lists, or reads every option itself.
enum class Parameters { taken, own };

/// How a command's line is checked and described.
struct Usage {
    std::string text;      // what --help prints after "Usage: ximo NAME "
    std::size_t words = 1; // the positional words the command needs
    std::string none;      // the message for no word; empty: "expected one formula, got 0 (...)"
    std::string many;      // the message for too many; empty: as for none
};

/// One run of a batch command: its name, state, evaluator and the split command line.
class BatchRun {
  public:
    /// Splits args with the command's own value options (plus --a .. --f and --rootn when
    /// the parameters are taken).
    BatchRun(std::string name, const std::vector<std::string>& args, std::vector<std::string> ownOptions,
             std::ostream& out, std::ostream& err, Parameters parameters = Parameters::taken);

    /// Checks the line: prints the usage for --help (returns 0), a message for a bad line,
    /// an unknown option (a word shaped like an option that is not a formula either) or a
    /// wrong number of words (returns 1), and applies the parameter options when taken.
    /// Returns -1 when the command should go on.
    int start(const Usage& usage);
    /// start() for a command of `formulas` formulas.
    int start(const std::string& usage, std::size_t formulas) {
        return start(Usage{usage, formulas, {}, {}});
    }

    /// Reads the option's value (when given) as a numeric field reads it (CONVERT) into
    /// target; false after printing a message naming the option when it is unreadable.
    bool number(const std::string& option, double& target);
    /// The option's text, or nothing when it was not given.
    const std::string* text(const std::string& option) const;

    /// Reads --sub and --method (left|right|mid|trapezoid|simpson) into SUB and AREACHOICE;
    /// false after printing a message naming the option when one is unusable.
    bool integralOptions();

    /// Puts a single formula through the root-index rule as the function editor does;
    /// false after printing the message (exit code `code`) when the index is rejected.
    bool rootIndex(std::string& formula, int code = 2);

    /// Refuses a range whose start lies above its end, the same for every command's --from
    /// and --to: false after printing a message (exit 1).
    bool ordered(double from, double to);
    /// Checks a walk from `from` to `to` by step as every planned walk is checked
    /// (walkRefusal); false after printing why (exit 1), before anything is computed.
    bool walkRange(double from, double to, double step);
    /// Runs a curve walk as a Draw at full speed would, into a canvas that discards the
    /// drawing, printing its value lines as they come (none when quiet). FUNCERROR tells of
    /// a bad formula afterwards.
    WalkEnd walk(const std::function<WalkEnd(Canvas&, PlotHost&)>& curve, bool quiet = false);
    /// The exit code after a walk: 2 with the parse failure of formula when FUNCERROR is
    /// set, 1 with the walk's message when its variable stopped moving, otherwise 0.
    int walked(const WalkEnd& end, const std::string& formula);

    /// Prints the lines, one per line; returns 0.
    int print(const std::vector<std::string>& lines);
    /// Prints the lines made so far and the parse failure of formula; returns 2.
    int formulaError(const std::vector<std::string>& lines, const std::string& formula);
    /// Prints "ximo NAME: text" on standard error and returns code.
    int fail(const std::string& text, int code);

    State s;
    Evaluator ev{s};
    ParsedArgs args;

  private:
    Parameters m_parameters;
    std::string m_name;
    std::ostream& m_out;
    std::ostream& m_err;
};

} // namespace ximo::cli
