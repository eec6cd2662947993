// Page layout of printed lists: every line exactly once, in order, whole on its page.
#include "graph/printing.h"
#include "support/recording_print_surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace ximo;
using ximo::testing::RecordingPrintSurface;

namespace {
// Counts from 1, so the text at index i of a printout with h header rows should read "line "
// followed by i - h + 1, which is how a lost or repeated line shows up.
std::vector<std::string> numbered(int n) {
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i)
        lines.push_back("line " + std::to_string(i));
    return lines;
}
} // namespace

// Each case is followed from text to text, so the page breaks are deduced from the recorded
// positions. For the value list the headers sit at 10 and 30 and the lines start at 50. The last
// line on page 0 is at 970, since 970 + 20 fits in 1000 and 990 + 20 does not. Later pages start
// at 30.
TEST(PrintLayout, LongListsContinueWithoutLosingOrRepeatingALine) {
    const struct {
        const char* what;
        bool restartOneLineDown;
        int header;
        int lineHeight, pageHeight;
    } cases[] = {
        {"value list", true, 2, 20, 1000}, {"series list", false, 2, 20, 1000},
        {"data table", true, 0, 20, 1000}, {"page height a multiple of the line", true, 2, 25, 500},
        {"odd sizes", false, 2, 37, 913},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TextPrintout p;
        for (int i = 0; i < c.header; ++i)
            p.header.push_back({{10, "header " + std::to_string(i)}});
        p.lines = printRows(numbered(200));
        p.restartOneLineDown = c.restartOneLineDown;
        RecordingPrintSurface page(800, c.pageHeight, c.lineHeight);
        printText(page, p);

        // Stops the test here if the count is off, because the loops below index the recorded
        // texts by header and line number.
        ASSERT_EQ(page.texts.size(), 200u + c.header);
        for (int i = 0; i < c.header; ++i) {
            EXPECT_EQ(page.texts[i].page, 0);
            EXPECT_EQ(page.texts[i].y, 10 + i * c.lineHeight);
        }
        // Continued pages start at the top margin of 10, or one line lower when the printout asks
        // for it: 30 for a line height of 20.
        const int restart = 10 + (c.restartOneLineDown ? c.lineHeight : 0);
        for (std::size_t i = c.header; i < page.texts.size(); ++i) {
            const auto& t = page.texts[i];
            // Without a header the first line has index 0, and subtracting 1 from an unsigned
            // index would wrap round. It then refers to itself, which is harmless because the
            // branch for the first line does not use it.
            const auto& before = page.texts[i - (i > 0 ? 1 : 0)];
            EXPECT_EQ(t.text, "line " + std::to_string(i - c.header + 1));
            EXPECT_EQ(t.x, 10);
            EXPECT_LE(t.y + c.lineHeight, c.pageHeight) << t.text << " is cut at the bottom";
            if (i == std::size_t(c.header)) {
                // One line below the last header row; without a header, one line below the top.
                EXPECT_EQ(t.y, 10 + std::max(c.header, 1) * c.lineHeight);
            } else if (t.page == before.page) {
                EXPECT_EQ(t.y, before.y + c.lineHeight) << t.text;
            } else {
                // A break moves on by exactly one page, so no blank page may appear in the middle
                // of the list.
                EXPECT_EQ(t.page, before.page + 1);
                EXPECT_EQ(t.y, restart) << t.text << " starts a page";
                // The page before was full: one more line would not have fitted.
                EXPECT_GT(before.y + 2 * c.lineHeight, c.pageHeight) << before.text;
            }
            EXPECT_EQ(t.fontSize, 10);
        }
        // Pages count from 0, so this asks for at least four of them and makes sure the page-break
        // branch above has run several times.
        EXPECT_GT(page.page, 2) << "200 lines take several pages";
        // The surface must still be on the page of the last line: no empty page is opened after
        // it.
        EXPECT_EQ(page.texts.back().page, page.page);
    }
}

TEST(PrintLayout, ShortListOnOnePageAndTinyPagesOneLineEach) {
    TextPrintout p = listPrintout("title", 5, {"a", "b"});
    const auto places = layoutPrintout(p, 20, 1000);
    ASSERT_EQ(places.size(), 4u);
    EXPECT_EQ(places[1].y, 30);
    EXPECT_EQ(places[2].y, 50);
    EXPECT_EQ(places[3].page, 0);

    // A page shorter than two lines still prints every line, one per page.
    const auto tiny = layoutPrintout(p, 20, 25);
    // The header rows come first in the result here too, so index 2 is "a" on page 1 and index 3
    // is "b" on page 2.
    EXPECT_EQ(tiny[2].page, 1);
    EXPECT_EQ(tiny[3].page, 2);
    // A continued page of a plain list starts one line below the margin, 10 + 20, whatever the
    // page height.
    EXPECT_EQ(tiny[3].y, 30);
}

TEST(PrintLayout, ListHeadersAsPrinted) {
    // The pair holds the column titles and the length of the dashed rule below them. Mode '3' goes
    // through listPrintout to show the length turned into 46 dashes; the other modes are compared
    // as pairs.
    const TextPrintout p = listPrintout(funcListPrintHeader('3').first, funcListPrintHeader('3').second, {});
    ASSERT_EQ(p.header.size(), 2u);
    EXPECT_EQ(p.header[0][0].text, "         t           X            Y");
    EXPECT_EQ(p.header[1][0].text, std::string(46, '-'));
    EXPECT_EQ(funcListPrintHeader('2'), std::make_pair(std::string("         t           R(t)"), 35));
    EXPECT_EQ(funcListPrintHeader('5'), std::make_pair(std::string("         x           F(x)"), 35));
    EXPECT_EQ(newtListPrintHeader(),
              std::make_pair(std::string("      n           X(n)                 F(X(n))"), 48));

    const TextPrintout series = seriesPrintout({"     1 ..."});
    EXPECT_EQ(series.header[0][0].text, "        k            a(k)              Sum          ");
    EXPECT_EQ(series.header[1][0].text, std::string(54, '-'));
    EXPECT_FALSE(series.restartOneLineDown) << "a continued series page starts at the top margin";
    EXPECT_EQ(series.lines.size(), 1u);
}
