// Writing a lesson as TOML text and reading it back from the parsed file.
#include "lesson/lesson_file.h"

#include "expr/excerpt.h"
#include "files/atomic_save.h"
#include "lesson/page_schema.h"
#include "lesson/toml_limits.h"
#include "numeric/method_prompts.h"
#include "series/series_sum.h"
#include "text/utf8_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace ximo {

namespace {

// ---- writing ---------------------------------------------------------------------------

// The shortest text that reads back to v, always with a point or an exponent so TOML
// reads a float (a large whole number would otherwise overflow its integers).
std::string numberText(double v) {
    // NaN and the infinities return early because they hold no point or exponent: further down
    // they would gain ".0" and become "inf.0", which TOML can't read. A NaN's sign is dropped,
    // which is what lets sameText treat all NaNs as equal.
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    // The shortest form of a double needs at most 24 characters, as in -2.2250738585072014e-308,
    // so 40 leaves room. If to_chars failed, the text would be empty rather than built from unset
    // bytes.
    char buf[40];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    std::string text(buf, ec == std::errc{} ? end : buf);
    // For example 5 comes out of to_chars as "5" and becomes "5.0", while 1e22 comes out as
    // "1e+22" and is left alone, since an exponent already makes it a float.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

// A TOML basic string. A TOML file is UTF-8: a byte that starts no UTF-8 character is
// written as U+FFFD, so the file always reads back.
std::string quoted(std::string_view s) {
    std::string out = "\"";
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        const std::size_t n = utf8SequenceLength(s, i);
        // A bad byte is replaced singly and the scan moves on by one byte, so the characters after
        // it are still found. Three bad bytes in a row give three U+FFFD. The replacement is
        // written as an escape, not as raw bytes.
        if (n == 0) {
            out += "\\uFFFD";
            ++i;
            continue;
        }
        // A character of several bytes is copied whole and needs no escape. After this the switch
        // below sees single-byte characters alone.
        if (n > 1) {
            out.append(s.substr(i, n));
            i += n;
            continue;
        }
        ++i;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(c));
                out += buf;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// The value must already be TOML text: callers pass it through quoted, numberText or the like
// first, since nothing is escaped here.
void line(std::string& out, std::string_view key, const std::string& value) {
    out.append(key).append(" = ").append(value).append("\n");
}

// Every slot is written, empty ones too, because a slot is known by its place in the list. Each
// record stays on one line, as an inline table may not hold a line break, while the list around it
// may, and may end in a comma.
std::string history(const FuncArray& slots) {
    std::string out = "[\n";
    for (const FuncRec& r : slots)
        out += "  { formula = " + quoted(r.Formula) + ", color = " + quoted(colorText(r.Color)) + " },\n";
    return out + "]";
}

// This one table serves both directions: curveKindName looks up the name for writing and readCurve
// the kind for reading. A new kind needs an entry here, a case in both curveText and readCurve,
// and its name in readCurve's error message.
constexpr std::array<std::pair<DrawnKind, std::string_view>, 12> curveKinds{
    {{DrawnKind::ModeCurve, "curve"},
     {DrawnKind::VerticalLine, "vertical"},
     {DrawnKind::Ray, "ray"},
     {DrawnKind::DataPlot, "data"},
     {DrawnKind::Picture, "picture"},
     {DrawnKind::Derivative, "derivative"},
     {DrawnKind::SecondDerivative, "second_derivative"},
     {DrawnKind::Antiderivative, "antiderivative"},
     {DrawnKind::Tangent, "tangent"},
     {DrawnKind::Normal, "normal"},
     {DrawnKind::Secant, "secant"},
     {DrawnKind::Marks, "marks"}}};

// A kind that is not in curveKinds gives an empty name, which readCurve would not accept as a kind
// when the file is read again.
std::string_view curveKindName(DrawnKind kind) {
    for (const auto& [k, name] : curveKinds)
        if (k == kind) return name;
    return {};
}

// Whether a and b are written as the same text (every NaN as "nan").
bool sameText(double a, double b) {
    // Comparing texts rather than numbers makes NaN equal to NaN, which == would deny. It also
    // keeps 0.0 apart from -0.0, so a curve whose value differs from the page's in sign alone
    // still has it written.
    return numberText(a) == numberText(b);
}

std::string rangeText(double from, double to) {
    return "{ from = " + numberText(from) + ", to = " + numberText(to) + " }";
}

std::string flagText(bool on) {
    return on ? "true" : "false";
}

std::string sequenceText(const SequenceOptions& o) {
    return "{ join = " + flagText(o.joinPoints) + ", symbol = " + quoted(markerName(o.symbol)) + " }";
}

// One curve of the page on one line: its kind and the fields it reads. The parameters and
// the root index are written only where they differ from the page's, which a curve that
// leaves them out takes.
std::string curveText(const DrawnEntry& e, const DrawnState& page) {
    // The two states play different parts: d is the curve's own and supplies what is written,
    // while page is used just for comparison, to decide what may be left out.
    const DrawnState& d = e.state;
    std::string t = "{ kind = " + quoted(curveKindName(e.kind));
    // Each key brings its own leading comma, which works because kind has already been written as
    // the first key of the table.
    auto add = [&t](std::string_view key, const std::string& value) {
        t.append(", ").append(key).append(" = ").append(value);
    };
    // The values a formula reads, where they differ from the page's.
    auto addValuesRead = [&] {
        // The order A to F is the order of the list in the file. readCurve assigns the entries by
        // position, so the two must stay in step.
        const std::array<double, 6> par{d.A, d.B, d.C, d.D, d.E, d.F};
        const std::array<double, 6> pagePar{page.A, page.B, page.C, page.D, page.E, page.F};
        bool samePar = true;
        for (std::size_t i = 0; i < par.size(); ++i)
            samePar = samePar && sameText(par[i], pagePar[i]);
        // One difference is enough to write all six. If just C differs from the page's, A and B
        // are needed in front of it to hold its place in the list.
        if (!samePar) {
            std::string list = "[";
            for (std::size_t i = 0; i < par.size(); ++i)
                list += (i ? ", " : "") + numberText(par[i]);
            add("parameters", list + "]");
        }
        if (!sameText(d.ROOTN, page.ROOTN)) add("rootn", numberText(d.ROOTN));
    };
    switch (e.kind) {
    case DrawnKind::ModeCurve: {
        add("mode", quoted(modeName(d.CHOICE)));
        // Polar and parametric curves run over t, the other modes over x. Just the range the mode
        // uses is written; when the curve is read back, the other one takes the page's values.
        const bool overT = d.CHOICE == modes::polar || d.CHOICE == modes::parametric;
        if (d.CHOICE == modes::parametric) {
            add("x_formula", quoted(d.XFUNC));
            add("y_formula", quoted(d.YFUNC));
        } else {
            add("formula", quoted(d.SFUNC));
        }
        add(overT ? "t" : "domain", overT ? rangeText(d.MINT, d.MAXT) : rangeText(d.DMINX, d.DMAXX));
        add("step", numberText(d.STEP));
        // The method and the count of subintervals matter to the integral mode alone. For any
        // other mode they are left out and come back as the page's.
        if (d.CHOICE == modes::integrals)
            add("integral", "{ method = " + quoted(methodName(d.AREACHOICE)) +
                                ", subintervals = " + std::to_string(d.SUB) + " }");
        // A missing sequence key is itself information: readCurve sets e.sequence when the key is
        // there, so a curve drawn without the option gets no key.
        if (e.sequence) add("sequence", sequenceText(*e.sequence));
        addValuesRead();
        break;
    }
    case DrawnKind::Derivative:
    case DrawnKind::SecondDerivative:
    case DrawnKind::Antiderivative:
    case DrawnKind::Tangent:
    case DrawnKind::Normal:
    case DrawnKind::Secant:
        add("formula", quoted(d.SFUNC));
        add("domain", rangeText(d.DMINX, d.DMAXX));
        // The field e.value has a different meaning for each kind: the start "from" of an
        // antiderivative, the place x of a tangent, normal, secant or vertical line, and the angle
        // of a ray. readCurve stores each key back into the same field.
        if (e.kind == DrawnKind::Antiderivative) add("from", numberText(e.value));
        // Of the kinds that share this case, the tangent, the normal and the secant remain here.
        if (e.kind != DrawnKind::Antiderivative && e.kind != DrawnKind::Derivative &&
            e.kind != DrawnKind::SecondDerivative)
            add("x", numberText(e.value));
        if (e.kind == DrawnKind::Secant) add("h", numberText(e.h));
        addValuesRead();
        break;
    case DrawnKind::Marks: {
        // The curve the points were found on.
        add("formula", quoted(d.SFUNC));
        add("domain", rangeText(d.DMINX, d.DMAXX));
        addValuesRead();
        std::string points = "[";
        // The first mark opens without a comma and each later one brings its own, so an empty list
        // of marks gives "[]", which readCurve accepts.
        for (std::size_t i = 0; i < e.marks.size(); ++i)
            points += (i ? ", { kind = " : "{ kind = ") + quoted(markKindName(e.marks[i].kind)) +
                      ", x = " + numberText(e.marks[i].x) + ", y = " + numberText(e.marks[i].y) + " }";
        add("points", points + "]");
        break;
    }
    case DrawnKind::VerticalLine:
        add("x", numberText(e.value));
        break;
    case DrawnKind::Ray:
        add("angle", numberText(e.value));
        break;
    case DrawnKind::DataPlot: {
        // The symbol is written as its bare number, and readCurve takes 1 to 4 for it.
        add("symbol", std::to_string(d.SYMBOLTYPE));
        add("join", flagText(d.JOINANS));
        std::string points = "[";
        // A point may hold nan, written as such. readPoint accepts it for a row without a point,
        // so the count and order of the points survive.
        for (std::size_t i = 0; i < e.points.size(); ++i)
            points += (i ? ", [" : "[") + numberText(e.points[i].first) + ", " +
                      numberText(e.points[i].second) + "]";
        add("points", points + "]");
        break;
    }
    case DrawnKind::Picture:
        add("file", quoted(e.picture));
        break;
    }
    // A picture has no colour key. readCurve registers none for it, so writing one would make the
    // file fail with an unknown key.
    if (e.kind != DrawnKind::Picture) add("color", quoted(colorText(d.DCOLOR)));
    return t + " }";
}

std::string curvesText(const PageCurves& curves, const DrawnState& page) {
    // An empty list is not the same as no list: "[]" says the page keeps its curves and has none,
    // while valueText leaves the key out for a page that keeps no curves at all.
    if (curves.entries.empty()) return "[]";
    std::string out = "[\n";
    for (const DrawnEntry& e : curves.entries)
        out += "  " + curveText(e, page) + ",\n";
    return out + "]";
}

// Rows may differ in length, and each is written with just the values it has. The rows {1, 2} and
// {3} give [1.0, 2.0] and [3.0] on two lines, each with a comma after it; no rows at all give
// "[]".
std::string rowsText(const PageData& data) {
    std::string rows = "[";
    for (const std::vector<double>& row : data.rows) {
        rows += "\n  [";
        for (std::size_t c = 0; c < row.size(); ++c)
            rows += (c ? ", " : "") + numberText(row[c]);
        rows += "],";
    }
    return rows + (data.rows.empty() ? "]" : "\n]");
}

// The value of one field as the file writes it; nothing for a field left out (the curves of a
// page that keeps none, the slider erase of a plot that was cleared).
std::optional<std::string> valueText(const PageField& field, const Page& page) {
    // The accessors hand out the members; writing only reads them.
    const FieldRef ref = field.at(const_cast<Page&>(page));
    // Each case must ask for exactly the type the schema's accessor returns for that field type,
    // otherwise std::get throws std::bad_variant_access. readField makes the same pairing, so a
    // new field type needs a case in both.
    switch (field.type) {
    case FieldType::Text:
        return quoted(*std::get<std::string*>(ref));
    // The three number types are written alike. They differ in what readField accepts: Number
    // wants a finite value, Positive one above a bound, and AnyNumber also takes infinities and
    // NaN.
    case FieldType::Number:
    case FieldType::Positive:
    case FieldType::AnyNumber:
        return numberText(*std::get<double*>(ref));
    case FieldType::Whole:
        return std::to_string(*std::get<std::int32_t*>(ref));
    case FieldType::Flag:
        return flagText(*std::get<bool*>(ref));
    case FieldType::Colour:
        return quoted(colorText(*std::get<Color*>(ref)));
    case FieldType::Mode:
        return quoted(modeName(*std::get<char*>(ref)));
    case FieldType::Method:
        return quoted(methodName(*std::get<char*>(ref)));
    case FieldType::Marker:
        return quoted(markerName(*std::get<SeqSymbol*>(ref)));
    case FieldType::Parameters: {
        std::string list = "[";
        const std::array<double*, 6> par = std::get<std::array<double*, 6>>(ref);
        for (std::size_t i = 0; i < par.size(); ++i)
            list += (i ? ", " : "") + numberText(*par[i]);
        return list + "]";
    }
    case FieldType::Sliders: {
        const std::array<SliderBounds, 4>& sliders = *std::get<std::array<SliderBounds, 4>*>(ref);
        std::string list = "[";
        for (std::size_t i = 0; i < sliders.size(); ++i)
            list += (i ? ", [" : "[") + std::to_string(sliders[i].from) + ", " +
                    std::to_string(sliders[i].to) + "]";
        return list + "]";
    }
    case FieldType::History:
        return history(*std::get<FuncArray*>(ref));
    case FieldType::Rows:
        return rowsText(*std::get<PageData*>(ref));
    // The flag has no field of its own on the page: it is derived from how the kept curves are
    // cleared, and written just when it is true. Leaving it out reads back as
    // PlotClearing::Cleared, because PageRead starts with it false.
    case FieldType::SliderErase: {
        const std::optional<PageCurves>& curves = *std::get<std::optional<PageCurves>*>(ref);
        if (!curves || curves->clearing != PlotClearing::SliderErase) return std::nullopt;
        return flagText(true);
    }
    // Curves are compared with pageDrawnState(page), the same state readCurves starts each curve
    // from. That is why a value left out here comes back unchanged, and why the two calls must go
    // on using the same base.
    case FieldType::Curves: {
        const std::optional<PageCurves>& curves = *std::get<std::optional<PageCurves>*>(ref);
        if (!curves) return std::nullopt;
        return curvesText(*curves, pageDrawnState(page));
    }
    // A start value that was not set is left out altogether, so the difference between "not set"
    // and any number, including 0, survives the file.
    case FieldType::Start: {
        const SetNumber start = std::get<SetNumber>(ref);
        if (!*start.set) return std::nullopt;
        return "{ start = " + numberText(*start.value) + " }";
    }
    // An empty list is left out, and a page read without the key keeps the list it was created
    // with.
    case FieldType::Texts: {
        const std::vector<std::string>& texts = *std::get<std::vector<std::string>*>(ref);
        if (texts.empty()) return std::nullopt;
        std::string list = "[";
        for (std::size_t i = 0; i < texts.size(); ++i)
            list += (i ? ", " : "") + quoted(texts[i]);
        return list + "]";
    }
    case FieldType::Counts: {
        const std::vector<std::int32_t>& counts = *std::get<std::vector<std::int32_t>*>(ref);
        if (counts.empty()) return std::nullopt;
        std::string list = "[";
        for (std::size_t i = 0; i < counts.size(); ++i)
            list += (i ? ", " : "") + std::to_string(counts[i]);
        return list + "]";
    }
    // A count of 0 rows stands for a page without this table, so nothing is written. readField in
    // turn refuses a table whose count is still 0.
    case FieldType::ValueRows: {
        const TableRows& rows = *std::get<TableRows*>(ref);
        if (rows.rows == 0) return std::nullopt;
        return "{ from = " + numberText(rows.from) + ", to = " + numberText(rows.to) +
               ", rows = " + std::to_string(rows.rows) + " }";
    }
    }
    // Reached just when field.type matches none of the cases; such a field counts as left out.
    return std::nullopt;
}

// The page's keys in the order of its fields: the keys of one inline table on one line, the
// sub-tables ([page.colors] ...) after the page's own keys.
void writePage(std::string& out, const Page& p) {
    // The double brackets add one more element to the list of pages, so the keys and sub-tables
    // that follow belong to this page until the next such header.
    out += "\n[[page]]\n";
    const std::span<const PageField> fields = pageFields();
    // Grouping takes neighbours alone, so the schema must list the fields of one table side by
    // side. A table split in two would be written twice, which TOML rejects. Plain keys must come
    // before the sub-tables, or they would fall under the last [page.…] header.
    for (std::size_t i = 0; i < fields.size();) {
        const PageField& first = fields[i];
        std::size_t end = i + 1;
        if (first.place != FieldPlace::Key)
            while (end < fields.size() && fieldTable(fields[end]) == fieldTable(first))
                ++end;
        if (first.place == FieldPlace::Key) {
            // A plain key without a value is skipped. This is the one place where a field can be
            // left out, so the field types for which valueText may return nothing have to be plain
            // keys.
            if (const auto value = valueText(first, p)) line(out, first.key, *value);
        } else if (first.place == FieldPlace::Inline) {
            // Inside a table every field must have a value: the empty fallback would leave a key
            // with nothing after the equals sign. The whole table goes on one line because an
            // inline table may not be broken across lines.
            std::string table = "{ ";
            for (std::size_t k = i; k < end; ++k)
                table.append(k > i ? ", " : "")
                    .append(fieldName(fields[k]))
                    .append(" = ")
                    .append(valueText(fields[k], p).value_or(""));
            line(out, fieldTable(first), table + " }");
        } else {
            // The header names the sub-table through page, which TOML attaches to the latest
            // [[page]] element, so it has to follow that page's header and precede the next one.
            out.append("\n[page.").append(fieldTable(first)).append("]\n");
            for (std::size_t k = i; k < end; ++k)
                line(out, fieldName(fields[k]), valueText(fields[k], p).value_or(""));
        }
        i = end;
    }
}

// ---- reading ---------------------------------------------------------------------------

using Node = LessonNode;
using Kind = LessonNode::Kind;

// Carries the error state through all the read functions. They return false as soon as something
// is wrong and their callers pass that on, so reading stops at the first fault. The typed readers
// check a node completely before they store into their target.
class Reader {
  public:
    bool failed() const { return m_failed; }
    LessonError error() const { return m_error; }

    // The first fault is the one kept; a later call can't overwrite it. The result is false in
    // every case, so that a reader can report and stop in one return statement.
    bool fail(std::int32_t line, std::int32_t column, std::string message) {
        if (!m_failed) m_error = {line, column, std::move(message)};
        m_failed = true;
        return false;
    }
    bool fail(const Node& at, std::string message) { return fail(at.line, at.column, std::move(message)); }

    // What the key is called in messages: "page 2: window.minx".
    std::string name(const std::string& key) const { return m_page.empty() ? key : m_page + ": " + key; }
    // Set by readLesson before each page and emptied after the last, so messages about the
    // lesson's own keys carry no page number.
    void setPage(std::string page) { m_page = std::move(page); }
    // Values the formulas read (parameters, root index, Newton start) may be infinite or
    // NaN, as the parameters dialog lets them be: a saved lesson must open again.
    bool anyNumber(const Node& n, const std::string& key, double& target) {
        // The flag lifts the check for a finite value during this one call and is put back before
        // returning, whether the call succeeds or not. The node must still be a number: a text is
        // refused as usual.
        m_anyNumber = true;
        const bool ok = number(n, key, target);
        m_anyNumber = false;
        return ok;
    }

    using Handler = std::function<bool(const Node&)>;
    // Hands every member of a table to the handler of its key; an unknown key is a fault.
    bool table(const Node& node, const std::string& path, const std::map<std::string, Handler>& handlers) {
        // Members are handled in file order and the first failure ends the walk. A key that is
        // missing calls no handler and raises no fault, so its target keeps the value it had; a
        // key that must be there has to be checked by the caller.
        if (node.kind != Kind::Table) return fail(node, name(path) + " must be a table");
        for (const LessonMember& m : node.members) {
            const auto it = handlers.find(m.key);
            const std::string full = path.empty() ? m.key : path + "." + m.key;
            // The position reported is that of the key, not of its value. With an empty path, as
            // for the lesson and the page, the key is named alone; otherwise it reads like
            // "curves[2].colr".
            if (it == handlers.end()) return fail(m.line, m.column, name("unknown key " + excerpt(full)));
            // Nothing is added to the message here, so a handler that returns false should have
            // called fail itself.
            if (!it->second(m.value)) return false;
        }
        return true;
    }

    bool text(const Node& n, const std::string& key, std::string& target,
              std::size_t maxLength = maxLessonText) {
        if (n.kind != Kind::String) return fail(n, name(key) + " must be a text in quotes");
        // The limit is compared with characterCount, not with the size in bytes, which differs for
        // text outside ASCII.
        if (const std::size_t length = characterCount(n.text); length > maxLength)
            return fail(n, name(key) + " is " + std::to_string(length) +
                               " characters long, out of its range (at most " + std::to_string(maxLength) +
                               ")");
        target = n.text;
        return true;
    }

    // A finite number; `above` (when given) is a bound the number must exceed.
    bool number(const Node& n, const std::string& key, double& target,
                std::optional<double> above = std::nullopt) {
        // Whole numbers are welcome too, so a hand-written minx = -5 works. This relies on the
        // node carrying its value in number for the Integer kind as well as for Float.
        if (n.kind != Kind::Float && n.kind != Kind::Integer) return fail(n, name(key) + " must be a number");
        if (!std::isfinite(n.number) && !m_anyNumber)
            return fail(n,
                        name(key) + " = " + numberText(n.number) + " is out of its range (a finite number)");
        // The bound itself is refused: with above = 0.0, a step of 0.0 fails and 0.001 passes.
        if (above && !(n.number > *above))
            return fail(n, name(key) + " = " + numberText(n.number) + " is out of its range (above " +
                               numberText(*above) + ")");
        target = n.number;
        return true;
    }

    bool whole(const Node& n, const std::string& key, std::int32_t& target, std::int64_t lo,
               std::int64_t hi) {
        // A float is refused even when its value is whole: 3 is accepted, 3.0 is not.
        if (n.kind != Kind::Integer) return fail(n, name(key) + " must be a whole number");
        // The range is checked in 64 bits, before the value is narrowed. Callers must pass bounds
        // that fit 32 bits; then a number such as 3000000000 is reported instead of wrapping to a
        // negative one.
        if (n.integer < lo || n.integer > hi)
            return fail(n, name(key) + " = " + std::to_string(n.integer) + " is out of its range (" +
                               std::to_string(lo) + " to " + std::to_string(hi) + ")");
        target = static_cast<std::int32_t>(n.integer);
        return true;
    }

    bool flag(const Node& n, const std::string& key, bool& target) {
        if (n.kind != Kind::Boolean) return fail(n, name(key) + " must be true or false");
        target = n.boolean;
        return true;
    }

    bool color(const Node& n, const std::string& key, Color& target) {
        if (n.kind != Kind::String)
            return fail(n, name(key) + " must be a colour in quotes, like \"#FF0000\"");
        const auto c = colorFromText(n.text);
        if (!c)
            return fail(n, name(key) + " = \"" + excerpt(n.text) +
                               "\" is not a colour (\"#RRGGBB\", hexadecimal)");
        target = *c;
        return true;
    }

    // Both bounds are inclusive, and the entries themselves are not looked at. Callers rely on the
    // upper bound before they index fixed arrays by entry. The message shows a single number when
    // the bounds are equal, as "2" for a pair, and otherwise "0 to 6".
    bool list(const Node& n, const std::string& key, std::size_t minItems, std::size_t maxItems) {
        if (n.kind != Kind::Array) return fail(n, name(key) + " must be a list in [ ]");
        if (n.items.size() < minItems || n.items.size() > maxItems)
            return fail(
                n, name(key) + " has " + std::to_string(n.items.size()) + " entries, out of its range (" +
                       (minItems == maxItems ? std::to_string(minItems)
                                             : std::to_string(minItems) + " to " + std::to_string(maxItems)) +
                       ")");
        return true;
    }

  private:
    bool m_failed = false;
    // True just while anyNumber runs.
    bool m_anyNumber = false;
    // Has a meaning once m_failed is true.
    LessonError m_error;
    // The prefix for messages, such as "page 2"; empty outside the pages.
    std::string m_page;
};

// A named value: a text that is one of the names `from` knows, `what` says which.
template <class Code>
bool named(Reader& r, const Node& v, const std::string& key, std::optional<Code> (*from)(std::string_view),
           std::string_view what, Code& target) {
    // The name is read into a local first, so an unknown name leaves the target as it was. The
    // code type is deduced from both the lookup function and the target, which therefore have to
    // agree.
    std::string name;
    if (!r.text(v, key, name)) return false;
    const std::optional<Code> code = from(name);
    if (!code) return r.fail(v, r.name(key) + " = \"" + excerpt(name) + "\" is not " + std::string(what));
    target = *code;
    return true;
}

bool readMode(Reader& r, const Node& v, const std::string& key, char& target) {
    // The names in this message are plain text; modeFromName decides what is accepted. A mode
    // added there has to be added here too, and the same goes for the method and the marker below.
    return named(r, v, key, modeFromName, "a mode (rectangular, polar, parametric, data or integral)",
                 target);
}

bool readMethod(Reader& r, const Node& v, const std::string& key, char& target) {
    return named(r, v, key, methodFromName, "a method (left, right, mid, trapezoid or simpson)", target);
}

bool readMarker(Reader& r, const Node& v, const std::string& key, SeqSymbol& target) {
    return named(r, v, key, markerFromName, "a marker (circle or dot)", target);
}

// The domain check shared by the window, the domain and the t range.
bool ordered(Reader& r, const Node& at, const std::string& key, double lo, double hi, const char* loName,
             const char* hiName) {
    // Equal ends are refused as well: minx = 5 with maxx = 5 is an error, since the range would
    // have no width.
    if (lo < hi) return true;
    return r.fail(at, r.name(key) + ": " + loName + " = " + numberText(lo) + " must be below " + hiName +
                          " = " + numberText(hi));
}

bool readHistory(Reader& r, const Node& n, const std::string& key, FuncArray& slots) {
    // The upper bound is the number of slots, so read[i] below stays inside the array.
    if (!r.list(n, key, 0, slots.size())) return false;
    // The entries are collected apart and copied over at the end, so a fault leaves the slots
    // untouched. A list shorter than the array leaves the remaining slots empty rather than
    // keeping their former contents.
    FuncArray read{};
    for (std::size_t i = 0; i < n.items.size(); ++i) {
        // Entries are counted from 1 in messages, so the first is "[1]".
        const std::string item = key + "[" + std::to_string(i + 1) + "]";
        if (!r.table(
                n.items[i], item,
                {{"formula", [&](const Node& v) { return r.text(v, item + ".formula", read[i].Formula); }},
                 {"color", [&](const Node& v) { return r.color(v, item + ".color", read[i].Color); }}}))
            return false;
    }
    slots = read;
    return true;
}

bool readRows(Reader& r, const Node& n, PageData& data) {
    // The number of rows and the width of each are checked against the program's fixed limits
    // here. The comparison with data.columns waits for readPage, because that key may stand after
    // the rows in the file.
    if (!r.list(n, "data.rows", 0, static_cast<std::size_t>(maxDataRow))) return false;
    data.rows.clear();
    for (std::size_t i = 0; i < n.items.size(); ++i) {
        const std::string key = "data.rows[" + std::to_string(i + 1) + "]";
        const Node& row = n.items[i];
        if (!r.list(row, key, 0, static_cast<std::size_t>(maxDataColumn))) return false;
        std::vector<double> values;
        for (const Node& v : row.items) {
            // The checks are spelled out because Reader::number would refuse nan, which is a legal
            // entry here and stands for a missing value. Infinities are still refused.
            if (v.kind != Kind::Float && v.kind != Kind::Integer)
                return r.fail(v, r.name(key) + " must hold numbers");
            if (std::isinf(v.number))
                return r.fail(v, r.name(key) + " holds " + numberText(v.number) +
                                     ", out of its range (a finite number, or nan for a missing value)");
            values.push_back(v.number);
        }
        data.rows.push_back(std::move(values));
    }
    return true;
}

// A pair [x, y] of a data plot: finite numbers, or nan for a row that did not read.
bool readPoint(Reader& r, const Node& n, const std::string& key, std::pair<double, double>& point) {
    // Exactly two entries are demanded, which makes the indexing below valid for both.
    if (!r.list(n, key, 2, 2)) return false;
    std::array<double, 2> xy{};
    for (std::size_t i = 0; i < 2; ++i) {
        const Node& v = n.items[i];
        if (v.kind != Kind::Float && v.kind != Kind::Integer)
            return r.fail(v, r.name(key) + " must hold numbers");
        if (std::isinf(v.number))
            return r.fail(v, r.name(key) + " holds " + numberText(v.number) +
                                 ", out of its range (a finite number, or nan for a row without a point)");
        xy[i] = v.number;
    }
    point = {xy[0], xy[1]};
    return true;
}

// A marked point: { kind = "zero", x = 1.0, y = 0.0 }, at a finite place.
bool readMark(Reader& r, const Node& n, const std::string& key, MarkedPoint& mark) {
    // A key that is left out keeps what the mark holds on entry; readCurve hands in marks that are
    // freshly made. The coordinates go through number, so unlike data points they can't be nan.
    return r.table(n, key,
                   {{"kind",
                     [&](const Node& v) {
                         std::string name;
                         if (!r.text(v, key + ".kind", name)) return false;
                         const std::optional<MarkKind> kind = markKindFromName(name);
                         if (!kind)
                             return r.fail(v, r.name(key + ".kind") + " = \"" + excerpt(name) +
                                                  "\" is not a kind of point (zero, maximum, minimum, "
                                                  "inflection, y-intercept or intersection)");
                         mark.kind = *kind;
                         return true;
                     }},
                    {"x", [&](const Node& v) { return r.number(v, key + ".x", mark.x); }},
                    {"y", [&](const Node& v) { return r.number(v, key + ".y", mark.y); }}});
}

// One curve of the page; a key it leaves out keeps the page's value (state holds them).
bool readCurve(Reader& r, const Node& n, const std::string& key, DrawnEntry& e) {
    // Checked here as well as in Reader::table, because the search for the kind walks the members
    // before table is called.
    if (n.kind != Kind::Table) return r.fail(n, r.name(key) + " must be a table in { }");
    DrawnState& d = e.state;
    // The kind decides which keys belong, wherever it stands in the table.
    e.kind = DrawnKind::ModeCurve;
    // The table is walked twice. This first pass looks for the kind alone, since the handlers
    // below depend on it and it may stand last. A curve that names no kind is taken as
    // DrawnKind::ModeCurve.
    for (const LessonMember& m : n.members) {
        if (m.key != "kind") continue;
        std::string name;
        if (!r.text(m.value, key + ".kind", name)) return false;
        const auto it = std::find_if(curveKinds.begin(), curveKinds.end(),
                                     [&](const auto& k) { return k.second == name; });
        if (it == curveKinds.end())
            return r.fail(m.value, r.name(key + ".kind") + " = \"" + excerpt(name) +
                                       "\" is not a kind of curve (curve, vertical, ray, data, picture, "
                                       "derivative, second_derivative, antiderivative, tangent, normal, "
                                       "secant or marks)");
        e.kind = it->first;
    }
    // A range may name one end alone; the other then keeps the page's value already held in the
    // state.
    auto range = [&](const Node& v, const std::string& k, double& from, double& to) {
        return r.table(v, k,
                       {{"from", [&](const Node& x) { return r.number(x, k + ".from", from); }},
                        {"to", [&](const Node& x) { return r.number(x, k + ".to", to); }}});
    };
    // The kind has been read by the first pass, but it still needs a handler that accepts it, or
    // the second pass would report it as an unknown key.
    std::map<std::string, Reader::Handler> handlers{{"kind", [](const Node&) { return true; }}};
    if (e.kind != DrawnKind::Picture)
        handlers["color"] = [&](const Node& v) { return r.color(v, key + ".color", d.DCOLOR); };
    // What a curve of a formula reads besides its kind's own keys.
    auto formulaKeys = [&] {
        // The handlers hold references to d, key and the local lambdas. That works because they
        // are called within this function, by the last statement, and the map does not outlive it.
        handlers["formula"] = [&](const Node& v) { return r.text(v, key + ".formula", d.SFUNC); };
        handlers["domain"] = [&](const Node& v) { return range(v, key + ".domain", d.DMINX, d.DMAXX); };
        handlers["rootn"] = [&](const Node& v) { return r.anyNumber(v, key + ".rootn", d.ROOTN); };
        handlers["parameters"] = [&](const Node& v) {
            // Fewer than six entries are allowed. A list of two sets A and B, while C to F keep
            // the page's values.
            if (!r.list(v, key + ".parameters", 0, 6)) return false;
            const std::array<double*, 6> par{&d.A, &d.B, &d.C, &d.D, &d.E, &d.F};
            for (std::size_t i = 0; i < v.items.size(); ++i)
                if (!r.anyNumber(v.items[i], key + ".parameters[" + std::to_string(i + 1) + "]", *par[i]))
                    return false;
            return true;
        };
    };
    switch (e.kind) {
    // The keys of every mode are registered, whatever the mode is, because mode itself is read in
    // the same pass and may come after them. A formula that the chosen mode doesn't use is
    // therefore accepted and stored.
    case DrawnKind::ModeCurve:
        formulaKeys();
        handlers["mode"] = [&](const Node& v) { return readMode(r, v, key + ".mode", d.CHOICE); };
        handlers["x_formula"] = [&](const Node& v) { return r.text(v, key + ".x_formula", d.XFUNC); };
        handlers["y_formula"] = [&](const Node& v) { return r.text(v, key + ".y_formula", d.YFUNC); };
        handlers["t"] = [&](const Node& v) { return range(v, key + ".t", d.MINT, d.MAXT); };
        handlers["step"] = [&](const Node& v) { return r.number(v, key + ".step", d.STEP, 0.0); };
        handlers["sequence"] = [&](const Node& v) {
            // The options are filled apart and stored once the table has been read. An empty table
            // still sets e.sequence, with the default options, and so differs from a missing key.
            SequenceOptions o;
            const std::string k = key + ".sequence";
            if (!r.table(
                    v, k,
                    {{"join", [&](const Node& x) { return r.flag(x, k + ".join", o.joinPoints); }},
                     {"symbol", [&](const Node& x) { return readMarker(r, x, k + ".symbol", o.symbol); }}}))
                return false;
            e.sequence = o;
            return true;
        };
        handlers["integral"] = [&](const Node& v) {
            const std::string k = key + ".integral";
            return r.table(
                v, k,
                {{"method", [&](const Node& x) { return readMethod(r, x, k + ".method", d.AREACHOICE); }},
                 // As the subintervals prompt leaves it when the curve was drawn: a count
                 // below 1 draws no figures.
                 {"subintervals", [&](const Node& x) {
                      return r.whole(x, k + ".subintervals", d.SUB, std::numeric_limits<std::int32_t>::min(),
                                     maxSubintervals);
                  }}});
        };
        break;
    case DrawnKind::VerticalLine:
        handlers["x"] = [&](const Node& v) { return r.number(v, key + ".x", e.value); };
        break;
    case DrawnKind::Ray:
        handlers["angle"] = [&](const Node& v) { return r.number(v, key + ".angle", e.value); };
        break;
    case DrawnKind::DataPlot:
        handlers["symbol"] = [&](const Node& v) { return r.whole(v, key + ".symbol", d.SYMBOLTYPE, 1, 4); };
        handlers["join"] = [&](const Node& v) { return r.flag(v, key + ".join", d.JOINANS); };
        handlers["points"] = [&](const Node& v) {
            const std::string k = key + ".points";
            if (!r.list(v, k, 0, static_cast<std::size_t>(maxDataRow))) return false;
            // Sized after the list has passed its limit, so the count in the file can't ask for
            // more than maxDataRow points, and each readPoint has its place to fill.
            e.points.resize(v.items.size());
            for (std::size_t i = 0; i < v.items.size(); ++i)
                if (!readPoint(r, v.items[i], k + "[" + std::to_string(i + 1) + "]", e.points[i]))
                    return false;
            return true;
        };
        break;
    case DrawnKind::Picture:
        handlers["file"] = [&](const Node& v) { return r.text(v, key + ".file", e.picture); };
        break;
    case DrawnKind::Derivative:
    case DrawnKind::SecondDerivative:
        formulaKeys();
        break;
    case DrawnKind::Antiderivative:
        formulaKeys();
        handlers["from"] = [&](const Node& v) { return r.number(v, key + ".from", e.value); };
        break;
    case DrawnKind::Tangent:
    case DrawnKind::Normal:
    case DrawnKind::Secant:
        formulaKeys();
        handlers["x"] = [&](const Node& v) { return r.number(v, key + ".x", e.value); };
        // The distance h belongs to the secant alone; on a tangent or a normal it is reported as
        // an unknown key.
        if (e.kind == DrawnKind::Secant)
            handlers["h"] = [&](const Node& v) { return r.number(v, key + ".h", e.h); };
        break;
    case DrawnKind::Marks:
        formulaKeys();
        handlers["points"] = [&](const Node& v) {
            const std::string k = key + ".points";
            // The marks of one curve share the cap that readCurves sets for the number of curves.
            if (!r.list(v, k, 0, DrawnRecord::limit)) return false;
            e.marks.assign(v.items.size(), MarkedPoint{});
            for (std::size_t i = 0; i < v.items.size(); ++i)
                if (!readMark(r, v.items[i], k + "[" + std::to_string(i + 1) + "]", e.marks[i])) return false;
            return true;
        };
        break;
    }
    // The second pass reads the values. Just the keys registered for this kind are accepted, so a
    // key of another kind is a fault rather than being ignored.
    return r.table(n, key, handlers);
}

// The page must be complete before this is called: its values are the starting point of every
// curve, and sliderErase comes from a key that may stand after the curves.
bool readCurves(Reader& r, const Node& n, const Page& page, bool sliderErase, PageCurves& curves) {
    if (!r.list(n, "curves", 0, DrawnRecord::limit)) return false;
    curves.clearing = sliderErase ? PlotClearing::SliderErase : PlotClearing::Cleared;
    curves.entries.clear();
    curves.places.clear();
    const DrawnState start = pageDrawnState(page);
    for (std::size_t i = 0; i < n.items.size(); ++i) {
        // Each curve gets a new entry with the page's state. Reusing one entry would hand a
        // curve's colour or parameters on to the next curve that leaves them out.
        DrawnEntry e;
        e.state = start;
        if (!readCurve(r, n.items[i], "curves[" + std::to_string(i + 1) + "]", e)) return false;
        curves.entries.push_back(std::move(e));
        // places runs parallel to entries: the same index gives the line and column where that
        // curve stands in the file. Both lists must grow together.
        curves.places.emplace_back(n.items[i].line, n.items[i].column);
    }
    return true;
}

// What reading a page keeps beside the page: where the keys that other keys are checked
// against stand, and the keys read once all others are.
struct PageRead {
    // Nothing here is owned: the names are views of the keys in readPage's map of tables, and the
    // nodes belong to the parsed file. An entry exists just for a table that the page contains.
    std::map<std::string_view, const Node*> tables; // each inline or sub-table, by name
    // Null when the page has no curves key, which tells a page that keeps no curves from one with
    // an empty list.
    const Node* curves = nullptr;
    // Kept for the position in the message when a row turns out wider than data.columns.
    const Node* rows = nullptr;
    // Waits here because the curves it applies to are built after all other keys.
    bool sliderErase = false;
};

bool readField(Reader& r, const PageField& field, const Node& v, Page& p, PageRead& read) {
    // Gives access to the member of p that this field stands for, so that storing through it
    // changes the page directly.
    const FieldRef ref = field.at(p);
    const std::string key(field.key);
    switch (field.type) {
    case FieldType::Text:
        // The schema's two bounds depend on the type: high is the longest text here, low is an
        // excluded bound for Positive, and for Whole both are limits that may be reached.
        return r.text(v, key, *std::get<std::string*>(ref), static_cast<std::size_t>(field.high));
    case FieldType::Number:
        return r.number(v, key, *std::get<double*>(ref));
    case FieldType::Positive:
        return r.number(v, key, *std::get<double*>(ref), field.low);
    case FieldType::AnyNumber:
        return r.anyNumber(v, key, *std::get<double*>(ref));
    case FieldType::Whole:
        return r.whole(v, key, *std::get<std::int32_t*>(ref), static_cast<std::int64_t>(field.low),
                       static_cast<std::int64_t>(field.high));
    case FieldType::Flag:
        return r.flag(v, key, *std::get<bool*>(ref));
    case FieldType::Colour:
        return r.color(v, key, *std::get<Color*>(ref));
    case FieldType::Mode:
        return readMode(r, v, key, *std::get<char*>(ref));
    case FieldType::Method:
        return readMethod(r, v, key, *std::get<char*>(ref));
    case FieldType::Marker:
        return readMarker(r, v, key, *std::get<SeqSymbol*>(ref));
    case FieldType::Parameters: {
        const std::array<double*, 6> par = std::get<std::array<double*, 6>>(ref);
        // As in a curve, a shorter list is allowed and leaves the remaining parameters at the
        // page's own defaults.
        if (!r.list(v, key, 0, par.size())) return false;
        for (std::size_t i = 0; i < v.items.size(); ++i)
            if (!r.anyNumber(v.items[i], key + "[" + std::to_string(i + 1) + "]", *par[i])) return false;
        return true;
    }
    case FieldType::Sliders: {
        std::array<SliderBounds, 4>& sliders = *std::get<std::array<SliderBounds, 4>*>(ref);
        if (!r.list(v, key, 0, sliders.size())) return false;
        const auto low = static_cast<std::int64_t>(field.low), high = static_cast<std::int64_t>(field.high);
        for (std::size_t i = 0; i < v.items.size(); ++i) {
            const std::string item = key + "[" + std::to_string(i + 1) + "]";
            const Node& pair = v.items[i];
            // The order matters: the pair must be known to have two entries before they are
            // indexed, and || stops at the first check that fails.
            if (!r.list(pair, item, 2, 2) || !r.whole(pair.items[0], item, sliders[i].from, low, high) ||
                !r.whole(pair.items[1], item, sliders[i].to, low, high))
                return false;
            // Each slider needs a real span, so [5, 5] is refused just as [6, 5] is. Sliders
            // beyond the end of a short list keep their defaults and aren't checked.
            if (sliders[i].from >= sliders[i].to)
                return r.fail(pair, r.name(item) + ": the start " + std::to_string(sliders[i].from) +
                                        " must be below the end " + std::to_string(sliders[i].to));
        }
        return true;
    }
    case FieldType::History:
        return readHistory(r, v, key, *std::get<FuncArray*>(ref));
    case FieldType::Rows:
        // Remembered before the rows are read, so that readPage can point at them when it compares
        // them with data.columns.
        read.rows = &v;
        return readRows(r, v, *std::get<PageData*>(ref));
    case FieldType::SliderErase:
        return r.flag(v, key, read.sliderErase);
    case FieldType::Curves:
        // The curves take the page's values for what they leave out, so they are read once
        // every other key is.
        read.curves = &v;
        return true;
    case FieldType::Start: {
        // The accessor gives two pointers, one to the value and one to the flag saying it was set.
        // The flag is raised by the inner key alone, so an empty table leaves the start unset.
        const SetNumber start = std::get<SetNumber>(ref);
        return r.table(v, key, {{"start", [&](const Node& x) {
                                     *start.set = true;
                                     return r.anyNumber(x, key + ".start", *start.value);
                                 }}});
    }
    case FieldType::Texts: {
        std::vector<std::string>& texts = *std::get<std::vector<std::string>*>(ref);
        if (!r.list(v, key, 0, static_cast<std::size_t>(field.high))) return false;
        // The list takes its full length first, so that each text is read straight into its place.
        // Whether there are more answers than questions is checked in readPage, once both lists
        // are known.
        texts.assign(v.items.size(), {});
        for (std::size_t i = 0; i < v.items.size(); ++i)
            if (!r.text(v.items[i], key + "[" + std::to_string(i + 1) + "]", texts[i])) return false;
        return true;
    }
    case FieldType::Counts: {
        std::vector<std::int32_t>& counts = *std::get<std::vector<std::int32_t>*>(ref);
        // The length is capped by maxQuestions, while the schema's low and high bound each count
        // in the list.
        if (!r.list(v, key, 0, static_cast<std::size_t>(maxQuestions))) return false;
        counts.assign(v.items.size(), 0);
        for (std::size_t i = 0; i < v.items.size(); ++i)
            if (!r.whole(v.items[i], key + "[" + std::to_string(i + 1) + "]", counts[i],
                         static_cast<std::int64_t>(field.low), static_cast<std::int64_t>(field.high)))
                return false;
        return true;
    }
    case FieldType::ValueRows: {
        TableRows& rows = *std::get<TableRows*>(ref);
        if (!r.table(v, key,
                     {{"from", [&](const Node& x) { return r.number(x, key + ".from", rows.from); }},
                      {"to", [&](const Node& x) { return r.number(x, key + ".to", rows.to); }},
                      {"rows", [&](const Node& x) {
                           return r.whole(x, key + ".rows", rows.rows, static_cast<std::int64_t>(field.low),
                                          static_cast<std::int64_t>(field.high));
                       }}}))
            return false;
        // A count of 0 is how valueText recognises a page without this table. Accepting it would
        // make the table disappear the next time the lesson is saved, so a table that doesn't name
        // its rows is refused.
        if (rows.rows == 0) return r.fail(v, r.name(key) + " needs rows = the number of rows to show");
        return true;
    }
    }
    return false;
}

bool readPage(Reader& r, const Node& n, Page& p) {
    PageRead read;
    // The page's own keys, and one handler for each of its tables that hands on their keys.
    std::map<std::string, Reader::Handler> handlers;
    // The outer key is the table's name, the inner one the key within it. The handlers made below
    // keep references into this map, so it must not be changed after they are made.
    std::map<std::string, std::map<std::string, Reader::Handler>> tables;
    for (const PageField& field : pageFields()) {
        // The field is captured by reference, so the elements behind pageFields() have to stay in
        // place while the page is read.
        auto handler = [&r, &field, &p, &read](const Node& v) { return readField(r, field, v, p, read); };
        if (field.place == FieldPlace::Key)
            handlers[std::string(field.key)] = handler;
        else
            tables[std::string(fieldTable(field))][std::string(fieldName(field))] = handler;
    }
    for (const auto& [name, keys] : tables)
        handlers[name] = [&r, &read, &name, &keys](const Node& v) {
            // Notes where the table stands before reading it, for the checks between keys further
            // down.
            read.tables[name] = &v;
            return r.table(v, name, keys);
        };
    // The path is empty, so messages name a page's keys without a prefix of their own; the page
    // number comes from setPage.
    if (!r.table(n, "", handlers)) return false;
    // Checks between keys, once all are read (their order in the file is free).
    const auto at = [&](std::string_view table) -> const Node& {
        // A table that the file leaves out has no position, so a fault in its values is reported
        // at the page itself.
        const auto it = read.tables.find(table);
        return it != read.tables.end() ? *it->second : n;
    };
    // The values compared are the final ones, whether read or default. A page that gives just minx
    // is checked against the default maxx and fails if its minx is not below it.
    if (!ordered(r, at("window"), "window", p.MINX, p.MAXX, "minx", "maxx") ||
        !ordered(r, at("window"), "window", p.MINY, p.MAXY, "miny", "maxy"))
        return false;
    // Unlike the window, equal ends are allowed here: from = 3 and to = 3 pass, and just a start
    // above the end is refused.
    if (p.KSTART > p.KEND)
        return r.fail(at("series_range"), r.name("series_range") + ": from = " + std::to_string(p.KSTART) +
                                              " must not be above to = " + std::to_string(p.KEND));
    // Fewer entries than questions are fine, more are not: with three questions, two answers pass
    // and four fail. Both lists are reported at the page, since their own positions aren't kept.
    for (const auto& [list, count] :
         {std::pair{"answers", p.answers.size()}, std::pair{"answer_lines", p.answerLines.size()}})
        if (count > p.questions.size())
            return r.fail(n, r.name(list) + " has " + std::to_string(count) + " entries, more than the " +
                                 std::to_string(p.questions.size()) + " questions");
    // Rows shorter than data.columns are accepted; a wider one would hold values that no column
    // could show.
    for (const std::vector<double>& row : p.data.rows)
        if (row.size() > static_cast<std::size_t>(p.data.columns))
            return r.fail(read.rows ? *read.rows : n,
                          r.name("data.rows") + " holds a row of " + std::to_string(row.size()) +
                              " values, more than data.columns = " + std::to_string(p.data.columns));
    // Done last, because the curves start from the page's final colour, formula and parameters.
    // Without a curves key p.curves isn't touched, and a slider erase flag on its own has no
    // effect.
    if (read.curves != nullptr) {
        PageCurves curves;
        if (!readCurves(r, *read.curves, p, read.sliderErase, curves)) return false;
        p.curves = std::move(curves);
    }
    return true;
}

} // namespace

std::string lessonErrorText(const LessonError& error) {
    // A line of 0 or below marks an error that has no place in the file, so the message stands
    // alone.
    if (error.line <= 0) return error.message;
    return "line " + std::to_string(error.line) + ", column " + std::to_string(error.column) + ": " +
           error.message;
}

std::string colorText(Color color) {
    char buf[8];
    // A Color keeps red in its lowest byte and blue in the third, the reverse of the text:
    // 0x336699 is written as "#996633". Bits above the third byte are ignored. The buffer holds
    // exactly seven characters and the closing zero.
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    return buf;
}

std::optional<Color> colorFromText(std::string_view text) {
    // The exact length is checked first, which makes the fixed offsets 1 and 7 below valid.
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    unsigned rgb = 0;
    const auto [end, ec] = std::from_chars(text.data() + 1, text.data() + 7, rgb, 16);
    // from_chars stops at the first character that is no hexadecimal digit without calling it an
    // error, so the end has to be compared too: "#12G456" stops after 12 and is refused.
    // Lower-case digits are accepted.
    if (ec != std::errc{} || end != text.data() + 7) return std::nullopt;
    // Swaps red and blue to match the order in Color: "#FF8000" is read as 0xFF8000 and returned
    // as 0x0080FF. It undoes what colorText does.
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

FileStatus saveLesson(const std::string& path, const Lesson& lesson) {
    // What goes into the file is the lesson that picturesFor returns for this path, which need not
    // equal the argument.
    const std::string text = writeLesson(picturesFor(lesson, path));
    // A file that could not be opened again is not written.
    if (text.size() > maxLessonFileBytes)
        return FileStatus::failure("the lesson takes more than " + std::to_string(maxLessonFileBytes >> 20) +
                                   " MiB, the most a lesson file may hold");
    // The finished text is checked, not the lesson, because the limits concern the TOML itself.
    // Both checks come before the file is touched, so a refused save leaves an existing file as it
    // was.
    if (const auto beyond = tomlBeyondLimits(text))
        return FileStatus::failure("the lesson could not be opened again: " + beyond->message);
    return saveFileAtomically(path, text);
}

std::string writeLesson(const Lesson& lesson) {
    // The lesson's own keys must come before the first [[page]], since a key after that header
    // would belong to the page. The number is written out here and has to agree with lessonFormat,
    // which readLesson compares it with.
    std::string out = "# A Ximo lesson: one [[page]] table per graph.\nformat = 1\n";
    // Empty texts are left out. The cast is there because the accessor wants a lesson it may
    // change; the value is just read.
    for (const LessonField& field : lessonFields())
        if (const std::string& value = *field.at(const_cast<Lesson&>(lesson)); !value.empty())
            line(out, field.key, quoted(value));
    for (const Page& p : lesson.pages)
        writePage(out, p);
    return out;
}

LessonRead readLesson(const LessonNode& root) {
    Reader r;
    LessonRead result;
    bool formatSeen = false;
    // Stays null until the page key is met, which separates a lesson without pages from one whose
    // list of pages is faulty.
    const Node* pagesAt = nullptr;
    std::map<std::string, Reader::Handler> keys;
    for (const LessonField& field : lessonFields())
        keys[std::string(field.key)] = [&r, &field, &result](const Node& v) {
            return r.text(v, std::string(field.key), *field.at(result.lesson), field.high);
        };
    keys.insert({{"format",
                  [&](const Node& v) {
                      if (v.kind != Kind::Integer) return r.fail(v, "format must be a whole number");
                      // Just the one format is accepted, so both smaller and larger numbers are
                      // refused. Keys are handled in file order, so a fault in a key that stands
                      // before format is reported instead of this one.
                      if (v.integer != lessonFormat)
                          return r.fail(v, "format = " + std::to_string(v.integer) +
                                               " is not known: this program reads lesson format " +
                                               std::to_string(lessonFormat));
                      formatSeen = true;
                      return true;
                  }},
                 {"page", [&](const Node& v) {
                      pagesAt = &v;
                      // At least one page is required, so once this has passed the lesson isn't
                      // empty.
                      if (!r.list(v, "page", 1, maxLessonPages)) return false;
                      for (std::size_t i = 0; i < v.items.size(); ++i) {
                          // Set before the page is read, so that each message from it starts with
                          // its number, counted from 1.
                          r.setPage("page " + std::to_string(i + 1));
                          // Every page starts from the defaults; nothing carries over from the
                          // page before it.
                          Page page;
                          if (!readPage(r, v.items[i], page)) return false;
                          result.lesson.pages.push_back(std::move(page));
                      }
                      // Keys of the lesson may still follow the pages in the parsed table, and
                      // their messages must not name the last page.
                      r.setPage({});
                      return true;
                  }}});
    // The result isn't needed, as a failure is recorded in r and looked at below.
    r.table(root, "", keys);
    // A missing key calls no handler, so its absence can be seen just here, after the whole table
    // has been walked. It has no position of its own, so the start of the file is reported.
    if (!r.failed() && !formatSeen)
        r.fail(1, 1, "the key format is missing: a lesson starts with format = 1");
    if (!r.failed() && pagesAt == nullptr) r.fail(1, 1, "the lesson has no [[page]]");
    // A lesson read halfway is thrown away: on a fault the caller gets the error and an empty
    // lesson, not the pages that happened to come before the fault.
    if (r.failed()) {
        result.ok = false;
        result.error = r.error();
        result.lesson = {};
    }
    return result;
}

} // namespace ximo
