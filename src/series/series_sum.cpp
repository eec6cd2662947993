// Series sums.
#include "series/series_sum.h"

#include "plot/formula.h"
#include "text/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace ximo {

namespace {

// Scientific when the magnitude is at least 1000000 or at most 0.01 (compared in
// extended precision), and the value is not 0.
bool scientific(double v) {
    // Zero would also pass the 0.01 test below, so it is taken out first and prints in fixed
    // notation.
    if (v == 0) return false;
    // Widening changes no value but sharpens the comparison: where long double is wider, the
    // double nearest 0.01 lies just above 0.01L and so stays in fixed notation. A NaN fails both
    // tests and is fixed too.
    const long double a = std::fabs(static_cast<long double>(v));
    return a >= 1000000.0L || a <= 0.01L;
}

// Term and sum choose their notation separately, which gives four layouts; the blanks put before a
// scientific number make up for its shorter text.
std::string seriesLine(std::int32_t k, double term, double sum) {
    const bool termSci = scientific(term), sumSci = scientific(sum);
    std::string line = intText(k, 6) + " ";
    if (!termSci && !sumSci) return line + fixedText(term, 16, 4) + " " + fixedText(sum, 20, 6);
    if (termSci && !sumSci)
        return line + std::string(8, ' ') + sciText(term, 4, 2) + " " + fixedText(sum, 20, 6);
    if (!termSci) return line + fixedText(term, 16, 4) + " " + std::string(12, ' ') + sciText(sum, 8, 4);
    return line + std::string(9, ' ') + sciText(term, 4, 2) + " " + std::string(13, ' ') + sciText(sum, 8, 4);
}

// A 32-bit integer with leading blanks allowed; nothing for any other text.
bool readIndex(const std::string& text, std::int32_t& out) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    // A text of blanks alone holds no number.
    if (i == text.size()) return false;
    // Other white space may follow the blanks, and a plus sign may lead the digits.
    while (i < text.size() && std::string_view(" \t\n\v\f\r").find(text[i]) != std::string_view::npos)
        ++i;
    // from_chars takes a minus sign but no plus, so the plus is skipped here. In "+-5" it is left
    // in place, which makes the conversion fail.
    if (i < text.size() && text[i] == '+' && i + 1 < text.size() && text[i + 1] != '-') ++i;
    const char* begin = text.data() + i;
    const char* last = text.data() + text.size();
    std::int32_t v = 0;
    auto [end, ec] = std::from_chars(begin, last, v);
    // Trailing characters, as in "12a" or "12 ", and values beyond 32 bits are refused; out is
    // written only after this test, so the caller's value survives a failure.
    if (ec != std::errc{} || end != last) return false;
    out = v;
    return true;
}

} // namespace

SeriesResult EVALUATESFN(State& s, Evaluator& ev, FormulaForm form) {
    SeriesResult result;
    s.SERIESCALLED = true;
    result.Label5 = "Sum = ";
    if (s.KSTART < 0) s.KSTART = 0;
    if (s.KEND > lastSeriesIndex) s.KEND = lastSeriesIndex;
    double sum = 0;
    s.OUTERROR = 0;
    // Flags left by an earlier evaluation would look like errors of this series, so they are
    // cleared before the formula is built.
    ev.MATHERROR = ev.TOKENERROR = false;
    Formula term(ev, s.SERIESFUNC, form);

    // The first term is evaluated alone, because only here does a math error drop the term; it
    // also finds a formula error before any line is listed.
    s.K = s.KSTART;
    double a = term();
    if (ev.TOKENERROR || s.OUTERROR != 0) {
        result.SFUNCERROR = true;
        return result;
    }
    // After a math error the index gets no line and the sum stays 0.
    if (!ev.MATHERROR) {
        sum = sum + a;
        result.lines.push_back(seriesLine(s.K, a, sum));
    }
    s.OUTERROR = 0;
    ev.MATHERROR = false;
    // The terms after the first come in blocks. K counts in 64 bits here so that
    // KEND = INT32_MAX cannot overflow; KEND is at most 60000 anyway.
    constexpr std::size_t chunk = 2048;
    std::vector<double> ks, terms;
    std::vector<std::uint8_t> failed;
    // Each round takes up to 2048 indices. With KSTART 0 and KEND 5000 the blocks start at 1, 2049
    // and 4097, and the last one holds 904 terms.
    for (std::int64_t from = static_cast<std::int64_t>(s.K) + 1; from <= s.KEND && s.OUTERROR == 0;) {
        const auto count = static_cast<std::size_t>(std::min<std::int64_t>(chunk, s.KEND - from + 1));
        ks.resize(count);
        terms.resize(count);
        failed.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            ks[i] = static_cast<double>(from + static_cast<std::int64_t>(i));
        const bool tokenError = term.values(s, 'K', ks, terms, failed);
        for (std::size_t i = 0; i < count; ++i) {
            // K follows the listed index, so after a full run it stands at the last one. On a
            // token error it stands at the first index of the block, and no term of that block is
            // added.
            s.K = static_cast<std::int32_t>(from + static_cast<std::int64_t>(i));
            if (tokenError) {
                result.SFUNCERROR = true;
                result.sum = sum;
                return result;
            }
            // A term outside its domain counts as the evaluator's 0.
            sum = sum + terms[i];
            result.lines.push_back(seriesLine(s.K, terms[i], sum));
        }
        from += static_cast<std::int64_t>(count);
    }
    s.OUTERROR = 0;
    result.sum = sum;
    // The label chooses its notation by the same rule as the sums in the list.
    result.Label5 = "Sum =" + (scientific(sum) ? sciText(sum, 8, 4) : fixedText(sum, 15, 6));
    return result;
}

bool CHANGESERIESFUNC(State& s, Prompts& prompts) {
    // The dialog works on a copy of the formula, so a cancel leaves SERIESFUNC as it was.
    LineEntry entry{"Series Editor", "Enter the k th term of the series", "a(k) = ", s.SERIESFUNC, 500};
    if (prompts.editLine(entry) == DialogResult::Cancel) return false;
    s.SERIESFUNC = entry.text.empty() ? "0" : entry.text;
    return true;
}

SeriesResult computeTheSum(State& s, Evaluator& ev, Prompts& prompts) {
    SeriesResult result = EVALUATESFN(s, ev);
    if (result.SFUNCERROR) {
        s.SERIESCALLED = false;
        // The editor's answer is not needed: the failed result is returned either way, and a
        // corrected formula takes effect at the next call.
        CHANGESERIESFUNC(s, prompts);
    }
    return result;
}

void kStartFromText(State& s, const std::string& text) {
    if (text.empty()) return;
    std::int32_t v = 0;
    // A refused text still goes through the limits below, which then act on the old KSTART.
    if (readIndex(text, v) && v >= 0) s.KSTART = v;
    if (s.KSTART < 0) s.KSTART = 0;
    // With KEND 10, an entry of 20 becomes 10.
    if (s.KSTART >= s.KEND) s.KSTART = s.KEND;
}

void kEndFromText(State& s, const std::string& text) {
    if (text.empty()) return;
    std::int32_t v = 0;
    if (readIndex(text, v) && v >= 0) s.KEND = v;
    // The cap comes before the comparison with KSTART: with KSTART 10, an entry of 70000 becomes
    // 60000 and an entry of 4 becomes 10.
    if (s.KEND > lastSeriesIndex) s.KEND = lastSeriesIndex;
    if (s.KEND <= s.KSTART) s.KEND = s.KSTART;
}

std::string kFieldText(std::int32_t k, int width) {
    return intText(k, width);
}

} // namespace ximo
