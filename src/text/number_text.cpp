// Fixed and scientific number texts through std::to_chars.
#include "text/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace ximo {

namespace {

void appendPadded(std::string& out, std::string_view text, int width) {
    if (static_cast<int>(text.size()) < width) out.append(static_cast<std::size_t>(width) - text.size(), ' ');
    out.append(text);
}

std::string_view nonFiniteWord(double v, const NonFiniteWords& words) {
    if (std::isnan(v)) return std::signbit(v) ? words.minusNan : words.nan;
    return v < 0 ? words.minusInf : words.inf;
}

} // namespace

void appendFixed(std::string& out, double v, int width, int decimals, const NonFiniteWords& words) {
    if (!std::isfinite(v)) return appendPadded(out, nonFiniteWord(v, words), width);
    if (decimals < 0) decimals = 0;
    // The largest double has 309 digits before the point.
    std::array<char, 352> buf;
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, decimals);
    if (ec == std::errc{}) return appendPadded(out, std::string_view(buf.data(), end), width);
    std::string big(buf.size() + static_cast<std::size_t>(decimals), '\0');
    auto [bigEnd, bigEc] = std::to_chars(big.data(), big.data() + big.size(), v, std::chars_format::fixed, decimals);
    big.resize(bigEc == std::errc{} ? static_cast<std::size_t>(bigEnd - big.data()) : 0);
    appendPadded(out, big, width);
}

std::string fixedText(double v, int width, int decimals, const NonFiniteWords& words) {
    std::string out;
    appendFixed(out, v, width, decimals, words);
    return out;
}

void appendSci(std::string& out, double v, int digits, int expDigits) {
    if (!std::isfinite(v)) return appendPadded(out, nonFiniteWord(v, listWords), digits + 3 + expDigits);
    if (digits < 1) digits = 1;
    if (digits > 40) digits = 40;
    // to_chars writes "1.235e+06": at least two exponent digits, a lower-case e.
    std::array<char, 64> buf;
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::scientific, digits - 1);
    if (ec != std::errc{}) return;
    const std::string_view text(buf.data(), static_cast<std::size_t>(end - buf.data()));
    const std::size_t e = text.rfind('e');
    out.append(text.substr(0, e));
    out += 'E';
    out += text[e + 1];
    const std::string_view exponent = text.substr(e + 2);
    if (static_cast<int>(exponent.size()) < expDigits)
        out.append(static_cast<std::size_t>(expDigits) - exponent.size(), '0');
    out.append(exponent);
}

std::string sciText(double v, int digits, int expDigits) {
    std::string out;
    appendSci(out, v, digits, expDigits);
    return out;
}

std::string intText(long long n, int width) {
    std::array<char, 24> buf;
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), n);
    std::string out;
    appendPadded(out, std::string_view(buf.data(), ec == std::errc{} ? end : buf.data()), width);
    return out;
}

} // namespace ximo
