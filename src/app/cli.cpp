// Dispatch and argument splitting shared by the batch commands.
#include "app/cli.h"

#include "app/commands.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <ostream>

namespace ximo::cli {

namespace {

// The exit code once the output is flushed: code, or outputFailedCode with a message when
// some of it could not be written.
int written(std::ostream& out, std::ostream& err, const std::string& who, int code) {
    // A full disk may show only when buffered text is flushed, so the stream's state is asked
    // again after the flush. A stream that has already failed is not flushed and goes straight to
    // the message.
    if (out.good()) out.flush();
    if (out.good()) return code;
    err << who << ": cannot write the output"
        << (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string()) << '\n';
    return outputFailedCode;
}

} // namespace

int dispatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             std::span<const Command> extra) {
    std::vector<const Command*> known;
    for (std::span<const Command> table : {batchCommands(), extra})
        for (const Command& c : table)
            known.push_back(&c);
    // The two tables are merged by name, so help lists the extra commands among the others and not
    // after them.
    std::sort(known.begin(), known.end(),
              [](const Command* a, const Command* b) { return a->name < b->name; });
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        out << "Usage: ximo [COMMAND [OPTIONS] ARGS]\n"
               "Without a command, Ximo opens its main window.\n"
               "Batch commands (print what the matching window shows; COMMAND --help for options):\n";
        for (const Command* c : known)
            out << "  " << c->name << "  " << c->summary << "\n";
        // The same help text gives 1 when no command was named and 0 when help was asked for.
        return written(out, err, "ximo", args.empty() ? 1 : 0);
    }
    const auto it =
        std::find_if(known.begin(), known.end(), [&](const Command* c) { return c->name == args[0]; });
    if (it == known.end()) {
        err << "ximo: unknown command '" << args[0] << "' (see ximo --help)\n";
        return 1;
    }
    const int code = (*it)->run(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
    // The command's own code, even an error, gives way to outputFailedCode if its output was lost.
    return written(out, err, "ximo " + args[0], code);
}

namespace {

// "--" and a letter, then letters, digits and '-', up to an '=' or the end.
bool looksLikeOption(const std::string& w) {
    // The letter rule leaves words such as --5 out. The cast is needed because isalpha is
    // undefined for negative char values.
    if (w.size() < 3 || w.compare(0, 2, "--") != 0 || !std::isalpha(static_cast<unsigned char>(w[2])))
        return false;
    // Without '=', find gives npos and min turns it into the word's length. As w[2] is a letter,
    // end is at least 3 and the range below is never reversed.
    const std::size_t end = std::min(w.find('='), w.size());
    return std::all_of(w.begin() + 3, w.begin() + std::ptrdiff_t(end),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; });
}

} // namespace

// The order of the tests decides what a word is: "--" first, then help, then known options, and
// what remains is positional. A repeated option keeps its last value.
ParsedArgs parseArgs(const std::vector<std::string>& args, const std::vector<std::string>& valueOptions) {
    ParsedArgs parsed;
    auto known = [&](const std::string& w) {
        for (const auto& o : valueOptions)
            if (o == w) return true;
        return false;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& w = args[i];
        if (w == "--") {
            // The end of the options: every word after it is positional, "--x" and "-h" included.
            parsed.positional.insert(parsed.positional.end(), args.begin() + std::ptrdiff_t(i) + 1,
                                     args.end());
            break;
        }
        if (w == "--help" || w == "-h") {
            parsed.help = true;
            continue;
        }
        auto eq = w.find('=');
        if (w.rfind("--", 0) == 0 && eq != std::string::npos && known(w.substr(0, eq))) {
            // Split at the first '=', so the value may hold more of them; --a= stores an empty
            // text.
            parsed.options[w.substr(0, eq)] = w.substr(eq + 1);
            continue;
        }
        if (known(w)) {
            if (i + 1 >= args.size()) {
                parsed.error = "option " + w + " needs a value";
                return parsed;
            }
            // The next word is taken whatever it looks like, so "--a -3" gives -3 and a following
            // --help becomes the value, not a request for help.
            parsed.options[w] = args[++i];
            continue;
        }
        if (looksLikeOption(w)) parsed.optionLike.push_back(w);
        parsed.positional.push_back(w);
    }
    return parsed;
}

bool takeFlag(ParsedArgs& parsed, const std::string& flag) {
    auto& words = parsed.positional;
    // Must run before BatchRun::start(), which would report a flag still in optionLike as an
    // unknown option and count it among the positional words.
    std::erase(parsed.optionLike, flag);
    const auto n = std::erase(words, flag);
    return n > 0;
}

} // namespace ximo::cli
