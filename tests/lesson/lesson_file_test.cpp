// Lesson files: every page field through a write and a read, defaults for keys left out,
// each fault with its line, column and name, and pages taken from and put into the state.
#include "codecs/csv_reader.h"
#include "codecs/toml_lesson.h"
#include "datatable/data_table.h"
#include "lesson/lesson_file.h"
#include "numeric/method_prompts.h"
#include "series/series_sum.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace ximo {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// One curve of every kind, each with the fields it writes away from the page's (the
// others are the page's, as a curve that leaves them out reads them).
PageCurves overlayOf(const Page& p) {
    // Built by hand to differ from everyField() above all in the values set below. A value that
    // matches the page can be left out of the file and come back from the page, so a lost key
    // would go unnoticed unless the curve's value differs.
    PageCurves curves;
    curves.clearing = PlotClearing::SliderErase;
    // Each entry starts as a copy of the page's drawn state, which is also what the reader starts
    // a curve from. A field not set below must therefore come back through the page, not through a
    // key of the curve.
    auto entry = [&](DrawnKind kind) {
        DrawnEntry e;
        e.kind = kind;
        e.state = pageDrawnState(p);
        return e;
    };
    DrawnEntry parametric = entry(DrawnKind::ModeCurve);
    parametric.state.CHOICE = '3';
    parametric.state.XFUNC = "cos(t)^3";
    parametric.state.YFUNC = "sin(3*t)";
    // The page has MINT -3.14159, MAXT 12.5 and STEP 0.05. With three different numbers here, a
    // reader that took the page's values for this curve would fail the comparison.
    parametric.state.MINT = -1, parametric.state.MAXT = 2.5, parametric.state.STEP = 0.01;
    parametric.state.C = 9;
    parametric.state.ROOTN = 5;
    parametric.state.DCOLOR = colors::green;
    DrawnEntry sequence = entry(DrawnKind::ModeCurve);
    sequence.state.CHOICE = '1';
    sequence.state.SFUNC = "1/x";
    // 0.1 + 0.2 is the double 0.30000000000000004, not 0.3, so rounding to fewer than 17
    // significant digits would change it. The start also lies above the end, which the domain of a
    // curve allows, unlike the limits of a window.
    sequence.state.DMINX = 0.1 + 0.2, sequence.state.DMAXX = -2; // either way, as the page's
    // The options are optional and are set on this curve alone. The other mode curves leave them
    // empty, so the comparison also shows that a curve without options does not gain default ones
    // when it is read.
    sequence.sequence = SequenceOptions{true, SeqSymbol::Dot};
    DrawnEntry integral = entry(DrawnKind::ModeCurve);
    integral.state.CHOICE = '5';
    integral.state.SFUNC = "sin(x)";
    integral.state.AREACHOICE = '2';
    // Outside the page's own range of 1 to 2000. A curve's count is read from -2147483648 to 2000,
    // so -3 must pass through the file unchanged here, while the same number as the page's
    // subintervals would be refused.
    integral.state.SUB = -3; // as the prompt leaves a negative count
    DrawnEntry vertical = entry(DrawnKind::VerticalLine);
    vertical.value = 1.25;
    vertical.state.DCOLOR = colors::red;
    DrawnEntry ray = entry(DrawnKind::Ray);
    ray.value = -0.75;
    DrawnEntry data = entry(DrawnKind::DataPlot);
    data.state.SYMBOLTYPE = 2;
    data.state.JOINANS = false;
    // The pair of NaNs is a gap between points and must keep its place in the list. Lessons are
    // compared with ==, so the tests also rely on that comparison counting two NaNs as equal,
    // which plain double comparison does not do.
    data.points = {{1, 2}, {std::nan(""), std::nan("")}, {-3.5, 1e-300}};
    DrawnEntry picture = entry(DrawnKind::Picture);
    // The space, the quotes and the two UTF-8 bytes of ü must each survive being put into a quoted
    // TOML text. The quotes need escaping, or the text would end in the middle of the name.
    picture.picture = "/home/teacher/photo \"\xc3\xbc\".png";
    // The order counts, because the vectors are compared entry by entry: curves that came back
    // sorted or grouped by kind would fail.
    curves.entries = {parametric, sequence, integral, vertical, ray, data, picture};
    return curves;
}

// A page with every field away from its start value.
Page everyField() {
    Page p;
    p.CHOICE = '3';
    p.SFUNC = "a*x^2-3";
    p.XFUNC = "cos(3*t)";
    p.YFUNC = "sin(2*t)";
    p.SERIESFUNC = "1/k^2";
    // Slots 0 and 4 are filled and those between stay empty, so a history must keep each formula
    // in its position. Closing the gap would bring sin(x) back in slot 1.
    p.FSTR[0] = {"x^2", colors::red};
    p.FSTR[4] = {"sin(x)", colors::green};
    p.XSTR[1] = {"cos(t)", colors::purple};
    // Its three bytes all differ, so swapped channels show up. Colours are held with red in the
    // lowest byte: 0x123456 is the text #563412, and reading that text must give 0x123456 again.
    p.YSTR[2] = {"sin(t)", 0x123456};
    p.MINX = -2.5, p.MAXX = 7.25, p.MINY = -0.001, p.MAXY = 1e6;
    p.DMINX = -1, p.DMAXX = 0.1 + 0.2; // not a short decimal: the text must keep every bit
    p.MINT = -3.14159, p.MAXT = 12.5;
    p.STEP = 0.05;
    p.ROOTN = 3;
    p.TITLE = "Lissajous \"figure\" \\ ü";
    p.HORSTR = "time";
    p.VERTSTR = "height";
    // F is about 1.2e20, above the largest 64-bit integer of about 9.2e18. It must be written as a
    // float, since the same digits without a point would be an integer that TOML readers need not
    // hold.
    p.A = 0.5, p.B = -1, p.C = 2, p.D = 3.75, p.E = 1e-300, p.F = 123456789012345678901.0;
    p.sliders = {SliderBounds{-10, 10}, SliderBounds{0, 1}, SliderBounds{-3, 4}, SliderBounds{5, 6}};
    p.DCOLOR = colors::red, p.COLORAXES = colors::black, p.COLORFONT = colors::green;
    // BCOLOR has a leading zero in each byte, so the text must be padded to six digits: #030201.
    // Without the padding it would be too short to read as a colour.
    p.COLORTICK = colors::purple, p.PCOLOR = 0xEEEEEE, p.BCOLOR = 0x010203;
    p.DRAWSPEED = 5;
    p.SEQUENCE = true;
    p.SEQJOIN = true;
    p.SEQSYMBOL = SeqSymbol::Dot;
    p.AREACHOICE = '5';
    p.SUB = 40;
    p.FIRSTNEWT = 1.5;
    p.NEWTSTART = true;
    p.KSTART = 2, p.KEND = 500;
    p.XCOL = 3, p.YCOL = 1, p.SYMBOLTYPE = 4;
    p.JOINANS = true;
    p.data.columns = 3;
    // The rows differ in length and one cell is NaN. A row may be shorter than the column count,
    // as {7} is, but a longer one is refused on reading, so columns must be at least the width of
    // the longest row.
    p.data.rows = {{1, 2, 3}, {4.5, std::nan(""), -6}, {7}};
    p.note = "Line one\nline two\twith a tab";
    // Must stay the last assignment: overlayOf() copies the page's drawn state into each curve, so
    // a field of the page set after this would differ from the curves' copies of it.
    p.curves = overlayOf(p);
    return p;
}

LessonRead reread(const Lesson& lesson) {
    // Goes through text alone, without a file. Picture names therefore come back exactly as they
    // were given, since no lesson path takes part to shorten or resolve them.
    return readLessonText(writeLesson(lesson));
}

TEST(LessonFile, EveryPageFieldSurvivesAWriteAndARead) {
    // The plain page comes second on purpose: a reader that carried values over from the page
    // before would give it some of the first page's fields.
    const Lesson lesson{{everyField(), Page{}}};
    const LessonRead back = reread(lesson);
    // Fatal rather than expected, because a failed read returns a lesson with no pages and the
    // checks below index into them.
    ASSERT_TRUE(back.ok) << lessonErrorText(back.error);
    EXPECT_EQ(back.lesson, lesson);
    // The start values differ from every field of the first page, so no field is left out.
    EXPECT_NE(back.lesson.pages[0], back.lesson.pages[1]);
}

TEST(LessonFile, SavingTheOpenedLessonGivesTheSameFile) {
    TempDir dir;
    const std::string path = dir.file("lesson.ximo");
    ASSERT_TRUE(saveLesson(path, Lesson{{everyField(), Page{}, everyField()}}).ok);
    // Kept before the second save, which writes over the same path. The first bytes come from
    // pages built in memory and the second from pages read back, so any number or text that shifts
    // a little with each save shows as a difference.
    const std::string first = readBytes(path);
    const LessonRead opened = loadLessonFile(path);
    ASSERT_TRUE(opened.ok) << lessonErrorText(opened.error);
    ASSERT_TRUE(saveLesson(path, opened.lesson).ok);
    EXPECT_EQ(readBytes(path), first);
}

// A page whose curves are pictures with these names.
Lesson withPictures(const std::vector<std::string>& names) {
    Page p;
    // Gives the optional list a value even when names is empty. The push_back below and
    // pictureNames() both dereference it, and doing so on an empty optional is undefined.
    p.curves = PageCurves{};
    for (const std::string& name : names) {
        DrawnEntry e;
        e.kind = DrawnKind::Picture;
        e.state = pageDrawnState(p);
        e.picture = name;
        p.curves->entries.push_back(e);
    }
    return Lesson{{p}};
}

std::vector<std::string> pictureNames(const Lesson& lesson) {
    // Needs at least one page and a curve list on it, since neither is checked here. Tests that
    // pass a lesson read from a file first assert that the read succeeded.
    std::vector<std::string> names;
    for (const DrawnEntry& e : lesson.pages[0].curves->entries)
        names.push_back(e.picture);
    return names;
}

TEST(LessonFile, PicturesInTheLessonsFolderAreNamedFromIt) {
    // The test creates none of these folders, so the relation between picture and lesson has to be
    // found from the names. The comparison must go by whole folder names: /a/bc begins with the
    // letters of /a/b but is not inside it.
    const struct {
        const char* picture;
        const char* written; // in a lesson at /a/b/lesson.ximo
    } cases[] = {
        {"/a/b/photo.png", "photo.png"},
        {"/a/b/sub/dir/photo.png", "sub/dir/photo.png"},
        {"/a/b/sub/../photo.png", "photo.png"},
        {"/a/photo.png", "/a/photo.png"},         // above the folder: whole
        {"/a/bc/photo.png", "/a/bc/photo.png"},   // a folder that only starts alike
        {"/elsewhere/p.jpg", "/elsewhere/p.jpg"}, // elsewhere
        {"", ""},                                 // a pasted picture has no name
    };
    for (const auto& c : cases) {
        const Lesson written = picturesFor(withPictures({c.picture}), "/a/b/lesson.ximo");
        EXPECT_EQ(pictureNames(written)[0], c.written) << c.picture;
        // resolvePictures() changes its argument in place, while picturesFor() returns a new
        // lesson. The copy keeps the written form apart from the resolved one.
        Lesson read = written;
        resolvePictures(read, "/a/b/lesson.ximo");
        // Compared with the normalized name because the spelling is not kept:
        // /a/b/sub/../photo.png is written as photo.png and resolves to /a/b/photo.png. An empty
        // name normalizes to an empty name, so it must not turn into the lesson's folder.
        EXPECT_EQ(pictureNames(read)[0], std::filesystem::path(c.picture).lexically_normal().string())
            << c.picture;
    }
}

TEST(LessonFile, SavedPicturesReadBackAsWholePathsWhereverTheLessonMoves) {
    TempDir dir;
    // Neither picture is created by the test, so saving and opening a lesson must work from the
    // names alone, without needing the image files to be there.
    const std::string inside = dir.file("pictures/photo.png"), outside = "/srv/shared/grid.bmp";
    const std::string path = dir.file("lesson.ximo");
    ASSERT_TRUE(saveLesson(path, withPictures({inside, outside})).ok);
    const std::string text = readBytes(path);
    // Looks at the raw file, because the read below would give the same names if both had been
    // stored as whole paths. The difference would show only once the folder had moved.
    EXPECT_NE(text.find("file = \"pictures/photo.png\""), std::string::npos) << text;
    EXPECT_NE(text.find("file = \"/srv/shared/grid.bmp\""), std::string::npos) << text;
    const LessonRead opened = loadLessonFile(path);
    ASSERT_TRUE(opened.ok) << lessonErrorText(opened.error);
    // The inner parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // comma in the list would otherwise split it into two macro arguments.
    EXPECT_EQ(pictureNames(opened.lesson), (std::vector<std::string>{inside, outside}));
    // The folder moved with its lesson: the picture inside is found in the new place.
    std::filesystem::create_directory(dir.file("moved"));
    // The text is copied unchanged, so the new location can come only from the path given to
    // loadLessonFile(). The picture outside the folder keeps its whole path and does not move.
    writeBytes(dir.file("moved/lesson.ximo"), text);
    const LessonRead moved = loadLessonFile(dir.file("moved/lesson.ximo"));
    ASSERT_TRUE(moved.ok) << lessonErrorText(moved.error);
    EXPECT_EQ(pictureNames(moved.lesson),
              (std::vector<std::string>{dir.file("moved/pictures/photo.png"), outside}));
}

TEST(LessonFile, ValuesTheFormulasReadMayBeAnyNumber) {
    // The parameters dialog takes 1/0; a lesson saved then must open again.
    Page p;
    // Parameters and the first Newton value may be infinite, while a step, a window limit or a
    // domain end must be finite. One shared check for finite numbers would break this test.
    p.A = INFINITY, p.B = -INFINITY, p.C = 1, p.D = 2, p.E = 3, p.F = 4;
    p.FIRSTNEWT = -INFINITY;
    p.NEWTSTART = true;
    p.DMINX = 5, p.DMAXX = -5; // a domain that runs backwards draws nothing, but is kept
    const LessonRead back = reread(Lesson{{p}});
    ASSERT_TRUE(back.ok) << lessonErrorText(back.error);
    EXPECT_EQ(back.lesson.pages[0], p);
}

TEST(LessonFile, KeysLeftOutKeepTheirStartValues) {
    // The first page has no keys at all and the second has two, so the start values are checked
    // both on an untouched page and around keys that are set.
    const LessonRead read =
        readLessonText("format = 1\n[[page]]\n[[page]]\nmode = \"polar\"\nformula = \"2*cos(t)\"\n");
    ASSERT_TRUE(read.ok) << lessonErrorText(read.error);
    ASSERT_EQ(read.lesson.pages.size(), 2u);
    EXPECT_EQ(read.lesson.pages[0], Page{});
    Page polar;
    // The mode named polar is the character '2' in the state. The field holds the digit as a
    // character, not the number 2.
    polar.CHOICE = '2';
    polar.SFUNC = "2*cos(t)";
    EXPECT_EQ(read.lesson.pages[1], polar);
}

// A drawn curve and a page keep parts of the state: taken from a fresh state, each is its own
// fresh value, and put back into a state each leaves a fresh one, so no start value differs.
TEST(LessonStartValues, EveryCopyOfTheStateStartsAsTheState) {
    const State fresh;
    EXPECT_EQ(drawnStateOf(fresh), DrawnState{});
    // The null table stands for no data, and the plain controls hold no drawn record, so the page
    // gets neither rows nor curves and can equal a plain Page.
    EXPECT_EQ(capturePage(fresh, PageControls{}, nullptr), Page{});
    EXPECT_EQ(pageDrawnState(Page{}), DrawnState{});
    // Already equal to fresh before the call, so only a start value of Page that differs from the
    // one in State can change it. The drawn state is checked the same way below.
    State fromPage;
    applyPageFields(Page{}, fromPage);
    EXPECT_EQ(fromPage, fresh);
    State fromDrawing;
    restoreDrawnState(DrawnState{}, fromDrawing);
    EXPECT_EQ(fromDrawing, fresh);
}

TEST(LessonFile, CurvesTakeThePagesValuesForWhatTheyLeaveOut) {
    // The colours come after the curves: the page is read whole before its curves.
    const LessonRead read =
        readLessonText("format = 1\n"
                       "[[page]]\n"
                       "mode = \"polar\"\n"
                       "formula = \"2*cos(t)\"\n"
                       "curves = [{ formula = \"sin(t)\" }, { kind = \"ray\", angle = 1 }]\n"
                       "t = { from = 0, to = 3 }\n"
                       "[page.colors]\n"
                       "curve = \"#FF0000\"\n"
                       "[[page]]\n"
                       "curves = []\n"
                       "[[page]]\n");
    ASSERT_TRUE(read.ok) << lessonErrorText(read.error);
    const Page& page = read.lesson.pages[0];
    ASSERT_TRUE(page.curves);
    ASSERT_EQ(page.curves->entries.size(), 2u);
    // Taken from the page as it was read, so it already holds the red colour and the t range up to
    // 3, although both keys stand after the curve list in the text. Only the formula is the
    // curve's own.
    DrawnState expected = pageDrawnState(page);
    EXPECT_EQ(expected.DCOLOR, colors::red);
    EXPECT_EQ(expected.MAXT, 3);
    expected.SFUNC = "sin(t)";
    EXPECT_EQ(page.curves->entries[0].kind, DrawnKind::ModeCurve);
    EXPECT_EQ(page.curves->entries[0].state, expected);
    EXPECT_FALSE(page.curves->entries[0].sequence);
    EXPECT_EQ(page.curves->entries[1].kind, DrawnKind::Ray);
    // A ray's angle is held in the same field as the x of a vertical line, so the kind decides
    // what the number means.
    EXPECT_EQ(page.curves->entries[1].value, 1);
    // The text has no slider_erase key, and its absence reads as Cleared.
    EXPECT_EQ(page.curves->clearing, PlotClearing::Cleared);
    // An empty list is an empty plot; no list at all draws the page's own curve.
    ASSERT_TRUE(read.lesson.pages[1].curves);
    EXPECT_TRUE(read.lesson.pages[1].curves->entries.empty());
    EXPECT_FALSE(read.lesson.pages[2].curves);
}

TEST(LessonFile, TheExampleOfTheReadmeOpens) {
    // The path leads from the test data folder two levels up to the README. Changing the example
    // there means changing the counts and values below too: three pages, four curves on the first.
    const std::string readme = readBytes(std::string(XIMO_TEST_DATA) + "/../../README.md");
    const auto section = readme.find("## Lessons and worksheets");
    ASSERT_NE(section, std::string::npos);
    // Searching from the section heading skips any TOML block that stands earlier in the README.
    const auto start = readme.find("```toml\n", section);
    ASSERT_NE(start, std::string::npos);
    // The opening fence with its language name and line break is 8 characters long. The search
    // starts behind it, as it would otherwise find the opening fence again and cut out an empty
    // text.
    const auto end = readme.find("```", start + 8);
    const LessonRead read = readLessonText(readme.substr(start + 8, end - start - 8));
    ASSERT_TRUE(read.ok) << lessonErrorText(read.error);
    ASSERT_EQ(read.lesson.pages.size(), 3u);
    EXPECT_EQ(read.lesson.pages[0].A, 0.5);
    ASSERT_TRUE(read.lesson.pages[0].curves);
    EXPECT_EQ(read.lesson.pages[0].curves->entries.size(), 4u);
    // The page has A = 0.5 and its first curve -1, so a parameter given in a curve wins over the
    // page's for that curve alone.
    EXPECT_EQ(read.lesson.pages[0].curves->entries[0].state.A, -1);
    EXPECT_FALSE(read.lesson.pages[1].curves) << "a page without curves draws its own";
    EXPECT_EQ(read.lesson.pages[1].AREACHOICE, '5');
    // Red is the low byte, so 0x0000C0 is the dark red written as #C00000, not a blue.
    EXPECT_EQ(read.lesson.pages[2].DCOLOR, Color{0x0000C0});
}

TEST(LessonFile, TextsThatAreNotUtf8StillReadBack) {
    Page p;
    // A lone E9 byte is not valid UTF-8, which TOML requires, so it cannot be stored as it is. It
    // comes back as the replacement character U+FFFD, the bytes EF BF BD, and the check below
    // expects that rather than the title set here.
    p.TITLE = "caf\xe9"; // a Latin-1 byte
    // The length is given because the zero byte would end the text after the first letter. Zero
    // and 7F are control characters but valid UTF-8, so unlike the byte in the title they must
    // come back unchanged, by way of escapes.
    p.note = std::string("a\0b\x7f", 4);
    const LessonRead back = reread(Lesson{{p}});
    ASSERT_TRUE(back.ok) << lessonErrorText(back.error);
    EXPECT_EQ(back.lesson.pages[0].TITLE, "caf\xef\xbf\xbd");
    EXPECT_EQ(back.lesson.pages[0].note, p.note);
}

struct Fault {
    const char* what;
    const char* text;
    // Both count from 1. A column of 0 means that the column is not checked, as for the unclosed
    // string, where just the line is fixed.
    int line, column;
    const char* message; // a part of the message
};

const Fault faults[] = {
    {"syntax", "format = 1\n[[page]]\nstep = \n", 3, 8, ""},
    {"unclosed string", "format = 1\n[[page]]\ntitle = \"abc\n", 3, 0, ""},
    {"unknown format", "format = 2\n[[page]]\n", 1, 10, "format = 2 is not known"},
    {"format as text", "format = \"1\"\n[[page]]\n", 1, 10, "format must be a whole number"},
    {"no format", "[[page]]\n", 1, 1, "the key format is missing"},
    {"no page", "format = 1\n", 1, 1, "no [[page]]"},
    {"unknown top key", "format = 1\nlesson = 3\n[[page]]\n", 2, 1, "unknown key lesson"},
    {"unknown page key", "format = 1\n[[page]]\nwindw = {}\n", 3, 1, "page 1: unknown key windw"},
    {"unknown inner key", "format = 1\n[[page]]\nwindow = { minx = 1, mixy = 2 }\n", 3, 22,
     "page 1: unknown key window.mixy"},
    {"second page", "format = 1\n[[page]]\n[[page]]\nstep = 0\n", 4, 8,
     "page 2: step = 0.0 is out of its range (above 0.0)"},
    {"step not a number", "format = 1\n[[page]]\nstep = \"0.1\"\n", 3, 8, "page 1: step must be a number"},
    {"infinite step", "format = 1\n[[page]]\nstep = inf\n", 3, 8,
     "step = inf is out of its range (a finite number)"},
    {"mode", "format = 1\n[[page]]\nmode = \"spherical\"\n", 3, 8, "mode = \"spherical\" is not a mode"},
    {"window", "format = 1\n[[page]]\nwindow = { minx = 5, maxx = -5 }\n", 3, 10,
     "page 1: window: minx = 5.0 must be below maxx = -5.0"},
    {"domain", "format = 1\n[[page]]\ndomain = { from = nan, to = 1 }\n", 3, 19,
     "domain.from = nan is out of its range (a finite number)"},
    {"colour", "format = 1\n[[page]]\n[page.colors]\ncurve = \"red\"\n", 4, 9,
     "colors.curve = \"red\" is not a colour"},
    {"speed", "format = 1\n[[page]]\nspeed = 1001\n", 3, 9, "speed = 1001 is out of its range (0 to 1000)"},
    {"speed as float", "format = 1\n[[page]]\nspeed = 4.5\n", 3, 9, "speed must be a whole number"},
    {"symbol", "format = 1\n[[page]]\n[page.data]\nsymbol = 7\n", 4, 10,
     "data.symbol = 7 is out of its range (1 to 4)"},
    {"subintervals", "format = 1\n[[page]]\nintegral = { subintervals = 0 }\n", 3, 29,
     "integral.subintervals = 0 is out of its range (1 to 2000)"},
    {"method", "format = 1\n[[page]]\nintegral = { method = \"euler\" }\n", 3, 23,
     "integral.method = \"euler\" is not a method"},
    {"series range", "format = 1\n[[page]]\nseries_range = { from = 9, to = 3 }\n", 3, 16,
     "series_range: from = 9 must not be above to = 3"},
    {"title", "format = 1\n[[page]]\ntitle = \"123456789012345678901234567890123456789012345678901\"\n", 3, 9,
     "title is 51 characters long, out of its range (at most 50)"},
    {"parameters", "format = 1\n[[page]]\nparameters = [1, 2, 3, 4, 5, 6, 7]\n", 3, 14,
     "parameters has 7 entries, out of its range (0 to 6)"},
    {"slider", "format = 1\n[[page]]\nsliders = [[3, 3]]\n", 3, 12,
     "sliders[1]: the start 3 must be below the end 3"},
    {"history",
     "format = 1\n[[page]]\n[page.history]\nformula = [{ formula = \"x\", colour = \"#000000\" }]\n", 4, 29,
     "unknown key history.formula[1].colour"},
    {"infinite data", "format = 1\n[[page]]\n[page.data]\nrows = [[1, -inf]]\n", 4, 13,
     "data.rows[1] holds -inf"},
    {"wide row", "format = 1\n[[page]]\n[page.data]\ncolumns = 1\nrows = [[1, 2]]\n", 5, 8,
     "data.rows holds a row of 2 values, more than data.columns = 1"},
    {"date", "format = 1\n[[page]]\nnote = 1979-05-27\n", 3, 8, "note must be a text"},
    {"page not a table list", "format = 1\npage = 3\n", 2, 8, "page must be a list"},
    {"curves not a list", "format = 1\n[[page]]\ncurves = 3\n", 3, 10, "page 1: curves must be a list"},
    {"curve not a table", "format = 1\n[[page]]\ncurves = [3]\n", 3, 11, "page 1: curves[1] must be a table"},
    {"curve kind", "format = 1\n[[page]]\ncurves = [{ kind = \"circle\" }]\n", 3, 20,
     "page 1: curves[1].kind = \"circle\" is not a kind of curve (curve, vertical, ray, data, picture, "
     "derivative, second_derivative, antiderivative, tangent, normal, secant or marks)"},
    {"key of another kind", "format = 1\n[[page]]\ncurves = [{ kind = \"vertical\", angle = 1 }]\n", 3, 32,
     "page 1: unknown key curves[1].angle"},
    {"curve step", "format = 1\n[[page]]\ncurves = [{ step = 0 }]\n", 3, 20,
     "page 1: curves[1].step = 0.0 is out of its range (above 0.0)"},
    {"curve mode", "format = 1\n[[page]]\ncurves = [{ mode = \"conic\" }]\n", 3, 20,
     "curves[1].mode = \"conic\" is not a mode"},
    {"curve colour", "format = 1\n[[page]]\ncurves = [{ kind = \"ray\", color = 255 }]\n", 3, 35,
     "curves[1].color must be a colour in quotes"},
    {"second curve's point",
     "format = 1\n[[page]]\ncurves = [\n  { formula = \"x\" },\n  { kind = \"data\", points = [[1, 2, 3]] "
     "},\n]\n",
     5, 30, "page 1: curves[2].points[1] has 3 entries, out of its range (2)"},
    {"infinite point", "format = 1\n[[page]]\ncurves = [{ kind = \"data\", points = [[1, inf]] }]\n", 3, 42,
     "curves[1].points[1] holds inf, out of its range"},
    {"curve subintervals", "format = 1\n[[page]]\ncurves = [{ integral = { subintervals = 2001 } }]\n", 3, 41,
     "curves[1].integral.subintervals = 2001 is out of its range (-2147483648 to 2000)"},
    {"data symbol", "format = 1\n[[page]]\n[[page.curves]]\nkind = \"data\"\nsymbol = 0\n", 5, 10,
     "page 1: curves[1].symbol = 0 is out of its range (1 to 4)"},
    {"slider erase", "format = 1\n[[page]]\nslider_erase = 1\n", 3, 16, "slider_erase must be true or false"},
    {"mark kind",
     "format = 1\n[[page]]\ncurves = [{ kind = \"marks\", points = [{ kind = \"saddle\", x = 0, y = 0 }] "
     "}]\n",
     3, 48, "page 1: curves[1].points[1].kind = \"saddle\" is not a kind of point"},
    {"infinite mark",
     "format = 1\n[[page]]\ncurves = [{ kind = \"marks\", points = [{ kind = \"zero\", x = inf, y = 0 }] "
     "}]\n",
     3, 60, "curves[1].points[1].x = inf is out of its range (a finite number)"},
    {"key of a tangent", "format = 1\n[[page]]\ncurves = [{ kind = \"tangent\", x = 1, h = 2 }]\n", 3, 38,
     "page 1: unknown key curves[1].h"},
};

// Each range a page reads, at its ends and one past them; an empty message is a value read.
TEST(LessonFile, EachRangeIsReadToItsEndsAndNoFurther) {
    // Each ü takes two bytes, so this is 50 characters in 100 bytes. It shows that the limit of a
    // title counts characters: counting bytes would refuse it, and one more x must be refused as
    // 51.
    const std::string fiftyUmlauts = [] {
        std::string t;
        for (std::size_t i = 0; i < titleCapacity; ++i)
            t += "\xc3\xbc";
        return t;
    }();
    // Ends are chosen as close as the type allows: 1.0000000000000002 is the next double above 1,
    // and 5e-324 the smallest above 0. A check with a tolerance would refuse these, and one that
    // allowed equality would accept the window of no width.
    const struct {
        const char* what;
        // Placed straight after the page header, so plain keys belong to that page, and a heading
        // such as [page.history] attaches to it as well.
        std::string page; // the keys of one page
        std::string message;
    } cases[] = {
        {"window of the least width", "window = { minx = 1, maxx = 1.0000000000000002 }", ""},
        {"window of no width", "window = { minx = 1, maxx = 1 }",
         "page 1: window: minx = 1.0 must be below maxx = 1.0"},
        {"window of no height", "window = { miny = -2, maxy = -2 }",
         "page 1: window: miny = -2.0 must be below maxy = -2.0"},
        {"series of one term", "series_range = { from = 7, to = 7 }", ""},
        {"series over the whole range", "series_range = { from = 0, to = 60000 }", ""},
        {"series running down", "series_range = { from = 8, to = 7 }",
         "series_range: from = 8 must not be above to = 7"},
        {"series start below 0", "series_range = { from = -1 }",
         "series_range.from = -1 is out of its range (0 to 60000)"},
        {"series end past the last index", "series_range = { to = 60001 }",
         "series_range.to = 60001 is out of its range (0 to 60000)"},
        {"speed 0", "speed = 0", ""},
        {"speed 1000", "speed = 1000", ""},
        {"speed -1", "speed = -1", "speed = -1 is out of its range (0 to 1000)"},
        {"one subinterval", "integral = { subintervals = 1 }", ""},
        {"2000 subintervals", "integral = { subintervals = 2000 }", ""},
        {"2001 subintervals", "integral = { subintervals = 2001 }",
         "integral.subintervals = 2001 is out of its range (1 to 2000)"},
        {"the least step", "step = 5e-324", ""},
        {"a step below 0", "step = -0.5", "step = -0.5 is out of its range (above 0.0)"},
        {"sliders at their ends", "sliders = [[-1000000000, 1000000000]]", ""},
        {"a slider past its start", "sliders = [[-1000000001, 0]]",
         "sliders[1] = -1000000001 is out of its range (-1000000000 to 1000000000)"},
        {"a slider past its end", "sliders = [[0, 1000000001]]",
         "sliders[1] = 1000000001 is out of its range (-1000000000 to 1000000000)"},
        {"six parameters", "parameters = [1, 2, 3, 4, 5, 6]", ""},
        {"a title of 50 characters in 100 bytes", "title = \"" + fiftyUmlauts + "\"", ""},
        {"a title of 51 characters", "title = \"" + fiftyUmlauts + "x\"",
         "title is 51 characters long, out of its range (at most 50)"},
        {"five formulas of history", "[page.history]\nformula = [{}, {}, {}, {}, {}]", ""},
        {"six formulas of history", "[page.history]\nformula = [{}, {}, {}, {}, {}, {}]",
         "history.formula has 6 entries, out of its range (0 to 5)"},
        {"data columns 1 and 5", "[page.data]\nx = 1\ny = 5\ncolumns = 5\nsymbol = 4", ""},
        {"data column 0", "[page.data]\nx = 0", "data.x = 0 is out of its range (1 to 5)"},
        {"data column 6", "[page.data]\ny = 6", "data.y = 6 is out of its range (1 to 5)"},
        {"a table of 6 columns", "[page.data]\ncolumns = 6", "data.columns = 6 is out of its range (1 to 5)"},
        {"a symbol of 0", "[page.data]\nsymbol = 0", "data.symbol = 0 is out of its range (1 to 4)"},
        {"a curve's count below 1, as the prompt leaves it",
         "curves = [{ mode = \"integral\", integral = { subintervals = -2147483648 } }]", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LessonRead read = readLessonText("format = 1\n[[page]]\n" + c.page + "\n");
        if (c.message.empty()) {
            EXPECT_TRUE(read.ok) << lessonErrorText(read.error);
        } else {
            EXPECT_FALSE(read.ok);
            EXPECT_NE(read.error.message.find(c.message), std::string::npos) << read.error.message;
        }
    }
}

TEST(LessonFile, EachFaultNamesItsPlace) {
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        const LessonRead read = readLessonText(f.text);
        // Fatal, so the first text that reads without an error ends the whole test and the later
        // faults are not tried. The trace names the one that stopped it.
        ASSERT_FALSE(read.ok);
        EXPECT_EQ(read.error.line, f.line);
        if (f.column > 0) {
            EXPECT_EQ(read.error.column, f.column);
        }
        // A part of the message is enough, and an empty part matches any message. The two syntax
        // cases use this, so their wording is left open.
        EXPECT_NE(read.error.message.find(f.message), std::string::npos) << read.error.message;
        // A failed read returns no pages at all, not those before the fault: in the case of the
        // second page, the first one was good and is still dropped.
        EXPECT_TRUE(read.lesson.pages.empty());
        EXPECT_EQ(lessonErrorText(read.error).rfind("line " + std::to_string(f.line) + ", column ", 0), 0u);
    }
}

TEST(LessonFile, AFileThatCannotBeReadSaysWhy) {
    TempDir dir;
    const LessonRead missing = loadLessonFile(dir.file("none.ximo"));
    ASSERT_FALSE(missing.ok);
    // The whole text is compared, which also shows that a fault without a place in the file
    // carries no line and column in front.
    EXPECT_EQ(lessonErrorText(missing.error),
              "cannot read the lesson " + dir.file("none.ximo") + ": no such file");
    const LessonRead folder = loadLessonFile(dir.path().string());
    ASSERT_FALSE(folder.ok);
    EXPECT_NE(folder.error.message.find("not a regular file"), std::string::npos);
}

TEST(LessonFile, ALessonTooLargeToOpenAgainIsNotSaved) {
    // Two limits, each reached by its own value. 4 MiB shared among 500000 values is about 8.4
    // bytes each: the first number alone takes 18 characters, so the size runs out first, while a
    // zero is short enough for the count to run out first.
    const struct {
        double value;
        const char* reason;
    } cases[] = {
        {0.1234567890123456, "the lesson takes more than 4 MiB, the most a lesson file may hold"},
        {0, "the lesson could not be opened again: more than 500000 keys and values in the file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        TempDir dir;
        const std::string path = dir.file("large.ximo");
        Page full;
        full.data.columns = maxDataColumn;
        full.data.rows.assign(static_cast<std::size_t>(maxDataRow),
                              std::vector<double>(static_cast<std::size_t>(maxDataColumn), c.value));
        // Pages of a full table each, until the lesson would be too large.
        Lesson lesson;
        FileStatus saved;
        // The cap of 100 pages ends the loop if neither limit is ever applied, and the check below
        // then fails instead of the test running on until memory is used up.
        while (saved.ok && lesson.pages.size() < 100) {
            lesson.pages.push_back(full);
            // Each round writes over the same path. The save that is refused must leave the file
            // of the round before untouched, and the read below depends on that.
            saved = saveLesson(path, lesson);
        }
        EXPECT_FALSE(saved.ok);
        EXPECT_EQ(saved.reason, c.reason);
        // The file saved last, one page shorter, is as it was and opens again.
        const LessonRead read = loadLessonFile(path);
        EXPECT_TRUE(read.ok) << lessonErrorText(read.error);
        // The refused page is still in the lesson, hence one less in the file. If the read failed
        // it returned no pages, and expecting 0 then avoids a second failure with the same cause.
        EXPECT_EQ(read.lesson.pages.size(), read.ok ? lesson.pages.size() - 1 : 0);
    }
}

TEST(LessonFile, ColoursReadAsRedGreenBlue) {
    EXPECT_EQ(colorText(colors::red), "#FF0000");
    EXPECT_EQ(colorText(colors::blue), "#0000FF");
    // The text runs red, green, blue, while the number has red in its lowest byte, so #123456
    // becomes 0x563412.
    EXPECT_EQ(colorFromText("#123456"), Color{0x563412});
    // The text with a minus sign has the right length of seven, so checking the length and then
    // calling a general number parser, which takes a sign, would let it through.
    for (const char* bad : {"123456", "#12345", "#1234567", "#12345G", "#-12345", ""})
        EXPECT_FALSE(colorFromText(bad)) << bad;
}

TEST(LessonPage, TheStateGoesIntoAPageAndComesBack) {
    State s;
    s.CHOICE = '5';
    // Called before the other fields are filled in, so that nothing it sets can overwrite the
    // values this test looks for.
    CHOSEN(s, 1440, 900);
    s.SFUNC = "x^3";
    s.FSTR[0] = {"x^3", colors::green};
    s.DMINX = -1, s.DMAXX = 2, s.SUB = 20, s.AREACHOICE = '2';
    s.A = 2.5, s.F = -1;
    s.TITLE = "Cubic";
    s.FIRSTNEWT = 0.75;
    s.NEWTSTART = true; // as Init Zeros leaves it
    s.BCOLOR = colors::lime;
    PageControls controls;
    controls.sliders[2] = {-1, 9};
    const Page page = capturePage(s, controls, nullptr);
    // The order is A to F, and those not set stay 0. A is the first and F the last, so a shifted
    // or reversed order would show.
    EXPECT_EQ(pageParameters(page), (std::array<double, 6>{2.5, 0, 0, 0, 0, -1}));
    EXPECT_EQ(page.sliders[2], (SliderBounds{-1, 9}));

    // A state already in use, in another mode and with another title, rather than a fresh one.
    // Fields that applyPage() failed to replace would turn up in the page captured from it.
    State other;
    other.CHOICE = '2';
    CHOSEN(other, 1440, 900);
    other.TITLE = "left over";
    other.XVERT = 3;
    applyPage(page, other, 1440, 900);
    // applyPage() fills the state and takes no controls, so the same controls are passed again.
    // The sliders in this comparison come from them, not from the state.
    EXPECT_EQ(capturePage(other, controls, nullptr), page);
    EXPECT_EQ(other.CHOICE, '5');
    // The parameters are held twice in the state, as the array PAR and as the single fields, and
    // applying a page must leave both in step.
    EXPECT_EQ(other.PAR, pageParameters(page));
    EXPECT_EQ(other.A, 2.5);
    EXPECT_EQ(other.DWIDTH, 1440);
}

TEST(LessonPage, TheCurvesOnThePlotGoIntoAPage) {
    State s;
    CsvReader csv;
    DataTable table(s, csv);
    ASSERT_TRUE(table.loadTextData("1 2\nnan 4\n5 6\n", "mine.txt", 2).ok);
    DrawnRecord record;
    // Clearing drops the recorded drawings and sets how the plot was cleared, so it has to come
    // before the entries are added.
    record.clear(PlotClearing::SliderErase);
    // Set before drawnStateOf() copies the state into the record. The entry keeps the formula of
    // its own moment, which is what the page has to store.
    s.SFUNC = "x^2";
    record.add({DrawnKind::ModeCurve, drawnStateOf(s), SequenceOptions{true, SeqSymbol::Circle}, 0, {}, {}});
    // A data plot kept without its points takes them from the table's plotted columns.
    record.add({DrawnKind::DataPlot, drawnStateOf(s), std::nullopt, 0, {}, {}});
    // This plot carries its own point, so the table must not replace it. Together with the entry
    // above it shows that the table is used only where the points are empty.
    record.add({DrawnKind::DataPlot, drawnStateOf(s), std::nullopt, 0, {{7, 8}}, {}});
    PageControls controls;
    // The controls keep a pointer, so the record must live as long as they are used. Clearing the
    // record further down is seen through the same controls.
    controls.drawn = &record;
    const Page page = capturePage(s, controls, &table);
    ASSERT_TRUE(page.curves);
    EXPECT_EQ(page.curves->clearing, PlotClearing::SliderErase);
    ASSERT_EQ(page.curves->entries.size(), 3u);
    EXPECT_EQ(page.curves->entries[0].state.SFUNC, "x^2");
    const auto& points = page.curves->entries[1].points;
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0], (std::pair<double, double>{1, 2}));
    // The row "nan 4" lacks its x, and the point loses its y of 4 too: both halves become NaN. The
    // row still counts, so the gap stays between its neighbours.
    EXPECT_TRUE(std::isnan(points[1].first) && std::isnan(points[1].second));
    EXPECT_EQ(points[2], (std::pair<double, double>{5, 6}));
    EXPECT_EQ(page.curves->entries[2].points, (std::vector<std::pair<double, double>>{{7, 8}}));

    // And back into a record to draw again, as it was.
    const DrawnRecord again = recordOf(*page.curves);
    EXPECT_EQ(again.clearing(), PlotClearing::SliderErase);
    EXPECT_EQ((PageCurves{again.entries(), again.clearing()}), *page.curves);
    // Without a record, or with nothing drawn, the page keeps no curves and opens with its own.
    EXPECT_FALSE(capturePage(s, {}, &table).curves);
    record.clear();
    EXPECT_FALSE(capturePage(s, controls, &table).curves);
}

TEST(LessonPage, TheResultsPanelAndFormulaFaultsOfTheCurves) {
    const LessonRead read =
        readLessonText("format = 1\n[[page]]\nmode = \"integral\"\n"
                       "curves = [\n"
                       "  { formula = \"x\", domain = { from = 0, to = 1 } },\n"
                       "  { formula = \"x^2\", domain = { from = 0, to = 2 }, "
                       "integral = { method = \"simpson\", subintervals = 10 } },\n"
                       "  { kind = \"vertical\", x = 1 },\n"
                       "  { mode = \"parametric\", x_formula = \"t\", y_formula = \"2*(t\" },\n"
                       "]\n");
    ASSERT_TRUE(read.ok) << lessonErrorText(read.error);
    const PageCurves& curves = *read.lesson.pages[0].curves;
    State s;
    // The last integral curve gives the panel.
    const auto results = curveResults(s, curves);
    ASSERT_TRUE(results);
    // The first curve gives 0.5 and the second, x^2 from 0 to 2, gives 8/3. Simpson's rule is
    // exact for a quadratic up to rounding, so ten subintervals are enough for so narrow a
    // tolerance.
    EXPECT_NEAR(results->integral, 8.0 / 3.0, 1e-12);
    // The count is padded on the left to five characters, so 10 has three spaces in front.
    EXPECT_EQ(results->Label7, "   10");
    // The vertical line took its state from a page in integral mode, so its CHOICE says integral
    // as well. The kind of the entry has to be looked at, not just the mode, to give no results
    // here.
    EXPECT_FALSE(curveResults(s, PageCurves{{curves.entries[2]}, PlotClearing::Cleared}));

    const auto fault = unparsedCurveFormula(curves);
    ASSERT_TRUE(fault);
    // Curves are numbered from 1, as in the reader's messages. The lesson itself was read without
    // a fault although this formula lacks a bracket: reading does not parse formulas, so this
    // separate check finds it.
    EXPECT_EQ(fault->curve, 4u);
    EXPECT_EQ(fault->formula, "2*(t");
    EXPECT_FALSE(unparsedCurveFormula(PageCurves{{curves.entries[0], curves.entries[1]}, {}}));
}

TEST(LessonPage, TheDataTableGoesIntoAPageAndComesBack) {
    State s;
    CsvReader csv;
    DataTable table(s, csv);
    ASSERT_TRUE(table.loadTextData("1 2 3\n4 nan 6\n7.5 8 9\n", "mine.txt", 2).ok);
    const Page page = capturePage(s, {}, &table);
    EXPECT_EQ(page.data.columns, 3);
    ASSERT_EQ(page.data.rows.size(), 3u);
    EXPECT_TRUE(std::isnan(page.data.rows[1][1]));
    EXPECT_EQ(page.data.rows[2][0], 7.5);

    State s2;
    // A second table on its own state, so whatever it holds afterwards can have come only from the
    // page.
    DataTable other(s2, csv);
    applyPageData(page, other, "lesson page 1");
    EXPECT_EQ(other.grid(), table.grid());
    EXPECT_EQ(other.LASTCOL, 3);
    EXPECT_EQ(other.LASTROW, 3);
    EXPECT_TRUE(other.THEREISDATA);

    // A page without rows must empty the table rather than leave it alone, or the data of the
    // lesson page shown before would stay on the next one.
    applyPageData(Page{}, other, "lesson page 2");
    EXPECT_FALSE(other.THEREISDATA);
    EXPECT_TRUE(capturePage(s2, {}, &other).data.rows.empty());
}

// ---- every page a window can make reopens ----

// What a page is taken from: the state, the window's controls, what the plot's record holds
// beside the state, and a typed cell of the data table.
struct Window {
    Window() { s.SYMBOLTYPE = 1; } // as a data plot sets it; each case then changes one field
    State s;
    // Its record pointer stays unset here and is filled in by expectReopens(), which owns the
    // record for the length of one case.
    PageControls controls;
    double lineX = 1, rayAngle = 0.5;
    std::string picture = "photo.png";
    std::string cell = "2.5";
};

// One drawing of each kind, as the plot records them from the window.
DrawnRecord drawingsOf(const Window& w) {
    const DrawnState d = drawnStateOf(w.s);
    // A copy fixed to integral mode, whatever mode the window has. Edge values of SUB and
    // AREACHOICE thus reach an integral curve even in cases that change some other field.
    DrawnState integral = d;
    integral.CHOICE = modes::integrals;
    DrawnRecord record;
    record.add({DrawnKind::ModeCurve, d, SequenceOptions{}, 0, {}, {}});
    record.add({DrawnKind::ModeCurve, integral, std::nullopt, 0, {}, {}});
    record.add({DrawnKind::VerticalLine, d, std::nullopt, w.lineX, {}, {}});
    record.add({DrawnKind::Ray, d, std::nullopt, w.rayAngle, {}, {}});
    record.add({DrawnKind::DataPlot, d, std::nullopt, 0, {}, {}}); // its points come from the table
    record.add({DrawnKind::Picture, d, std::nullopt, 0, {}, w.picture});
    return record;
}

// The page the window makes is written, read, opened into a fresh window and taken again:
// the file reads, and the page taken from the opened window writes what was read.
void expectReopens(Window w) {
    // The window is taken by value because the table works on its state and the controls are
    // changed below. The record and the table are locals that must both outlive the call of
    // capturePage().
    CsvReader csv;
    DataTable table(w.s, csv);
    ASSERT_TRUE(table.loadTextData("1 2\n3 4\n", "mine.txt", 2).ok);
    table.setCell(1, 2, w.cell); // as typed, or as a recovery copy puts it back
    // Drawn after the table is loaded and the cell set, so that the entries and the page are taken
    // from the same state.
    const DrawnRecord record = drawingsOf(w);
    w.controls.drawn = &record;
    const std::string text = writeLesson(Lesson{{capturePage(w.s, w.controls, &table)}});
    const LessonRead read = readLessonText(text);
    // The page is not compared with the window, since a window can hold what a file refuses, such
    // as an infinite MINX or a slider that runs backwards. Such values must have been brought into
    // range by the time the text is written, or this read fails.
    ASSERT_TRUE(read.ok) << lessonErrorText(read.error);
    const Page& opened = read.lesson.pages[0];
    ASSERT_TRUE(opened.curves);

    State s;
    applyPage(opened, s, 1440, 900);
    DataTable again(s, csv);
    applyPageData(opened, again, "lesson page 1");
    const DrawnRecord redrawn = recordOf(*opened.curves);
    // Capturing again needs the sliders and the drawings beside the state, and both are taken from
    // the page that was read. The record must outlive the controls that point to it.
    const PageControls controls{opened.sliders, &redrawn};
    // Compared with what the read lesson writes, so a value adjusted on the first capture is
    // accepted once but must then stay put: a second capture that altered it again would fail.
    EXPECT_EQ(writeLesson(Lesson{{capturePage(s, controls, &again)}}), writeLesson(read.lesson));
}

template <class T> struct Field {
    const char* name;
    // A plain function pointer, so the lambdas in the tables below must not capture anything. What
    // they change has to be reached through the window passed in.
    void (*set)(Window&, T);
};

// The callers name the type themselves, because it cannot be deduced from nested lists in braces.
template <class T>
void expectEveryEdgeReopens(const std::vector<Field<T>>& fields, const std::vector<T>& edges) {
    for (const Field<T>& f : fields)
        for (std::size_t i = 0; i < edges.size(); ++i) {
            // The edge is given by its position, counted from 1, as the values themselves may be
            // very long texts or bytes that do not print.
            SCOPED_TRACE(std::string(f.name) + ", edge " + std::to_string(i + 1));
            // A new window for each pair, so one field is off its start value at a time and a
            // failure points to it. For the doubles this makes 15 fields times 11 edges, or 165
            // round trips.
            Window w;
            f.set(w, edges[i]);
            expectReopens(std::move(w));
        }
}

TEST(LessonPage, EveryPageAWindowCanMakeReopens) {
    using Real = std::numeric_limits<double>;
    // The edges of each type: the ends of the type, the bounds a lesson file holds and one
    // past them, and a page's start values (the other end of a range, a slider's bounds).
    expectEveryEdgeReopens<double>({{"MINX", [](Window& w, double v) { w.s.MINX = v; }},
                                    {"MAXX", [](Window& w, double v) { w.s.MAXX = v; }},
                                    {"MINY", [](Window& w, double v) { w.s.MINY = v; }},
                                    {"MAXY", [](Window& w, double v) { w.s.MAXY = v; }},
                                    {"DMINX", [](Window& w, double v) { w.s.DMINX = v; }},
                                    {"DMAXX", [](Window& w, double v) { w.s.DMAXX = v; }},
                                    {"MINT", [](Window& w, double v) { w.s.MINT = v; }},
                                    {"MAXT", [](Window& w, double v) { w.s.MAXT = v; }},
                                    {"STEP", [](Window& w, double v) { w.s.STEP = v; }},
                                    {"ROOTN", [](Window& w, double v) { w.s.ROOTN = v; }},
                                    {"FIRSTNEWT",
                                     [](Window& w, double v) {
                                         w.s.FIRSTNEWT = v;
                                         w.s.NEWTSTART = true;
                                     }},
                                    {"A", [](Window& w, double v) { w.s.A = v; }},
                                    {"F", [](Window& w, double v) { w.s.F = v; }},
                                    {"x of a vertical line", [](Window& w, double v) { w.lineX = v; }},
                                    {"angle of a ray", [](Window& w, double v) { w.rayAngle = v; }}},
                                   {-Real::infinity(), Real::lowest(), -5, -Real::denorm_min(), -0.0, 0,
                                    Real::denorm_min(), 5, Real::max(), Real::infinity(), Real::quiet_NaN()});
    constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    // Just one end of a range is moved while the other keeps its start value, so pairs in the
    // wrong order arise as well: a slider start at the largest integer cannot be below its end,
    // which a lesson file refuses.
    expectEveryEdgeReopens<std::int32_t>(
        {{"SUB", [](Window& w, std::int32_t v) { w.s.SUB = v; }},
         {"DRAWSPEED", [](Window& w, std::int32_t v) { w.s.DRAWSPEED = v; }},
         {"KSTART", [](Window& w, std::int32_t v) { w.s.KSTART = v; }},
         {"KEND", [](Window& w, std::int32_t v) { w.s.KEND = v; }},
         {"XCOL", [](Window& w, std::int32_t v) { w.s.XCOL = v; }},
         {"YCOL", [](Window& w, std::int32_t v) { w.s.YCOL = v; }},
         {"SYMBOLTYPE", [](Window& w, std::int32_t v) { w.s.SYMBOLTYPE = v; }},
         {"slider start", [](Window& w, std::int32_t v) { w.controls.sliders[1].from = v; }},
         {"slider end", [](Window& w, std::int32_t v) { w.controls.sliders[3].to = v; }}},
        {least,
         -maxSliderBound - 1,
         -maxSliderBound,
         -8,
         -5,
         -1,
         0,
         1,
         4,
         5,
         10,
         11,
         maxDataColumn,
         maxDataColumn + 1,
         maxLessonSpeed,
         maxLessonSpeed + 1,
         maxSubintervals,
         maxSubintervals + 1,
         lastSeriesIndex,
         lastSeriesIndex + 1,
         maxSliderBound,
         maxSliderBound + 1,
         most});
    // Includes characters that stand for no mode or method, such as z and the zero byte. The file
    // stores these choices as names, so a character without a name still has to lead to a file
    // that reads.
    expectEveryEdgeReopens<char>({{"CHOICE", [](Window& w, char v) { w.s.CHOICE = v; }},
                                  {"AREACHOICE", [](Window& w, char v) { w.s.AREACHOICE = v; }}},
                                 {'\0', '0', '1', '5', '6', 'z', '\xff'});
    // The last two have bits above the 24 that six hex digits can hold. Written in full they would
    // give a text too long to read as a colour.
    expectEveryEdgeReopens<Color>({{"DCOLOR", [](Window& w, Color v) { w.s.DCOLOR = v; }},
                                   {"COLORAXES", [](Window& w, Color v) { w.s.COLORAXES = v; }},
                                   {"COLORFONT", [](Window& w, Color v) { w.s.COLORFONT = v; }},
                                   {"COLORTICK", [](Window& w, Color v) { w.s.COLORTICK = v; }},
                                   {"PCOLOR", [](Window& w, Color v) { w.s.PCOLOR = v; }},
                                   {"BCOLOR", [](Window& w, Color v) { w.s.BCOLOR = v; }},
                                   {"history colour", [](Window& w, Color v) { w.s.XSTR[4].Color = v; }}},
                                  {0, 0xFFFFFF, 0x1000000, 0xFFFFFFFF});
    // The loop runs one step further than the capacity, giving 51 characters in 102 bytes.
    // Shortening it to fit must count characters, since a cut at 50 bytes would leave half as many
    // as allowed.
    std::string umlauts;
    for (std::size_t i = 0; i <= titleCapacity; ++i)
        umlauts += "\xc3\xbc";
    // The bytes E9 are invalid UTF-8 and grow from one byte to three when replaced, so a limit has
    // to hold for the text as written. As a typed cell, 1E999 is beyond the largest double, and an
    // infinite number in the data rows is refused on reading.
    expectEveryEdgeReopens<std::string>(
        {{"SFUNC", [](Window& w, std::string v) { w.s.SFUNC = v; }},
         {"XFUNC", [](Window& w, std::string v) { w.s.XFUNC = v; }},
         {"YFUNC", [](Window& w, std::string v) { w.s.YFUNC = v; }},
         {"SERIESFUNC", [](Window& w, std::string v) { w.s.SERIESFUNC = v; }},
         {"TITLE", [](Window& w, std::string v) { w.s.TITLE = v; }},
         {"HORSTR", [](Window& w, std::string v) { w.s.HORSTR = v; }},
         {"VERTSTR", [](Window& w, std::string v) { w.s.VERTSTR = v; }},
         {"history formula", [](Window& w, std::string v) { w.s.FSTR[0].Formula = v; }},
         {"picture name", [](Window& w, std::string v) { w.picture = v; }},
         {"typed cell", [](Window& w, std::string v) { w.cell = v; }}},
        {"", std::string(titleCapacity, 'x'), std::string(titleCapacity + 1, 'x'), umlauts,
         std::string(titleCapacity + 1, '\xe9'), std::string(maxLessonText + 1, 'y'), "1E999", "-1E999",
         "nan"});
}

} // namespace
} // namespace ximo
