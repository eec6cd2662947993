// Writing a lesson as TOML text and reading it back from the parsed file.
#include "lesson/lesson_file.h"

#include "files/atomic_save.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <optional>

namespace ximo {

namespace {

// ---- writing ---------------------------------------------------------------------------

// The shortest text that reads back to v, always with a point or an exponent so TOML
// reads a float (a large whole number would otherwise overflow its integers).
std::string numberText(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    char buf[40];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    std::string text(buf, ec == std::errc{} ? end : buf);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

// The length of the UTF-8 sequence that starts at s[i], or 0 when it is not one.
std::size_t utf8Length(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return 0;
    return n;
}

// A TOML basic string. A TOML file is UTF-8: a byte that starts no UTF-8 character is
// written as U+FFFD, so the file always reads back.
std::string quoted(std::string_view s) {
    std::string out = "\"";
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        const std::size_t n = utf8Length(s, i);
        if (n == 0) {
            out += "\\uFFFD";
            ++i;
            continue;
        }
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

void line(std::string& out, std::string_view key, const std::string& value) {
    out.append(key).append(" = ").append(value).append("\n");
}

std::string history(const FuncArray& slots) {
    std::string out = "[\n";
    for (const FuncRec& r : slots)
        out += "  { formula = " + quoted(r.Formula) + ", color = " + quoted(colorText(r.Color)) + " },\n";
    return out + "]";
}

void writePage(std::string& out, const Page& p) {
    out += "\n[[page]]\n";
    line(out, "mode", quoted(modeName(p.CHOICE)));
    line(out, "title", quoted(p.TITLE));
    line(out, "xlabel", quoted(p.HORSTR));
    line(out, "ylabel", quoted(p.VERTSTR));
    line(out, "note", quoted(p.note));
    line(out, "formula", quoted(p.SFUNC));
    line(out, "x_formula", quoted(p.XFUNC));
    line(out, "y_formula", quoted(p.YFUNC));
    line(out, "series_term", quoted(p.SERIESFUNC));
    line(out, "rootn", numberText(p.ROOTN));
    line(out, "step", numberText(p.STEP));
    line(out, "speed", std::to_string(p.DRAWSPEED));
    std::string par = "[";
    for (std::size_t i = 0; i < p.PAR.size(); ++i)
        par += (i ? ", " : "") + numberText(p.PAR[i]);
    line(out, "parameters", par + "]");
    std::string sliders = "[";
    for (std::size_t i = 0; i < p.sliders.size(); ++i)
        sliders += (i ? ", [" : "[") + std::to_string(p.sliders[i].from) + ", " +
                   std::to_string(p.sliders[i].to) + "]";
    line(out, "sliders", sliders + "]");
    line(out, "window",
         "{ minx = " + numberText(p.MINX) + ", maxx = " + numberText(p.MAXX) +
             ", miny = " + numberText(p.MINY) + ", maxy = " + numberText(p.MAXY) + " }");
    line(out, "domain", "{ from = " + numberText(p.DMINX) + ", to = " + numberText(p.DMAXX) + " }");
    line(out, "t", "{ from = " + numberText(p.MINT) + ", to = " + numberText(p.MAXT) + " }");
    line(out, "sequence",
         std::string("{ on = ") + (p.sequence ? "true" : "false") +
             ", join = " + (p.sequenceOptions.joinPoints ? "true" : "false") +
             ", symbol = " + (p.sequenceOptions.symbol == SeqSymbol::Dot ? "\"dot\"" : "\"circle\"") + " }");
    line(out, "integral",
         "{ method = " + quoted(methodName(p.AREACHOICE)) + ", subintervals = " + std::to_string(p.SUB) +
             " }");
    line(out, "newton", "{ start = " + numberText(p.FIRSTNEWT) + " }");
    line(out, "series_range",
         "{ from = " + std::to_string(p.KSTART) + ", to = " + std::to_string(p.KEND) + " }");

    out += "\n[page.colors]\n";
    line(out, "curve", quoted(colorText(p.DCOLOR)));
    line(out, "axes", quoted(colorText(p.COLORAXES)));
    line(out, "text", quoted(colorText(p.COLORFONT)));
    line(out, "ticks", quoted(colorText(p.COLORTICK)));
    line(out, "plot", quoted(colorText(p.BCOLOR)));
    line(out, "surround", quoted(colorText(p.PCOLOR)));

    out += "\n[page.history]\n";
    line(out, "formula", history(p.FSTR));
    line(out, "x_formula", history(p.XSTR));
    line(out, "y_formula", history(p.YSTR));

    out += "\n[page.data]\n";
    line(out, "x", std::to_string(p.XCOL));
    line(out, "y", std::to_string(p.YCOL));
    line(out, "symbol", std::to_string(p.SYMBOLTYPE));
    line(out, "join", p.JOINANS ? "true" : "false");
    line(out, "columns", std::to_string(p.data.columns));
    std::string rows = "[";
    for (const std::vector<double>& row : p.data.rows) {
        rows += "\n  [";
        for (std::size_t c = 0; c < row.size(); ++c)
            rows += (c ? ", " : "") + numberText(row[c]);
        rows += "],";
    }
    line(out, "rows", rows + (p.data.rows.empty() ? "]" : "\n]"));
}

// ---- reading ---------------------------------------------------------------------------

using Node = LessonNode;
using Kind = LessonNode::Kind;

class Reader {
  public:
    bool failed() const { return m_failed; }
    LessonError error() const { return m_error; }

    bool fail(std::int32_t line, std::int32_t column, std::string message) {
        if (!m_failed) m_error = {line, column, std::move(message)};
        m_failed = true;
        return false;
    }
    bool fail(const Node& at, std::string message) { return fail(at.line, at.column, std::move(message)); }

    // What the key is called in messages: "page 2: window.minx".
    std::string name(const std::string& key) const { return m_page.empty() ? key : m_page + ": " + key; }
    void setPage(std::string page) { m_page = std::move(page); }
    // Values the formulas read (parameters, root index, Newton start) may be infinite or
    // NaN, as the parameters dialog lets them be: a saved lesson must open again.
    bool anyNumber(const Node& n, const std::string& key, double& target) {
        m_anyNumber = true;
        const bool ok = number(n, key, target);
        m_anyNumber = false;
        return ok;
    }

    using Handler = std::function<bool(const Node&)>;
    // Hands every member of a table to the handler of its key; an unknown key is a fault.
    bool table(const Node& node, const std::string& path, const std::map<std::string, Handler>& handlers) {
        if (node.kind != Kind::Table) return fail(node, name(path) + " must be a table");
        for (const LessonMember& m : node.members) {
            const auto it = handlers.find(m.key);
            const std::string full = path.empty() ? m.key : path + "." + m.key;
            if (it == handlers.end()) return fail(m.line, m.column, name("unknown key " + full));
            if (!it->second(m.value)) return false;
        }
        return true;
    }

    bool text(const Node& n, const std::string& key, std::string& target, std::size_t maxLength = 100000) {
        if (n.kind != Kind::String) return fail(n, name(key) + " must be a text in quotes");
        if (n.text.size() > maxLength)
            return fail(n, name(key) + " is " + std::to_string(n.text.size()) +
                               " characters long, out of its range (at most " + std::to_string(maxLength) +
                               ")");
        target = n.text;
        return true;
    }

    // A finite number; `above` (when given) is a bound the number must exceed.
    bool number(const Node& n, const std::string& key, double& target,
                std::optional<double> above = std::nullopt) {
        if (n.kind != Kind::Float && n.kind != Kind::Integer) return fail(n, name(key) + " must be a number");
        if (!std::isfinite(n.number) && !m_anyNumber)
            return fail(n,
                        name(key) + " = " + numberText(n.number) + " is out of its range (a finite number)");
        if (above && !(n.number > *above))
            return fail(n, name(key) + " = " + numberText(n.number) + " is out of its range (above " +
                               numberText(*above) + ")");
        target = n.number;
        return true;
    }

    bool whole(const Node& n, const std::string& key, std::int32_t& target, std::int64_t lo,
               std::int64_t hi) {
        if (n.kind != Kind::Integer) return fail(n, name(key) + " must be a whole number");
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
            return fail(n, name(key) + " = \"" + n.text + "\" is not a colour (\"#RRGGBB\", hexadecimal)");
        target = *c;
        return true;
    }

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
    bool m_anyNumber = false;
    LessonError m_error;
    std::string m_page;
};

// The domain check shared by the window, the domain and the t range.
bool ordered(Reader& r, const Node& at, const std::string& key, double lo, double hi, const char* loName,
             const char* hiName) {
    if (lo < hi) return true;
    return r.fail(at, r.name(key) + ": " + loName + " = " + numberText(lo) + " must be below " + hiName +
                          " = " + numberText(hi));
}

bool readHistory(Reader& r, const Node& n, const std::string& key, FuncArray& slots) {
    if (!r.list(n, key, 0, slots.size())) return false;
    FuncArray read{};
    for (std::size_t i = 0; i < n.items.size(); ++i) {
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
    if (!r.list(n, "data.rows", 0, static_cast<std::size_t>(maxDataRow))) return false;
    data.rows.clear();
    for (std::size_t i = 0; i < n.items.size(); ++i) {
        const std::string key = "data.rows[" + std::to_string(i + 1) + "]";
        const Node& row = n.items[i];
        if (!r.list(row, key, 0, static_cast<std::size_t>(maxDataColumn))) return false;
        std::vector<double> values;
        for (const Node& v : row.items) {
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

bool readPage(Reader& r, const Node& n, Page& p) {
    const Node* windowAt = nullptr;
    const Node* seriesAt = nullptr;
    const Node* rowsAt = nullptr;
    // A domain or t range may run either way (one from a higher start draws nothing).
    auto range = [&](const Node& v, const std::string& key, double& from, double& to) {
        return r.table(v, key,
                       {{"from", [&](const Node& x) { return r.number(x, key + ".from", from); }},
                        {"to", [&](const Node& x) { return r.number(x, key + ".to", to); }}});
    };
    const bool ok = r.table(
        n, "",
        {{"mode",
          [&](const Node& v) {
              std::string name;
              if (!r.text(v, "mode", name)) return false;
              const auto m = modeFromName(name);
              if (!m)
                  return r.fail(v, r.name("mode") + " = \"" + name +
                                       "\" is not a mode (rectangular, polar, parametric, data or integral)");
              p.CHOICE = *m;
              return true;
          }},
         {"title", [&](const Node& v) { return r.text(v, "title", p.TITLE, titleCapacity); }},
         {"xlabel", [&](const Node& v) { return r.text(v, "xlabel", p.HORSTR); }},
         {"ylabel", [&](const Node& v) { return r.text(v, "ylabel", p.VERTSTR); }},
         {"note", [&](const Node& v) { return r.text(v, "note", p.note); }},
         {"formula", [&](const Node& v) { return r.text(v, "formula", p.SFUNC); }},
         {"x_formula", [&](const Node& v) { return r.text(v, "x_formula", p.XFUNC); }},
         {"y_formula", [&](const Node& v) { return r.text(v, "y_formula", p.YFUNC); }},
         {"series_term", [&](const Node& v) { return r.text(v, "series_term", p.SERIESFUNC); }},
         {"rootn", [&](const Node& v) { return r.anyNumber(v, "rootn", p.ROOTN); }},
         {"step", [&](const Node& v) { return r.number(v, "step", p.STEP, 0.0); }},
         {"speed", [&](const Node& v) { return r.whole(v, "speed", p.DRAWSPEED, 0, 1000); }},
         {"parameters",
          [&](const Node& v) {
              if (!r.list(v, "parameters", 0, p.PAR.size())) return false;
              for (std::size_t i = 0; i < v.items.size(); ++i)
                  if (!r.anyNumber(v.items[i], "parameters[" + std::to_string(i + 1) + "]", p.PAR[i]))
                      return false;
              return true;
          }},
         {"sliders",
          [&](const Node& v) {
              if (!r.list(v, "sliders", 0, p.sliders.size())) return false;
              for (std::size_t i = 0; i < v.items.size(); ++i) {
                  const std::string key = "sliders[" + std::to_string(i + 1) + "]";
                  const Node& pair = v.items[i];
                  if (!r.list(pair, key, 2, 2) ||
                      !r.whole(pair.items[0], key, p.sliders[i].from, -1000000000, 1000000000) ||
                      !r.whole(pair.items[1], key, p.sliders[i].to, -1000000000, 1000000000))
                      return false;
                  if (p.sliders[i].from >= p.sliders[i].to)
                      return r.fail(pair, r.name(key) + ": the start " + std::to_string(p.sliders[i].from) +
                                              " must be below the end " + std::to_string(p.sliders[i].to));
              }
              return true;
          }},
         {"window",
          [&](const Node& v) {
              windowAt = &v;
              return r.table(v, "window",
                             {{"minx", [&](const Node& x) { return r.number(x, "window.minx", p.MINX); }},
                              {"maxx", [&](const Node& x) { return r.number(x, "window.maxx", p.MAXX); }},
                              {"miny", [&](const Node& x) { return r.number(x, "window.miny", p.MINY); }},
                              {"maxy", [&](const Node& x) { return r.number(x, "window.maxy", p.MAXY); }}});
          }},
         {"domain", [&](const Node& v) { return range(v, "domain", p.DMINX, p.DMAXX); }},
         {"t", [&](const Node& v) { return range(v, "t", p.MINT, p.MAXT); }},
         {"sequence",
          [&](const Node& v) {
              return r.table(
                  v, "sequence",
                  {{"on", [&](const Node& x) { return r.flag(x, "sequence.on", p.sequence); }},
                   {"join",
                    [&](const Node& x) { return r.flag(x, "sequence.join", p.sequenceOptions.joinPoints); }},
                   {"symbol", [&](const Node& x) {
                        std::string s;
                        if (!r.text(x, "sequence.symbol", s)) return false;
                        if (s != "circle" && s != "dot")
                            return r.fail(x, r.name("sequence.symbol") + " = \"" + s +
                                                 "\" is not a marker (circle or dot)");
                        p.sequenceOptions.symbol = s == "dot" ? SeqSymbol::Dot : SeqSymbol::Circle;
                        return true;
                    }}});
          }},
         {"integral",
          [&](const Node& v) {
              return r.table(
                  v, "integral",
                  {{"method",
                    [&](const Node& x) {
                        std::string s;
                        if (!r.text(x, "integral.method", s)) return false;
                        const auto m = methodFromName(s);
                        if (!m)
                            return r.fail(x,
                                          r.name("integral.method") + " = \"" + s +
                                              "\" is not a method (left, right, mid, trapezoid or simpson)");
                        p.AREACHOICE = *m;
                        return true;
                    }},
                   {"subintervals",
                    [&](const Node& x) { return r.whole(x, "integral.subintervals", p.SUB, 1, 2000); }}});
          }},
         {"newton",
          [&](const Node& v) {
              return r.table(v, "newton", {{"start", [&](const Node& x) {
                                                return r.anyNumber(x, "newton.start", p.FIRSTNEWT);
                                            }}});
          }},
         {"series_range",
          [&](const Node& v) {
              seriesAt = &v;
              return r.table(
                  v, "series_range",
                  {{"from",
                    [&](const Node& x) { return r.whole(x, "series_range.from", p.KSTART, 0, 60000); }},
                   {"to", [&](const Node& x) { return r.whole(x, "series_range.to", p.KEND, 0, 60000); }}});
          }},
         {"colors",
          [&](const Node& v) {
              return r.table(
                  v, "colors",
                  {{"curve", [&](const Node& x) { return r.color(x, "colors.curve", p.DCOLOR); }},
                   {"axes", [&](const Node& x) { return r.color(x, "colors.axes", p.COLORAXES); }},
                   {"text", [&](const Node& x) { return r.color(x, "colors.text", p.COLORFONT); }},
                   {"ticks", [&](const Node& x) { return r.color(x, "colors.ticks", p.COLORTICK); }},
                   {"plot", [&](const Node& x) { return r.color(x, "colors.plot", p.BCOLOR); }},
                   {"surround", [&](const Node& x) { return r.color(x, "colors.surround", p.PCOLOR); }}});
          }},
         {"history",
          [&](const Node& v) {
              return r.table(
                  v, "history",
                  {{"formula", [&](const Node& x) { return readHistory(r, x, "history.formula", p.FSTR); }},
                   {"x_formula",
                    [&](const Node& x) { return readHistory(r, x, "history.x_formula", p.XSTR); }},
                   {"y_formula",
                    [&](const Node& x) { return readHistory(r, x, "history.y_formula", p.YSTR); }}});
          }},
         {"data", [&](const Node& v) {
              return r.table(
                  v, "data",
                  {{"x", [&](const Node& x) { return r.whole(x, "data.x", p.XCOL, 1, maxDataColumn); }},
                   {"y", [&](const Node& x) { return r.whole(x, "data.y", p.YCOL, 1, maxDataColumn); }},
                   {"symbol", [&](const Node& x) { return r.whole(x, "data.symbol", p.SYMBOLTYPE, 1, 4); }},
                   {"join", [&](const Node& x) { return r.flag(x, "data.join", p.JOINANS); }},
                   {"columns",
                    [&](const Node& x) {
                        return r.whole(x, "data.columns", p.data.columns, 1, maxDataColumn);
                    }},
                   {"rows", [&](const Node& x) {
                        rowsAt = &x;
                        return readRows(r, x, p.data);
                    }}});
          }}});
    if (!ok) return false;
    // Checks between keys, once all are read (their order in the file is free).
    if (!ordered(r, windowAt ? *windowAt : n, "window", p.MINX, p.MAXX, "minx", "maxx") ||
        !ordered(r, windowAt ? *windowAt : n, "window", p.MINY, p.MAXY, "miny", "maxy"))
        return false;
    if (p.KSTART > p.KEND)
        return r.fail(seriesAt ? *seriesAt : n, r.name("series_range") +
                                                    ": from = " + std::to_string(p.KSTART) +
                                                    " must not be above to = " + std::to_string(p.KEND));
    for (const std::vector<double>& row : p.data.rows)
        if (row.size() > static_cast<std::size_t>(p.data.columns))
            return r.fail(rowsAt ? *rowsAt : n,
                          r.name("data.rows") + " holds a row of " + std::to_string(row.size()) +
                              " values, more than data.columns = " + std::to_string(p.data.columns));
    return true;
}

} // namespace

std::string lessonErrorText(const LessonError& error) {
    if (error.line <= 0) return error.message;
    return "line " + std::to_string(error.line) + ", column " + std::to_string(error.column) + ": " +
           error.message;
}

std::string colorText(Color color) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    return buf;
}

std::optional<Color> colorFromText(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    unsigned rgb = 0;
    const auto [end, ec] = std::from_chars(text.data() + 1, text.data() + 7, rgb, 16);
    if (ec != std::errc{} || end != text.data() + 7) return std::nullopt;
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

FileStatus saveLesson(const std::string& path, const Lesson& lesson) {
    return saveFileAtomically(path, writeLesson(lesson));
}

std::string writeLesson(const Lesson& lesson) {
    std::string out = "# A Ximo lesson: one [[page]] table per graph.\nformat = 1\n";
    for (const Page& p : lesson.pages)
        writePage(out, p);
    return out;
}

LessonRead readLesson(const LessonNode& root) {
    Reader r;
    LessonRead result;
    bool formatSeen = false;
    const Node* pagesAt = nullptr;
    r.table(root, "",
            {{"format",
              [&](const Node& v) {
                  if (v.kind != Kind::Integer) return r.fail(v, "format must be a whole number");
                  if (v.integer != lessonFormat)
                      return r.fail(v, "format = " + std::to_string(v.integer) +
                                           " is not known: this program reads lesson format " +
                                           std::to_string(lessonFormat));
                  formatSeen = true;
                  return true;
              }},
             {"page", [&](const Node& v) {
                  pagesAt = &v;
                  if (!r.list(v, "page", 1, maxLessonPages)) return false;
                  for (std::size_t i = 0; i < v.items.size(); ++i) {
                      r.setPage("page " + std::to_string(i + 1));
                      Page page;
                      if (!readPage(r, v.items[i], page)) return false;
                      result.lesson.pages.push_back(std::move(page));
                  }
                  r.setPage({});
                  return true;
              }}});
    if (!r.failed() && !formatSeen)
        r.fail(1, 1, "the key format is missing: a lesson starts with format = 1");
    if (!r.failed() && pagesAt == nullptr) r.fail(1, 1, "the lesson has no [[page]]");
    if (r.failed()) {
        result.ok = false;
        result.error = r.error();
        result.lesson = {};
    }
    return result;
}

} // namespace ximo
