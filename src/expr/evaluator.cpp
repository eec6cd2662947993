// Tokenizer, table-driven parse automaton and the evaluation entry points.
#include "expr/evaluator.h"

#include "expr/grammar.h"
#include "expr/program.h"
#include "state/variables.h"

#include <charconv>
#include <cstring>

namespace ximo {

namespace {

// Evaluates a formula text in one pass: rewriteMinus turns most unary minus signs into products,
// loadInput copies the text into INPUT, and runAutomaton drives a shift-reduce parse over it.
// NEXTTOKEN leaves each token's kind in TOKENTYPE and its data in CURTOKEN, actionFor picks the
// step from the top state and that kind, and SHIFT or REDUCE changes STACK. REDUCE computes values
// at once, or records nodes instead while m_builder is set. Errors are reported through TOKENERROR
// and MATHERROR, which evaluate clears before it loads the text.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr int textCapacity = 80; // longest number text the tokenizer collects

/// Reads a collected number text: digits and points, then optionally E, a sign and up to
/// three digits. Invalid when it holds more than one point or an exponent mark without
/// digits. A point with no digits after it ("2.", "2.E3") is accepted.
double numberValue(const char* text, int n, bool& valid) {
    int mantissaEnd = 0;
    int points = 0;
    while (mantissaEnd < n && text[mantissaEnd] != 'E') {
        if (text[mantissaEnd] == '.') ++points;
        ++mantissaEnd;
    }
    valid = points <= 1;
    char buf[textCapacity + 8];
    int m = 0;
    for (int i = 0; i < mantissaEnd; ++i)
        buf[m++] = text[i];
    // Drops a closing point, so "2.E3" is converted as "2e3".
    if (m > 0 && buf[m - 1] == '.') --m;
    bool negativeExponent = false;
    if (mantissaEnd < n) {
        int i = mantissaEnd + 1;
        buf[m++] = 'e';
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            buf[m++] = text[i++];
        }
        // An exponent mark, with or without a sign, needs a digit: "2E" and "2E+" end here as
        // invalid.
        if (i == n) valid = false;
        while (i < n)
            buf[m++] = text[i++];
    }
    if (!valid) return 0;
    double value = 0;
    const char* first = buf;
    // from_chars accepts no leading plus sign.
    if (buf[0] == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, buf + m, value, std::chars_format::general);
    // The result variable is left untouched in this case, so the text decides: 1E-999 gives 0 and
    // 1E999 gives HUGE_VAL, while a mantissa of zeros gives 0 whatever its exponent.
    if (ec == std::errc::result_out_of_range) {
        // Exponents are at most three digits: only E+ overflow and E- underflow land here.
        bool zeroMantissa = true;
        for (int i = 0; i < mantissaEnd; ++i)
            if (isDigit(text[i]) && text[i] != '0') zeroMantissa = false;
        return zeroMantissa || negativeExponent ? 0.0 : HUGE_VAL;
    }
    if (ec != std::errc() || ptr != buf + m) {
        valid = false;
        return 0;
    }
    return value;
}

// Action table entries.
struct Action {
    // For shift, target is the state to enter; for reduce, it is the number of the production;
    // error and accept ignore it.
    enum Kind : std::uint8_t { error, shift, reduce, accept } kind;
    std::uint8_t target;
};

constexpr Action err{Action::error, 0};
constexpr Action sh(int s) {
    return {Action::shift, static_cast<std::uint8_t>(s)};
}
constexpr Action re(int p) {
    return {Action::reduce, static_cast<std::uint8_t>(p)};
}

// Several states reduce without looking at the token. A wrong token is still caught, because no
// reduction consumes it: in "2)" the number is reduced up to state 1, which has no action for the
// closing parenthesis.
Action actionFor(int state, int kind) {
    switch (state) {
    // In these states an operand must follow: at the start, after an opening parenthesis or after
    // a binary operator.
    case 0:
    case 9:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 20:
        switch (kind) {
        case token::number:
            return sh(10);
        case token::variable:
            return sh(7);
        case token::function:
            return sh(11);
        case token::minus:
            return sh(5);
        case token::open:
            return sh(9);
        default:
            return err;
        }
    case 1:
        if (kind == token::end) return {Action::accept, 0};
        if (kind == token::plus) return sh(12);
        if (kind == token::minus) return sh(13);
        return err;
    case 2:
    case 21:
    case 22:
        // Times and divide are shifted before the sum is reduced, so 1+2*3 multiplies first. Plus
        // and minus reduce what is already there, so 1-2-3 groups as (1-2)-3.
        if (kind == token::times) return sh(14);
        if (kind == token::divide) return sh(15);
        return re(state == 2 ? 3 : state == 21 ? 1 : 2);
    case 3:
        return re(6);
    case 4:
        // Shifting on a further power sign makes powers group to the right: 2^3^2 is read as
        // 2^(3^2).
        return kind == token::power ? sh(16) : re(8);
    case 5: // after a leading minus: a phrase starts as in state 0, but with no second minus
        // The sign is reduced together with its base before state 4 looks for a power, so the
        // minus left in 3*-2^2 belongs to the 2 and the power is taken of -2.
        return kind == token::minus ? err : actionFor(0, kind);
    case 6:
        return re(10);
    case 7:
        return kind == token::colon ? sh(18) : re(13);
    case 8:
        return re(12);
    case 10:
        return re(15);
    case 11:
        return kind == token::open ? sh(20) : err;
    case 17:
        return re(9);
    case 18:
        return kind == token::variable ? sh(26) : err;
    case 19:
    case 28:
        if (kind == token::plus) return sh(12);
        if (kind == token::minus) return sh(13);
        // State 19 is inside plain parentheses and state 28 inside a function call; the two
        // closings lead to different productions, since a call has a function name to pop as well.
        if (kind == token::close) return sh(state == 19 ? 27 : 29);
        return err;
    case 23:
        return re(4);
    case 24:
        return re(5);
    case 25:
        return re(7);
    case 26:
        return re(11);
    case 27:
        return re(14);
    case 29:
        return re(16);
    default:
        return err;
    }
}

bool inSet(int s, std::initializer_list<int> set) {
    for (int v : set)
        if (v == s) return true;
    return false;
}

} // namespace

std::string UPPERCASE(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Follows the token rules of NEXTTOKEN without running the parser, so a formula with a syntax
// error still gets an answer. Letters count in either case.
std::array<bool, 6> parametersRead(const std::string& formula) {
    const std::string text = UPPERCASE(formula);
    std::array<bool, 6> read{};
    const auto digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (digit(i) || c == '.') {
            while (digit(i) || (i < text.size() && text[i] == '.'))
                ++i;
            // An E straight after a number is its exponent: "2E3" does not read parameter E, "2*E"
            // does.
            if (i < text.size() && text[i] == 'E') {
                ++i;
                if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
                for (int d = 0; d < 3 && digit(i); ++d)
                    ++i;
            }
            continue;
        }
        if (c >= 'A' && c <= 'Z') {
            std::size_t name = 0;
            // Names are tried before single letters, otherwise the letters of ABS would count as
            // parameters A and B.
            for (const char* builtin : builtinNames)
                if (text.compare(i, std::strlen(builtin), builtin) == 0) {
                    name = std::strlen(builtin);
                    break;
                }
            if (name > 0) {
                i += name;
                continue;
            }
            if (c <= 'F') read[static_cast<std::size_t>(c - 'A')] = true;
        }
        ++i;
    }
    return read;
}

// For "X^2-X" the size is 5 and last is 4. "X^2" is copied, the minus at position 4 becomes
// "+(-1)*", growth rises to 5, and the final X is beyond the bound and copied as it is, giving
// "X^2+(-1)*X".
std::string rewriteMinus(const std::string& formula, std::size_t limit) {
    // A leading minus becomes "(-1)*"; the scan runs over that text, whose length fixes
    // its last position before it starts.
    const bool leading = !formula.empty() && formula[0] == '-';
    // One minus replaced by five characters makes the text four longer.
    const std::size_t size = formula.size() + (leading ? 4 : 0);
    const std::size_t last = size > 0 ? size - 1 : 0;
    // Every character scanned gives at least one of the result and each decision looks one
    // character ahead, so limit + 1 characters decide the first limit of the result.
    std::string s = leading ? "(-1)*" : "";
    // npos is passed on unchanged because adding 1 would wrap it to 0.
    s += UPPERCASE(formula.substr(leading ? 1 : 0, limit == std::string::npos ? limit : limit + 1));
    // The scan visits the positions 3 .. last (counted from 1) of the text as it grows. The
    // text it inserts is never rewritten itself (its minus is followed by a digit), so one
    // pass over the original characters, counting the growth, gives the same text.
    std::string out;
    out.reserve(std::min(limit, s.size() + s.size() / 4));
    std::size_t growth = 0;
    std::size_t k = 0;
    while (k < s.size() && out.size() < limit) {
        if (k + 1 + growth > last) { // beyond the bound: the rest stays as it is
            out.append(s, k, std::string::npos);
            break;
        }
        if (s[k] != '-') { // up to the next minus or the bound, at most what the limit takes
            // The bound check above guarantees last - growth is greater than k, so each round
            // moves forward.
            const std::size_t end = std::min(s.find('-', k), last - growth);
            out.append(s, k, std::min(end - k, limit - out.size()));
            k = end;
            continue;
        }
        const char next = s[k + 1]; // within the bound, so there is one
        // A minus before a digit or point stays, since the automaton reads it either as a sign or
        // as a subtraction. From position 3 on, out already holds characters, so back() has one to
        // return.
        if (k + 1 + growth >= 3 && !isDigit(next) && next != '.') {
            // No plus may follow an opening parenthesis in the grammar, so it is left out there:
            // "2*(-X)" becomes "2*((-1)*X)".
            const bool open = out.back() == '(';
            out += open ? "(-1)*" : "+(-1)*";
            growth += open ? 4 : 5;
        } else {
            out += '-';
        }
        ++k;
    }
    // An insertion or the copied tail can run past the limit.
    if (out.size() > limit) out.resize(limit);
    return out;
}

// Text beyond inputCapacity is cut off without setting a flag. The text starts at index 8 to leave
// room in front for an inserted zero.
void Evaluator::loadInput(const std::string& text) {
    std::size_t n = std::min<std::size_t>(text.size(), inputCapacity);
    m_inBegin = 8;
    m_inEnd = m_inBegin + static_cast<int>(n);
    std::memcpy(INPUT.data() + m_inBegin, text.data(), n);
}

std::string Evaluator::remainingInput() const {
    return std::string(INPUT.data() + m_inBegin, INPUT.data() + m_inEnd);
}

// Only looks at the current character; the caller steps over it.
bool Evaluator::VARIABLE() {
    if (m_inBegin >= m_inEnd) return false;
    char c = INPUT[static_cast<std::size_t>(m_inBegin)];
    if (!variableSource(c)) return false;
    CURTOKEN.VarName = c;
    return true;
}

// Skips blanks only; a tab or any other unknown character gives token::bad. At the end of the text
// it returns token::end however often it is called.
std::int16_t Evaluator::NEXTTOKEN() {
    auto at = [this](int i) { return INPUT[static_cast<std::size_t>(i)]; };
    while (m_inBegin < m_inEnd && at(m_inBegin) == ' ')
        ++m_inBegin;
    if (m_inBegin >= m_inEnd) return token::end;
    char c = at(m_inBegin);

    if (isDigit(c) || c == '.') {
        if (c == '.') {
            // Overwrites the character before the point, which is either free space or already
            // consumed. If the text now exceeds inputCapacity, its last character is dropped.
            INPUT[static_cast<std::size_t>(--m_inBegin)] = '0';
            if (m_inEnd - m_inBegin > inputCapacity) --m_inEnd;
        }
        if (at(m_inEnd - 1) == '.' && m_inEnd - m_inBegin < inputCapacity)
            INPUT[static_cast<std::size_t>(m_inEnd++)] = '0';
        char text[textCapacity];
        int n = 0;
        auto append = [&](char ch) {
            if (n < textCapacity) text[n++] = ch;
        };
        int i = m_inBegin;
        while (i < m_inEnd && n < textCapacity && (isDigit(at(i)) || at(i) == '.'))
            text[n++] = at(i++);
        if (i < m_inEnd && at(i) == 'E') {
            append('E');
            ++i;
            if (i < m_inEnd && (at(i) == '+' || at(i) == '-')) append(at(i++));
            for (int d = 0; d < 3 && i < m_inEnd && isDigit(at(i)); ++d)
                append(at(i++));
        }
        bool valid = true;
        CURTOKEN.Value = numberValue(text, n, valid);
        // A malformed number such as "1.2.3" is still returned as a number token, so parsing goes
        // on and a later syntax error can still be found.
        if (!valid) MATHERROR = true;
        // Advances by the characters collected, not by i, so whatever was not collected is read
        // again as the next token. A fourth exponent digit, as in 1E1234, thus becomes a second
        // number and ends in a syntax error.
        m_inBegin += n;
        return token::number;
    }

    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
        // The first match wins, so a name that begins with another name must stand before it in
        // builtinNames. The index is cast to Builtin, so table and enum must keep the same order.
        for (int f = 0; f < builtinCount; ++f) {
            std::size_t len = std::strlen(builtinNames[f]);
            // The length check keeps the comparison from reading old characters behind m_inEnd.
            if (static_cast<std::size_t>(m_inEnd - m_inBegin) >= len &&
                std::memcmp(INPUT.data() + m_inBegin, builtinNames[f], len) == 0) {
                CURTOKEN.FuncName = static_cast<Builtin>(f);
                m_inBegin += static_cast<int>(len);
                return token::function;
            }
        }
        if (VARIABLE()) {
            ++m_inBegin;
            return token::variable;
        }
        return token::bad;
    }

    ++m_inBegin;
    switch (c) {
    case '+':
        return token::plus;
    case '-':
        return token::minus;
    case '*':
        return token::times;
    case '/':
        return token::divide;
    case '^':
        return token::power;
    case ':':
        return token::colon;
    case '(':
        return token::open;
    case ')':
        return token::close;
    default:
        return token::bad;
    }
}

// A full stack counts as a syntax error: the entry is dropped and runAutomaton stops at its next
// loop test.
void Evaluator::PUSH(const TokenRec& t) {
    if (STACKTOP == stackCapacity) {
        TOKENERROR = true;
        return;
    }
    STACK[static_cast<std::size_t>(STACKTOP++)] = t;
}

// Does not check for an empty stack; it relies on the automaton reducing only when the entries of
// the production are on it.
void Evaluator::POP(TokenRec& t) {
    t = STACK[static_cast<std::size_t>(--STACKTOP)];
}

// Must be called after the production's entries are popped, because the state then on top is the
// one in which the phrase began. A result of -1 means there is no transition, which REDUCE turns
// into TOKENERROR.
std::int16_t Evaluator::GOTOSTATE(int production) const {
    int from = STACK[static_cast<std::size_t>(STACKTOP - 1)].State;
    switch (productions[static_cast<std::size_t>(production)].left) {
    case Phrase::expression:
        if (from == 0) return 1;
        if (from == 9) return 19;
        if (from == 20) return 28;
        break;
    case Phrase::term:
        if (inSet(from, {0, 9, 20})) return 2;
        if (from == 12) return 21;
        if (from == 13) return 22;
        break;
    case Phrase::factor:
        if (inSet(from, {0, 9, 12, 13, 20})) return 3;
        if (from == 14) return 23;
        if (from == 15) return 24;
        if (from == 16) return 25;
        break;
    case Phrase::signedBase:
        if (inSet(from, {0, 9, 12, 13, 14, 15, 16, 20})) return 4;
        break;
    case Phrase::base:
        if (inSet(from, {0, 9, 12, 13, 14, 15, 16, 20})) return 6;
        if (from == 5) return 17;
        break;
    case Phrase::atom:
        if (inSet(from, {0, 5, 9, 12, 13, 14, 15, 16, 20})) return 8;
        break;
    }
    return -1;
}

// The token has to be pushed before NEXTTOKEN runs, as that overwrites CURTOKEN. Node is reset
// because CURTOKEN may still hold the slot of an earlier reduction.
void Evaluator::SHIFT(int state) {
    CURTOKEN.State = static_cast<std::uint8_t>(state);
    CURTOKEN.Node = -1;
    PUSH(CURTOKEN);
    TOKENTYPE = NEXTTOKEN();
}

double Evaluator::variableValue(char name) const {
    const auto source = variableSource(name);
    return source ? valueOf(*source, *m_vars) : 0;
}

// Builds the result in CURTOKEN although the next token is already read. Nothing needed is lost:
// its kind stays in TOKENTYPE, and a number, variable or function name, which carry data, cannot
// validly follow a finished phrase.
void Evaluator::REDUCE(int production) {
    TokenRec right, mid, fn;
    const Production& p = productions[static_cast<std::size_t>(production)];
    switch (p.reduction) {
    case Reduction::binary:
        // Entries come off in reverse order: right operand, operator, left operand. The left one
        // lands in CURTOKEN and takes the result.
        POP(right);
        POP(mid);
        POP(CURTOKEN);
        // While compiling, no arithmetic is done here, so an operation outside its domain does not
        // set MATHERROR at this point.
        if (m_builder)
            CURTOKEN.Node = m_builder->binary(p.op, CURTOKEN.Node, right.Node);
        else
            CURTOKEN.Value = applyBinary(p.op, CURTOKEN.Value, right.Value, MATHERROR);
        break;
    case Reduction::negate:
        POP(CURTOKEN);
        POP(mid);
        if (m_builder)
            CURTOKEN.Node = m_builder->negate(CURTOKEN.Node);
        else
            CURTOKEN.Value = -CURTOKEN.Value;
        break;
    // The value is unchanged; the entry is only pushed again under the state of the larger phrase.
    case Reduction::passOn:
        POP(CURTOKEN);
        break;
    case Reduction::number:
        POP(CURTOKEN);
        if (m_builder) CURTOKEN.Node = m_builder->constant(CURTOKEN.Value);
        break;
    case Reduction::variable:
        POP(CURTOKEN);
        if (m_builder)
            CURTOKEN.Node = m_builder->variable(CURTOKEN.VarName);
        else
            CURTOKEN.Value = variableValue(CURTOKEN.VarName);
        break;
    case Reduction::parentheses:
        POP(right);
        POP(CURTOKEN);
        POP(mid);
        break;
    case Reduction::call:
        POP(right);
        POP(CURTOKEN);
        POP(mid);
        // The function name lies beneath the opening parenthesis, so it is popped last.
        POP(fn);
        if (m_builder)
            CURTOKEN.Node = m_builder->function(fn.FuncName, CURTOKEN.Node);
        else
            CURTOKEN.Value = ops::apply(fn.FuncName, CURTOKEN.Value, m_vars->ROOTN, MATHERROR);
        break;
    case Reduction::range:
        // A range "variable colon variable" has no meaning: it is a syntax error.
        TOKENERROR = true;
        return;
    }
    std::int16_t next = GOTOSTATE(production);
    if (next < 0) {
        TOKENERROR = true;
        return;
    }
    CURTOKEN.State = static_cast<std::uint8_t>(next);
    PUSH(CURTOKEN);
}

// Leaves both error flags as it finds them, and a TOKENERROR still set from before would keep the
// loop from running. The bottom entry with state 0 takes one place of the stack and gives the
// first lookup and GOTOSTATE a state to start from.
void Evaluator::runAutomaton() {
    STACKTOP = 0;
    m_accepted = false;
    TokenRec bottom;
    PUSH(bottom);
    TOKENTYPE = NEXTTOKEN();
    // MATHERROR does not end the loop, so both flags can be set by one formula.
    while (!m_accepted && !TOKENERROR) {
        Action a = actionFor(STACK[static_cast<std::size_t>(STACKTOP - 1)].State, TOKENTYPE);
        switch (a.kind) {
        case Action::shift:
            SHIFT(a.target);
            break;
        case Action::reduce:
            REDUCE(a.target);
            break;
        case Action::accept:
            m_accepted = true;
            break;
        case Action::error:
            TOKENERROR = true;
            break;
        }
    }
}

// An empty formula meets token::end in state 0, where an operand is required, and so returns 0
// with TOKENERROR set.
double Evaluator::evaluate(const std::string& formula) {
    std::string s = rewriteMinus(formula, static_cast<std::size_t>(inputCapacity));
    TOKENERROR = false;
    MATHERROR = false;
    loadInput(UPPERCASE(s));
    runAutomaton();
    if (TOKENERROR || MATHERROR) return 0;
    // After acceptance the stack holds the bottom entry and the finished expression, whose value
    // is the result.
    return STACK[static_cast<std::size_t>(STACKTOP - 1)].Value;
}

double Evaluator::PARSE(const std::string& formula, double) {
    return evaluate(formula);
}

double Evaluator::KPARSE(const std::string& formula, std::int32_t) {
    return evaluate(formula);
}

} // namespace ximo
