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
#include <vector>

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
    Start,       // { start = x }: a number written only where the page sets it (its flag)
    Texts,       // a list of texts in quotes, written only when not empty
    Counts,      // a list of whole numbers from `low` to `high`, written only when not empty
    ValueRows,   // { from = x, to = x, rows = n }: the rows a value table shows, written only when set
};

/// Where a field stands in the page's table.
enum class FieldPlace {
    Key,     // a key of the page: `title = "..."`
    Inline,  // a key of an inline table: `window = { minx = ... }`
    Section, // a key of a sub-table: `[page.colors]`
};

/// A number a page may leave unset, and the flag that says it is set.
struct SetNumber {
    double* value;
    bool* set;
};

/// The member a field is kept in.
using FieldRef = std::variant<std::string*, double*, std::int32_t*, bool*, Color*, char*, SeqSymbol*,
                              std::array<double*, 6>, std::array<SliderBounds, 4>*, FuncArray*, PageData*,
                              std::optional<PageCurves>*, SetNumber, std::vector<std::string>*,
                              std::vector<std::int32_t>*, TableRows*>;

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

/// One key of the lesson itself (beside format and its pages): a text.
struct LessonField {
    std::string_view key;
    std::size_t high; // the most characters it holds
    std::string* (*at)(Lesson& lesson);
};

/// The lesson's own keys, in the order a lesson file writes them.
std::span<const LessonField> lessonFields();

/// The table part of a key ("window" for "window.minx", empty for "title"), and the rest.
std::string_view fieldTable(const PageField& field);
std::string_view fieldName(const PageField& field);

} // namespace ximo
