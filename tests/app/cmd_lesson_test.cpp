// The lesson commands: `ximo lesson` prints what the other batch commands print for the
// same settings, `ximo sheet` writes a PDF whose pages and text read back, and both name
// a faulty file's line.
#include "codecs/toml_lesson.h"
#include "lesson/worksheet.h"

#include "support/batch_run.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace ximo {
namespace {

using testing::runBatch;
using testing::runBinary;
using testing::TempDir;

const std::string threePages = std::string(XIMO_TEST_DATA) + "/lesson/three_pages.ximo";

// The standard output of a shell command.
std::string shell(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
        out.append(buf, n);
    ::pclose(pipe);
    return out;
}

TEST(LessonCommand, EachPageListsWhatTheOtherCommandsPrint) {
    const auto r = runBatch({"lesson", threePages});
    ASSERT_EQ(r.code, 0) << r.err;
    struct Section {
        const char* heading;
        std::vector<std::string> command;
    } sections[] = {
        {"Page 1 of 3: rectangular, \"A family of parabolas\"\nY= a*x^2-3\n\nFunction values:\n",
         {"table", "a*x^2-3", "--a", "0.5", "--from", "-4", "--to", "4", "--step", "0.5"}},
        {"\nNewton-Raphson iterations from x = 2:\n", {"newton", "a*x^2-3", "--a", "0.5", "--start", "2"}},
        {"Page 2 of 3: integral, \"The area under y = x^2\"\nY= x^2\nSeries term: 1/k^2\n\nIntegral "
         "results:\n",
         {"integrate", "x^2", "--from", "0", "--to", "2", "--sub", "10", "--method", "simpson"}},
        {"\nSeries sums, k = 1 to 20:\n", {"series", "1/k^2", "--from", "1", "--to", "20"}},
        {"Page 3 of 3: polar, \"A rose\"\nR= 3*cos(2*t)\n\nFunction values:\n",
         {"polar", "3*cos(2*t)", "--from", "0", "--to", "6.3", "--step", "0.05"}},
    };
    for (const Section& s : sections) {
        SCOPED_TRACE(s.heading);
        const auto expected = runBatch(s.command);
        ASSERT_EQ(expected.code, 0) << expected.err;
        EXPECT_NE(r.out.find(s.heading + expected.out), std::string::npos) << r.out;
    }
}

TEST(LessonCommand, FaultsAndFormulasThatDoNotParse) {
    TempDir dir;
    struct Case {
        const char* what;
        const char* text;
        int code;
        const char* message;
    } cases[] = {
        {"syntax", "format = 1\n[[page]]\nstep = = 1\n", 1, "line 3, column 8: "},
        {"range", "format = 1\n[[page]]\n[[page]]\nspeed = -1\n", 1,
         "line 4, column 9: page 2: speed = -1 is out of its range (0 to 1000)"},
        {"formula", "format = 1\n[[page]]\nformula = \"x^2\"\n[[page]]\nformula = \"2*(x\"\n", 2,
         "page 2: the formula does not parse"},
        {"curve's formula",
         "format = 1\n[[page]]\ncurves = [{ formula = \"x\" }, { kind = \"ray\" }, { formula = \"2*(x\" }]\n",
         2, "page 1: curves[3]: the formula does not parse: 2*(x"},
        {"curve's key", "format = 1\n[[page]]\ncurves = [{ kind = \"ray\", x = 2 }]\n", 1,
         "line 3, column 27: page 1: unknown key curves[1].x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::writeBytes(dir.file("l.ximo"), c.text);
        const auto r = runBatch({"lesson", dir.file("l.ximo")});
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // ximo plot --lesson reads and draws the same file: the same fault, the same code.
        const auto plotted =
            runBinary({"plot", "--lesson", dir.file("l.ximo"), "--out", dir.file("l%d.png")});
        EXPECT_EQ(plotted.code, c.code);
        EXPECT_NE(plotted.err.find(c.message), std::string::npos) << plotted.err;
    }
    const auto missing = runBatch({"lesson", dir.file("none.ximo")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("no such file"), std::string::npos) << missing.err;
}

TEST(SheetCommand, ThePdfHasThePagesAndTextsOfTheLayout) {
    if (shell("command -v pdftotext >/dev/null && command -v pdfinfo >/dev/null && echo yes") != "yes\n")
        GTEST_SKIP() << "poppler-utils is not installed";
    TempDir dir;
    const LessonRead lesson = loadLessonFile(threePages);
    ASSERT_TRUE(lesson.ok);
    for (const bool answers : {false, true}) {
        SCOPED_TRACE(answers ? "answers" : "questions");
        const std::string pdf = dir.file(answers ? "answers.pdf" : "sheet.pdf");
        std::vector<std::string> args{"sheet", threePages, "--out", pdf, "--paper", "letter"};
        if (answers) args.push_back("--answers");
        const auto r = runBinary(args);
        ASSERT_EQ(r.code, 0) << r.err;

        SheetOptions options;
        options.answers = answers;
        options.paper = Paper::Letter;
        std::vector<std::vector<SheetSection>> results;
        for (const Page& p : lesson.lesson.pages)
            results.push_back(sheetSections(p, options.maxValueLines));
        const auto layout = layOutWorksheet(lesson.lesson, results, options, 0.6);
        EXPECT_EQ(shell("pdfinfo '" + pdf + "' | grep -E '^(Pages|Page size):' | tr -s ' '"),
                  "Pages: " + std::to_string(layout.size()) + "\nPage size: 612 x 792 pts (letter)\n");

        const std::string text = shell("pdftotext -layout '" + pdf + "' -");
        for (const char* expected : {"1. A family of parabolas", "2. The area under y = x^2", "3. A rose",
                                     "Where does it cross the x-axis?", "Compare Simpson's rule",
                                     "Newton-Raphson iterations from x = 2", "Integral results"})
            EXPECT_NE(text.find(expected), std::string::npos) << expected;
        EXPECT_NE(text.find("Page 1 of " + std::to_string(layout.size())), std::string::npos);
        EXPECT_EQ(text.find("Integral Approx=") != std::string::npos, answers) << text;
        EXPECT_EQ(text.find("Sum =") != std::string::npos, answers);
    }
}

TEST(SheetCommand, TheGraphsAreVectorsWithTheirTextAsText) {
    if (shell("command -v pdftotext >/dev/null && command -v pdfimages >/dev/null && echo yes") != "yes\n")
        GTEST_SKIP() << "poppler-utils is not installed";
    TempDir dir;
    const std::string overlay = std::string(XIMO_TEST_DATA) + "/lesson/overlay.ximo";
    for (const std::string& lesson : {threePages, overlay}) {
        SCOPED_TRACE(lesson);
        const std::string pdf = dir.file("sheet.pdf");
        const auto r = runBinary({"sheet", lesson, "--out", pdf});
        ASSERT_EQ(r.code, 0) << r.err;
        // No picture at all: curves are paths and captions text, sharp at any resolution.
        EXPECT_EQ(shell("pdfimages -list '" + pdf + "' | tail -n +3 | wc -l"), "0\n");
    }
    // The graph's own captions are in the text: the formula and the parameter beside it.
    const std::string text = shell("pdftotext -layout '" + dir.file("sheet.pdf") + "' -");
    for (const char* expected : {"Stretching a parabola", "Y= a*x^2", "a= 2.000", "R= 3*cos(2*t)", "-5.00"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

TEST(SheetCommand, RefusesWhatItCannotWrite) {
    TempDir dir;
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"sheet", threePages}, "--out FILE.pdf is needed"},
        {{"sheet", threePages, "--out", dir.file("s.pdf"), "--paper", "a5"}, "--paper must be a4 or letter"},
        {{"sheet", dir.file("none.ximo"), "--out", dir.file("s.pdf")}, "no such file"},
        {{"sheet", threePages, "--out", dir.path().string()}, "cannot write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const auto r = runBinary(c.args);
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(PlotCommand, EveryPageOfALessonWithAPageNumberInTheName) {
    TempDir dir;
    const auto all = runBinary({"plot", "--lesson", threePages, "--out", dir.file("page%d.png")});
    ASSERT_EQ(all.code, 0) << all.err;
    for (const char* name : {"page1.png", "page2.png", "page3.png"})
        EXPECT_TRUE(std::filesystem::is_regular_file(dir.file(name))) << name;
    EXPECT_FALSE(std::filesystem::exists(dir.file("page4.png")));
    const auto second =
        runBinary({"plot", "--lesson", threePages, "--page", "2", "--out", dir.file("two.png")});
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(testing::readBytes(dir.file("two.png")), testing::readBytes(dir.file("page2.png")));
    const auto beyond =
        runBinary({"plot", "--lesson", threePages, "--page", "4", "--out", dir.file("x.png")});
    EXPECT_EQ(beyond.code, 1);
    EXPECT_NE(beyond.err.find("--page needs a page number from 1 to 3"), std::string::npos) << beyond.err;
}

} // namespace
} // namespace ximo
