// The table of a lesson page's fields.
#include "lesson/page_schema.h"

#include "datatable/data_table.h"
#include "numeric/method_prompts.h"
#include "series/series_sum.h"

#include <string_view>

namespace ximo {

namespace {

using P = FieldPlace;
using T = FieldType;

// The cap of the text fields as a double, the type of PageField::low and high, so that the rows
// below can use it as it is.
constexpr double text = static_cast<double>(maxLessonText);

// The order of the rows is the order of the file, and the dot in a key parts the table from the
// name in it. The two numbers are low and high, left at 0, 0 by the types that use no range. Each
// function returns pointers into the page it is given, so a FieldRef must not outlive that page,
// and writing through it changes the page. A new row needs a pointer of the kind its type is read
// and written with. Some rows share a member: slider_erase and curves both reach p.curves, and
// data.rows takes the whole of p.data, which also holds data.columns.
const PageField fields[] = {
    {"mode", P::Key, T::Mode, 0, 0, [](Page& p) -> FieldRef { return &p.CHOICE; }},
    {"title", P::Key, T::Text, 0, titleCapacity, [](Page& p) -> FieldRef { return &p.TITLE; }},
    {"xlabel", P::Key, T::Text, 0, text, [](Page& p) -> FieldRef { return &p.HORSTR; }},
    {"ylabel", P::Key, T::Text, 0, text, [](Page& p) -> FieldRef { return &p.VERTSTR; }},
    {"note", P::Key, T::Text, 0, text, [](Page& p) -> FieldRef { return &p.note; }},
    {"formula", P::Key, T::Text, 0, text, [](Page& p) -> FieldRef { return &p.SFUNC; }},
    {"x_formula", P::Key, T::Text, 0, text, [](Page& p) -> FieldRef { return &p.XFUNC; }},
    {"y_formula", P::Key, T::Text, 0, text, [](Page& p) -> FieldRef { return &p.YFUNC; }},
    {"series_term", P::Key, T::Text, 0, text, [](Page& p) -> FieldRef { return &p.SERIESFUNC; }},
    {"rootn", P::Key, T::AnyNumber, 0, 0, [](Page& p) -> FieldRef { return &p.ROOTN; }},
    {"step", P::Key, T::Positive, 0, 0, [](Page& p) -> FieldRef { return &p.STEP; }},
    {"speed", P::Key, T::Whole, 0, maxLessonSpeed, [](Page& p) -> FieldRef { return &p.DRAWSPEED; }},
    {"parameters", P::Key, T::Parameters, 0, 0,
     [](Page& p) -> FieldRef { return std::array{&p.A, &p.B, &p.C, &p.D, &p.E, &p.F}; }},
    {"sliders", P::Key, T::Sliders, -maxSliderBound, maxSliderBound,
     [](Page& p) -> FieldRef { return &p.sliders; }},
    {"window.minx", P::Inline, T::Number, 0, 0, [](Page& p) -> FieldRef { return &p.MINX; }},
    {"window.maxx", P::Inline, T::Number, 0, 0, [](Page& p) -> FieldRef { return &p.MAXX; }},
    {"window.miny", P::Inline, T::Number, 0, 0, [](Page& p) -> FieldRef { return &p.MINY; }},
    {"window.maxy", P::Inline, T::Number, 0, 0, [](Page& p) -> FieldRef { return &p.MAXY; }},
    // A domain or t range may run either way (one from a higher start draws nothing).
    {"domain.from", P::Inline, T::Number, 0, 0, [](Page& p) -> FieldRef { return &p.DMINX; }},
    {"domain.to", P::Inline, T::Number, 0, 0, [](Page& p) -> FieldRef { return &p.DMAXX; }},
    {"t.from", P::Inline, T::Number, 0, 0, [](Page& p) -> FieldRef { return &p.MINT; }},
    {"t.to", P::Inline, T::Number, 0, 0, [](Page& p) -> FieldRef { return &p.MAXT; }},
    {"sequence.on", P::Inline, T::Flag, 0, 0, [](Page& p) -> FieldRef { return &p.SEQUENCE; }},
    {"sequence.join", P::Inline, T::Flag, 0, 0, [](Page& p) -> FieldRef { return &p.SEQJOIN; }},
    {"sequence.symbol", P::Inline, T::Marker, 0, 0, [](Page& p) -> FieldRef { return &p.SEQSYMBOL; }},
    {"integral.method", P::Inline, T::Method, 0, 0, [](Page& p) -> FieldRef { return &p.AREACHOICE; }},
    {"integral.subintervals", P::Inline, T::Whole, 1, maxSubintervals,
     [](Page& p) -> FieldRef { return &p.SUB; }},
    // Left out, the page runs no Newton-Raphson iterations.
    {"newton", P::Key, T::Start, 0, 0,
     [](Page& p) -> FieldRef {
         // Hands out the number together with its flag, because a plain double could not tell a
         // start value of 0 from one left out. Whoever stores a number here must set the flag too,
         // since pageResults looks at NEWTSTART before it uses FIRSTNEWT.
         return SetNumber{&p.FIRSTNEWT, &p.NEWTSTART};
     }},
    {"series_range.from", P::Inline, T::Whole, 0, lastSeriesIndex,
     [](Page& p) -> FieldRef { return &p.KSTART; }},
    {"series_range.to", P::Inline, T::Whole, 0, lastSeriesIndex, [](Page& p) -> FieldRef { return &p.KEND; }},
    {"questions", P::Key, T::Texts, 0, maxQuestions, [](Page& p) -> FieldRef { return &p.questions; }},
    {"answers", P::Key, T::Texts, 0, maxQuestions, [](Page& p) -> FieldRef { return &p.answers; }},
    {"answer_lines", P::Key, T::Counts, 0, maxAnswerLines,
     [](Page& p) -> FieldRef { return &p.answerLines; }},
    {"table", P::Key, T::ValueRows, 1, maxTableRows, [](Page& p) -> FieldRef { return &p.table; }},
    {"slider_erase", P::Key, T::SliderErase, 0, 0, [](Page& p) -> FieldRef { return &p.curves; }},
    {"curves", P::Key, T::Curves, 0, 0, [](Page& p) -> FieldRef { return &p.curves; }},
    {"colors.curve", P::Section, T::Colour, 0, 0, [](Page& p) -> FieldRef { return &p.DCOLOR; }},
    {"colors.axes", P::Section, T::Colour, 0, 0, [](Page& p) -> FieldRef { return &p.COLORAXES; }},
    {"colors.text", P::Section, T::Colour, 0, 0, [](Page& p) -> FieldRef { return &p.COLORFONT; }},
    {"colors.ticks", P::Section, T::Colour, 0, 0, [](Page& p) -> FieldRef { return &p.COLORTICK; }},
    {"colors.plot", P::Section, T::Colour, 0, 0, [](Page& p) -> FieldRef { return &p.BCOLOR; }},
    {"colors.surround", P::Section, T::Colour, 0, 0, [](Page& p) -> FieldRef { return &p.PCOLOR; }},
    {"history.formula", P::Section, T::History, 0, 0, [](Page& p) -> FieldRef { return &p.FSTR; }},
    {"history.x_formula", P::Section, T::History, 0, 0, [](Page& p) -> FieldRef { return &p.XSTR; }},
    {"history.y_formula", P::Section, T::History, 0, 0, [](Page& p) -> FieldRef { return &p.YSTR; }},
    {"data.x", P::Section, T::Whole, 1, maxDataColumn, [](Page& p) -> FieldRef { return &p.XCOL; }},
    {"data.y", P::Section, T::Whole, 1, maxDataColumn, [](Page& p) -> FieldRef { return &p.YCOL; }},
    {"data.symbol", P::Section, T::Whole, 1, 4, [](Page& p) -> FieldRef { return &p.SYMBOLTYPE; }},
    {"data.join", P::Section, T::Flag, 0, 0, [](Page& p) -> FieldRef { return &p.JOINANS; }},
    {"data.columns", P::Section, T::Whole, 1, maxDataColumn,
     [](Page& p) -> FieldRef { return &p.data.columns; }},
    {"data.rows", P::Section, T::Rows, 0, 0, [](Page& p) -> FieldRef { return &p.data; }},
};

// The lesson's own texts, in file order. The rows carry no type or place, as each is a plain text
// key at the top of the file. The key and the member may differ in name: "class" is a reserved
// word in C++, so its text is kept in className.
const LessonField lessonKeys[] = {
    {"title", maxLessonText, [](Lesson& l) { return &l.title; }},
    {"class", maxLessonText, [](Lesson& l) { return &l.className; }},
    {"date", maxLessonText, [](Lesson& l) { return &l.date; }},
};

} // namespace

// The span takes its length from the array, so a new row reaches every walker of the table without
// a count to update. It views a static array and stays valid for the whole run of the program.
std::span<const PageField> pageFields() {
    return fields;
}

// A view of a static array as well, with its length taken from the rows.
std::span<const LessonField> lessonFields() {
    return lessonKeys;
}

// Finds the first dot and returns what stands before it: "colors.curve" has its dot at 6 and gives
// "colors". The empty result for a key without a dot tells the caller that the field stands
// directly in the page. The result is a view into the key's own characters, not a copy.
std::string_view fieldTable(const PageField& field) {
    const std::size_t dot = field.key.find('.');
    return dot == std::string_view::npos ? std::string_view{} : field.key.substr(0, dot);
}

// The counterpart of fieldTable, split at the same dot: "colors.curve" gives the characters from 7
// on, "curve". A key without a dot is its own name and comes back whole, so the result can be used
// for a field of any place.
std::string_view fieldName(const PageField& field) {
    const std::size_t dot = field.key.find('.');
    return dot == std::string_view::npos ? field.key : field.key.substr(dot + 1);
}

} // namespace ximo
