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
        {std::string(59, 'x') + "\xC3\xA9\xC3\xA9",
         std::string(59, 'x') + "\xC3\xA9..."}, // never half a character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        EXPECT_EQ(excerpt(c.text), c.quoted);
    }
}

} // namespace
} // namespace ximo
