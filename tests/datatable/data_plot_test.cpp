// The data plot: symbols, their offsets, the joining pass with its gaps, pacing and cancel.
#include "datatable/data_plot.h"
#include "datatable/data_test_support.h"
#include "plot/plot_surface.h"
#include "support/recording_canvas.h"
#include "support/scripted_plot_host.h"

#include <gtest/gtest.h>

namespace ximo {
namespace {

using testing::RecordingCanvas;
using testing::ScriptedPlotHost;
using Kind = RecordingCanvas::Kind;

// Fixture for PLOTIT: the canvas records what is drawn and the host records pauses and pumps,
// while the host shares the state object with the table fixture.
struct DataPlotTest : testing::TableFixture {
    RecordingCanvas canvas{595, 380};
    ScriptedPlotHost host{state};

    DataPlotTest() {
        // A 995 x 587 graph window: SHAPE(0, 0) is (298, 190) with the world -5..5.
        state.FLEFT = 119;
        state.FHI = 59;
        state.FRIGHT = 716;
        state.FLO = 441;
        state.SYMBOLTYPE = 1;
        state.DRAWSPEED = 0;
    }
    void rows(std::initializer_list<std::pair<const char*, const char*>> cells) {
        std::int32_t r = 0;
        for (auto [x, y] : cells) {
            ++r;
            table.setCell(1, r, x);
            table.setCell(2, r, y);
        }
        // The row count is set by hand to the number of pairs. The plot goes by it and not by
        // filled cells, as the empty table case below shows.
        table.LASTROW = r;
    }
};

TEST_F(DataPlotTest, EachSymbolSitsOnItsOffsets) {
    // The recording canvas measures a character at size 14 as 8 wide and 17 high.
    struct Case {
        std::int32_t type;
        const char* text;
        int size;
        // Expected text position, written as the graph point minus the offset of the symbol: type
        // 1 lands on (296, 183).
        Point at;
    } cases[] = {
        {1, "o", 12, {298 - 2, 190 - 7}},
        {2, "+", 12, {298 - 2, 190 - 6}},
        {3, "x", 12, {298 - 2, 190 - 6}},
        {4, ".", 14, {298 - 2, 190 - 11}},
    };
    rows({{"0", "0"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        state.SYMBOLTYPE = c.type;
        state.COLORFONT = 0x123456;
        // The canvas is shared by the cases, so without this the count of one text would fail from
        // the second case on.
        canvas.clearOps();
        ASSERT_TRUE(PLOTIT(table, canvas, host, 1, 2));
        auto texts = canvas.opsOf(Kind::TextOut);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.text);
        EXPECT_EQ(texts[0].fontSize, c.size);
        EXPECT_EQ(texts[0].fontColor, 0x123456u);
        EXPECT_EQ(texts[0].points[0], c.at);
        // The font size must be back at 14 afterwards, although three of the four symbols are
        // drawn at 12.
        EXPECT_EQ(canvas.fontSize(), 14);
    }
}

TEST_F(DataPlotTest, JoiningBreaksAtUnreadableRows) {
    // Rows 3 and 4 are unreadable, which leaves five symbols and three segments: -4 to -3, 0 to 1
    // and 1 to 2. No segment may bridge the gap from -3 to 0.
    rows({{"-4", "1"}, {"-3", "2"}, {"-2", "nan"}, {"-1", ""}, {"0", "1"}, {"1", "2"}, {"2", "3"}});
    state.JOINANS = true;
    state.DRAWSPEED = 5;
    ASSERT_TRUE(PLOTIT(table, canvas, host, 1, 2));
    EXPECT_EQ(canvas.texts(), (std::vector<std::string>(5, "o")));
    auto segments = canvas.segments();
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[0].points[0], SHAPE(state, -4, 1));
    EXPECT_EQ(segments[0].points[1], SHAPE(state, -3, 2));
    EXPECT_EQ(segments[1].points[0], SHAPE(state, 0, 1));
    EXPECT_EQ(segments[2].points[1], SHAPE(state, 2, 3));
    // A pause after every symbol and before every segment.
    EXPECT_EQ(host.delays, (std::vector<int>(5 + 3, 5)));
    // Seven rows in the symbol pass and six steps between rows in the joining pass. Unreadable
    // rows are pumped too, though they cause no pause.
    EXPECT_EQ(host.pumps, 7 + 6);
    EXPECT_FALSE(state.DRAWING);
}

TEST_F(DataPlotTest, SameColumnPlotsTheDiagonalAndEmptyTableDrawsNothing) {
    // The 9s in column 2 would move the symbols if the plot read that column; with column 1 as
    // both x and y they sit at (1, 1) and (2, 2).
    rows({{"1", "9"}, {"2", "9"}});
    ASSERT_TRUE(PLOTIT(table, canvas, host, 1, 1));
    auto texts = canvas.opsOf(Kind::TextOut);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].points[0], (Point{SHAPE(state, 2, 2).x - 2, SHAPE(state, 2, 2).y - 7}));

    canvas.clearOps();
    // The cells keep their values; the row count of 0 alone must stop both passes, and the call
    // still returns true.
    table.LASTROW = 0;
    state.JOINANS = true;
    ASSERT_TRUE(PLOTIT(table, canvas, host, 1, 2));
    EXPECT_TRUE(canvas.ops.empty());
}

TEST_F(DataPlotTest, CancelDuringTheSymbolsSkipsTheJoiningAndLeavesDrawingSet) {
    rows({{"1", "1"}, {"2", "2"}, {"3", "3"}});
    state.JOINANS = true;
    // The cancel at two pumps leaves just the first of three symbols on the canvas.
    host.cancelAfterPumps = 2;
    EXPECT_FALSE(PLOTIT(table, canvas, host, 1, 2));
    EXPECT_EQ(canvas.texts().size(), 1u);
    EXPECT_TRUE(canvas.segments().empty());
    // A finished plot clears this flag but a cancelled one does not, so a caller cannot take it as
    // cleared after a false return.
    EXPECT_TRUE(state.DRAWING);
}

} // namespace
} // namespace ximo
