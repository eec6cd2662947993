// Laying a lesson out as a worksheet.
#include "lesson/worksheet.h"

#include "graph/marked_points.h"
#include "lesson/page_results.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ximo {

namespace {

constexpr double margin = 48;
constexpr double headerSize = 9;
constexpr double titleSize = 15;
constexpr double bodySize = 10.5;
constexpr double resultSize = 8.5;
constexpr double lineGap = 1.35; // line height over font size
constexpr double maxRulesPerSection = 6;

// Collects the sections; the function values stop after `cut` lines.
class SectionSink : public ResultSink {
  public:
    explicit SectionSink(std::size_t cut) : m_cut(cut) {}
    std::vector<SheetSection> sections;
    void heading(ResultSection section, const std::string& text) override {
        sections.push_back({text, {}, false});
        m_values = section == ResultSection::Values;
    }
    bool line(const std::string& text) override {
        SheetSection& s = sections.back();
        if (m_values && s.lines.size() >= m_cut) {
            s.cut = true;
            return false;
        }
        s.lines.push_back(text);
        return true;
    }

  private:
    std::size_t m_cut;
    bool m_values = false; // the section is the value list
};

// Characters of `size` points that fit in `width` points.
std::size_t charsThatFit(double width, double size) {
    return static_cast<std::size_t>(std::max(1.0, std::floor(width / (size * charWidth))));
}

// Splits text into lines of at most `chars` characters, at spaces where it can; every
// newline of the text starts a line. Counts bytes: a character of several bytes makes a
// line shorter, never longer.
std::vector<std::string> wrap(const std::string& text, std::size_t chars) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string para = text.substr(start, end - start);
        while (para.size() > chars) {
            std::size_t cut = para.rfind(' ', chars);
            if (cut == std::string::npos || cut == 0) cut = chars;
            lines.push_back(para.substr(0, cut));
            para.erase(0, cut);
            while (!para.empty() && para.front() == ' ')
                para.erase(0, 1);
        }
        lines.push_back(para);
        start = end + 1;
    }
    return lines;
}

class Layout {
  public:
    Layout(const SheetOptions& options)
        : m_options(options), m_paper(paperSize(options.paper)), m_width(m_paper.width - 2 * margin) {}

    std::vector<SheetPage> finish() {
        const std::size_t n = m_pages.size();
        for (std::size_t i = 0; i < n; ++i) {
            const std::string number = "Page " + std::to_string(i + 1) + " of " + std::to_string(n);
            const double y = margin - 14;
            m_pages[i].items.push_back(text(margin, y, headerSize, false, m_options.heading));
            m_pages[i].items.push_back(text(m_paper.width - margin - number.size() * headerSize * charWidth,
                                            y, headerSize, false, number));
            SheetItem rule;
            rule.kind = SheetItem::Kind::Rule;
            rule.x = margin, rule.y = y + 4, rule.width = m_width;
            m_pages[i].items.push_back(rule);
        }
        return std::move(m_pages);
    }

    // Starts a paper page when `height` does not fit below the current position.
    void room(double height) {
        if (m_pages.empty() || (m_y + height > m_paper.height - margin && m_y > top())) newPage();
    }
    void newPage() {
        m_pages.emplace_back();
        m_y = top();
    }
    void gap(double points) { m_y += points; }

    void lines(const std::vector<std::string>& texts, double size, bool bold) {
        for (const std::string& t : texts) {
            room(size * lineGap);
            m_y += size * lineGap;
            m_pages.back().items.push_back(text(margin, m_y - size * 0.3, size, bold, t));
        }
    }
    void wrapped(const std::string& t, double size, bool bold) {
        lines(wrap(t, charsThatFit(m_width, size)), size, bold);
    }
    // Result lines keep their columns: a line too long is cut, not wrapped.
    void columns(const std::vector<std::string>& texts, double size) {
        const std::size_t chars = charsThatFit(m_width, size);
        std::vector<std::string> cut;
        for (const std::string& t : texts)
            cut.push_back(t.size() > chars ? t.substr(0, chars) : t);
        lines(cut, size, false);
    }
    void rules(std::size_t count, double size) {
        for (std::size_t i = 0; i < count; ++i) {
            room(size * 2);
            m_y += size * 2;
            SheetItem rule;
            rule.kind = SheetItem::Kind::Rule;
            rule.x = margin, rule.y = m_y, rule.width = m_width;
            m_pages.back().items.push_back(rule);
        }
    }
    void graph(std::size_t lessonPage, double aspect) {
        const double maxHeight = (m_paper.height - 2 * margin) * 0.45;
        double w = m_width, h = m_width * aspect;
        if (h > maxHeight) h = maxHeight, w = h / aspect;
        room(h);
        SheetItem g;
        g.kind = SheetItem::Kind::Graph;
        g.x = margin + (m_width - w) / 2, g.y = m_y + 4, g.width = w, g.height = h;
        g.lessonPage = lessonPage;
        m_pages.back().items.push_back(g);
        m_y += h + 8;
    }

  private:
    double top() const { return margin + 6; }
    static SheetItem text(double x, double y, double size, bool bold, std::string t) {
        SheetItem item;
        item.x = x, item.y = y, item.size = size, item.bold = bold, item.text = std::move(t);
        return item;
    }

    const SheetOptions& m_options;
    PaperSize m_paper;
    double m_width;
    double m_y = 0;
    std::vector<SheetPage> m_pages;
};

} // namespace

PaperSize paperSize(Paper paper) {
    return paper == Paper::Letter ? PaperSize{612, 792} : PaperSize{595, 842};
}

std::vector<SheetSection> sheetSections(const Page& page, std::size_t maxValueLines) {
    SectionSink sink(maxValueLines);
    const PageRun run = pageResults(page, sink);
    if (run.formulaError)
        sink.sections.push_back({"The formula does not parse", {run.formula}, false});
    else if (!run.message.empty() && !sink.sections.empty())
        sink.sections.back().lines.push_back("(" + run.message + ")");
    // The points marked on the graph, each set under a heading of its own.
    if (page.curves)
        for (const DrawnEntry& e : page.curves->entries) {
            if (e.kind != DrawnKind::Marks || e.marks.empty()) continue;
            SheetSection points{"Marked points", {}, false};
            for (const MarkRow& r : markRows(e.marks))
                points.lines.push_back(r.kind + ": x = " + r.x + ", y = " + r.y);
            sink.sections.push_back(std::move(points));
        }
    return sink.sections;
}

std::vector<SheetPage> layOutWorksheet(const Lesson& lesson,
                                       const std::vector<std::vector<SheetSection>>& results,
                                       const SheetOptions& options, double graphAspect) {
    Layout out(options);
    for (std::size_t i = 0; i < lesson.pages.size(); ++i) {
        const Page& page = lesson.pages[i];
        // Every lesson page starts a paper page: a handout is cut and handed out by page.
        out.newPage();
        const std::string title = page.TITLE.empty()
                                      ? std::to_string(i + 1) + ". " + std::string(modeName(page.CHOICE))
                                      : std::to_string(i + 1) + ". " + page.TITLE;
        out.wrapped(title, titleSize, true);
        out.gap(4);
        out.graph(i, graphAspect);
        // The graph carries the formula caption under its plot.
        if (!page.note.empty()) {
            out.gap(4);
            out.wrapped(page.note, bodySize, false);
        }
        if (i >= results.size()) continue;
        for (const SheetSection& section : results[i]) {
            out.gap(6);
            out.room(bodySize * lineGap * 3);
            out.wrapped(section.heading, bodySize, true);
            if (options.answers) {
                std::vector<std::string> lines = section.lines;
                if (section.cut) lines.push_back("...");
                out.columns(lines, resultSize);
            } else {
                out.rules(
                    std::min<std::size_t>(section.lines.size(), static_cast<std::size_t>(maxRulesPerSection)),
                    resultSize);
            }
        }
    }
    return out.finish();
}

} // namespace ximo
