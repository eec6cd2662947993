// Newton-Raphson basins: one run per start value, zeros merged within the tolerance.
#include "numeric/newton_basins.h"

#include "numeric/newton.h"
#include "plot/formula.h"
#include "text/number_text.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ximo {

namespace {

// Finds which zero of SFUNC each start value reaches and presents the result as text or as a
// coloured strip. evenStarts can supply the start values; newtonBasins iterates from each, merges
// zeros that lie within the tolerance, sorts them and joins neighbouring starts with the same
// result into runs. The Basins it returns feeds both basinLines and drawBasinStrip. Zeros are
// referred to by their index in ascending order, with noZero for the starts that reach none, and
// basinColor maps that index to a colour for strip and legend alike.
constexpr Color grey = 0x808080;
// Distinct, printable colours (0x00BBGGRR), none of them grey.
constexpr std::array<Color, 8> palette{0xC06000, 0x0000D0, 0x00A000, 0x0080FF,
                                       0x800080, 0x808000, 0x4040A0, 0xFF00FF};
constexpr int stripHeight = 12;
constexpr int legendRows = 8; // zeros listed in the legend before "and N more"

// A zero as the listing and legend write it: within the tolerance of 0 it is 0, never "-0.00000000".
std::string zeroText(double z, int width) {
    return fixedText(std::fabs(z) < static_cast<double>(newtonTolerance) ? 0.0 : z, width, 8);
}

// Why a group of start values found no zero; a flat quotient's iterate differs from one start
// value to the next, so it is not named.
std::string noZeroText(const NewtonOutcome& why) {
    return why.end == NewtonEnd::flat ? "the difference quotient was 0" : newtonEndText(why);
}

} // namespace

std::vector<double> evenStarts(double from, double to, std::int32_t columns) {
    std::vector<double> starts;
    if (columns < 1) return starts;
    starts.reserve(static_cast<std::size_t>(columns));
    if (columns == 1) {
        starts.push_back(from);
        return starts;
    }
    // There is one gap fewer than there are columns, so a single column must have returned before
    // this division. From 0 to 10 in 5 columns h is 2.5, giving 0, 2.5, 5, 7.5 and 10.
    const double h = (to - from) / (columns - 1);
    // Each value is computed from its index rather than by adding h repeatedly, so rounding errors
    // do not pile up along the row.
    for (std::int32_t i = 0; i < columns; ++i)
        starts.push_back(i * h + from);
    return starts;
}

// Works in two passes because the sorted position of a zero is known only after the last run: the
// first pass stores indices in order of discovery, the second translates them and builds the runs.
// An empty list of starts gives empty results.
Basins newtonBasins(State& s, Evaluator& ev, const std::vector<double>& starts) {
    Formula formula(ev, s.SFUNC);
    auto f = [&](double at) {
        s.X = at;
        return formula();
    };
    // Zeros in the order found; each start value's zero by that order, sorted afterwards.
    std::vector<double> found;
    std::vector<std::int32_t> reached;
    reached.reserve(starts.size());
    std::vector<NewtonOutcome> ends;
    ends.reserve(starts.size());
    for (double x : starts) {
        // With stopEarly a start that cycles or leaves the number range does not use up the whole
        // iteration limit, which counts when there is one run per start value.
        const NewtonOutcome run = newtonIterate(
            f, x, [](double) {}, true);
        std::int32_t zero = noZero;
        if (run.converged) {
            // A zero is compared with the first value found for its group, which is kept as the
            // group's value: after 1.0, a run ending at 1.0000000004 joins it. Without a match the
            // offset of end() equals found.size(), the index push_back is about to fill, so it
            // must be taken before the push invalidates the iterators.
            const auto same = std::find_if(found.begin(), found.end(), [&](double z) {
                return std::fabs(static_cast<long double>(z) - run.last) < newtonTolerance;
            });
            zero = static_cast<std::int32_t>(same - found.begin());
            if (same == found.end()) found.push_back(run.last);
        }
        reached.push_back(zero);
        ends.push_back(run);
    }

    std::vector<std::int32_t> order(found.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<std::int32_t>(i);
    std::sort(order.begin(), order.end(), [&](std::int32_t p, std::int32_t q) {
        return found[static_cast<std::size_t>(p)] < found[static_cast<std::size_t>(q)];
    });
    // rank is the inverse of order: it leads from the order of discovery to the ascending
    // position. For found = {2, 5, -1}, order is {2, 0, 1} and rank is {1, 2, 0}, so a start that
    // reached the 2 found first gets index 1.
    std::vector<std::int32_t> rank(found.size());
    Basins b;
    for (std::size_t r = 0; r < order.size(); ++r) {
        rank[static_cast<std::size_t>(order[r])] = static_cast<std::int32_t>(r);
        b.zeros.push_back(found[static_cast<std::size_t>(order[r])]);
    }
    b.reached.reserve(reached.size());
    for (std::size_t i = 0; i < reached.size(); ++i) {
        const std::int32_t zero = reached[i] == noZero ? noZero : rank[static_cast<std::size_t>(reached[i])];
        b.reached.push_back(zero);
        // Start values that find no zero are grouped by why (and a cycle's period).
        const NewtonOutcome& end = ends[i];
        // The test for an empty list comes first because back() needs an element. For a real zero
        // only the index matters; two failed neighbours share a run only if end and period agree,
        // so a cycle of period 2 next to one of period 3 starts a new run.
        const bool sameWhy = b.runs.empty() || zero != noZero ||
                             (b.runs.back().why.end == end.end && b.runs.back().why.period == end.period);
        if (b.runs.empty() || b.runs.back().zero != zero || !sameWhy)
            b.runs.push_back({starts[i], starts[i], zero, end});
        else
            b.runs.back().to = starts[i];
    }
    // Moved only after the loop, which still reads ends through a reference.
    b.ends = std::move(ends);
    return b;
}

std::vector<std::string> basinLines(const Basins& basins) {
    std::vector<std::string> lines;
    lines.push_back("Zeros found: " + std::to_string(basins.zeros.size()));
    for (std::size_t z = 0; z < basins.zeros.size(); ++z)
        lines.push_back(intText(static_cast<long long>(z + 1), 8) + " " + zeroText(basins.zeros[z], 15));
    lines.emplace_back();
    lines.push_back("           from              to            zero");
    for (const BasinRun& run : basins.runs) {
        // Eleven blanks and the four letters of "none" make 15 characters, so the word ends where
        // the zeros of the same column end.
        const std::string zero = run.zero == noZero
                                     ? std::string(11, ' ') + "none: " + noZeroText(run.why)
                                     : zeroText(basins.zeros[static_cast<std::size_t>(run.zero)], 15);
        lines.push_back(fixedText(run.from, 15, 8) + " " + fixedText(run.to, 15, 8) + " " + zero);
    }
    return lines;
}

Color basinColor(std::int32_t zero) {
    // noZero is tested first because -1 converted to an unsigned index would pick an arbitrary
    // palette entry. Colours repeat from the ninth zero on: index 8 gets the colour of index 0.
    return zero == noZero ? grey : palette[static_cast<std::size_t>(zero) % palette.size()];
}

Rect drawBasinStrip(const Basins& basins, Canvas& image1) {
    const int h = image1.height();
    const int top = std::max(0, h - stripHeight);
    image1.setBrushStyle(BrushStyle::Solid);
    // Equal neighbours are filled as one rectangle: reached = {0, 0, 1} gives one from column 0 to
    // 2 and one from 2 to 3. Since j starts at i + 1, each pass moves forward.
    for (std::size_t i = 0; i < basins.reached.size();) {
        std::size_t j = i + 1;
        while (j < basins.reached.size() && basins.reached[j] == basins.reached[i])
            ++j;
        image1.setBrushColor(basinColor(basins.reached[i]));
        image1.fillRect({static_cast<std::int32_t>(i), top, static_cast<std::int32_t>(j), h});
        i = j;
    }

    // The legend: a swatch and the zero per line, grey last when some start values reach none.
    std::vector<std::pair<Color, std::string>> entries;
    // The legend names no more zeros than the palette has colours, so no two zeros listed share a
    // swatch colour.
    const std::size_t shown = std::min<std::size_t>(basins.zeros.size(), legendRows);
    for (std::size_t z = 0; z < shown; ++z)
        entries.emplace_back(basinColor(static_cast<std::int32_t>(z)), "x = " + zeroText(basins.zeros[z], 0));
    if (basins.zeros.size() > shown)
        entries.emplace_back(colors::white, "and " + std::to_string(basins.zeros.size() - shown) + " more");
    if (std::find(basins.reached.begin(), basins.reached.end(), noZero) != basins.reached.end())
        entries.emplace_back(grey, "no convergence");
    const Rect strip{0, top, image1.width(), h};
    if (entries.empty()) return strip;

    image1.setFontSize(8);
    image1.setFontColor(colors::black);
    // Measured after the font size is set, since the row height and box width follow from the
    // text's size.
    const int line = image1.textHeight("Xg") + 2;
    int width = 0;
    for (const auto& e : entries)
        width = std::max(width, image1.textWidth(e.second));
    // Four pixels less than the row leave two above and two below each swatch.
    const int swatch = line - 4;
    const int left = 4, bottom = top - 4;
    // The box grows upwards from four pixels above the strip. With rows of 16 pixels, three
    // entries need 3 * 16 + 4 = 52.
    const int boxTop = bottom - line * static_cast<int>(entries.size()) - 4;
    image1.setPenColor(colors::black);
    image1.setPenStyle(PenStyle::Solid);
    image1.setPenWidth(1);
    image1.setBrushColor(colors::white);
    image1.setBrushStyle(BrushStyle::Solid);
    image1.rectangle({left, boxTop, left + swatch + width + 14, bottom});
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const int y = boxTop + 2 + line * static_cast<int>(k);
        image1.setBrushColor(entries[k].first);
        image1.rectangle({left + 4, y + 2, left + 4 + swatch, y + 2 + swatch});
        image1.setBrushColor(colors::white);
        image1.textOut(left + swatch + 8, y, entries[k].second);
    }
    // On a low image the box can start above the top edge, so the returned rectangle is cut at row
    // 0. It spans the full width in order to hold the strip as well.
    return {0, std::max(0, boxTop), image1.width(), h};
}

} // namespace ximo
