// The fields of a lesson page as its file holds them: one table gives each field's key, type,
// range and place, and the writer, the reader and the round-trip test all walk it.
#pragma once

#include "lesson/lesson.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

namespace ximo {

/// How a field is written and read.
enum class FieldType {
    Text,        // a text in quotes, at most `high` characters
    Number,      // a finite number
    Positive,    // a finite number above `low`
    AnyNumber,   // any number, infinities and nan included (values the formulas read)
    Whole,       // a whole number from `low` to `high`
    Flag,        // true or false
    Colour,      // "#RRGGBB"
    Mode,        // a mode's name (modeName)
    Method,      // an integration method's name (methodName)
    Marker,      // a sequence marker's name (markerName)
    Parameters,  // [a, b, c, d, e, f]
    Sliders,     // [[from, to], ...], one pair per slider
    History,     // a previous-functions history: [{ formula, color }, ...]
    Rows,        // the data table's rows of numbers
    SliderErase, // true when the plot was erased by a slider step (written only then)
    Curves,      // the curves drawn on the page
};

/// Where a field stands in the page's table.
enum class FieldPlace {
    Key,     // a key of the page: `title = "..."`
    Inline,  // a key of an inline table: `window = { minx = ... }`
    Section, // a key of a sub-table: `[page.colors]`
};

/// The member a field is kept in.
using FieldRef = std::variant<std::string*, double*, std::int32_t*, bool*, Color*, char*, SeqSymbol*,
                              std::array<double*, 6>, std::array<SliderBounds, 4>*, FuncArray*, PageData*,
                              std::optional<PageCurves>*>;

/// One field of a page. Its start value is the member's own, as Page{} holds it.
struct PageField {
    std::string_view key; // "title", or "window.minx": the table, a dot, the key in it
    FieldPlace place;
    FieldType type;
    double low = 0, high = 0; // the range, for the types that name one
    FieldRef (*at)(Page& page);
};

/// Every field of a page, in the order a lesson file writes them.
std::span<const PageField> pageFields();

/// The table part of a key ("window" for "window.minx", empty for "title"), and the rest.
std::string_view fieldTable(const PageField& field);
std::string_view fieldName(const PageField& field);

} // namespace ximo
