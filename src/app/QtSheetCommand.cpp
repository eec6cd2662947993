// ximo sheet: a lesson's worksheet as a PDF handout, drawn without a display.
#include "app/QtSheetCommand.h"
#include "app/QtOffscreen.h"
#include "app/batch_support.h"
#include "codecs/toml_lesson.h"
#include "lesson/worksheet.h"
#include "ui/qt/QLessonGraph.h"

#include <filesystem>
#include <ostream>
#include <vector>

namespace ximo::cli {
namespace {

// Turns one lesson file into a PDF worksheet. runSheet picks the valueless --answers out of the
// words, leaves help and the options with values to BatchRun, then loads the lesson and hands it
// to writeWorksheet with the paper and heading. A bad line, an unreadable lesson and a failed
// write each leave through run.fail with exit code 1.
const char* const usage =
    "FILE --out SHEET.pdf [--answers] [--paper a4|letter]\n"
    "Writes the worksheet of the lesson FILE as a PDF: for each page of the lesson its title, its\n"
    "graph, its formula, its note and what its window lists (the value list cut to its first\n"
    "lines, the integral results, the Newton-Raphson iterations, the series sums, the\n"
    "statistics). Without --answers the results are left out and lines to fill in take their\n"
    "place. Every sheet page has a header with the lesson's name and the page number.\n"
    "  --paper a4|letter   the paper size (default a4)";

int runSheet(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    std::vector<std::string> rest;
    bool answers = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "--") {
            // The "--" itself is copied too, so that BatchRun still sees where the options end:
            // after it, a file named --answers stays a file name.
            rest.insert(rest.end(), words.begin() + static_cast<std::ptrdiff_t>(i), words.end());
            break;
        }
        if (words[i] == "--answers")
            answers = true;
        else
            rest.push_back(words[i]);
    }
    BatchRun run("sheet", rest, {"--out", "--paper"}, out, err, Parameters::own);
    const int code = run.start(Usage{usage, 1, "expected exactly one lesson FILE", {}});
    // start() gives -1 to go on; 0 (help was printed) and 1 (bad line) are already exit codes.
    if (code >= 0) return code;
    const std::string* outFile = run.text("--out");
    if (outFile == nullptr) return run.fail("--out FILE.pdf is needed (see ximo sheet --help)", 1);
    SheetOptions options;
    options.answers = answers;
    if (const std::string* paper = run.text("--paper")) {
        if (*paper != "a4" && *paper != "letter")
            return run.fail("option --paper must be a4 or letter, got '" + *paper + "'", 1);
        options.paper = *paper == "letter" ? Paper::Letter : Paper::A4;
    }
    // start() has accepted exactly one positional word, so index 0 exists.
    const std::string& path = run.args.positional[0];
    const LessonRead read = loadLessonFile(path);
    if (!read.ok) return run.fail(path + ": " + lessonErrorText(read.error), 1);
    // For lessons/conics.toml the heading is "Worksheet: conics", with " (answers)" added under
    // --answers.
    options.heading =
        "Worksheet: " + std::filesystem::path(path).stem().string() + (answers ? " (answers)" : "");

    // Made only after the line and the lesson have passed their checks, and alive until the
    // worksheet has been written.
    OffscreenQt qt;
    std::vector<std::string> problems;
    const auto failure = writeWorksheet(read.lesson, options, *outFile, &problems);
    // A picture that could not be read is left out of its graph; the sheet is written still.
    for (const std::string& problem : problems)
        err << "ximo sheet: " << problem << '\n';
    // Only this failure changes the exit code; a sheet written with problems still returns 0.
    if (failure) return run.fail("cannot write " + *outFile + ": " + *failure, 1);
    return 0;
}

} // namespace

const Command sheetCommand{"sheet", "write a lesson's worksheet as a PDF handout", &runSheet};

} // namespace ximo::cli
