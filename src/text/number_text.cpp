// Fixed and scientific number texts through std::to_chars.
#include "text/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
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

__extension__ typedef unsigned __int128 Wide;

constexpr char digitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr std::uint64_t powersOfTen[] = {1,      10,      100,      1000,      10000,
                                         100000, 1000000, 10000000, 100000000, 1000000000};

// The fixed text of v with at most 9 decimals when |v| < 1e9, right-aligned in width, written
// backwards so that it ends at `end` (room for 40 characters before it); returns its first
// character, or nullptr for any other value. v = m / 2^shift exactly, so v * 10^decimals =
// m * 10^decimals / 2^shift is a quotient of integers below 2^83: dividing exactly and
// rounding the remainder to nearest, halves to even, gives the digits to_chars gives, at a
// fraction of its cost.
char* shortFixed(char* end, double v, int width, int decimals) {
    const double a = std::fabs(v);
    if (!(a < 1e9) || decimals > 9 || width > 40) return nullptr;
    std::uint64_t bits;
    std::memcpy(&bits, &a, sizeof bits);
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    // Normal and subnormal numbers alike.
    const std::uint64_t m = biased == 0 ? fraction : fraction | (std::uint64_t(1) << 52);
    const int shift = biased == 0 ? 1074 : 1075 - biased;
    const Wide p = Wide(m) * powersOfTen[decimals];
    std::uint64_t scaled = 0; // a * 10^decimals, rounded
    if (shift <= 0) {
        scaled = static_cast<std::uint64_t>(p << -shift);
    } else if (shift < 100) {
        const Wide q = p >> shift;
        const Wide r = p - (q << shift);
        const Wide half = Wide(1) << (shift - 1);
        scaled = static_cast<std::uint64_t>(q) + ((r > half || (r == half && (q & 1) != 0)) ? 1 : 0);
    } // else a * 10^decimals < 2^83 / 2^100 rounds to 0
    // Digits from the last, two at a time: the decimals, the point, the whole part.
    char* first = end;
    auto putPair = [&first](std::uint64_t pair) {
        first -= 2;
        std::memcpy(first, digitPairs + 2 * pair, 2);
    };
    int left = decimals;
    for (; left >= 2; left -= 2) {
        putPair(scaled % 100);
        scaled /= 100;
    }
    if (left == 1) {
        *--first = static_cast<char>('0' + scaled % 10);
        scaled /= 10;
    }
    if (decimals > 0) *--first = '.';
    while (scaled >= 10) {
        putPair(scaled % 100);
        scaled /= 100;
    }
    if (scaled > 0 || first == end || *first == '.') *--first = static_cast<char>('0' + scaled);
    if (std::signbit(v)) *--first = '-';
    if (end - first < width) {
        const auto pad = static_cast<std::size_t>(width - (end - first));
        first -= pad;
        std::memset(first, ' ', pad);
    }
    return first;
}

} // namespace

void appendFixed(std::string& out, double v, int width, int decimals, const NonFiniteWords& words) {
    if (!std::isfinite(v)) return appendPadded(out, nonFiniteWord(v, words), width);
    if (decimals < 0) decimals = 0;
    std::array<char, 64> small;
    char* const smallEnd = small.data() + small.size();
    if (const char* first = shortFixed(smallEnd, v, width, decimals))
        return (void)out.append(first, static_cast<std::size_t>(smallEnd - first));
    // The largest double has 309 digits before the point.
    std::array<char, 352> buf;
    auto [end, ec] =
        std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, decimals);
    if (ec == std::errc{}) return appendPadded(out, std::string_view(buf.data(), end), width);
    std::string big(buf.size() + static_cast<std::size_t>(decimals), '\0');
    auto [bigEnd, bigEc] =
        std::to_chars(big.data(), big.data() + big.size(), v, std::chars_format::fixed, decimals);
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
    auto [end, ec] =
        std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::scientific, digits - 1);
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

std::string generalText(double v, int precision) {
    if (!std::isfinite(v)) return std::string(nonFiniteWord(v, lowerWords));
    std::array<char, 352> buf;
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::general,
                                   precision < 1    ? 1
                                   : precision > 40 ? 40
                                                    : precision);
    return std::string(buf.data(), ec == std::errc{} ? end : buf.data());
}

std::string intText(long long n, int width) {
    std::array<char, 24> buf;
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), n);
    std::string out;
    appendPadded(out, std::string_view(buf.data(), ec == std::errc{} ? end : buf.data()), width);
    return out;
}

} // namespace ximo
