// Laying a lesson out as a worksheet.
#include "lesson/worksheet.h"

#include "expr/evaluator.h"
#include "graph/marked_points.h"
#include "lesson/page_results.h"
#include "plot/plot_surface.h"
#include "text/number_text.h"
#include "text/utf8_text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace ximo {

namespace {

// Sizes and places on the sheet are in points, with y growing downwards. This margin holds on all
// four sides; the page header is drawn inside the top one.
constexpr double margin = 48;
constexpr double headerSize = 9;
constexpr double titleSize = 15;
constexpr double bodySize = 10.5;
constexpr double resultSize = 8.5;
constexpr double lineGap = 1.35;   // line height over font size
constexpr double writingGap = 2.0; // the height of a line to write on, over font size
constexpr double ascent = 0.8;     // a text's height above its baseline, over font size
constexpr double descent = 0.25;   // and below it
// Eleven rows make ten equal steps, so a domain from -5 to 5 is tabulated at the whole numbers.
constexpr std::size_t spreadRows = 11;
constexpr std::size_t maxRulesPerSection = 6; // the students' copy leaves the rest of the room blank
// The characters of one column in the table of values; the heading, the numbers and "undefined"
// are all padded to it so that they line up.
constexpr int valueWidth = 14;

// An integral page is left out, as are pages of data whose formula is "0", which stands for no
// formula.
bool tabulated(const Page& page) {
    return page.CHOICE == modes::rectangular || page.CHOICE == modes::polar ||
           page.CHOICE == modes::parametric || (page.CHOICE == modes::data && page.SFUNC != "0");
}

// The formula a page draws, as its heading and its table's title say it.
std::string formulaText(const Page& page) {
    switch (page.CHOICE) {
    case modes::polar:
        return "r = " + page.SFUNC;
    case modes::parametric:
        return "x = " + page.XFUNC + ", y = " + page.YFUNC;
    case modes::data:
        return page.SFUNC == "0" ? "the data" : "the data and y = " + page.SFUNC;
    default:
        // Rectangular and integral pages both end here.
        return "y = " + page.SFUNC;
    }
}

std::string methodText(char areaChoice) {
    switch (areaChoice) {
    case areaMethods::leftEndPoints:
        return "left end points";
    case areaMethods::rightEndPoints:
        return "right end points";
    case areaMethods::midpoints:
        return "midpoints";
    case areaMethods::trapezoids:
        return "trapezoids";
    default:
        // A letter that is none of the four above reads as Simpson's rule.
        return "Simpson's rule";
    }
}

std::string rangeText(double from, double to) {
    return "[" + generalText(from, 10) + ", " + generalText(to, 10) + "]";
}

// Collects the sections after the value list, each cut after `cut` lines, with headings that
// say what was computed.
class SectionSink : public ResultSink {
  public:
    // Keeps a reference to the page, which must outlive the sink.
    SectionSink(const Page& page, std::size_t cut) : m_page(page), m_cut(cut) {}
    std::vector<SheetSection> sections;
    void heading(ResultSection section, const std::string& text) override {
        // The sheet tabulates values itself in sheetValueTable, so this section is passed over.
        // Since line() then returns false at its first call, pageResults stops the walk early
        // instead of listing the whole curve.
        m_skip = section == ResultSection::Values; // the sheet has its own table
        if (m_skip) return;
        // The Newton-Raphson heading already names its start value, so it is kept as it came.
        std::string said = text;
        if (section == ResultSection::Integral)
            said = "Integral of " + m_page.SFUNC + " on " + rangeText(m_page.DMINX, m_page.DMAXX) + ": " +
                   methodText(m_page.AREACHOICE) + ", n = " + std::to_string(m_page.SUB);
        else if (section == ResultSection::Series)
            said = "Sums of the series " + m_page.SERIESFUNC + ", k = " + std::to_string(m_page.KSTART) +
                   " to " + std::to_string(m_page.KEND);
        else if (section == ResultSection::Statistics)
            said = "Statistics of the data, by column";
        // Both flags are set anew with the section: m_series tells line() to save the sum, and
        // m_over must not carry over from an earlier section.
        sections.push_back({said, {}, false, {}, 0});
        m_series = section == ResultSection::Series;
        m_over = false;
    }
    bool line(const std::string& text) override {
        if (m_skip) return false;
        // Needs a heading() before it, which opens the section that the lines go to.
        SheetSection& s = sections.back();
        if (s.lines.size() >= m_cut || m_over) {
            // The sum comes after the terms: a series cut short still ends with it.
            if (m_series) {
                // With a cut of 3 and the terms t1 to t5, the first three are kept. At t4 this
                // adds "..." and t4 and returns false, so pageResults leaves its loop and sends
                // the sum. That call finds m_over set and puts the sum in place of t4, which
                // leaves t1, t2, t3, "..." and the sum.
                if (!m_over) s.lines.push_back("...");
                if (!m_over) s.lines.push_back(text);
                s.lines.back() = text;
                m_over = true;
                return false;
            }
            // The "..." of other sections is not stored; the flag makes section() add a row for
            // it.
            s.cut = true;
            return false;
        }
        s.lines.push_back(text);
        return true;
    }

  private:
    const Page& m_page;
    std::size_t m_cut;
    bool m_skip = false;
    bool m_series = false;
    bool m_over = false; // a series past its cut: its last line is the one kept
};

// Counts characters, not bytes, so a text with UTF-8 characters lines up too. A text already as
// wide as the column comes back unchanged: "f(x)" in 14 gets 10 spaces, a text of 15 characters
// gets none.
std::string rightAligned(const std::string& text, std::size_t width) {
    const std::size_t n = characterCount(text);
    return n >= width ? text : std::string(width - n, ' ') + text;
}

// Characters of `size` points that fit in `width` points.
std::size_t charsThatFit(double width, double size) {
    // charWidth is the width of a character over the font size. The result is at least 1, which
    // wrap() depends on: with 0 characters a line it would take nothing off a word and never end.
    return static_cast<std::size_t>(std::max(1.0, std::floor(width / (size * charWidth))));
}

// Splits text into lines of at most `chars` characters, at spaces where it can; every
// newline of the text starts a line. Counts bytes: a character of several bytes makes a
// line shorter, never longer.
std::vector<std::string> wrap(const std::string& text, std::size_t chars) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The <= lets the loop run once for an empty text and once more after a final newline. So ""
    // gives one empty line, "a\n" gives "a" and "", and the result is never empty, which
    // question() counts on when it takes asked[0].
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string para = text.substr(start, end - start);
        while (para.size() > chars) {
            // The search starts at index chars, one past the last character that fits, so a word
            // that ends exactly at the limit stays whole: "hello world" at 5 breaks into "hello"
            // and "world".
            std::size_t cut = para.rfind(' ', chars);
            // A word longer than the line is cut at the limit. A space at index 0 is no place to
            // break, as it would give an empty line.
            if (cut == std::string::npos || cut == 0) cut = chars;
            lines.push_back(para.substr(0, cut));
            para.erase(0, cut);
            // The spaces at the break are dropped, so the next line starts with its word.
            while (!para.empty() && para.front() == ' ')
                para.erase(0, 1);
        }
        lines.push_back(para);
        start = end + 1;
    }
    return lines;
}

// The sheet as it fills: every height it advances is the same on the students' copy and on
// the answers, so both break their pages at the same places.
class Layout {
  public:
    // Keeps a reference to the options, which must outlive the layout. m_width is worked out from
    // m_paper, so m_paper has to stay declared before it.
    explicit Layout(const SheetOptions& options)
        : m_options(options), m_paper(paperSize(options.paper)), m_width(m_paper.width - 2 * margin) {}

    // Adds the header lines last, because "Page 1 of n" needs the final count. It moves the pages
    // out, so it is the last call on a layout.
    std::vector<SheetPage> finish() {
        const std::size_t n = m_pages.size();
        for (std::size_t i = 0; i < n; ++i) {
            const std::string number = "Page " + std::to_string(i + 1) + " of " + std::to_string(n);
            // The header's baseline lies at 34 and its rule at 38, above top() at 54, so it cannot
            // meet the body.
            const double y = margin - 14;
            // The page number takes precedence: the heading is cut to leave room for it and two
            // characters between them.
            const std::size_t room = charsThatFit(m_width, headerSize) - number.size() - 2;
            std::string heading = m_options.heading;
            if (heading.size() > room) heading.resize(room);
            m_pages[i].items.push_back(text(margin, y, headerSize, false, heading));
            // The number starts its own width, characters times size times charWidth, left of the
            // right margin.
            m_pages[i].items.push_back(text(m_paper.width - margin - number.size() * headerSize * charWidth,
                                            y, headerSize, false, number));
            m_pages[i].items.push_back(rule(margin, y + 4, m_width));
        }
        return std::move(m_pages);
    }

    double width() const { return m_width; }
    // The body height of an empty page. A block taller than this cannot be kept together by
    // room().
    double usable() const { return m_paper.height - margin - top(); }

    // Starts a paper page when `height` does not fit below the current position.
    void room(double height) {
        // The test against top() keeps a block that is too tall for any page from starting a new
        // one when it already stands at the head of an empty page.
        if (m_pages.empty() || (m_y + height > m_paper.height - margin && m_y > top())) newPage();
    }
    void newPage() {
        m_pages.emplace_back();
        m_y = top();
    }
    // Moves down without a check; the next room() or slot() sees whether the page is full.
    void gap(double points) { m_y += points; }

    // A line of `height` points; returns the baseline of a text of `size` in it.
    double slot(double height, double size) {
        // This must come before the position moves, since it may start a page and set m_y back to
        // the top. The baseline then lies 0.3 of the font size above the bottom of the line,
        // enough for the 0.25 that a text reaches below it.
        room(height);
        m_y += height;
        return m_y - size * 0.3;
    }
    // Puts the item on the newest page, so a page must exist and the place must have been reserved
    // first. A call such as add(text(..., slot(...))) keeps that order, because the arguments are
    // worked out before add runs.
    void add(SheetItem item) { m_pages.back().items.push_back(std::move(item)); }

    void lines(const std::vector<std::string>& texts, double size, bool bold, double indent = 0) {
        for (const std::string& t : texts)
            add(text(margin + indent, slot(size * lineGap, size), size, bold, t));
    }
    void wrapped(const std::string& t, double size, bool bold, double indent = 0) {
        lines(wrap(t, charsThatFit(m_width - indent, size)), size, bold, indent);
    }
    // A line of results keeps its columns: one too long is cut, not wrapped.
    std::string cut(const std::string& t, double size) const {
        const std::size_t chars = charsThatFit(m_width, size);
        return t.size() > chars ? t.substr(0, chars) : t;
    }
    // A line to write on, from `indent` to the right margin, at the bottom of its slot.
    void writingLine(double indent, double size) {
        // After slot() the position is the bottom of the line just taken, which is where the rule
        // goes; the baseline it returns is not needed.
        slot(size * writingGap, size);
        add(rule(margin + indent, m_y, m_width - indent));
    }
    void graph(std::size_t lessonPage, double aspect) {
        // A graph takes at most 45% of the height between the margins and is narrowed to keep its
        // shape. On Letter with aspect 0.75, the full width of 516 would need 387 points but 313.2
        // are allowed, so the graph becomes 417.6 wide and is centred at x = 97.2.
        const double maxHeight = (m_paper.height - 2 * margin) * 0.45;
        double w = m_width, h = m_width * aspect;
        // The order matters: the width is worked out from the height just reduced.
        if (h > maxHeight) h = maxHeight, w = h / aspect;
        room(h + 8);
        SheetItem g;
        g.kind = SheetItem::Kind::Graph;
        // The 8 points added to the height are split, 4 above the graph and 4 below.
        g.x = margin + (m_width - w) / 2, g.y = m_y + 4, g.width = w, g.height = h;
        // The item carries the index of the lesson page and a box, not a picture; the drawing is
        // left to whoever renders the sheet.
        g.lessonPage = lessonPage;
        add(g);
        m_y += h + 8;
    }

    static SheetItem text(double x, double y, double size, bool bold, std::string t) {
        SheetItem item;
        item.x = x, item.y = y, item.size = size, item.bold = bold, item.text = std::move(t);
        return item;
    }
    static SheetItem rule(double x, double y, double width) {
        SheetItem item;
        item.kind = SheetItem::Kind::Rule;
        item.x = x, item.y = y, item.width = width;
        return item;
    }

  private:
    // The body starts at 54, which leaves 16 points under the header's rule.
    double top() const { return margin + 6; }

    const SheetOptions& m_options;
    PaperSize m_paper;
    double m_width;
    double m_y = 0;
    std::vector<SheetPage> m_pages;
};

// The lesson's title, class and date, and the line for the student's name.
void lessonHeading(Layout& out, const Lesson& lesson, const SheetOptions& options) {
    // A lesson without a title takes the sheet's heading instead.
    out.wrapped(lesson.title.empty() ? options.heading : lesson.title, titleSize, true);
    std::string about;
    if (!lesson.className.empty()) about = "Class: " + lesson.className;
    // The four spaces go in only when a class stands before the date.
    if (!lesson.date.empty()) about += (about.empty() ? "" : "    ") + std::string("Date: ") + lesson.date;
    if (!about.empty()) out.wrapped(about, bodySize, false);
    out.gap(4);
    const std::size_t chars = charsThatFit(out.width(), bodySize);
    // The words "Name: " and "  Date: " take 14 characters, and one more is kept spare. The date
    // gets 16 blanks and the name what is left, up to 40, so the line is at most 70 characters
    // long.
    const std::size_t dateBlanks = 16, nameBlanks = std::min<std::size_t>(40, chars - 15 - dateBlanks);
    out.lines({"Name: " + std::string(nameBlanks, '_') + "  Date: " + std::string(dateBlanks, '_')}, bodySize,
              false);
    out.gap(10);
}

void section(Layout& out, const SheetSection& s, bool answers) {
    // The answers use the height of a writing line too, 17 points a row, though their text needs
    // less. Otherwise the two copies would break their pages at different places.
    const double slotHeight = resultSize * writingGap;
    std::vector<std::string> heading = wrap(s.heading, charsThatFit(out.width(), bodySize));
    // A section that was cut has one row more, for the "...".
    const std::size_t rows = s.lines.size() + (s.cut ? 1 : 0);
    // Must add up what the code below advances: the heading, the columns line if there is one, and
    // the rows. A change to one needs the same change in the other.
    const double height = double(heading.size()) * bodySize * lineGap +
                          (s.columns.empty() ? 0 : resultSize * lineGap) + double(rows) * slotHeight;
    out.gap(6);
    // A section that fits on an empty page is kept whole by starting a new page if need be. A
    // taller one starts where it is and breaks between rows, as each slot() checks for room.
    if (height <= out.usable()) out.room(height);
    out.lines(heading, bodySize, true);
    if (!s.columns.empty()) out.lines({out.cut(s.columns, resultSize)}, resultSize, true);
    for (std::size_t i = 0; i < rows; ++i) {
        const std::string line = i < s.lines.size() ? s.lines[i] : "...";
        // On the students' copy, keepChars leaves the start of a row in print, such as the x of a
        // table of values, and the rest is to be filled in. The "..." row has nothing to keep and
        // goes to the branches below.
        if (answers || (s.keepChars > 0 && i < s.lines.size())) {
            const std::string shown =
                answers ? out.cut(line, resultSize) : out.cut(line.substr(0, s.keepChars), resultSize);
            // The slot is taken before either item is added, so the text and its rule share a
            // page.
            const double y = out.slot(slotHeight, resultSize);
            out.add(Layout::text(margin, y, resultSize, false, shown));
            if (!answers) {
                // The rule starts two characters after the printed part and runs to the right
                // margin, one point below the reach of the text's descent.
                const double indent = double(shown.size() + 2) * resultSize * charWidth;
                out.add(Layout::rule(margin + indent, y + resultSize * descent + 1, out.width() - indent));
            }
        } else if (i < maxRulesPerSection) {
            out.writingLine(0, resultSize);
        } else {
            // Past the sixth row no rule is drawn, but the height is still taken to keep in step
            // with the answers.
            out.slot(slotHeight, resultSize);
        }
    }
}

// A question with its number, and the lines to answer on (the answer in them on the answers).
void question(Layout& out, std::size_t number, const std::string& text, const std::string& answer,
              std::int32_t lineCount, bool answers) {
    const std::string label = std::to_string(number) + ". ";
    // The width of the label, so later lines of the question and its answer start under the first
    // word, also when the number has two digits.
    const double indent = double(label.size()) * bodySize * charWidth;
    std::vector<std::string> asked = wrap(text, charsThatFit(out.width() - indent, bodySize));
    const std::vector<std::string> said = wrap(answer, charsThatFit(out.width() - indent, bodySize));
    // The larger of the lines asked for and the lines the answer needs, on both copies: with 3
    // asked for and an answer of 5 lines, both get 5. A negative count is taken as 0. An empty
    // answer is tested for because wrap() gives one line even for "".
    const std::size_t slots = std::max(std::size_t(std::max(lineCount, 0)), answer.empty() ? 0 : said.size());
    const double height = double(asked.size()) * bodySize * lineGap + double(slots) * bodySize * writingGap;
    out.gap(6);
    // Keeps a question and its answer lines on one page when an empty page could hold them.
    if (height <= out.usable()) out.room(height);
    out.add(Layout::text(margin, out.slot(bodySize * lineGap, bodySize), bodySize, true, label + asked[0]));
    // The first line was drawn with the label, so it is taken out before the rest is drawn with
    // the indent.
    asked.erase(asked.begin());
    out.lines(asked, bodySize, true, indent);
    for (std::size_t i = 0; i < slots; ++i) {
        // A question without an answer gets its writing lines on the answers as well.
        if (answers && !answer.empty()) {
            // The answer may be shorter than its slots; the ones left over stay blank but take
            // their height.
            if (i < said.size())
                out.add(Layout::text(margin + indent, out.slot(bodySize * writingGap, bodySize), bodySize,
                                     false, said[i]));
            else
                out.slot(bodySize * writingGap, bodySize);
        } else {
            out.writingLine(indent, bodySize);
        }
    }
}

} // namespace

PaperSize paperSize(Paper paper) {
    // In points, 72 to the inch: Letter is 8.5 by 11 inches, so 612 by 792.
    return paper == Paper::Letter ? PaperSize{612, 792} : PaperSize{595, 842};
}

SheetBox itemBox(const SheetItem& item) {
    switch (item.kind) {
    case SheetItem::Kind::Text:
        // The y of a text is its baseline, so the box reaches up by the ascent and down by the
        // descent. The order of the sides is left, top, right, bottom.
        return {item.x, item.y - item.size * ascent,
                item.x + double(characterCount(item.text)) * item.size * charWidth,
                item.y + item.size * descent};
    case SheetItem::Kind::Rule:
        return {item.x, item.y, item.x + item.width, item.y};
    case SheetItem::Kind::Graph:
        break;
    }
    return {item.x, item.y, item.x + item.width, item.y + item.height};
}

SheetSection sheetValueTable(const Page& page, std::size_t rows) {
    SheetSection table;
    // The section without lines that comes back here is how sheetSections knows there is no table.
    if (!tabulated(page)) return table;
    // Polar and parametric pages run over t and use the t range, the others over x and the domain.
    const bool overT = page.CHOICE == modes::polar || page.CHOICE == modes::parametric;
    double from = overT ? page.MINT : page.DMINX, to = overT ? page.MAXT : page.DMAXX;
    // A page that sets its own table replaces both the range and the row count, so the rows passed
    // in do not limit it.
    if (page.table.rows > 0) {
        from = page.table.from, to = page.table.to;
        rows = static_cast<std::size_t>(page.table.rows);
    }
    table.heading = "Table of values: " + formulaText(page);
    const std::string var = overT ? "t" : "x";
    table.columns = rightAligned(var, valueWidth);
    if (page.CHOICE == modes::parametric)
        table.columns += rightAligned("x(t)", valueWidth) + rightAligned("y(t)", valueWidth);
    else
        table.columns += rightAligned(overT ? "r(t)" : "f(x)", valueWidth);
    // The students' copy keeps the first column and leaves the function values to be worked out.
    table.keepChars = valueWidth;
    State s = pageState(page);
    Evaluator ev(s);
    const auto value = [&](const std::string& formula, double v) {
        // Both variables are set, so a formula finds the value whether it is written in x or in t.
        s.X = v, s.T = v;
        const double y = ev.PARSE(formula, v);
        // The error flags are read after PARSE has run for this value. A fault, such as a point
        // where the function has no value, fills its column with "undefined" and the table goes
        // on.
        return ev.TOKENERROR || ev.MATHERROR ? rightAligned("undefined", valueWidth)
                                             : fixedText(y, valueWidth, 4);
    };
    for (std::size_t i = 0; i < rows; ++i) {
        // A single row stands at the start, which avoids dividing by rows - 1 = 0. Otherwise both
        // ends are included: from -5 to 5 in 11 rows, row 3 is -5 + 10 * 3 / 10 = -2.
        const double v = rows == 1 ? from : from + (to - from) * double(i) / double(rows - 1);
        std::string line = fixedText(v, valueWidth, 4);
        if (page.CHOICE == modes::parametric)
            line += value(page.XFUNC, v) + value(page.YFUNC, v);
        else
            line += value(page.SFUNC, v);
        table.lines.push_back(std::move(line));
    }
    return table;
}

std::vector<SheetSection> sheetSections(const Page& page, std::size_t maxValueLines) {
    SectionSink sink(page, maxValueLines);
    const PageRun run = pageResults(page, sink);
    std::vector<SheetSection> sections;
    // The sections finished before the fault are kept and the formula that failed is named after
    // them. The table of values is not built in this case.
    if (run.formulaError) {
        sections = std::move(sink.sections);
        sections.push_back({"The formula does not parse", {run.formula}, false, {}, 0});
        return sections;
    }
    // Built apart from the sink, which passes over the values, and put in front of what it
    // collected.
    if (SheetSection table = sheetValueTable(page, std::min(spreadRows, maxValueLines)); !table.lines.empty())
        sections.push_back(std::move(table));
    for (SheetSection& s : sink.sections)
        sections.push_back(std::move(s));
    // Added before the marked points below, so the message stands under the computed results.
    if (!run.message.empty() && !sections.empty()) sections.back().lines.push_back("(" + run.message + ")");
    // The points marked on the graph, each set under a heading of its own.
    if (page.curves)
        for (const DrawnEntry& e : page.curves->entries) {
            // Curves and empty sets of marks give no section.
            if (e.kind != DrawnKind::Marks || e.marks.empty()) continue;
            SheetSection points;
            points.heading = "Marked points";
            for (const MarkRow& r : markRows(e.marks))
                points.lines.push_back(r.kind + ": x = " + r.x + ", y = " + r.y);
            sections.push_back(std::move(points));
        }
    return sections;
}

std::string sheetPageHeading(const Page& page, std::size_t index) {
    return std::to_string(index + 1) + ". " + (page.TITLE.empty() ? formulaText(page) : page.TITLE);
}

double sheetGraphAspect(const Page& page) {
    // Lays the plot out at one fixed window size, so the shape of the graph depends on the page
    // and not on a screen. The 0.75 stands in when the plot has no width to divide by.
    State s = pageState(page);
    const PlotLayout layout = SECOND(s, sheetWindowWidth, sheetWindowHeight);
    return layout.lmapWidth > 0 ? double(layout.lmapHeight) / double(layout.lmapWidth) : 0.75;
}

std::vector<SheetPage> layOutWorksheet(const Lesson& lesson,
                                       const std::vector<std::vector<SheetSection>>& results,
                                       const SheetOptions& options) {
    // Each step below only moves down this one layout, so the calls must come in the order the
    // sheet is read.
    Layout out(options);
    std::size_t asked = 0; // questions are numbered across the sheet
    for (std::size_t i = 0; i < lesson.pages.size(); ++i) {
        const Page& page = lesson.pages[i];
        // Every lesson page starts a paper page: a handout is cut and handed out by page.
        out.newPage();
        if (i == 0) lessonHeading(out, lesson, options);
        out.wrapped(sheetPageHeading(page, i), titleSize, true);
        out.gap(4);
        // The graph carries the formula caption under its plot.
        out.graph(i, sheetGraphAspect(page));
        if (!page.note.empty()) {
            out.gap(4);
            out.wrapped(page.note, bodySize, false);
        }
        // results runs parallel to the lesson's pages; a page beyond its end is laid out without
        // result sections.
        if (i < results.size())
            for (const SheetSection& s : results[i])
                section(out, s, options.answers);
        // Answers and line counts belong to questions by index and may be shorter lists: a missing
        // answer counts as empty, a missing count as defaultAnswerLines.
        for (std::size_t q = 0; q < page.questions.size(); ++q)
            question(out, ++asked, page.questions[q],
                     q < page.answers.size() ? page.answers[q] : std::string(),
                     q < page.answerLines.size() ? page.answerLines[q] : defaultAnswerLines, options.answers);
    }
    // The page numbers can be written only now that the last page exists.
    return out.finish();
}

} // namespace ximo
