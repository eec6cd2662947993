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

Page parabola() {
    Page p;
    p.TITLE = "Parabola";
    p.SFUNC = "x^2-2";
    p.DMINX = 0, p.DMAXX = 3, p.STEP = 0.1; // 31 values, more than a sheet shows
    p.FIRSTNEWT = 1;
    p.note = "A note long enough to be wrapped: " + std::string(40, 'x') + " " + std::string(200, 'y');
    return p;
}

std::vector<std::vector<SheetSection>> resultsOf(const Lesson& lesson, std::size_t cut) {
    std::vector<std::vector<SheetSection>> all;
    for (const Page& p : lesson.pages)
        all.push_back(sheetSections(p, cut));
    return all;
}

std::vector<std::string> texts(const SheetPage& page) {
    std::vector<std::string> out;
    for (const SheetItem& i : page.items)
        if (i.kind == SheetItem::Kind::Text) out.push_back(i.text);
    return out;
}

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
    struct Case {
        const char* what;
        Page page;
        std::vector<std::string> headings;
    } cases[] = {
        {"rectangular", parabola(), {"Function values", "Newton-Raphson iterations from x = 1"}},
        {"rectangular with nothing set", Page{}, {"Function values"}},
        {"data without a formula", data, {"Statistics"}},
        {"integral",
         integral,
         {"Integral results", "Newton-Raphson iterations from x = 0", "Series sums, k = 1 to 10"}},
        {"polar", polar, {"Function values"}},
        {"parametric", parametric, {"Function values"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> headings;
        for (const SheetSection& s : sheetSections(c.page, 5))
            headings.push_back(s.heading);
        EXPECT_EQ(headings, c.headings);
    }
}

TEST(PageResults, AValueListIsCutAndAFormulaErrorSaysSo) {
    const auto sections = sheetSections(parabola(), 5);
    ASSERT_FALSE(sections.empty());
    EXPECT_EQ(sections[0].lines.size(), 5u);
    EXPECT_TRUE(sections[0].cut);
    EXPECT_FALSE(sections[1].cut); // only the value list is cut

    Page bad;
    bad.SFUNC = "2*(x";
    const auto failed = sheetSections(bad, 5);
    ASSERT_FALSE(failed.empty());
    EXPECT_EQ(failed.back().heading, "The formula does not parse");
    EXPECT_EQ(failed.back().lines, std::vector<std::string>{"2*(x"});

    Page endless;
    endless.STEP = 1e-9;
    const auto refused = sheetSections(endless, 5);
    ASSERT_EQ(refused.size(), 1u);
    ASSERT_EQ(refused[0].lines.size(), 1u);
    EXPECT_NE(refused[0].lines[0].find("has more than 10000000 points"), std::string::npos);
}

TEST(PageResults, TheMarkedPointsOfTheGraphAreListedUnderIt) {
    Page page = parabola();
    const std::size_t plain = sheetSections(page, 5).size();
    DrawnEntry marks;
    marks.kind = DrawnKind::Marks;
    marks.marks = {{MarkKind::Zero, 1.4142135623730951, 0}, {MarkKind::YIntercept, 0, -2}};
    DrawnEntry none = marks;
    none.marks.clear();
    page.curves = PageCurves{{none, marks}, PlotClearing::Cleared};
    const auto sections = sheetSections(page, 5);
    // One section for the entry with points, none for the empty one.
    ASSERT_EQ(sections.size(), plain + 1);
    EXPECT_EQ(sections.back().heading, "Marked points");
    const std::vector<std::string> lines{"zero: x = 1.414214, y = 0.000000",
                                         "y-intercept: x = 0.000000, y = -2.000000"};
    EXPECT_EQ(sections.back().lines, lines);
}

// Collects every line of every section.
struct Lines : ResultSink {
    std::vector<std::string> all;
    void heading(ResultSection, const std::string& text) override { all.push_back("# " + text); }
    bool line(const std::string& text) override {
        all.push_back(text);
        return true;
    }
};

TEST(PageResults, TheStatisticsHaveEveryRow) {
    Page data;
    data.CHOICE = '4';
    data.data.columns = 2;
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
    const Lesson lesson{{parabola(), Page{}, parabola()}};
    for (const Paper paper : {Paper::A4, Paper::Letter}) {
        SheetOptions options;
        options.paper = paper;
        options.answers = true;
        options.heading = "Worksheet: test";
        const auto sheet = layOutWorksheet(lesson, resultsOf(lesson, 12), options, 0.75);
        ASSERT_GE(sheet.size(), 3u);
        const PaperSize size = paperSize(paper);
        std::size_t titled = 0;
        for (std::size_t i = 0; i < sheet.size(); ++i) {
            SCOPED_TRACE(i);
            const auto all = texts(sheet[i]);
            EXPECT_TRUE(has(all, "Worksheet: test"));
            EXPECT_TRUE(has(all, "Page " + std::to_string(i + 1) + " of " + std::to_string(sheet.size())));
            titled += has(all, "1. Parabola") + has(all, "2. rectangular") + has(all, "3. Parabola");
            for (const SheetItem& item : sheet[i].items) {
                const double right = item.kind == SheetItem::Kind::Text
                                         ? item.x + item.text.size() * item.size * charWidth
                                         : item.x + item.width;
                EXPECT_GE(item.x, 0);
                EXPECT_LE(right, size.width - 40) << item.text;
                EXPECT_LE(item.y + item.height, size.height - 40) << item.text;
            }
        }
        EXPECT_EQ(titled, 3u);
    }
}

TEST(Worksheet, AnswersOrLinesToFillIn) {
    const Lesson lesson{{parabola()}};
    const auto results = resultsOf(lesson, 4);
    SheetOptions options;
    options.answers = true;
    const auto withAnswers = layOutWorksheet(lesson, results, options, 0.75);
    options.answers = false;
    const auto withoutAnswers = layOutWorksheet(lesson, results, options, 0.75);

    auto collect = [](const std::vector<SheetPage>& sheet) {
        std::vector<std::string> all;
        std::size_t rules = 0, graphs = 0;
        for (const SheetPage& p : sheet)
            for (const SheetItem& i : p.items) {
                if (i.kind == SheetItem::Kind::Text) all.push_back(i.text);
                rules += i.kind == SheetItem::Kind::Rule;
                graphs += i.kind == SheetItem::Kind::Graph;
            }
        return std::tuple(all, rules, graphs);
    };
    const auto [answerTexts, answerRules, answerGraphs] = collect(withAnswers);
    const auto [questionTexts, questionRules, questionGraphs] = collect(withoutAnswers);
    for (const std::string& line : results[0][0].lines) {
        EXPECT_TRUE(has(answerTexts, line)) << line;
        EXPECT_FALSE(has(questionTexts, line)) << line;
    }
    EXPECT_TRUE(has(answerTexts, "..."));
    EXPECT_TRUE(has(questionTexts, "Function values"));
    EXPECT_GT(questionRules, answerRules);
    EXPECT_EQ(answerGraphs, 1u);
    EXPECT_EQ(questionGraphs, 1u);
}

// The sheet's margins are 48 points (two thirds of an inch) on every side.
constexpr double sheetMargin = 48;

TEST(Worksheet, NothingRunsIntoTheBottomMargin) {
    Page longNote = parabola();
    longNote.note.clear();
    for (int i = 0; i < 150; ++i)
        longNote.note +=
            "Line " + std::to_string(i) + " of a note that runs over more than one paper page.\n";
    Page manyResults = parabola();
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
            const auto sheet = layOutWorksheet(lesson, resultsOf(lesson, c.cut), options, 0.75);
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
        std::size_t results;
        std::size_t lines;
    } cases[] = {{0, 0}, {1, 1}, {5, 5}, {6, 6}, {7, 6}, {40, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.results);
        const Lesson lesson{{Page{}}};
        const std::vector<std::vector<SheetSection>> results{
            {{"Function values", std::vector<std::string>(c.results, "x"), false}}};
        const auto sheet = layOutWorksheet(lesson, results, SheetOptions{}, 0.75);
        ASSERT_EQ(sheet.size(), 1u);
        // The rules under the header rule.
        std::size_t rules = 0;
        for (const SheetItem& item : sheet[0].items)
            rules += item.kind == SheetItem::Kind::Rule && item.y > sheetMargin;
        EXPECT_EQ(rules, c.lines);
    }
}

} // namespace
} // namespace ximo
