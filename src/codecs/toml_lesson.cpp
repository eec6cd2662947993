// The TOML adapter of the lesson files: toml++'s tree turned into the lesson tree.
#include "codecs/toml_lesson.h"

#include "expr/excerpt.h"
#include "lesson/toml_limits.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace ximo {

namespace {

void place(LessonNode& out, const toml::source_region& at) {
    out.line = static_cast<std::int32_t>(at.begin.line);
    out.column = static_cast<std::int32_t>(at.begin.column);
}

LessonNode convert(const toml::node& node) {
    LessonNode out;
    place(out, node.source());
    if (const toml::table* t = node.as_table()) {
        out.kind = LessonNode::Kind::Table;
        for (const auto& [key, value] : *t) {
            LessonMember m;
            m.key = std::string(key.str());
            m.line = static_cast<std::int32_t>(key.source().begin.line);
            m.column = static_cast<std::int32_t>(key.source().begin.column);
            m.value = convert(value);
            // A key made by a dotted key or a table header elsewhere has no place of its own.
            if (m.line == 0) m.line = m.value.line, m.column = m.value.column;
            out.members.push_back(std::move(m));
        }
        // toml++ keeps a table's keys in its own order; the file's order reads better.
        std::stable_sort(out.members.begin(), out.members.end(), [](const auto& a, const auto& b) {
            return std::pair(a.line, a.column) < std::pair(b.line, b.column);
        });
    } else if (const toml::array* a = node.as_array()) {
        out.kind = LessonNode::Kind::Array;
        for (const toml::node& item : *a)
            out.items.push_back(convert(item));
    } else if (const auto* s = node.as_string()) {
        out.kind = LessonNode::Kind::String;
        out.text = s->get();
    } else if (const auto* i = node.as_integer()) {
        out.kind = LessonNode::Kind::Integer;
        out.integer = i->get();
        out.number = static_cast<double>(out.integer);
    } else if (const auto* f = node.as_floating_point()) {
        out.kind = LessonNode::Kind::Float;
        out.number = f->get();
    } else if (const auto* b = node.as_boolean()) {
        out.kind = LessonNode::Kind::Boolean;
        out.boolean = b->get();
    } else {
        out.kind = LessonNode::Kind::Other; // dates and times have no place in a lesson
    }
    return out;
}

// toml++'s description of a fault, with the text it quotes ('...', a key that was defined
// twice, which toml++ cuts only after some hundreds of characters and without its closing
// quote) cut as every message quotes text.
std::string describedShort(std::string_view description) {
    const auto open = description.find('\'');
    if (open == std::string_view::npos) return std::string(description);
    auto close = description.rfind('\'');
    if (close <= open) close = description.size();
    return std::string(description.substr(0, open + 1)) +
           excerpt(description.substr(open + 1, close - open - 1)) + std::string(description.substr(close));
}

} // namespace

ParsedLesson parseToml(std::string_view text) {
    ParsedLesson parsed;
    if (auto beyond = tomlBeyondLimits(text)) {
        parsed.ok = false;
        parsed.error = std::move(*beyond);
        return parsed;
    }
    try {
        const toml::table root = toml::parse(text);
        parsed.root = convert(root);
        parsed.root.line = 1, parsed.root.column = 1;
    } catch (const toml::parse_error& e) {
        parsed.ok = false;
        parsed.error = {static_cast<std::int32_t>(e.source().begin.line),
                        static_cast<std::int32_t>(e.source().begin.column), describedShort(e.description())};
    }
    return parsed;
}

} // namespace ximo
