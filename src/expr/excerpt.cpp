// Quoting typed text in messages.
#include "expr/excerpt.h"

#include <algorithm>
#include <cstdio>

namespace ximo {
namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD"; // U+FFFD

// The length of the valid UTF-8 sequence at the start of s, or 0.
std::size_t sequenceLength(std::string_view s) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t n;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        if (lead == 0xE0) low = 0xA0;  // no overlong forms
        if (lead == 0xED) high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (s.size() < n || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < n; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return n;
}

// Whether the n bytes at the start of s are a control character: C0, DEL or C1 (U+0080
// to U+009F, written C2 80 to C2 9F).
bool isControl(std::string_view s, std::size_t n) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    if (n == 1) return byte(0) < 0x20 || byte(0) == 0x7F;
    return n == 2 && byte(0) == 0xC2 && byte(1) <= 0x9F;
}

} // namespace

std::string excerpt(std::string_view text) {
    std::string out;
    std::size_t chars = 0;
    while (!text.empty()) {
        if (chars == excerptChars) return out + "...";
        const std::size_t n = sequenceLength(text);
        if (n == 0 || isControl(text, n))
            out += replacement;
        else
            out += text.substr(0, n);
        text.remove_prefix(n == 0 ? 1 : n);
        ++chars;
    }
    return out;
}

std::string visibleControls(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        const std::size_t length = sequenceLength(text);
        const std::size_t n = std::max<std::size_t>(length, 1);
        if (isControl(text, length)) {
            const unsigned code =
                n == 1 ? static_cast<unsigned char>(text[0]) : static_cast<unsigned char>(text[1]);
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04X", code);
            out += buf;
        } else {
            out += text.substr(0, n);
        }
        text.remove_prefix(n);
    }
    return out;
}

} // namespace ximo
