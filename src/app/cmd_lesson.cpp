// ximo lesson: checks a lesson file and prints, page by page, its mode, its formulas and the
// lines its window would list.
#include "app/batch_support.h"
#include "app/commands.h"
#include "app/data_batch.h"
#include "codecs/toml_lesson.h"
#include "expr/excerpt.h"
#include "lesson/page_results.h"
#include "plot/captions.h"

#include <ostream>

namespace ximo::cli {

namespace {

// Writes the sections as they come (a long value list is never held in memory).
class StreamResults : public ResultSink {
  public:
    // The sink keeps a reference, so the stream must outlive it; runLesson hands over its own out.
    explicit StreamResults(std::ostream& out) : m_out(out) {}
    void heading(ResultSection, const std::string& text) override { m_out << '\n' << text << ":\n"; }
    bool line(const std::string& text) override {
        m_out << text << '\n';
        return true;
    }

  private:
    std::ostream& m_out;
};

} // namespace

// Reads the whole lesson before printing, then takes the pages in order: a header line, the
// captions, the results that pageResults sends through the sink, and last the page's extra curves.
// The first page with a formula that does not parse ends the run, so later pages are neither
// printed nor checked, while the output of earlier ones stands.
int runLesson(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    BatchRun run("lesson", words, {}, out, err, Parameters::own);
    const int code = run.start(fileUsage(
        "FILE\n"
        "Reads the lesson FILE (.ximo) and prints for each page its mode, title and formulas, then\n"
        "what its window lists: the function values (modes 1 to 4), the integral results (mode 5),\n"
        "the Newton-Raphson iterations and the series sums (modes 1, 4, 5, when set) and the\n"
        "statistics of its data. A fault in the file is reported with its line and column (exit 1),\n"
        "a formula that does not parse after the lines made before it (exit 2)."));
    if (code >= 0) return code;
    const std::string& path = run.args.positional[0];
    const LessonRead read = loadLessonFile(path);
    // A file that fails to load exits here with nothing written to out, not even for pages ahead
    // of the fault.
    if (!read.ok) return run.fail(path + ": " + lessonErrorText(read.error), 1);
    StreamResults results(out);
    const std::size_t pages = read.lesson.pages.size();
    for (std::size_t i = 0; i < pages; ++i) {
        const Page& page = read.lesson.pages[i];
        if (i > 0) out << '\n';
        out << "Page " << i + 1 << " of " << pages << ": " << modeName(page.CHOICE);
        // The texts of the file reach a terminal with their control characters written out.
        if (!page.TITLE.empty()) out << ", \"" << visibleControls(page.TITLE) << '"';
        out << '\n';
        // The state is built anew from each page, so no setting carries over from the page before.
        const State s = pageState(page);
        // The caption is left out only for a page in mode '4' whose function is "0"; in the other
        // modes a "0" is still shown as the function.
        if (page.CHOICE != '4' || page.SFUNC != "0") out << visibleControls(functionCaption(s)) << '\n';
        if (page.SERIESFUNC != "0") out << "Series term: " << visibleControls(page.SERIESFUNC) << '\n';
        const PageRun ran = pageResults(page, results);
        if (ran.formulaError) {
            // The error goes to another stream, so out is flushed first; on a shared terminal the
            // lines already made then come before the message.
            out.flush();
            return run.fail(
                "page " + std::to_string(i + 1) + ": the formula does not parse: " + excerpt(ran.formula), 2);
        }
        if (!ran.message.empty()) out << "(" << ran.message << ")\n";
        // A page without extra curves yields nullopt and passes. The check follows the results, so
        // a bad curve formula still leaves the page's own lists printed.
        if (const auto fault = page.curves ? unparsedCurveFormula(*page.curves) : std::nullopt) {
            out.flush();
            return run.fail("page " + std::to_string(i + 1) + ": " + curveFaultText(*fault), 2);
        }
    }
    return 0;
}

} // namespace ximo::cli
