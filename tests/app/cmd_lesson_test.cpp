// The lesson commands: `ximo lesson` prints what the other batch commands print for the
// same settings, `ximo sheet` writes a PDF whose pages and text read back, and all of them
// name a faulty file's line, refuse a hostile one before drawing and never write over their
// input.
#include "codecs/toml_lesson.h"
#include "lesson/worksheet.h"

#include "support/batch_run.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace ximo {
namespace {

using testing::runBatch;
using testing::runBinary;
using testing::TempDir;

// A lesson with a rectangular, an integral and a polar page, in that order. The tests below rely
// on this order and on the count of three, and use the file as input without writing to it.
const std::string threePages = std::string(XIMO_TEST_DATA) + "/lesson/three_pages.ximo";

// The standard output of a shell command.
std::string shell(const std::string& command) {
    // Gives back what the command printed, or an empty string if it could not be started. The exit
    // status is dropped and standard error is not caught, so callers have to judge by the text.
    // Bytes are appended with their count, so zeros in the output are kept.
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
    // A heading as the lesson prints it, and the command whose output must follow it directly. The
    // expected numbers come from running that command, not from a copy in the test, so a change of
    // number format needs no change here as long as both sides follow it.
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
        // Without this check a command that failed with empty output would leave just the heading
        // to look for, and the case would pass.
        ASSERT_EQ(expected.code, 0) << expected.err;
        EXPECT_NE(r.out.find(s.heading + expected.out), std::string::npos) << r.out;
    }
}

TEST(LessonCommand, FaultsAndFormulasThatDoNotParse) {
    TempDir dir;
    const std::string start = "format = 1\n[[page]]\n";
    // One "a" and 24,999 times ".a" make a key of 25,000 parts, far past the limit of 32 that the
    // message names.
    std::string dotted = "a";
    for (int i = 1; i < 25000; ++i)
        dotted += ".a";
    const std::string longWord(99000, 'k'); // within the longest text a key may hold
    // The code is 1 for a file that cannot be read as a lesson and 2 for a formula that does not
    // parse. Lines and columns count from 1: in "step = = 1" the second equals sign is the eighth
    // character. Long texts are quoted with their first 60 characters, so "2*(" is followed by 57
    // times k, and "(" by 59.
    struct Case {
        const char* what;
        std::string text;
        int code;
        std::string message;
    } cases[] = {
        {"syntax", "format = 1\n[[page]]\nstep = = 1\n", 1, "line 3, column 8: "},
        {"range", "format = 1\n[[page]]\n[[page]]\nspeed = -1\n", 1,
         "line 4, column 9: page 2: speed = -1 is out of its range (0 to 1000)"},
        {"formula", "format = 1\n[[page]]\nformula = \"x^2\"\n[[page]]\nformula = \"2*(x\"\n", 2,
         "page 2: the formula does not parse"},
        {"curve's formula",
         "format = 1\n[[page]]\ncurves = [{ formula = \"x\" }, { kind = \"ray\" }, { formula = \"2*(x\" }]\n",
         2, "page 1: line 3, column 48: curves[3]: the formula does not parse: 2*(x"},
        {"curve's key", "format = 1\n[[page]]\ncurves = [{ kind = \"ray\", x = 2 }]\n", 1,
         "line 3, column 27: page 1: unknown key curves[1].x"},
        // Once a crash of the parser, 30,000 calls deep.
        {"dotted key", start + dotted + " = 1\n", 1, "line 3, column 1: a key of more than 32 dotted parts"},
        {"dotted key in a table", start + "x = { " + dotted + " = 1 }\n", 1,
         "line 3, column 7: a key of more than 32 dotted parts"},
        {"long list",
         start + "curves = [" +
             [] {
                 // 20,001 empty tables, one more than the limit. The comma after the last one is
                 // allowed in a TOML list.
                 std::string empties;
                 for (int i = 0; i < 20001; ++i)
                     empties += "{},";
                 return empties;
             }() +
             "]\n",
         1, "line 3, column 10: a list of more than 20000 entries"},
        // Long texts are quoted cut short, whole texts of the file never.
        {"long key", start + longWord + " = 1\n", 1,
         "line 3, column 1: page 1: unknown key " + std::string(60, 'k') + "...\n"},
        {"long key defined twice", start + longWord + " = 1\n" + longWord + " = 2\n", 1,
         "cannot redefine existing integer '" + std::string(60, 'k') + "..."},
        {"long mode", start + "mode = \"" + longWord + "\"\n", 1,
         "page 1: mode = \"" + std::string(60, 'k') + "...\" is not a mode"},
        {"long formula", start + "formula = \"2*(" + longWord + "\"\n", 2,
         "page 1: the formula does not parse: 2*(" + std::string(57, 'k') + "...\n"},
        {"long curve formula", start + "curves = [{ formula = \"(" + longWord + "\" }]\n", 2,
         "page 1: line 3, column 11: curves[1]: the formula does not parse: (" + std::string(59, 'k') +
             "...\n"},
        {"control characters", start + "mode = \"\\u001B[2J\\u0000\"\n", 1,
         "mode = \"\xEF\xBF\xBD[2J\xEF\xBF\xBD\" is not a mode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same file is written anew for each case, so the commands below read the text of this
        // case.
        testing::writeBytes(dir.file("l.ximo"), c.text);
        const auto r = runBatch({"lesson", dir.file("l.ximo")});
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err.substr(0, 500);
        // Some of these files hold words of 99,000 characters; the bound shows that no message
        // repeats one in full.
        EXPECT_LT(r.err.size(), 300u);
        // ximo plot --lesson and ximo sheet read and draw the same file: the same fault, the
        // same code, and nothing written.
        const std::vector<std::vector<std::string>> commands{
            {"plot", "--lesson", dir.file("l.ximo"), "--out", dir.file("l%d.png")},
            {"sheet", dir.file("l.ximo"), "--out", dir.file("l.pdf")}};
        // Both commands must report the part of the message that `ximo lesson` gave, whatever they
        // put in front of it.
        for (const auto& command : commands) {
            SCOPED_TRACE(command[0]);
            const auto drawn = runBinary(command);
            EXPECT_EQ(drawn.code, c.code);
            EXPECT_NE(drawn.err.find(c.message), std::string::npos) << drawn.err.substr(0, 500);
            EXPECT_LT(drawn.err.size(), 300u);
        }
        // Nothing in this test makes l.pdf, so one found here would come from a sheet started
        // before the fault was noticed.
        EXPECT_FALSE(std::filesystem::exists(dir.file("l.pdf")));
    }
    const auto missing = runBatch({"lesson", dir.file("none.ximo")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("no such file"), std::string::npos) << missing.err;
}

TEST(LessonCommand, AFileTooLargeOrALoopOfLinksIsRefusedBeforeReading) {
    TempDir dir;
    // Larger than a lesson may be, though its bytes are never written: a hole in the file.
    const std::string large = dir.file("large.ximo");
    // The file begins like a proper lesson, so its size is the fault to be reported and not its
    // first line.
    testing::writeBytes(large, "format = 1\n");
    // 4u << 20 is 4,194,304 bytes, or 4 MiB; the added byte is the smallest excess.
    std::filesystem::resize_file(large, (4u << 20) + 1);
    // The link names itself, so following it cannot end and the system gives up with the error
    // expected below.
    std::filesystem::create_symlink("loop.ximo", dir.file("loop.ximo"));
    const struct {
        std::string file, message;
    } cases[] = {
        {large, "the file is larger than 4 MiB"},
        {dir.file("loop.ximo"), "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Three commands read lessons, and the wording has to be the same in each, with the file's
        // name between the prefix and the reason.
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"lesson", c.file},
              std::vector<std::string>{"plot", "--lesson", c.file, "--out", dir.file("p.png")},
              std::vector<std::string>{"sheet", c.file, "--out", dir.file("s.pdf")}}) {
            const auto r = runBinary(command);
            EXPECT_EQ(r.code, 1) << command[0];
            EXPECT_NE(r.err.find("cannot read the lesson " + c.file + ": " + c.message), std::string::npos)
                << r.err;
        }
    }
}

TEST(LessonCommand, TitlesReachTheTerminalWithTheirControlCharactersWrittenOut) {
    TempDir dir;
    // The doubled backslashes leave the escapes for the TOML reader to decode, so the title really
    // holds ESC, NUL and U+009B, and the formula a BEL.
    testing::writeBytes(dir.file("l.ximo"), "format = 1\n[[page]]\ntitle = \"\\u001B[2J\\u0000\\u009B!\"\n"
                                            "formula = \"x\\u0007\"\n");
    const auto r = runBinary({"lesson", dir.file("l.ximo")});
    // The BEL makes the formula unparsable, hence 2, yet the page's heading is still printed. That
    // is what lets the title and the formula be checked on standard output.
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out.rfind("Page 1 of 1: rectangular, \"\\u001B[2J\\u0000\\u009B!\"\nY= x\\u0007\n", 0), 0u)
        << r.out;
    // The length is given because the set contains a zero byte, at which a plain C string would
    // end. U+009B is not in the set; the exact comparison of the heading covers it.
    EXPECT_EQ(r.out.find_first_of(std::string("\x1B\x07\0", 3)), std::string::npos);
}

TEST(LessonCommand, AWalkTooLongToDrawIsRefusedBeforeDrawing) {
    TempDir dir;
    const std::string start = "format = 1\n[[page]]\n";
    // The limit is 10,000,000 points. From 0 to 1 by 1e-12 there are about 1e12, and from 0 to 6.3
    // by 1e-9 about 6.3e9. The polar and parametric cases set no range, so 0 to 6.3 is what they
    // get by default. A sequence goes by steps of 1, so there it is the far end that makes it
    // long. Pages and curves count from 1 in the messages.
    const struct {
        const char* what;
        std::string text;
        std::string message;
    } cases[] = {
        {"page", start + "domain = { from = 0, to = 1 }\nstep = 1e-12\n",
         "page 1: the range from 0 to 1 by 1e-12 has more than 10000000 points"},
        {"polar page", start + "mode = \"polar\"\nformula = \"1\"\nstep = 1e-9\n",
         "page 1: the range from 0 to 6.3 by 1e-09 has more than 10000000 points"},
        {"sequence", start + "sequence = { on = true }\ndomain = { from = 0, to = 1e12 }\n",
         "page 1: the range from 0 to 1e+12 by 1 has more than 10000000 points"},
        {"curve",
         start +
             "[[page]]\ncurves = [{ formula = \"x\" }, { domain = { from = 0, to = 1 }, step = 1e-12 }]\n",
         "page 2: curves[2]: the range from 0 to 1 by 1e-12 has more than 10000000 points"},
        {"parametric curve",
         start + "curves = [{ mode = \"parametric\", x_formula = \"t\", y_formula = \"t\", step = 1e-9 }]\n",
         "page 1: curves[1]: the range from 0 to 6.3 by 1e-09 has more than 10000000 points"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::writeBytes(dir.file("l.ximo"), c.text);
        // Both drawing commands have to refuse the walk; `ximo lesson` treats it differently, as
        // shown after the loop.
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"plot", "--lesson", dir.file("l.ximo"), "--out", dir.file("p%d.png")},
              std::vector<std::string>{"sheet", dir.file("l.ximo"), "--out", dir.file("s.pdf")}}) {
            const auto r = runBinary(command);
            EXPECT_EQ(r.code, 1) << command[0];
            EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        }
        // The refusal has to come before the output file is made, not halfway through writing it.
        EXPECT_FALSE(std::filesystem::exists(dir.file("s.pdf")));
    }
    // The value list of a page is not listed, and said so; its other results are.
    testing::writeBytes(dir.file("l.ximo"), cases[0].text);
    // Here the same page gives code 0, with the reason in brackets where the values would stand.
    // The text comes from cases[0], so the plain page has to stay first in the table.
    const auto listed = runBatch({"lesson", dir.file("l.ximo")});
    EXPECT_EQ(listed.code, 0) << listed.err;
    EXPECT_NE(
        listed.out.find("Function values:\n(the range from 0 to 1 by 1e-12 has more than 10000000 points)\n"),
        std::string::npos)
        << listed.out;
}

TEST(SheetCommand, ThePdfHasThePagesAndTextsOfTheLayout) {
    // The word yes is printed if both tools are found. Without them the test is skipped rather
    // than failed.
    if (shell("command -v pdftotext >/dev/null && command -v pdfinfo >/dev/null && echo yes") != "yes\n")
        GTEST_SKIP() << "poppler-utils is not installed";
    TempDir dir;
    // The lesson is also loaded inside the test, so that the layout can be computed here and
    // compared with the PDF the program wrote.
    const LessonRead lesson = loadLessonFile(threePages);
    ASSERT_TRUE(lesson.ok);
    for (const bool answers : {false, true}) {
        SCOPED_TRACE(answers ? "answers" : "questions");
        const std::string pdf = dir.file(answers ? "answers.pdf" : "sheet.pdf");
        std::vector<std::string> args{"sheet", threePages, "--out", pdf, "--paper", "letter"};
        if (answers) args.push_back("--answers");
        const auto r = runBinary(args);
        ASSERT_EQ(r.code, 0) << r.err;

        // These options must match the arguments above, or the test would lay out another sheet
        // than the program did and the page counts could differ.
        SheetOptions options;
        options.answers = answers;
        options.paper = Paper::Letter;
        // One entry of results for each page, in the order of the pages, as layOutWorksheet is
        // given both side by side.
        std::vector<std::vector<SheetSection>> results;
        for (const Page& p : lesson.lesson.pages)
            results.push_back(sheetSections(p, options.maxValueLines));
        const auto layout = layOutWorksheet(lesson.lesson, results, options);
        // pdfinfo pads its values with blanks, which tr squeezes to one. Letter paper is 8.5 by 11
        // inches, so 612 by 792 points at 72 to the inch.
        EXPECT_EQ(shell("pdfinfo '" + pdf + "' | grep -E '^(Pages|Page size):' | tr -s ' '"),
                  "Pages: " + std::to_string(layout.size()) + "\nPage size: 612 x 792 pts (letter)\n");

        const std::string text = shell("pdftotext -layout '" + pdf + "' -");
        for (const char* expected :
             {"1. A family of parabolas", "2. The area under y = x^2", "3. A rose",
              "Where does it cross the x-axis?", "Compare Simpson's rule",
              "Newton-Raphson iterations from x = 2", "Integral of x^2 on [0, 2]: Simpson's rule, n = 10"})
            EXPECT_NE(text.find(expected), std::string::npos) << expected;
        EXPECT_NE(text.find("Page 1 of " + std::to_string(layout.size())), std::string::npos);
        // Comparing the search with the flag checks both ways: the results are there with
        // --answers and absent without it. The questions and titles above must be found in either
        // case.
        EXPECT_EQ(text.find("Integral Approx=") != std::string::npos, answers) << text;
        EXPECT_EQ(text.find("Sum =") != std::string::npos, answers);
    }
}

TEST(SheetCommand, TheGraphsAreVectorsWithTheirTextAsText) {
    if (shell("command -v pdftotext >/dev/null && command -v pdfimages >/dev/null && echo yes") != "yes\n")
        GTEST_SKIP() << "poppler-utils is not installed";
    TempDir dir;
    const std::string overlay = std::string(XIMO_TEST_DATA) + "/lesson/overlay.ximo";
    // Both lessons go to the same sheet.pdf, so the second run also has to replace an existing
    // sheet. The overlay must stay last: the text read after the loop is that of its PDF. In the
    // picture count, tail drops the two heading lines of pdfimages, so what is left is one line
    // per picture.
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
    // These are captions of the overlay lesson. Letters drawn as paths would look the same on
    // paper but would not be found here.
    for (const char* expected : {"Stretching a parabola", "Y= a*x^2", "a= 2.000", "R= 3*cos(2*t)", "-5.00"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

TEST(SheetCommand, RefusesWhatItCannotWrite) {
    TempDir dir;
    // The bytes are kept for the comparison at the end, which shows that no refused run touched a
    // lesson.
    const std::string lesson = testing::readBytes(threePages);
    // A lesson under a name a sheet could have, and links to it and to nothing.
    testing::writeBytes(dir.file("l.ximo"), lesson);
    testing::writeBytes(dir.file("l.pdf"), lesson);
    // This link and l.pdf are two names for one file, so comparing the names alone would not
    // notice that the sheet would replace its own lesson.
    std::filesystem::create_symlink("l.pdf", dir.file("to-lesson.pdf"));
    std::filesystem::create_symlink("loop.pdf", dir.file("loop.pdf"));
    // A folder with the right ending passes the check of the name, so the failure has to come from
    // the writing.
    std::filesystem::create_directory(dir.file("folder.pdf"));
    // The first group lacks or misuses an option, the others name an output that must be refused.
    // A name without .pdf is turned down for its ending, even where it is also the lesson, as with
    // l.ximo.
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"sheet", threePages}, "--out FILE.pdf is needed"},
        {{"sheet", threePages, "--out", dir.file("s.pdf"), "--paper", "a5"}, "--paper must be a4 or letter"},
        {{"sheet", dir.file("none.ximo"), "--out", dir.file("s.pdf")}, "no such file"},
        {{"sheet", threePages, "--out", dir.file("folder.pdf")}, "cannot write"},
        {{"sheet", dir.file("l.ximo"), "--out", dir.file("l.ximo")}, "--out needs a .pdf name, got '"},
        {{"sheet", threePages, "--out", dir.file("data.txt")}, "--out needs a .pdf name, got '"},
        {{"sheet", dir.file("l.pdf"), "--out", dir.file("l.pdf")},
         "is the lesson itself: it is not written over"},
        {{"sheet", dir.file("l.pdf"), "--out", dir.file("to-lesson.pdf")}, "is the lesson itself"},
        {{"sheet", threePages, "--out", dir.file("loop.pdf")}, "Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        const auto r = runBinary(c.args);
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // Checked once after the loop, so the files have been through all the cases.
    EXPECT_EQ(testing::readBytes(dir.file("l.ximo")), lesson);
    EXPECT_EQ(testing::readBytes(dir.file("l.pdf")), lesson);
    // The link must survive as a link; a save that renamed a new file over the name would have
    // replaced it.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("loop.pdf")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("data.txt")));
}

TEST(PlotCommand, EveryPageOfALessonWithAPageNumberInTheName) {
    TempDir dir;
    // The %d in the name stands for the page number, counted from 1, so one run writes one file
    // for each page.
    const auto all = runBinary({"plot", "--lesson", threePages, "--out", dir.file("page%d.png")});
    ASSERT_EQ(all.code, 0) << all.err;
    for (const char* name : {"page1.png", "page2.png", "page3.png"})
        EXPECT_TRUE(std::filesystem::is_regular_file(dir.file(name))) << name;
    // The lesson has three pages, so a fourth file would mean a wrong count.
    EXPECT_FALSE(std::filesystem::exists(dir.file("page4.png")));
    const auto second =
        runBinary({"plot", "--lesson", threePages, "--page", "2", "--out", dir.file("two.png")});
    ASSERT_EQ(second.code, 0) << second.err;
    // Drawing page 2 alone must give the same bytes as drawing it among the others. This also
    // needs pictures that do not vary between runs, so a time stamp in the file would break it.
    EXPECT_EQ(testing::readBytes(dir.file("two.png")), testing::readBytes(dir.file("page2.png")));
    const auto beyond =
        runBinary({"plot", "--lesson", threePages, "--page", "4", "--out", dir.file("x.png")});
    EXPECT_EQ(beyond.code, 1);
    EXPECT_NE(beyond.err.find("--page needs a page number from 1 to 3"), std::string::npos) << beyond.err;
}

TEST(PlotCommand, ALessonTakesOnlyTheOptionsThatGoWithIt) {
    TempDir dir;
    // The arguments each refused case starts from. They are valid by themselves, so the added
    // option is the cause of the failure.
    const std::vector<std::string> plot{"plot", "--lesson", threePages, "--out", dir.file("p.png")};
    // The first case fails on its value, since 0 is below the smallest scale; --scale 2 is
    // accepted with a lesson further down. The others would set something that the page already
    // fixes.
    const struct {
        std::vector<std::string> extra;
        const char* message;
    } refused[] = {
        {{"--scale", "0"}, "option --scale must be a whole number from 1 to 10, got '0'"},
        {{"--mode", "3"}, "--mode does not go with --lesson: the page sets it"},
        {{"--step", "0"}, "--step does not go with --lesson"},
        {{"--title", "T"}, "--title does not go with --lesson"},
        {{"--a", "2"}, "--a does not go with --lesson"},
        {{"--sequence"}, "--sequence does not go with --lesson"},
        {{"x^2"}, "a formula (x^2) does not go with --lesson"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> args = plot;
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const auto r = runBinary(args);
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // No case writes p.png, so the check holds after each of them, and the successful runs
        // below use other names.
        EXPECT_FALSE(std::filesystem::exists(dir.file("p.png")));
    }
    // What goes with it is applied: vectors, and a bitmap larger by the scale.
    const struct {
        // The first bytes show the format, which follows the ending of the name. A name without %d
        // is accepted here for a lesson of three pages, with or without --page.
        const char* name;
        std::vector<std::string> extra;
        const char* starts;
    } written[] = {
        {"p.svg", {}, "<?xml"},
        {"p.pdf", {"--page", "3"}, "%PDF-"},
        {"p1.png", {}, "\x89PNG"},
        {"p2.png", {"--scale", "2", "--no-antialias"}, "\x89PNG"},
    };
    for (const auto& c : written) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"plot", "--lesson", threePages, "--out", dir.file(c.name)};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const auto r = runBinary(args);
        // This has to stop the test, because the bytes read next would otherwise be those of a
        // file that was not written.
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(testing::readBytes(dir.file(c.name)).rfind(c.starts, 0), 0u);
    }
    // A PNG's width: four bytes from byte 16, most significant first.
    const auto width = [&](const char* name) {
        // Reads the width from the PNG header: the bytes 00 00 03 20 give 0x320, or 800. The cast
        // to unsigned keeps a byte above 7F from filling the upper bits with ones. A file of 16
        // bytes or fewer gives 0.
        const std::string png = testing::readBytes(dir.file(name));
        std::uint32_t w = 0;
        for (std::size_t i = 16; i < 20 && i < png.size(); ++i)
            w = w << 8 | static_cast<unsigned char>(png[i]);
        return w;
    };
    // Two widths of 0 would satisfy the doubling below, so 0 is ruled out first.
    EXPECT_GT(width("p1.png"), 0u);
    EXPECT_EQ(width("p2.png"), 2 * width("p1.png"));
}

TEST(PlotCommand, NeverWritesOverItsInputOrALoopOfLinks) {
    TempDir dir;
    // A lesson under a picture's name, and one whose page shows a picture.
    testing::writeBytes(dir.file("lesson.png"), testing::readBytes(threePages));
    // Plain text is enough here: the file has to be recognised as an input by its place, and its
    // content is compared at the end.
    testing::writeBytes(dir.file("pic.png"), "not a picture\n");
    // The page names the picture without a folder while --out gives the full path. The two match
    // once the name is taken from the lesson's own folder.
    testing::writeBytes(dir.file("shows.ximo"),
                        "format = 1\n[[page]]\ncurves = [{ kind = \"picture\", file = \"pic.png\" }]\n");
    // A link to itself has no file behind it to compare with the inputs, so it is refused with the
    // system's error, with a lesson and with a plain formula alike.
    std::filesystem::create_symlink("loop.png", dir.file("loop.png"));
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--lesson", dir.file("lesson.png"), "--out", dir.file("lesson.png")}, "is the input file"},
        {{"--lesson", dir.file("shows.ximo"), "--out", dir.file("pic.png")}, "is the input file"},
        {{"x", "--out", dir.file("loop.png")}, "Too many levels of symbolic links"},
        {{"--lesson", threePages, "--out", dir.file("loop.png")}, "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        // The second argument is the lesson, or --out in the case with a plain formula.
        SCOPED_TRACE(c.args[1]);
        std::vector<std::string> args{"plot"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = runBinary(args);
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // After all the runs both inputs hold their old bytes and the loop is still a link, so nothing
    // was written before a refusal.
    EXPECT_EQ(testing::readBytes(dir.file("lesson.png")), testing::readBytes(threePages));
    EXPECT_EQ(testing::readBytes(dir.file("pic.png")), "not a picture\n");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("loop.png")));
}

} // namespace
} // namespace ximo
