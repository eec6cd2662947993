// The limits of a lesson file checked on its bytes, before the TOML parser builds anything.
#include "lesson/toml_limits.h"

#include "lesson/lesson.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ximo {

static_assert(maxTomlListEntries >= DrawnRecord::limit && maxTomlListEntries >= maxLessonPages &&
                  maxTomlListEntries >= static_cast<std::size_t>(maxDataRow),
              "every list a lesson may hold fits");

namespace {

bool isBareKeyChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

class Scan {
  public:
    explicit Scan(std::string_view text) : m_text(text) {}

    std::optional<LessonError> run() {
        while (!m_error && !done()) {
            const char c = peek();
            if (c == ' ' || c == '\t' || c == '\r') {
                advance();
            } else if (c == '\n') {
                // A line ends a key and its value only outside brackets.
                if (m_open.empty()) m_lineStart = true, m_pending = 0;
                advance();
            } else if (c == '#') {
                while (!done() && peek() != '\n')
                    advance();
            } else if (c == '[' && m_open.empty() && m_lineStart) {
                header();
            } else if (c == '[' || c == '{') {
                m_lineStart = false;
                if (!entry() || !counted()) break;
                const bool list = c == '[';
                // The value of a key of m_pending parts: a table holds its keys where it
                // lies, a list its entries one deeper.
                const std::size_t level = here() + m_pending + (list ? 1 : 0);
                if (level > maxTomlNesting) {
                    tooDeep(m_line, m_column);
                    break;
                }
                m_open.push_back({list, level, 0, true, m_line, m_column});
                m_pending = 0;
                advance();
            } else if (c == ']' || c == '}') {
                if (!m_open.empty()) m_open.pop_back();
                m_pending = 0;
                advance();
            } else if (c == ',') {
                if (!m_open.empty()) m_open.back().expectEntry = true;
                m_pending = 0;
                advance();
            } else if (c == '=') {
                advance();
            } else if (isBareKeyChar(c) || c == '"' || c == '\'') {
                m_lineStart = false;
                if (!entry() || !counted()) break;
                // A key, or a value such as 1.5 (two parts at most): counted alike.
                const std::int32_t line = m_line, column = m_column;
                const std::size_t parts = dotted();
                if (m_error) break;
                if (here() + parts > maxTomlNesting) {
                    tooDeep(line, column);
                    break;
                }
                m_pending = parts;
            } else {
                m_lineStart = false;
                advance();
            }
        }
        return m_error;
    }

  private:
    struct Open {
        bool list;                 // [ ] rather than { }
        std::size_t level;         // how deep what it holds lies
        std::size_t entries;       // a list's entries so far
        bool expectEntry;          // a list: the next value is a new entry
        std::int32_t line, column; // where it opens
    };

    bool done() const { return m_at >= m_text.size(); }
    char peek(std::size_t ahead = 0) const {
        return m_at + ahead < m_text.size() ? m_text[m_at + ahead] : '\0';
    }
    // Columns count characters, as the parser's do: a UTF-8 continuation byte is no column.
    void advance(std::size_t bytes = 1) {
        for (std::size_t i = 0; i < bytes && !done(); ++i, ++m_at) {
            const auto b = static_cast<unsigned char>(m_text[m_at]);
            if (b == '\n')
                ++m_line, m_column = 1;
            else if ((b & 0xC0) != 0x80)
                ++m_column;
        }
    }

    std::size_t here() const { return m_open.empty() ? m_header : m_open.back().level; }

    void fail(std::int32_t line, std::int32_t column, std::string message) {
        if (!m_error) m_error = LessonError{line, column, std::move(message)};
    }
    void tooDeep(std::int32_t line, std::int32_t column) {
        fail(line, column,
             "keys, tables and lists nested more than " + std::to_string(maxTomlNesting) + " deep");
    }

    // A value starts: one more entry of the list it is in.
    bool entry() {
        if (m_open.empty() || !m_open.back().list || !m_open.back().expectEntry) return true;
        Open& list = m_open.back();
        list.expectEntry = false;
        if (++list.entries > maxTomlListEntries) {
            fail(list.line, list.column,
                 "a list of more than " + std::to_string(maxTomlListEntries) + " entries");
            return false;
        }
        return true;
    }

    // One more key or value of the file.
    bool counted() {
        if (++m_values <= maxTomlValues) return true;
        fail(m_line, m_column, "more than " + std::to_string(maxTomlValues) + " keys and values in the file");
        return false;
    }

    // A quoted string, passed over as TOML reads it: basic strings with their escapes,
    // literal strings, and both on many lines between three quotes.
    void string() {
        const char quote = peek();
        const bool escapes = quote == '"';
        if (peek(1) == quote && peek(2) == quote) {
            advance(3);
            while (!done()) {
                if (escapes && peek() == '\\') {
                    advance(2);
                } else if (peek() == quote && peek(1) == quote && peek(2) == quote) {
                    // Up to two more quotes before the three that close belong to the text.
                    std::size_t run = 3;
                    while (run < 5 && peek(run) == quote)
                        ++run;
                    advance(run);
                    return;
                } else {
                    advance();
                }
            }
            return;
        }
        advance();
        while (!done() && peek() != '\n') {
            const char c = peek();
            if (escapes && c == '\\' && peek(1) != '\n') {
                advance(2);
                continue;
            }
            advance();
            if (c == quote) return;
        }
    }

    // A dotted run of bare or quoted parts (`a . "b" .c`); returns how many parts it has.
    std::size_t dotted() {
        std::size_t parts = 0;
        const std::int32_t line = m_line, column = m_column;
        while (true) {
            if (peek() == '"' || peek() == '\'') {
                string();
            } else if (isBareKeyChar(peek())) {
                while (isBareKeyChar(peek()))
                    advance();
            } else {
                return parts;
            }
            if (++parts > maxTomlKeyParts) {
                fail(line, column, "a key of more than " + std::to_string(maxTomlKeyParts) + " dotted parts");
                return parts;
            }
            std::size_t ahead = 0;
            while (peek(ahead) == ' ' || peek(ahead) == '\t')
                ++ahead;
            if (peek(ahead) != '.') return parts;
            ++ahead;
            while (peek(ahead) == ' ' || peek(ahead) == '\t')
                ++ahead;
            advance(ahead);
        }
    }

    // A [table] or [[table]] line: its keys lie as deep as its name's parts (and one more
    // for the list a [[ ]] table is an entry of).
    void header() {
        m_lineStart = false;
        const std::int32_t line = m_line, column = m_column;
        advance();
        const bool listed = peek() == '[';
        if (listed) advance();
        while (peek() == ' ' || peek() == '\t')
            advance();
        const std::size_t parts = dotted();
        if (m_error) return;
        if (listed && ++m_listedTables > maxTomlListEntries) {
            fail(line, column, "more than " + std::to_string(maxTomlListEntries) + " [[ ]] tables");
            return;
        }
        m_header = parts + (listed ? 1 : 0);
        if (m_header > maxTomlNesting) tooDeep(line, column);
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    std::int32_t m_line = 1, m_column = 1;
    bool m_lineStart = true;
    std::size_t m_header = 0;  // how deep the keys of the current [table] lie
    std::size_t m_pending = 0; // the parts of the key whose value comes next
    std::size_t m_listedTables = 0;
    std::size_t m_values = 0;
    std::vector<Open> m_open;
    std::optional<LessonError> m_error;
};

} // namespace

std::optional<LessonError> tomlBeyondLimits(std::string_view text) {
    return Scan(text).run();
}

} // namespace ximo
