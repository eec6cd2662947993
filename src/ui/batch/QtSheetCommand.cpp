// ximo sheet: a lesson's worksheet as a PDF handout, drawn without a display.
#include "ui/batch/QtSheetCommand.h"
#include "app/batch_support.h"
#include "app/window_program.h"
#include "codecs/toml_lesson.h"
#include "expr/excerpt.h"
#include "files/file_status.h"
#include "graph/full_graph.h"
#include "lesson/page_results.h"
#include "lesson/worksheet.h"
#include "ui/batch/QtOffscreen.h"
#include "ui/qt/QLessonGraph.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

namespace ximo::cli {
namespace {

// A page's results as far as the sheet shows them (each section cut as its value list is):
// only whether they come out is asked here.
class CutResults : public ResultSink {
  public:
    // The allowance starts at zero, so a line that arrives before the first heading is refused.
    explicit CutResults(std::size_t lines) : m_lines(lines) {}
    // Each heading refills the allowance, so the cap holds per section and not per page. With 2
    // lines allowed, the third line of a section returns false, and the next heading gives two
    // again.
    void heading(ResultSection, const std::string&) override { m_left = m_lines; }
    bool line(const std::string&) override {
        if (m_left == 0) return false;
        --m_left;
        return true;
    }

  private:
    std::size_t m_lines, m_left = 0;
};

// The exit codes promised in this text are the ones runSheet hands to run.fail, so the two have to
// change together.
const char* const usage =
    "FILE --out SHEET.pdf [--answers] [--paper a4|letter]\n"
    "Writes the worksheet of the lesson FILE as a PDF: the lesson's title, class and date and a\n"
    "line for the student's name and the date, then for each page of the lesson its title (its\n"
    "formula when it has none), its framed graph, its note, a table of values with column\n"
    "headings (at the rows the page's table chooses, or spread over the domain), what its window\n"
    "computes (the integral with its rule, n and interval, the Newton-Raphson iterations from\n"
    "the page's start, the series sums over their range, the statistics), and its questions,\n"
    "numbered across the sheet, each with lines to answer on. Without --answers the results are\n"
    "left out and lines to fill in take their place; with it the answers fill the same room, so\n"
    "the two copies break their pages alike. Every sheet page has a header with the lesson's\n"
    "title (or file name) and the page number. Every page\n"
    "is checked before anything is written: a fault in the file or a curve too long to draw exits\n"
    "with 1, a formula that does not parse with 2.\n"
    "  --paper a4|letter   the paper size (default a4)";

// Works in the order of cost: options first, then the lesson, then each page, and drawing last. A
// refusal therefore returns its exit code before the output file is touched.
int runSheet(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    std::vector<std::string> rest;
    bool answers = false;
    // The flag --answers takes no value and is picked out here, because BatchRun is told of --out
    // and --paper alone. From "--" on the words pass through untouched, the "--" included, so a
    // later "--answers" is not read as the flag.
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "--") {
            rest.insert(rest.end(), words.begin() + static_cast<std::ptrdiff_t>(i), words.end());
            break;
        }
        if (words[i] == "--answers")
            answers = true;
        else
            rest.push_back(words[i]);
    }
    BatchRun run("sheet", rest, {"--out", "--paper"}, out, err, Parameters::own);
    // A code of zero or more ends the command with that code; a negative one means go on.
    const int code = run.start(Usage{usage, 1, "expected exactly one lesson FILE", {}});
    if (code >= 0) return code;
    const std::string* outFile = run.text("--out");
    if (outFile == nullptr) return run.fail("--out FILE.pdf is needed (see ximo sheet --help)", 1);
    SheetOptions options;
    options.answers = answers;
    // The names are compared exactly, so "A4" is refused. Without the option the paper stays as
    // SheetOptions sets it.
    if (const std::string* paper = run.text("--paper")) {
        if (*paper != "a4" && *paper != "letter")
            return run.fail("option --paper must be a4 or letter, got '" + *paper + "'", 1);
        options.paper = *paper == "letter" ? Paper::Letter : Paper::A4;
    }
    const std::string& path = run.args.positional[0];
    if (imageKindOf(*outFile) != ImageKind::Pdf)
        return run.fail("--out needs a .pdf name, got '" + excerpt(*outFile) + "'", 1);
    // Compares the files themselves and not the spelling of their paths, so "./a.pdf" and "a.pdf"
    // count as one. If the output does not exist yet the answer is false, and the error_code form
    // keeps that from throwing.
    if (std::error_code ec; std::filesystem::equivalent(*outFile, path, ec))
        return run.fail("--out " + excerpt(*outFile) + " is the lesson itself: it is not written over", 1);
    const LessonRead read = loadLessonFile(path);
    if (!read.ok) return run.fail(path + ": " + lessonErrorText(read.error), 1);
    // Every page is checked before anything is drawn: a walk too long to draw (exit 1), a
    // formula that does not parse (exit 2), as ximo lesson and ximo plot --lesson tell them.
    for (std::size_t i = 0; i < read.lesson.pages.size(); ++i) {
        const Page& page = read.lesson.pages[i];
        const std::string at = "page " + std::to_string(i + 1) + ": ";
        if (const std::string why = pageDrawingRefusal(page); !why.empty()) return run.fail(at + why, 1);
        // A new sink for each page, with the same cap as the sheet. The lines are dropped; what
        // counts is the formulaError that comes back.
        CutResults results(options.maxValueLines);
        if (const PageRun ran = pageResults(page, results); ran.formulaError)
            return run.fail(at + "the formula does not parse: " + excerpt(ran.formula), 2);
        // Extra curves are optional on a page, and one without them has nothing to parse here.
        if (const auto fault = page.curves ? unparsedCurveFormula(*page.curves) : std::nullopt)
            return run.fail(at + curveFaultText(*fault), 2);
    }
    const std::string& title = read.lesson.title;
    // An untitled lesson is named after its file: "lessons/waves.toml" gives "Worksheet: waves",
    // and with --answers "Worksheet: waves (answers)".
    options.heading = (title.empty() ? "Worksheet: " + std::filesystem::path(path).stem().string() : title) +
                      (answers ? " (answers)" : "");

    // Created after the last check, so a refused lesson does not start Qt, and kept in scope until
    // the sheet is written.
    OffscreenQt qt;
    std::vector<std::string> problems;
    const FileStatus written = writeWorksheet(read.lesson, options, *outFile, &problems);
    // A picture that could not be read is left out of its graph; the sheet is written still.
    for (const std::string& problem : problems)
        err << "ximo sheet: " << problem << '\n';
    // Tested after the picture problems are printed, so they are told even when the writing fails.
    if (!written.ok) return run.fail("cannot write " + *outFile + ": " + written.reason, 1);
    return 0;
}

} // namespace

// The extern declaration in the header gives this constant external linkage; without it a const at
// namespace scope would stay local to this file.
const Command sheetCommand{"sheet", sheetSummary, &runSheet};

} // namespace ximo::cli
