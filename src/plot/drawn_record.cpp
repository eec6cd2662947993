// The record of what was drawn on the plot.
#include "plot/drawn_record.h"

#include <algorithm>
#include <array>
#include <utility>

namespace ximo {

DrawnState drawnStateOf(const State& s) {
    return DrawnState{s, s};
}

void restoreDrawnState(const DrawnState& d, State& s) {
    static_cast<DrawingFields&>(s) = d;
    static_cast<FormulaParameters&>(s) = d;
}

namespace {

constexpr std::array<std::pair<MarkKind, std::string_view>, 6> markKinds{
    {{MarkKind::Zero, "zero"},
     {MarkKind::Maximum, "maximum"},
     {MarkKind::Minimum, "minimum"},
     {MarkKind::Inflection, "inflection"},
     {MarkKind::YIntercept, "y-intercept"},
     {MarkKind::Intersection, "intersection"}}};

} // namespace

std::string_view markKindName(MarkKind kind) {
    for (const auto& [k, name] : markKinds)
        if (k == kind) return name;
    return {};
}

std::optional<MarkKind> markKindFromName(std::string_view name) {
    for (const auto& [k, n] : markKinds)
        if (n == name) return k;
    return std::nullopt;
}

bool derivedFromCurve(DrawnKind kind) {
    switch (kind) {
    case DrawnKind::Derivative:
    case DrawnKind::SecondDerivative:
    case DrawnKind::Antiderivative:
    case DrawnKind::Tangent:
    case DrawnKind::Normal:
    case DrawnKind::Secant:
        return true;
    default:
        return false;
    }
}

namespace {

// Whether drawing e again in the background takes it off the plot: a mode-'5'
// drawing leaves its figures, a data plot and a picture are not curves.
bool erasable(const DrawnEntry& e) {
    switch (e.kind) {
    case DrawnKind::ModeCurve:
        return e.state.CHOICE != '5';
    case DrawnKind::VerticalLine:
    case DrawnKind::Ray:
        return true;
    default:
        return false;
    }
}

bool sameButColour(const DrawnEntry& a, const DrawnEntry& b) {
    if (a.kind != b.kind) return false;
    // A line or a ray is where its value puts it, whatever the formula.
    if (a.kind != DrawnKind::ModeCurve) return a.value == b.value;
    DrawnState sa = a.state;
    sa.DCOLOR = b.state.DCOLOR;
    const auto seq = [](const std::optional<SequenceOptions>& o) {
        return o ? std::pair{o->joinPoints, static_cast<int>(o->symbol)} : std::pair{false, -1};
    };
    return sa == b.state && seq(a.sequence) == seq(b.sequence);
}

} // namespace

void DrawnRecord::add(DrawnEntry entry) {
    if (m_entries.size() >= limit) {
        m_complete = false;
        return;
    }
    if (erasable(entry) && entry.state.DCOLOR == entry.state.BCOLOR) {
        const auto drawn = std::find_if(m_entries.rbegin(), m_entries.rend(), [&](const DrawnEntry& e) {
            return e.state.DCOLOR != e.state.BCOLOR && sameButColour(e, entry);
        });
        if (drawn != m_entries.rend()) m_entries.erase(std::next(drawn).base());
    }
    m_entries.push_back(std::move(entry));
}

void DrawnRecord::clear(PlotClearing how) {
    m_entries.clear();
    m_complete = true;
    m_clearing = how;
}

} // namespace ximo
