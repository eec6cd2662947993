// Quoting typed text in messages: its length and its bytes.
#include "expr/excerpt.h"

#include <gtest/gtest.h>

namespace ximo {
namespace {

TEST(Excerpt, CutsLongTextAndShowsOnlyValidCharacters) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        std::string text, quoted;
    } cases[] = {
        {"sin(x)", "sin(x)"},
        {"", ""},
        {std::string(60, 'x'), std::string(60, 'x')},
        {std::string(61, 'x'), std::string(60, 'x') + "..."},
        {std::string(120000, '-') + "x", std::string(60, '-') + "..."},
        {"x\xFF"
         "1",
         "x" + fffd + "1"},                                    // a byte no UTF-8 text has
        {"\xC3\xA9+x", "\xC3\xA9+x"},                          // é stays, and counts as one character
        {"\xC3+x", fffd + "+x"},                               // a sequence cut short
        {"\xC0\xAF", fffd + fffd},                             // an overlong form
        {"\xED\xA0\x80", fffd + fffd + fffd},                  // a surrogate
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},              // four bytes, one character
        {"a\nb\tc\x7F", "a" + fffd + "b" + fffd + "c" + fffd}, // control characters keep it one line
        {"\xC2\x9B"
         "2J\xC2\xA0",
         fffd + "2J\xC2\xA0"}, // C1's CSI, but not the no-break space
        {std::string(59, 'x') + "\xC3\xA9\xC3\xA9",
         std::string(59, 'x') + "\xC3\xA9..."}, // never half a character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        EXPECT_EQ(excerpt(c.text), c.quoted);
    }
}

TEST(Excerpt, OutputShowsControlCharactersEscaped) {
    struct Case {
        std::string text, shown;
    } cases[] = {
        {"A rose", "A rose"},
        {std::string("\x1B[2J\0x", 6), "\\u001B[2J\\u0000x"},
        {"a\tb\x7F", "a\\u0009b\\u007F"},
        {"\xC2\x9B"
         "1m \xC2\xA0\xC3\xA9",
         "\\u009B1m \xC2\xA0\xC3\xA9"},                 // C1 escaped, other letters kept
        {std::string(100, 'x'), std::string(100, 'x')}, // never cut
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(visibleControls(c.text), c.shown);
    }
}

} // namespace
} // namespace ximo
