// The record of what was drawn: erasing by drawing again in the background, its limit, and
// the state it keeps and gives back.
#include "plot/drawn_record.h"

#include <gtest/gtest.h>

namespace ximo {
namespace {

// Fields not passed here keep their defaults, so two entries from this helper differ only in
// formula, colour and mode. Tests that need another difference set it on the returned entry.
DrawnEntry curve(const std::string& formula, Color colour, char mode = '1') {
    DrawnEntry e;
    e.state.CHOICE = mode;
    e.state.SFUNC = formula;
    e.state.DCOLOR = colour;
    return e;
}

// Goes through curve with the fixed formula "x", so a line or ray also reads as "x" or "x white"
// in the expected lists.
DrawnEntry line(DrawnKind kind, double value, Color colour) {
    DrawnEntry e = curve("x", colour);
    e.kind = kind;
    e.value = value;
    return e;
}

// Flattens the record, in its own order, to one string per entry so that a whole record compares
// in one expectation. White alone gets a suffix; blue and red entries with the same formula give
// the same string.
std::vector<std::string> formulasOf(const DrawnRecord& r) {
    std::vector<std::string> out;
    for (const DrawnEntry& e : r.entries())
        out.push_back(e.state.SFUNC + (e.state.DCOLOR == colors::white ? " white" : ""));
    return out;
}

// The erasing entry is itself recorded: blue "x" followed by white "x" leaves one entry, "x
// white", not an empty record.
TEST(DrawnRecord, DrawingAgainInTheBackgroundDropsTheLatestEqualDrawing) {
    const Color white = colors::white, blue = colors::blue, red = colors::red;
    DrawnEntry seq = curve("x", blue);
    // Default options are enough to make the entry a sequence, which sets it apart from a plain
    // curve with the same formula.
    seq.sequence = SequenceOptions{};
    DrawnEntry seqWhite = seq;
    seqWhite.state.DCOLOR = white;
    // Same text with A at 1 and at 2 gives two different curves, so the white one must not erase
    // the blue one although the formulas match.
    DrawnEntry parameterA = curve("a*x", blue);
    parameterA.state.A = 1;
    DrawnEntry otherA = curve("a*x", white);
    otherA.state.A = 2;
    const struct {
        const char* what;
        std::vector<DrawnEntry> drawn;
        std::vector<std::string> kept;
    } cases[] = {
        {"erased", {curve("x", blue), curve("x", white)}, {"x white"}},
        {"another colour erases too",
         {curve("x", red), curve("x^2", blue), curve("x", white)},
         {"x^2", "x white"}},
        {"only the latest of two", {curve("x", blue), curve("x", red), curve("x", white)}, {"x", "x white"}},
        {"another formula is not erased", {curve("x", blue), curve("x^2", white)}, {"x", "x^2 white"}},
        {"another parameter is not erased", {parameterA, otherA}, {"a*x", "a*x white"}},
        {"a sequence is not the curve", {seq, curve("x", white)}, {"x", "x white"}},
        {"a sequence erased", {seq, seqWhite}, {"x white"}},
        {"integration figures stay", {curve("x", blue, '5'), curve("x", white, '5')}, {"x", "x white"}},
        {"white over nothing", {curve("x", white)}, {"x white"}},
        {"line erased whatever the formula",
         {line(DrawnKind::VerticalLine, 1, blue), line(DrawnKind::VerticalLine, 1, white)},
         {"x white"}},
        {"line elsewhere stays",
         {line(DrawnKind::VerticalLine, 1, blue), line(DrawnKind::VerticalLine, 2, white)},
         {"x", "x white"}},
        {"a ray is not a line",
         {line(DrawnKind::Ray, 1, blue), line(DrawnKind::VerticalLine, 1, white)},
         {"x", "x white"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh record for each case, filled in the listed order; the order matters because the
        // latest match is the one dropped.
        DrawnRecord r;
        for (const DrawnEntry& e : c.drawn)
            r.add(e);
        EXPECT_EQ(formulasOf(r), c.kept);
    }
}

TEST(DrawnRecord, ErasingOnAColouredBackgroundTakesThatColour) {
    DrawnRecord r;
    DrawnEntry drawn = curve("x", colors::blue), white = curve("x", colors::white),
               background = curve("x", colors::lime);
    // add receives nothing but the entry, so the background has to be set in each entry's own
    // state before it is added.
    for (DrawnEntry* e : {&drawn, &white, &background})
        e->state.BCOLOR = colors::lime;
    r.add(drawn);
    r.add(white); // white is a colour here
    EXPECT_EQ(r.entries().size(), 2u);
    r.add(background); // erases the white curve, the latest drawn over the blue one
    // The count stays at two because one entry goes and one comes: blue, white becomes blue, lime.
    ASSERT_EQ(r.entries().size(), 2u);
    EXPECT_EQ(r.entries()[0].state.DCOLOR, colors::blue);
    EXPECT_EQ(r.entries()[1].state.DCOLOR, colors::lime);
}

// The filling entries are all equal, but blue is not the background here, so none erases another
// and each takes a place. Reaching the limit exactly still counts as complete; the first refused
// entry changes that.
TEST(DrawnRecord, RefusesBeyondItsLimitUntilCleared) {
    DrawnRecord r;
    for (std::size_t i = 0; i < DrawnRecord::limit; ++i)
        r.add(curve("x", colors::blue));
    EXPECT_TRUE(r.complete());
    // A different formula makes the refusal visible: if the newcomer had replaced an old entry,
    // the last formula would be "x^2".
    r.add(curve("x^2", colors::blue));
    EXPECT_FALSE(r.complete());
    EXPECT_EQ(r.entries().size(), DrawnRecord::limit);
    EXPECT_EQ(r.entries().back().state.SFUNC, "x");
    r.clear();
    EXPECT_TRUE(r.complete());
    EXPECT_TRUE(r.entries().empty());
}

// Formulas, parameter, colour and mode travel through the snapshot, while the target's window
// bound and frame edge keep the values set just before the restore.
TEST(DrawnRecord, StateGoesBackWithoutTouchingTheWindow) {
    State s;
    s.CHOICE = '3';
    s.XFUNC = "cos(t)";
    s.YFUNC = "sin(t)";
    s.MINT = -1;
    s.C = 4;
    s.DCOLOR = colors::red;
    s.AREACHOICE = '5';
    const DrawnState kept = drawnStateOf(s);
    State other;
    other.MINX = -2;
    other.FLEFT = 77;
    restoreDrawnState(kept, other);
    // Taking a second snapshot from the target compares everything the snapshot holds, not just
    // the fields set above.
    EXPECT_EQ(drawnStateOf(other), kept);
    EXPECT_EQ(other.MINX, -2);
    EXPECT_EQ(other.FLEFT, 77);
}

} // namespace
} // namespace ximo
