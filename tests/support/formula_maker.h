// Random formulas built from the language's pieces, some of them broken, for the tests
// that hold PARSE, compiled programs and the batch kernels together.
#pragma once

#include <cstdint>
#include <iterator>
#include <random>
#include <string>

namespace ximo {

// Builds random formulas from the language's pieces, some of them broken.
class FormulaMaker {
  public:
    explicit FormulaMaker(std::uint32_t seed) : m_rng(seed) {}

    std::string make() {
        std::string f = expr(0);
        if (pick(4) == 0) f = "-" + f;
        if (pick(5) == 0) f = damage(f);
        return f;
    }

  private:
    // mt19937's numbers are fixed by the standard, unlike the distributions' use of them,
    // so every compiler and library makes the same formulas.
    int pick(int n) { return static_cast<int>(m_rng() % static_cast<std::uint32_t>(n)); }

    std::string number() {
        static const char* const numbers[] = {
            "0",           "1",     "2",    "3",      "0.5",        ".5",         "2.",
            "10",          "1E-10", "1E3",  "1.5E+2", "88",         "89",         "200",
            "1E18",        "1E9",   "2.5",  "1E1234", "1.2.3",      "2E",         "1E999",
            "0.000000001", "14",    "13.5", "171",    "1000000000", "2147483649", "1E300"};
        return numbers[pick(std::size(numbers))];
    }
    std::string atom() {
        static const char* const vars[] = {"x", "X", "t", "k", "a", "b", "c", "d", "e", "f", "p", "n"};
        return pick(2) ? std::string(vars[pick(std::size(vars))]) : number();
    }
    std::string expr(int depth) {
        if (depth > 4 || pick(3) == 0) return atom();
        switch (pick(7)) {
        case 0: {
            static const char* const fns[] = {"abs", "sin", "cos", "tan",  "atan", "asin",  "acos",
                                              "exp", "ln",  "log", "sqrt", "sqr",  "round", "trunc",
                                              "int", "fac", "u",   "un",   "har",  "nroot"};
            return std::string(fns[pick(std::size(fns))]) + "(" + expr(depth + 1) + ")";
        }
        case 1:
            return "(" + expr(depth + 1) + ")";
        case 2:
            return "-" + expr(depth + 1);
        case 3:
            return "(-" + expr(depth + 1) + ")";
        default: {
            static const char* const opsText[] = {"+", "-", "*", "/", "^", " + ", "*-", "^-", "^(-"};
            std::string op = opsText[pick(std::size(opsText))];
            // One operand after the other: the order of evaluation inside one expression is unspecified.
            const std::string left = expr(depth + 1);
            const std::string right = expr(depth + 1);
            return left + op + right + (op == "^(-" ? ")" : "");
        }
        }
    }
    std::string damage(std::string f) {
        static const char junk[] = "()+-*/^:,.E xY5";
        std::size_t at = static_cast<std::size_t>(pick(static_cast<int>(f.size()) + 1));
        switch (pick(3)) {
        case 0:
            if (!f.empty() && at < f.size()) f.erase(at, 1);
            break;
        case 1:
            f.insert(at, 1, junk[pick(static_cast<int>(sizeof junk) - 1)]);
            break;
        default:
            f = f.substr(0, at);
            break;
        }
        return f;
    }

    std::mt19937 m_rng;
};

} // namespace ximo
