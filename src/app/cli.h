// The batch commands: each runs on its arguments by name, writing the lines the matching
// window would show.
#pragma once

#include <iosfwd>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ximo::cli {

/// Runs a command: args are the words after the command's name. Returns the exit code.
using Runner = int (*)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

struct Command {
    std::string_view name;
    std::string_view summary; // one line for `ximo --help`
    Runner run;
};

/// The exit code of a command whose output could not be written (a full disk).
constexpr int outputFailedCode = 4;

/// Runs the command named by args[0] with the rest, from the batch commands and extra;
/// 1 with a message for an unknown name. No command, --help, -h and help list them all.
/// When out cannot take the whole output, one line on err and outputFailedCode.
int dispatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             std::span<const Command> extra = {});

/// The result of splitting a command line into known options and the remaining words.
struct ParsedArgs {
    std::map<std::string, std::string> options; // "--x" -> "3"
    std::vector<std::string> positional;        // everything else, "-x^2" included
    std::vector<std::string> optionLike;        // positional words before "--" shaped like "--name"
    bool help = false;                          // --help or -h was given
    std::string error;                          // non-empty when the line is unusable
};

/// Splits args: a word that is exactly one of valueOptions takes the next word as its
/// value (also "--opt=value"); "--help"/"-h" set help; every other word, even one that
/// starts with '-', is positional. A word "--" ends the options: the words after it are
/// positional whatever they look like. Positional words before "--" that look like an
/// option ("--" and a letter, then letters, digits and '-', perhaps "=value") are also
/// listed in optionLike, for the command to tell an unknown option from a formula.
ParsedArgs parseArgs(const std::vector<std::string>& args, const std::vector<std::string>& valueOptions);

/// Removes every word equal to flag (an option without a value) from the positional words
/// (and optionLike); true when there was one.
bool takeFlag(ParsedArgs& parsed, const std::string& flag);

} // namespace ximo::cli
