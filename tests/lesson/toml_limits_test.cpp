// Lesson texts at the limits of what reaches the TOML parser: dotted keys, nesting and long
// lists are refused with their place just past each limit (far below what made the parser
// recurse off the stack), and passed at it; strings and comments hold anything.
#include "codecs/toml_lesson.h"
#include "lesson/toml_limits.h"

#include <gtest/gtest.h>

#include <string>

namespace ximo {
namespace {

std::string repeated(const std::string& part, std::size_t n, const std::string& between) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += (i ? between : "") + part;
    return out;
}

std::string dotted(std::size_t parts) {
    return repeated("a", parts, ".");
}

const std::string start = "format = 1\n[[page]]\n";

TEST(TomlLimits, WhatGoesBeyondALimitIsRefusedWithItsPlace) {
    const std::string parts = "a key of more than 32 dotted parts";
    const std::string deep = "keys, tables and lists nested more than 64 deep";
    const std::string entries = "a list of more than 20000 entries";
    struct Case {
        const char* what;
        std::string text;
        int line = 0, column = 0; // 0: within the limits
        std::string message;
    } cases[] = {
        {"key", start + dotted(33) + " = 1\n", 3, 1, parts},
        {"key at the limit", start + dotted(32) + " = 1\n"},
        {"the parts the parser crashed on", start + dotted(25000) + " = 1\n", 3, 1, parts},
        {"spaced and quoted parts", start + "a . \"b.c\" . " + repeated("'d'", 31, " .") + " = 1\n", 3, 1,
         parts},
        {"table", "format = 1\n[" + dotted(33) + "]\n", 2, 2, parts},
        {"listed table", "format = 1\n[[" + dotted(33) + "]]\n", 2, 3, parts},
        {"inline table", start + "x = { " + dotted(33) + " = 1 }\n", 3, 7, parts},
        // [[page]] lies 2 deep, x 1 more, and the n-th list holds its entries 3 + n deep.
        {"lists", start + "x = " + std::string(62, '[') + std::string(62, ']') + "\n", 3, 66, deep},
        {"lists at the limit", start + "x = " + std::string(61, '[') + std::string(61, ']') + "\n"},
        // The n-th table lies 2 + n deep and holds its y one deeper.
        {"inline tables", start + "x = " + repeated("{ y = ", 62, "") + "1" + std::string(62, '}') + "\n", 3,
         373, deep},
        {"inline tables at the limit",
         start + "x = " + repeated("{ y = ", 61, "") + "1" + std::string(61, '}') + "\n"},
        // [[a]] lies 2 deep, the key of 31 parts 33, the parts inside its table 31 or 32 more.
        {"parts and tables together", "format = 1\n[[a]]\n" + dotted(31) + " = { " + dotted(32) + " = 1 }\n",
         3, 67, deep},
        {"parts and tables at the limit",
         "format = 1\n[[a]]\n" + dotted(31) + " = { " + dotted(31) + " = 1 }\n"},
        {"long list", start + "curves = [" + repeated("{}", 20001, ",") + "]\n", 3, 10, entries},
        {"long list with a comma at its end", start + "x = [" + repeated("1", 20000, ",") + ",]\n"},
        {"long list over lines", start + "x = [\n" + repeated("[1, 2]", 20001, ",\n") + "]\n", 3, 5, entries},
        {"many listed tables", "format = 1\n" + repeated("[[page]]", 20001, "\n") + "\n", 20002, 1,
         "more than 20000 [[ ]] tables"},
        {"many values",
         "format = 1\n" +
             [] {
                 std::string lists;
                 for (int k = 0; k < 26; ++k)
                     lists += "x" + std::to_string(k) + " = [" + repeated("1", 19998, ",") + "]\n";
                 return lists;
             }(),
         26, 40000, "more than 500000 keys and values in the file"},
        {"text and comments", start + "title = \"" + std::string(80, '[') + "\\\"" + dotted(40) +
                                  "\"\nnote = '" + dotted(40) + "'\n# " + dotted(40) + std::string(80, '{') +
                                  "\nxlabel = \"\"\"" + std::string(80, '[') + "\n\"\"\"\"\nylabel = '''" +
                                  dotted(40) + "\n'''\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto beyond = tomlBeyondLimits(c.text);
        if (c.line == 0) {
            EXPECT_FALSE(beyond) << beyond->message;
            continue;
        }
        if (!beyond) {
            ADD_FAILURE() << "not refused";
            continue;
        }
        EXPECT_EQ(lessonErrorText(*beyond), lessonErrorText({c.line, c.column, c.message}));
        // The reader gives the same fault: the parser never sees the text.
        const LessonRead read = readLessonText(c.text);
        ASSERT_FALSE(read.ok);
        EXPECT_EQ(read.error, *beyond);
    }
}

TEST(TomlLimits, ALessonWithinThemReads) {
    // Texts, comments and the longest lists a lesson holds pass to the reader.
    const std::string text = start + "title = \"[[a.b.c]]\" # {{{\nnote = '''\n" + dotted(40) +
                             "\n'''\ncurves = [" + repeated("{ kind = \"ray\", angle = 1.5 }", 20000, ", ") +
                             "]\n";
    const LessonRead read = readLessonText(text);
    ASSERT_TRUE(read.ok) << lessonErrorText(read.error);
    ASSERT_EQ(read.lesson.pages.size(), 1u);
    EXPECT_EQ(read.lesson.pages[0].TITLE, "[[a.b.c]]");
    ASSERT_TRUE(read.lesson.pages[0].curves);
    EXPECT_EQ(read.lesson.pages[0].curves->entries.size(), 20000u);
}

} // namespace
} // namespace ximo
