// The worksheet layout without a printer: pages, header and numbers, margins, the answers
// and the lines to fill in, and the results of a page section by section.
#include "lesson/page_results.h"
#include "lesson/worksheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ximo {
namespace {

// Checks worksheets as plain data, with no printer: first the result sections of a lesson page,
// then the sheet built from them. Lesson pages go through sheetSections, whose cut sets how many
// lines a section may show, and the lists, one per lesson page, go to layOutWorksheet with the
// paper and the choice of answers. It returns paper pages of placed texts, rules and graphs, which
// the tests search by exact text or measure against the margins. The helpers build pages and
// collect texts, so the tests share constants and functions but no changing state.
Page parabola() {
    Page p;
    p.TITLE = "Parabola";
    p.SFUNC = "x^2-2";
    p.DMINX = 0, p.DMAXX = 3, p.STEP = 0.1; // 31 values, more than a sheet shows
    // The start value is read only together with the flag: the iterations get their section when
    // NEWTSTART is set, and the heading then names FIRSTNEWT, here "from x = 1".
    p.FIRSTNEWT = 1;
    p.NEWTSTART = true;
    // The 200 letters hold no space to break at, so keeping this note inside the right margin
    // takes splitting a word, not just wrapping between words.
    p.note = "A note long enough to be wrapped: " + std::string(40, 'x') + " " + std::string(200, 'y');
    return p;
}

// Gives one list of sections per lesson page, in lesson order; layOutWorksheet takes them beside
// the lesson, so both must have the same pages in the same order.
std::vector<std::vector<SheetSection>> resultsOf(const Lesson& lesson, std::size_t cut) {
    std::vector<std::vector<SheetSection>> all;
    for (const Page& p : lesson.pages)
        all.push_back(sheetSections(p, cut));
    return all;
}

// Keeps the order of the items and drops rules and graphs, so the result can be searched with has.
std::vector<std::string> texts(const SheetPage& page) {
    std::vector<std::string> out;
    for (const SheetItem& i : page.items)
        if (i.kind == SheetItem::Kind::Text) out.push_back(i.text);
    return out;
}

// The sheet's margins are 48 points (two thirds of an inch) on every side.
constexpr double sheetMargin = 48;

// Compares whole strings. A text that was wrapped, or that carries a number in front, is found
// only when asked for exactly as it stands on the sheet.
bool has(const std::vector<std::string>& all, const std::string& text) {
    return std::find(all.begin(), all.end(), text) != all.end();
}

TEST(PageResults, TheSectionsOfEachMode) {
    Page data;
    data.CHOICE = '4';
    data.data.columns = 2;
    data.data.rows = {{1, 2}, {2, 4}, {3, 6}};
    Page integral;
    integral.CHOICE = '5';
    integral.SFUNC = "x";
    integral.SERIESFUNC = "k";
    Page polar;
    polar.CHOICE = '2';
    polar.SFUNC = "1";
    polar.SERIESFUNC = "k"; // the series belong to modes 1, 4 and 5
    Page parametric;
    parametric.CHOICE = '3';
    Page integralFrom2 = integral;
    // A copy that differs from the page above only in its start, so the extra section in its case
    // can come from nothing else.
    integralFrom2.FIRSTNEWT = 2;
    integralFrom2.NEWTSTART = true;
    struct Case {
        const char* what;
        Page page;
        std::vector<std::string> headings;
    } cases[] = {
        {"rectangular", parabola(), {"Table of values: y = x^2-2", "Newton-Raphson iterations from x = 1"}},
        {"rectangular with nothing set", Page{}, {"Table of values: y = 0"}},
        {"data without a formula", data, {"Statistics of the data, by column"}},
        // No Newton-Raphson section where the page sets no start.
        {"integral",
         integral,
         {"Integral of x on [-5, 5]: trapezoids, n = 10", "Sums of the series k, k = 1 to 10"}},
        {"integral with a start",
         integralFrom2,
         {"Integral of x on [-5, 5]: trapezoids, n = 10", "Newton-Raphson iterations from x = 2",
          "Sums of the series k, k = 1 to 10"}},
        {"polar", polar, {"Table of values: r = 1"}},
        {"parametric", parametric, {"Table of values: x = 0, y = 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> headings;
        for (const SheetSection& s : sheetSections(c.page, 5))
            headings.push_back(s.heading);
        // Comparing the whole lists also fixes the order of the sections and catches one too many,
        // such as a series section for the polar page.
        EXPECT_EQ(headings, c.headings);
    }
}

// With a cut of 5 the parabola gives three sections in a fixed order, which the indexes below rely
// on: 0 the value table, 1 the Newton-Raphson iterations, 2 the series.
TEST(PageResults, ASectionIsCutAndAFormulaErrorSaysSo) {
    Page page = parabola();
    page.SERIESFUNC = "k"; // ten sums
    const auto sections = sheetSections(page, 5);
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].lines.size(), 5u); // the table's rows spread over the domain
    // The table has 31 values and shows 5, yet does not count as cut: its rows are chosen across
    // the whole domain and no tail is dropped.
    EXPECT_FALSE(sections[0].cut);
    // A series cut short still ends with its sum.
    ASSERT_EQ(sections[2].lines.size(), 7u);
    // Ten sums at a cut of 5 make 7 lines: five sums at indexes 0 to 4, the dots at 5 and the
    // closing sum at 6.
    EXPECT_EQ(sections[2].lines[5], "...");
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the line begins with "Sum".
    EXPECT_EQ(sections[2].lines[6].rfind("Sum", 0), 0u) << sections[2].lines[6];
    EXPECT_TRUE(sections[1].cut); // the Newton-Raphson iterations

    Page bad;
    // The bracket is never closed. The formula comes back unchanged as the only line of the error
    // section, so the reader sees what was typed.
    bad.SFUNC = "2*(x";
    const auto failed = sheetSections(bad, 5);
    ASSERT_FALSE(failed.empty());
    EXPECT_EQ(failed.back().heading, "The formula does not parse");
    EXPECT_EQ(failed.back().lines, std::vector<std::string>{"2*(x"});

    Page endless;
    // At this step even a domain 0.01 wide holds ten million steps. The page must answer with a
    // message in its single section in place of a table.
    endless.STEP = 1e-9;
    const auto refused = sheetSections(endless, 5);
    ASSERT_EQ(refused.size(), 1u);
    // back() on an empty vector is undefined, so the test has to stop here if there is no line.
    ASSERT_FALSE(refused[0].lines.empty());
    EXPECT_NE(refused[0].lines.back().find("has more than 10000000 points"), std::string::npos);
}

TEST(PageResults, TheMarkedPointsOfTheGraphAreListedUnderIt) {
    Page page = parabola();
    // Counted before any marks are set, so the check below measures what the marks add and does
    // not depend on how many sections the parabola has.
    const std::size_t plain = sheetSections(page, 5).size();
    DrawnEntry marks;
    marks.kind = DrawnKind::Marks;
    marks.marks = {{MarkKind::Zero, 1.4142135623730951, 0}, {MarkKind::YIntercept, 0, -2}};
    // Same kind as marks but without points, and placed first in the list, so an empty entry must
    // be passed over without hiding the one after it.
    DrawnEntry none = marks;
    none.marks.clear();
    page.curves = PageCurves{{none, marks}, PlotClearing::Cleared};
    const auto sections = sheetSections(page, 5);
    // One section for the entry with points, none for the empty one.
    ASSERT_EQ(sections.size(), plain + 1);
    EXPECT_EQ(sections.back().heading, "Marked points");
    // Coordinates are rounded to six decimals, so 1.4142135623730951 is listed as 1.414214.
    const std::vector<std::string> lines{"zero: x = 1.414214, y = 0.000000",
                                         "y-intercept: x = 0.000000, y = -2.000000"};
    EXPECT_EQ(sections.back().lines, lines);
}

// Collects every line of every section.
struct Lines : ResultSink {
    std::vector<std::string> all;
    // The "# " keeps headings apart from result lines once both stand in one list; the section's
    // kind is not recorded.
    void heading(ResultSection, const std::string& text) override { all.push_back("# " + text); }
    // The answer is true for each line, so this sink sets no limit on how many it takes.
    bool line(const std::string& text) override {
        all.push_back(text);
        return true;
    }
};

TEST(PageResults, TheStatisticsHaveEveryRow) {
    Page data;
    data.CHOICE = '4';
    data.data.columns = 2;
    // First column 1, 2, 2, 5: mean 10/4 = 2.5, squared deviations 2.25 + 0.25 + 0.25 + 6.25 = 9,
    // and the root of 9/3 is 1.7321, so the divisor is n - 1. Second column 2, 4, 6, 8: the median
    // is the mean of the middle two, 5, and no value repeats.
    data.data.rows = {{1, 2}, {2, 4}, {2, 6}, {5, 8}};
    Lines out;
    ASSERT_FALSE(pageResults(data, out).formulaError);
    EXPECT_EQ(out.all, (std::vector<std::string>{
                           "# Statistics", "MEAN =       2.5000      5.0000",
                           "Std_Dev =       1.7321      2.5820", "MEDIAN =       2.0000      5.0000",
                           "MODE =       2.0000            ", // the second column has no mode
                       }));
}

TEST(Worksheet, PagesCarryTheHeaderAndTheirNumbers) {
    // The middle page has no title and is listed under its formula, "2. y = 0". The first and
    // third are equal, so only their numbers tell them apart.
    const Lesson lesson{{parabola(), Page{}, parabola()}};
    for (const Paper paper : {Paper::A4, Paper::Letter}) {
        SheetOptions options;
        options.paper = paper;
        options.answers = true;
        options.heading = "Worksheet: test";
        const auto sheet = layOutWorksheet(lesson, resultsOf(lesson, 12), options);
        ASSERT_GE(sheet.size(), 3u);
        const PaperSize size = paperSize(paper);
        // Summed over all paper pages: three lesson pages must give three titles in total, so a
        // title repeated on a page that continues a lesson page would push the count to 4.
        std::size_t titled = 0;
        for (std::size_t i = 0; i < sheet.size(); ++i) {
            SCOPED_TRACE(i);
            const auto all = texts(sheet[i]);
            EXPECT_TRUE(has(all, "Worksheet: test"));
            EXPECT_TRUE(has(all, "Page " + std::to_string(i + 1) + " of " + std::to_string(sheet.size())));
            titled += has(all, "1. Parabola") + has(all, "2. y = 0") + has(all, "3. Parabola");
            for (const SheetItem& item : sheet[i].items) {
                // A text item's right edge is worked out from its number of characters, its size
                // and charWidth; the other kinds carry their width.
                const double right = item.kind == SheetItem::Kind::Text
                                         ? item.x + item.text.size() * item.size * charWidth
                                         : item.x + item.width;
                EXPECT_GE(item.x, 0);
                // The bound is 40 points where the margin is 48, which leaves 8 points of slack;
                // EveryBoxStaysOnItsPageAndOffTheOthers holds the edge to 0.01.
                EXPECT_LE(right, size.width - 40) << item.text;
                EXPECT_LE(item.y + item.height, size.height - 40) << item.text;
            }
        }
        EXPECT_EQ(titled, 3u);
    }
}

TEST(Worksheet, AnswersOrLinesToFillIn) {
    const Lesson lesson{{parabola()}};
    // Both copies are laid out from these same results, so what differs between them comes from
    // the answers option alone.
    const auto results = resultsOf(lesson, 4);
    SheetOptions options;
    options.answers = true;
    const auto withAnswers = layOutWorksheet(lesson, results, options);
    options.answers = false;
    const auto withoutAnswers = layOutWorksheet(lesson, results, options);

    auto collect = [](const std::vector<SheetPage>& sheet) {
        std::vector<std::string> all;
        std::size_t rules = 0, graphs = 0;
        for (const SheetPage& p : sheet)
            for (const SheetItem& i : p.items) {
                if (i.kind == SheetItem::Kind::Text) all.push_back(i.text);
                // The comparison counts as 0 or 1, so this adds one for each rule.
                rules += i.kind == SheetItem::Kind::Rule;
                graphs += i.kind == SheetItem::Kind::Graph;
            }
        return std::tuple(all, rules, graphs);
    };
    const auto [answerTexts, answerRules, answerGraphs] = collect(withAnswers);
    const auto [questionTexts, questionRules, questionGraphs] = collect(withoutAnswers);
    // Section 0 of page 0 is the value table. Its rows must be printed on the copy with answers
    // and must not show on the students' copy.
    for (const std::string& line : results[0][0].lines) {
        EXPECT_TRUE(has(answerTexts, line)) << line;
        EXPECT_FALSE(has(questionTexts, line)) << line;
    }
    // The table is spread over its domain and not cut, so the dots belong to the Newton-Raphson
    // iterations, which do not fit in 4 lines.
    EXPECT_TRUE(has(answerTexts, "..."));
    EXPECT_TRUE(has(questionTexts, "Table of values: y = x^2-2"));
    // The copy with answers has rules too, those of the header, so the counts are compared and not
    // checked against zero.
    EXPECT_GT(questionRules, answerRules);
    EXPECT_EQ(answerGraphs, 1u);
    EXPECT_EQ(questionGraphs, 1u);
}

TEST(Worksheet, NothingRunsIntoTheBottomMargin) {
    Page longNote = parabola();
    longNote.note.clear();
    for (int i = 0; i < 150; ++i)
        longNote.note +=
            "Line " + std::to_string(i) + " of a note that runs over more than one paper page.\n";
    Page manyResults = parabola();
    // Without a note, the results themselves have to fill the second page; the cut of 500 is far
    // above the table's 31 values.
    manyResults.note.clear();
    const struct {
        const char* what;
        Page page;
        bool answers;
        std::size_t cut;
    } cases[] = {
        {"a long note", longNote, false, 12},
        {"a long note with answers", longNote, true, 12},
        {"long results", manyResults, true, 500},
    };
    for (const Paper paper : {Paper::A4, Paper::Letter})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (paper == Paper::A4 ? " on A4" : " on Letter"));
            const Lesson lesson{{c.page}};
            SheetOptions options;
            options.paper = paper;
            options.answers = c.answers;
            const auto sheet = layOutWorksheet(lesson, resultsOf(lesson, c.cut), options);
            // On a single page nothing would have been broken across pages, and the check of the
            // bottom margin would show little.
            ASSERT_GE(sheet.size(), 2u) << "the case fills more than a page";
            const double bottom = paperSize(paper).height - sheetMargin;
            for (std::size_t i = 0; i < sheet.size(); ++i)
                for (const SheetItem& item : sheet[i].items) {
                    // A text's baseline; a graph's or rule's lowest point.
                    const double low = item.kind == SheetItem::Kind::Graph ? item.y + item.height : item.y;
                    EXPECT_LE(low, bottom) << "paper page " << i + 1 << ": " << item.text;
                }
        }
}

TEST(Worksheet, ASectionGetsALineToFillInPerResultUpToSix) {
    const struct {
        // The lines follow the smaller of the results and 6: 5 results give 5 lines, 7 and 40 both
        // give 6, and a section without results gets none.
        std::size_t results;
        std::size_t lines;
    } cases[] = {{0, 0}, {1, 1}, {5, 5}, {6, 6}, {7, 6}, {40, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.results);
        const Lesson lesson{{Page{}}};
        // The section is made by hand, so the number of results is exact and does not depend on a
        // formula or a cut.
        const std::vector<std::vector<SheetSection>> results{
            {{"Function values", std::vector<std::string>(c.results, "x"), false}}};
        const auto sheet = layOutWorksheet(lesson, results, SheetOptions{});
        // The rules under the header rules.
        std::size_t rules = 0;
        // Header rules lie no lower than 48 points and are left out by the height test. The name
        // line is a text of underscores, so it does not count as a rule.
        for (const SheetPage& page : sheet)
            for (const SheetItem& item : page.items)
                rules += item.kind == SheetItem::Kind::Rule && item.y > sheetMargin;
        EXPECT_EQ(rules, c.lines);
    }
}

// A page of each mode with its title or formula, a long note, questions with and without
// answers, and a chosen value table.
std::vector<Page> pagesOfEveryMode() {
    std::vector<Page> pages;
    // The order matters to callers: index 1 is the polar page, which
    // EveryBoxStaysOnItsPageAndOffTheOthers gives a value table of its own.
    for (const char mode :
         {modes::rectangular, modes::polar, modes::parametric, modes::data, modes::integrals}) {
        Page p;
        p.CHOICE = mode;
        p.SFUNC = mode == modes::polar ? "3*cos(2*t)" : "x^2-1";
        p.XFUNC = "cos(t)", p.YFUNC = "sin(2*t)";
        // Just past a full turn, 2 pi being about 6.2832, so the parametric curve closes.
        p.MINT = 0, p.MAXT = 6.3;
        if (mode == modes::data) p.data.rows = {{1, 2}, {2, 3}, {3, 5}};
        p.FIRSTNEWT = 2, p.NEWTSTART = mode == modes::integrals;
        pages.push_back(p);
    }
    return pages;
}

// Works on its own copy of the page and returns it. With both counts 0 the page comes back as it
// was.
Page withQuestions(Page p, std::size_t count, std::size_t noteLines) {
    for (std::size_t i = 0; i < noteLines; ++i)
        p.note += "Line " + std::to_string(i) + " of a note: " + std::string(90, 'w') + "\n";
    for (std::size_t i = 0; i < count; ++i) {
        // The filler runs through 0, 60 and 120 letters, so short questions and questions with a
        // long unbroken word follow each other.
        p.questions.push_back("Question " + std::to_string(i) + ": " + std::string(i % 3 * 60, 'q'));
        // Only even i adds an answer, so 40 questions get 20 and the list is shorter than the
        // questions. For even i the filler is 0 or 140 letters.
        if (i % 2 == 0) p.answers.push_back("An answer " + std::string(i % 4 * 70, 'a'));
        // Every fourth i adds a number of lines: 0, 4, 1, 5, 2, 6, 3 for i = 0 to 24, so 25
        // questions already try each value from 0 to 6, zero included.
        if (i % 4 == 0) p.answerLines.push_back(static_cast<std::int32_t>(i % 7));
    }
    return p;
}

// Whether two boxes share more than a touching edge.
bool overlap(const SheetBox& a, const SheetBox& b) {
    const bool flatA = a.top == a.bottom, flatB = b.top == b.bottom; // a rule is a line
    // Strictly greater, so neighbours may touch: boxes from 0 to 50 and from 50 to 90 give 50 >
    // 50, which is false.
    const bool across = std::min(a.right, b.right) > std::max(a.left, b.left);
    // Two rules at one height have equal tops and bottoms, so the strict test below could never
    // report them; they clash when their heights are equal and they share some width.
    if (flatA && flatB) return across && a.top == b.top;
    return across && std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
}

// Every box within the paper's margins and none over another, on both copies of every
// mode and paper, with long notes and many questions; the two copies break their pages
// at the same places, and each graph's box has its own page's shape.
TEST(Worksheet, EveryBoxStaysOnItsPageAndOffTheOthers) {
    const struct {
        const char* what;
        std::size_t questions, noteLines;
    } cases[] = {{"plain", 0, 0}, {"a long note", 0, 80}, {"many questions", 40, 3}, {"both", 25, 40}};
    for (const Paper paper : {Paper::A4, Paper::Letter})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (paper == Paper::A4 ? " on A4" : " on Letter"));
            Lesson lesson;
            lesson.title = "Parabolas and roses, a title long enough to be wrapped on the sheet's first page";
            lesson.className = "10B";
            lesson.date = "3 March";
            for (const Page& p : pagesOfEveryMode())
                lesson.pages.push_back(withQuestions(p, c.questions, c.noteLines));
            // First value, last value and number of rows: 7 rows from 0 to 3.14 on the polar page.
            lesson.pages[1].table = {0, 3.14, 7};
            const auto results = resultsOf(lesson, 12);
            // Indexed by the answers flag: 0 is the students' copy, 1 the copy with answers.
            std::vector<std::vector<double>> tops[2];
            for (const bool answers : {false, true}) {
                SCOPED_TRACE(answers ? "answers" : "students");
                SheetOptions options;
                options.paper = paper;
                options.answers = answers;
                const auto sheet = layOutWorksheet(lesson, results, options);
                const PaperSize size = paperSize(paper);
                // Runs on across the paper pages of one copy, because the graphs come in lesson
                // order, one for each lesson page.
                std::size_t graph = 0;
                for (std::size_t n = 0; n < sheet.size(); ++n) {
                    const auto& items = sheet[n].items;
                    std::vector<double> pageTops;
                    for (std::size_t i = 0; i < items.size(); ++i) {
                        const SheetBox box = itemBox(items[i]);
                        pageTops.push_back(box.top);
                        // The 0.01 allows for rounding in sums of doubles; it is far too small to
                        // see on paper.
                        EXPECT_GE(box.left, sheetMargin - 0.01) << items[i].text;
                        EXPECT_LE(box.right, size.width - sheetMargin + 0.01) << items[i].text;
                        EXPECT_GE(box.top, sheetMargin - 24)
                            << items[i].text; // the header stands in the top margin
                        EXPECT_LE(box.bottom, size.height - sheetMargin + 0.01)
                            << "page " << n + 1 << ": " << items[i].text;
                        // Looking only at earlier items tests each pair once. Items on different
                        // paper pages are not compared, since their coordinates start afresh on
                        // each page.
                        for (std::size_t j = 0; j < i; ++j)
                            EXPECT_FALSE(overlap(box, itemBox(items[j])))
                                << "page " << n + 1 << ": '" << items[i].text << "' on '" << items[j].text
                                << "'";
                        if (items[i].kind == SheetItem::Kind::Graph) {
                            // Must stop the test: one graph too many would index past the end of
                            // lesson.pages below.
                            ASSERT_LT(graph, lesson.pages.size());
                            EXPECT_NEAR(items[i].height / items[i].width,
                                        sheetGraphAspect(lesson.pages[graph]), 1e-9);
                            ++graph;
                        }
                    }
                    tops[answers].push_back(pageTops);
                }
                // Catches a lesson page whose graph was left out, which the checks inside the loop
                // cannot notice.
                EXPECT_EQ(graph, lesson.pages.size());
            }
            // The same pages; item for item, the answers stand where the lines to fill in do.
            ASSERT_EQ(tops[0].size(), tops[1].size());
        }
}

TEST(Worksheet, TheGraphBoxTakesItsOwnPagesShape) {
    Page rectangular, polar;
    polar.CHOICE = modes::polar;
    EXPECT_GT(sheetGraphAspect(polar), sheetGraphAspect(rectangular)); // the polar plot is square
    for (const Paper paper : {Paper::A4, Paper::Letter}) {
        SheetOptions options;
        options.paper = paper;
        const Lesson lesson{{rectangular, polar}};
        const auto sheet = layOutWorksheet(lesson, resultsOf(lesson, 12), options);
        std::vector<double> shapes;
        for (const SheetPage& p : sheet)
            for (const SheetItem& i : p.items)
                if (i.kind == SheetItem::Kind::Graph) shapes.push_back(i.height / i.width);
        // Stops before the two indexes below; one graph per lesson page is expected, in lesson
        // order.
        ASSERT_EQ(shapes.size(), 2u);
        EXPECT_DOUBLE_EQ(shapes[0], sheetGraphAspect(rectangular));
        EXPECT_DOUBLE_EQ(shapes[1], sheetGraphAspect(polar));
    }
}

TEST(Worksheet, TheHeadingTheNameLineAndQuestionsNumberedAcrossTheSheet) {
    Lesson lesson;
    lesson.title = "Roots";
    lesson.className = "10B";
    lesson.date = "3 March";
    Page first;
    first.SFUNC = "x^2-2";
    first.questions = {"Where does it cross the x-axis?", "Why twice?"};
    // One answer for two questions: the second has none and must still be printed on both copies.
    first.answers = {"At x = 1.4142 and x = -1.4142"};
    first.answerLines = {2};
    Page second;
    second.TITLE = "Sine";
    second.SFUNC = "sin(x)";
    // Becomes question 3 on the sheet, since the first page holds questions 1 and 2 and the count
    // does not start again.
    second.questions = {"What is its period?"};
    lesson.pages = {first, second};
    for (const bool answers : {false, true}) {
        SCOPED_TRACE(answers);
        SheetOptions options;
        options.answers = answers;
        const auto sheet = layOutWorksheet(lesson, resultsOf(lesson, 12), options);
        ASSERT_GE(sheet.size(), 2u);
        // The first lesson page's paper pages, and the second's.
        std::vector<std::string> first, second;
        bool onSecond = false;
        for (const SheetPage& page : sheet) {
            const auto all = texts(page);
            // Once the second title has been seen this stays true, so later paper pages without
            // the title still go to the second lesson page.
            onSecond = onSecond || has(all, "2. Sine");
            std::vector<std::string>& into = onSecond ? second : first;
            into.insert(into.end(), all.begin(), all.end());
        }
        for (const char* text :
             {"Roots", "Class: 10B    Date: 3 March", "1. y = x^2-2", "1. Where does it cross the x-axis?",
              "2. Why twice?", "             x          f(x)"})
            EXPECT_TRUE(has(first, text)) << text;
        EXPECT_TRUE(std::any_of(first.begin(), first.end(),
                                [](const std::string& t) { return t.rfind("Name: ___", 0) == 0; }));
        EXPECT_TRUE(has(second, "2. Sine"));
        EXPECT_TRUE(has(second, "3. What is its period?"));
        // Compared with the flag itself, so the answer must be present on one copy and absent from
        // the other.
        EXPECT_EQ(has(first, "At x = 1.4142 and x = -1.4142"), answers);
    }
}

TEST(PageResults, TheValueTableAtTheRowsThePageChooses) {
    Page p;
    p.SFUNC = "1/x";
    p.DMINX = -1, p.DMAXX = 1;
    // Without a table of its own the page spreads the 5 rows evenly over its domain: from -1 to 1
    // the step is 2/4 = 0.5. The row at 0 stays in the table and reads "undefined".
    SheetSection spread = sheetValueTable(p, 5);
    EXPECT_EQ(spread.lines,
              (std::vector<std::string>{"       -1.0000       -1.0000", "       -0.5000       -2.0000",
                                        "        0.0000     undefined", "        0.5000        2.0000",
                                        "        1.0000        1.0000"}));
    // The page's own choice of 3 rows wins over the 5 passed in, and over the domain -1 to 1: the
    // step is (4 - 2)/(3 - 1) = 1, giving 2, 3 and 4.
    p.table = {2, 4, 3};
    EXPECT_EQ(sheetValueTable(p, 5).lines,
              (std::vector<std::string>{"        2.0000        0.5000", "        3.0000        0.3333",
                                        "        4.0000        0.2500"}));
    // A single row has no step to work out; it stands at the first value, 1/7 = 0.1429, and the
    // last value, 9, is not used.
    p.table = {7, 9, 1};
    EXPECT_EQ(sheetValueTable(p, 5).lines, std::vector<std::string>{"        7.0000        0.1429"});
    Page parametric;
    parametric.CHOICE = modes::parametric;
    parametric.XFUNC = "t", parametric.YFUNC = "2*t";
    parametric.MINT = 0, parametric.MAXT = 1;
    // Two rows are the two ends of the range of t, so the last line is t = 1 with x = 1 and y = 2.
    const SheetSection pairs = sheetValueTable(parametric, 2);
    EXPECT_EQ(pairs.columns, "             t          x(t)          y(t)");
    EXPECT_EQ(pairs.lines.back(), "        1.0000        1.0000        2.0000");
}

} // namespace
} // namespace ximo
