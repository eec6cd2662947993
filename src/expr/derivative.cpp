// Exact derivatives of a compiled formula by forward-mode automatic differentiation: every
// register carries its first and second derivative with respect to the swept variable
// beside its value (a truncated Taylor series, value + f'·e + f''·e²/2). The values come
// from the batch kernel, or for one point from the operations Evaluator::run performs; one
// set of rules per operation carries the derivatives on both routes, so they give the same
// numbers.
#include "expr/builtins.h"
#include "expr/fast_power.h"
#include "expr/program.h"
#include "expr/xmath.h"
#include "state/variables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace ximo {

namespace {

constexpr std::size_t block = Program::blockSize;
constexpr std::size_t lanesPerVector = 4;

/// The derivative columns of one block. Register r's lane i sits at r * stride + i; the
/// flags are per lane: once a rule meets a point where its derivative does not exist, the
/// formula has none there either (as MATHERROR is per evaluation, not per register).
struct Columns {
    const double* value;
    double* first;
    double* second; // null when only f' is carried
    std::size_t stride;
    std::size_t lanes;
    std::uint8_t* noFirst;
    std::uint8_t* noSecond;
};

/// g'(u) and g''(u) of a function of one argument, with whether each exists there.
struct Slope {
    double g1 = 0, g2 = 0;
    bool ok1 = true, ok2 = true;
};

/// |u| < 1e-9 in extended precision, the tolerance within which the built-ins read 0.
inline bool tinyBase(double u) {
    return std::fabs(u) <= fastpower::tinyBelow;
}

constexpr Slope none() {
    return {0, 0, false, false};
}

/// out = g(u) at lane i, with g's slopes s there: out' = g'·u', out'' = g''·u'² + g'·u''. A
/// register that does not move with the variable (u' = u'' = 0) has no derivative to lose,
/// whatever g does there.
template <bool Second>
[[gnu::always_inline]] inline void chainLane(const Columns& c, std::size_t sa, std::size_t so, std::size_t i,
                                             const Slope& s) {
    const double d = c.first[sa + i];
    const double dd = Second ? c.second[sa + i] : 0.0;
    double r1 = 0, r2 = 0;
    if (d != 0) {
        if (!s.ok1) {
            c.noFirst[i] = 1;
            c.noSecond[i] = 1;
        } else {
            r1 = s.g1 * d;
            if constexpr (Second) {
                if (!s.ok2)
                    c.noSecond[i] = 1;
                else
                    r2 = s.g2 * d * d + s.g1 * dd;
            }
        }
    } else if (dd != 0) {
        if (!s.ok1)
            c.noSecond[i] = 1;
        else
            r2 = s.g1 * dd;
    }
    c.first[so + i] = r1;
    if constexpr (Second) c.second[so + i] = r2;
}

/// out = g(u) for every lane; g(u, out) gives the slopes.
template <bool Second, class G>
[[gnu::always_inline]] inline void chain(const Columns& c, int a, int out, G g) {
    const std::size_t sa = static_cast<std::size_t>(a) * c.stride,
                      so = static_cast<std::size_t>(out) * c.stride;
    for (std::size_t i = 0; i < c.lanes; ++i) {
        const bool moves = c.first[sa + i] != 0 || (Second && c.second[sa + i] != 0);
        chainLane<Second>(c, sa, so, i, moves ? g(c.value[sa + i], c.value[so + i]) : Slope{});
    }
}

/// A linear combination out = p·a + q·b of registers (b < 0: none).
template <bool Second>
[[gnu::always_inline]] inline void linear(const Columns& c, int a, double p, int b, double q, int out) {
    const std::size_t sa = static_cast<std::size_t>(a) * c.stride,
                      so = static_cast<std::size_t>(out) * c.stride;
    const std::size_t sb = b < 0 ? sa : static_cast<std::size_t>(b) * c.stride;
    for (std::size_t i = 0; i < c.lanes; ++i) {
        c.first[so + i] = b < 0 ? p * c.first[sa + i] : p * c.first[sa + i] + q * c.first[sb + i];
        if constexpr (Second)
            c.second[so + i] = b < 0 ? p * c.second[sa + i] : p * c.second[sa + i] + q * c.second[sb + i];
    }
}

/// The power u^k for a fixed exponent k, with out = u^k as the formula gives it. A base
/// within the tolerance of 0 gives 0 (ops::power): there u^k keeps a slope for k = 1 and
/// k > 1 only, and a second derivative for k = 1 and k >= 2.
inline Slope powerSlope(double u, double out, double k) {
    if (tinyBase(u)) {
        if (k == 1) return {1, 0};
        if (k < 1) return none();
        return {0, k == 2 ? 2.0 : 0.0, true, k >= 2};
    }
    if (k == 0) return {0, 0};
    const double g1 = k * (out / u);
    return {g1, (k - 1) * (g1 / u)};
}

/// out = u^k for a fixed k. The common lanes in one pass the compiler can vectorise (the
/// slopes of powerSlope away from 0, chainLane's rule with finite slopes); lanes with a
/// base within the tolerance of 0, or k = 0, again through chainLane.
template <bool Second> inline void power(const Columns& c, int a, int out, double k) {
    const std::size_t sa = static_cast<std::size_t>(a) * c.stride,
                      so = static_cast<std::size_t>(out) * c.stride;
    const double* u = c.value + sa;
    const double* v = c.value + so;
    const double* du = c.first + sa;
    double* o1 = c.first + so;
    bool anyTiny = k == 0;
    for (std::size_t i = 0; i < c.lanes; ++i) {
        const double g1 = k * (v[i] / u[i]);
        o1[i] = g1 * du[i];
        if constexpr (Second) {
            const double g2 = (k - 1) * (g1 / u[i]);
            const double d = du[i];
            c.second[so + i] = g2 * d * d + g1 * c.second[sa + i];
        }
        anyTiny |= std::fabs(u[i]) <= fastpower::tinyBelow;
    }
    if (!anyTiny) return;
    for (std::size_t i = 0; i < c.lanes; ++i)
        if (k == 0 || tinyBase(u[i])) chainLane<Second>(c, sa, so, i, powerSlope(u[i], v[i], k));
}

/// A step function: flat except at its jumps, where it has no derivative.
inline Slope stepSlope(bool atJump) {
    return atJump ? none() : Slope{};
}

inline bool halfInteger(double u) {
    return u - std::floor(u) == 0.5;
}

/// The slopes of a built-in at u, out = f(u).
inline Slope builtinSlope(Builtin f, double u, double out, double rootn) {
    switch (f) {
    case Builtin::ABS:
        if (u == 0) return none();
        return {u > 0 ? 1.0 : -1.0, 0};
    case Builtin::SIN:
        return {std::cos(u), -std::sin(u)};
    case Builtin::COS:
        return {-std::sin(u), -std::cos(u)};
    case Builtin::TAN: {
        const double g1 = 1 + out * out;
        return {g1, 2 * out * g1};
    }
    case Builtin::ATAN: {
        const double g1 = 1 / (1 + u * u);
        return {g1, -2 * u * g1 * g1};
    }
    case Builtin::ASIN:
    case Builtin::ACOS: {
        // ±1 and the tolerance around them: a vertical tangent.
        const long double lu = u;
        if (std::fabs(lu + 1) < ops::tiny || std::fabs(lu - 1) < ops::tiny) return none();
        const double g1 = 1 / std::sqrt((1 - u) * (1 + u));
        const double g2 = u * g1 * g1 * g1;
        return f == Builtin::ASIN ? Slope{g1, g2} : Slope{-g1, -g2};
    }
    case Builtin::EXP:
        return {out, out};
    case Builtin::LN: {
        const double g1 = 1 / u;
        return {g1, -(g1 * g1)};
    }
    case Builtin::LOG: {
        const double g1 = 1 / (u * static_cast<double>(ops::ln10Extended));
        return {g1, -(g1 / u)};
    }
    case Builtin::SQRT: {
        // The tolerance around 0 reads 0: the vertical tangent of the root.
        if (tinyBase(u)) return none();
        const double g1 = 0.5 / out;
        return {g1, -(g1 / (2 * u))};
    }
    case Builtin::SQR:
        return {2 * u, 2};
    case Builtin::ROUND:
    case Builtin::FAC:
        return stepSlope(halfInteger(u));
    case Builtin::TRUNC:
        return stepSlope(u != 0 && u == std::trunc(u));
    case Builtin::INT:
        return stepSlope(u == std::trunc(u));
    case Builtin::U:
        return stepSlope(u == 0);
    case Builtin::UN:
        return stepSlope(u == 0 || u == 1);
    case Builtin::HAR:
        return stepSlope(u == 0 || u == 0.5 || u == 1);
    case Builtin::NROOT: {
        // u^(1/r) with its sign: out' = out/(r·u).
        const double p = 1 / rootn;
        if (out == 0 || tinyBase(u)) return powerSlope(0, 0, p);
        const double g1 = out / (rootn * u);
        return {g1, (p - 1) * (g1 / u)};
    }
    }
    return none();
}

/// Carries the derivatives through one operation of the program.
template <bool Second> void carry(const Program::Instr& in, const Columns& c, double rootn) {
    using Op = Program::Op;
    const std::size_t so = static_cast<std::size_t>(in.out) * c.stride;
    const std::size_t sa = static_cast<std::size_t>(in.a) * c.stride;
    const std::size_t sb = static_cast<std::size_t>(in.b) * c.stride;
    const double k = in.k;
    switch (in.op) {
    case Op::constant:
    case Op::funcK:
        std::fill_n(c.first + so, c.lanes, 0.0);
        if constexpr (Second) std::fill_n(c.second + so, c.lanes, 0.0);
        return;
    case Op::neg:
        return linear<Second>(c, in.a, -1, -1, 0, in.out);
    case Op::addRR:
        return linear<Second>(c, in.a, 1, in.b, 1, in.out);
    case Op::subRR:
        return linear<Second>(c, in.a, 1, in.b, -1, in.out);
    case Op::addRK:
    case Op::addKR:
    case Op::subRK:
        return linear<Second>(c, in.a, 1, -1, 0, in.out);
    case Op::subKR:
        return linear<Second>(c, in.a, -1, -1, 0, in.out);
    case Op::mulRK:
    case Op::mulKR:
        return linear<Second>(c, in.a, k, -1, 0, in.out);
    case Op::divRK:
        return linear<Second>(c, in.a, 1 / k, -1, 0, in.out);
    case Op::mulRR:
        for (std::size_t i = 0; i < c.lanes; ++i) {
            const double u = c.value[sa + i], v = c.value[sb + i];
            const double du = c.first[sa + i], dv = c.first[sb + i];
            c.first[so + i] = du * v + u * dv;
            if constexpr (Second)
                c.second[so + i] = c.second[sa + i] * v + 2 * (du * dv) + u * c.second[sb + i];
        }
        return;
    case Op::divRR:
        // q = u/v: q' = (u' - q·v')/v, q'' = (u'' - 2·q'·v' - q·v'')/v.
        for (std::size_t i = 0; i < c.lanes; ++i) {
            const double q = c.value[so + i], v = c.value[sb + i];
            const double dv = c.first[sb + i];
            const double q1 = (c.first[sa + i] - q * dv) / v;
            c.first[so + i] = q1;
            if constexpr (Second)
                c.second[so + i] = (c.second[sa + i] - 2 * (q1 * dv) - q * c.second[sb + i]) / v;
        }
        return;
    case Op::divKR:
        return chain<Second>(c, in.a, in.out, [](double u, double q) {
            const double g1 = -(q / u);
            return Slope{g1, -2 * (g1 / u)};
        });
    case Op::powInt:
        return power<Second>(c, in.a, in.out, static_cast<double>(in.n));
    case Op::powRK:
        // A negative base has a value only at whole exponents: the same rule there.
        return power<Second>(c, in.a, in.out, k);
    case Op::powKR: {
        // k^u = e^(u·ln k) for k > 0; a tiny base gives 0 throughout; a negative base has
        // values at whole u only, with no slope between them.
        const bool fixedZero = tinyBase(k);
        const double lnk = k > 0 ? static_cast<double>(xmath::lnExt(k)) : 0;
        return chain<Second>(c, in.a, in.out, [&](double, double out) {
            if (fixedZero) return Slope{};
            if (!(k > 0)) return none();
            const double g1 = out * lnk;
            return Slope{g1, g1 * lnk};
        });
    }
    case Op::powRR:
        // b^e = e^(e·ln b): with w = e'·ln b + e·b'/b, out' = out·w and
        // out'' = out'·w + out·(e''·ln b + 2·e'·b'/b + e·(b''·b - b'²)/b²).
        for (std::size_t i = 0; i < c.lanes; ++i) {
            const double b = c.value[sa + i], e = c.value[sb + i], out = c.value[so + i];
            const double db = c.first[sa + i], de = c.first[sb + i];
            const double ddb = Second ? c.second[sa + i] : 0.0, dde = Second ? c.second[sb + i] : 0.0;
            double r1 = 0, r2 = 0;
            const bool zeroBase = tinyBase(b);
            if (de == 0 && dde == 0) {
                // A fixed exponent: the power rule.
                if (db != 0 || ddb != 0) {
                    const Slope s = powerSlope(b, out, e);
                    if (!s.ok1 && db != 0) {
                        c.noFirst[i] = c.noSecond[i] = 1;
                    } else {
                        r1 = s.g1 * db;
                        if (Second && (!s.ok2 || !s.ok1))
                            c.noSecond[i] = 1;
                        else
                            r2 = s.g2 * db * db + s.g1 * ddb;
                    }
                }
            } else if (zeroBase && db == 0 && ddb == 0) {
                // 0 whatever the exponent.
            } else if (b > 0 && !zeroBase) {
                const double lnb = std::log(b);
                const double ratio = db / b;
                const double w = de * lnb + e * ratio;
                r1 = out * w;
                if constexpr (Second)
                    r2 = r1 * w + out * (dde * lnb + 2 * (de * ratio) + e * ((ddb * b - db * db) / (b * b)));
            } else {
                c.noFirst[i] = c.noSecond[i] = 1;
            }
            c.first[so + i] = r1;
            if constexpr (Second) c.second[so + i] = r2;
        }
        return;
    case Op::sinCos: {
        // One argument, both results: sin' = cos·u', cos' = -sin·u'.
        const bool sine = in.fn == Builtin::SIN;
        const std::size_t ss = sine ? so : sb, sc = sine ? sb : so;
        for (std::size_t i = 0; i < c.lanes; ++i) {
            const double s = c.value[ss + i], co = c.value[sc + i];
            const double du = c.first[sa + i];
            c.first[ss + i] = co * du;
            c.first[sc + i] = -(s * du);
            if constexpr (Second) {
                const double dd = c.second[sa + i], du2 = du * du;
                c.second[ss + i] = co * dd - s * du2;
                c.second[sc + i] = -(co * du2) - s * dd;
            }
        }
        return;
    }
    case Op::func:
        return chain<Second>(c, in.a, in.out, [f = in.fn, rootn](double u, double out) {
            return builtinSlope(f, u, out, rootn);
        });
    default: // the scalar route's own opcodes are never in m_code
        return;
    }
}

/// The value of one operation as Evaluator::run computes it (on m_code's opcodes); sinCos
/// also writes its other register.
inline double scalarValue(const Program::Instr& in, double* r, double rootn, bool& err) {
    using Op = Program::Op;
    const double x = r[in.a];
    switch (in.op) {
    case Op::constant:
        return in.k;
    case Op::neg:
        return -x;
    case Op::func:
        return ops::apply(in.fn, x, rootn, err);
    case Op::funcK:
        return ops::apply(in.fn, in.k, rootn, err);
    case Op::sinCos: {
        long double s, c;
        xmath::sinCosExt(x, s, c);
        const bool sine = in.fn == Builtin::SIN;
        r[in.b] = static_cast<double>(sine ? c : s);
        return static_cast<double>(sine ? s : c);
    }
    case Op::powInt:
        return ops::powerInt(x, in.n, err);
    case Op::addRR:
        return x + r[in.b];
    case Op::addRK:
        return x + in.k;
    case Op::addKR:
        return in.k + x;
    case Op::subRR:
        return x - r[in.b];
    case Op::subRK:
        return x - in.k;
    case Op::subKR:
        return in.k - x;
    case Op::mulRR:
        return x * r[in.b];
    case Op::mulRK:
        return x * in.k;
    case Op::mulKR:
        return in.k * x;
    case Op::divRR:
        return ops::divide(x, r[in.b], err);
    case Op::divRK:
        return x / in.k;
    case Op::divKR:
        return ops::divide(in.k, x, err);
    case Op::powRR:
        return ops::power(x, r[in.b], err);
    case Op::powRK:
        return ops::power(x, in.k, err);
    case Op::powKR:
        return ops::power(in.k, x, err);
    default:
        return 0;
    }
}

bool differentiable(char sweep) {
    return sweep == 'X' || sweep == 'T';
}

/// Room for `count` doubles starting on a 32-byte boundary.
double* aligned(std::vector<double>& storage, std::size_t count) {
    storage.resize(count + lanesPerVector);
    double* p = storage.data();
    while (reinterpret_cast<std::uintptr_t>(p) % (lanesPerVector * sizeof(double)) != 0)
        ++p;
    return p;
}

} // namespace

Jet Program::derivativesAt(const Variables& vars, char sweep, double at) const {
    Jet j;
    if (m_tokenError || m_fixedMathError) return j;
    const std::size_t registers = std::max<std::size_t>(m_registerCount, 1);
    std::vector<double> value(registers), first(registers), second(registers);
    std::uint8_t noFirst = differentiable(sweep) ? 0 : 1, noSecond = noFirst;
    for (std::size_t i = 0; i < m_vars.size(); ++i) {
        const bool swept = m_vars[i] == sweep;
        value[i] = swept ? at : load(vars, i);
        first[i] = swept ? 1 : 0;
    }
    bool err = false;
    const Columns c{value.data(), first.data(), second.data(), 1, 1, &noFirst, &noSecond};
    for (const Instr& in : m_code) {
        value[static_cast<std::size_t>(in.out)] = scalarValue(in, value.data(), vars.ROOTN, err);
        carry<true>(in, c, vars.ROOTN);
    }
    if (err) return j;
    j.hasValue = true;
    if (m_constantResult) {
        j.value = m_constant;
        j.hasFirst = j.hasSecond = differentiable(sweep);
        return j;
    }
    const auto r = static_cast<std::size_t>(m_result);
    j.value = value[r];
    j.hasFirst = !noFirst && std::isfinite(first[r]);
    j.hasSecond = j.hasFirst && !noSecond && std::isfinite(second[r]);
    j.first = j.hasFirst ? first[r] : 0;
    j.second = j.hasSecond ? second[r] : 0;
    return j;
}

template <bool Second, class Each>
void Program::walkDerivatives(const Variables& vars, char sweep, std::span<const double> values,
                              BatchKernel kernel, Each each) const {
    const std::size_t registers = std::max<std::size_t>(m_registerCount, 1);
    std::vector<double> valueStore, firstStore, secondStore;
    double* value = aligned(valueStore, registers * block);
    double* first = aligned(firstStore, registers * block);
    double* second = Second ? aligned(secondStore, registers * block) : nullptr;
    alignas(32) std::int64_t err[block];
    std::uint8_t noFirst[block], noSecond[block];
    const bool canDerive = differentiable(sweep) && !m_tokenError;
    for (std::size_t base = 0; base < values.size(); base += block) {
        const std::size_t lanes = std::min(block, values.size() - base);
        runBlockInto(vars, sweep, values.subspan(base, lanes), value, err, kernel);
        std::fill_n(noFirst, lanes, canDerive ? 0 : 1);
        std::fill_n(noSecond, lanes, canDerive ? 0 : 1);
        for (std::size_t v = 0; v < m_vars.size(); ++v) {
            std::fill_n(first + v * block, lanes, m_vars[v] == sweep ? 1.0 : 0.0);
            if constexpr (Second) std::fill_n(second + v * block, lanes, 0.0);
        }
        const Columns c{value, first, second, block, lanes, noFirst, noSecond};
        for (const Instr& in : m_code)
            carry<Second>(in, c, vars.ROOTN);
        for (std::size_t i = 0; i < lanes; ++i) {
            Jet j;
            if (err[i] == 0 && !m_tokenError) {
                j.hasValue = true;
                if (m_constantResult) {
                    j.value = m_constant;
                    j.hasFirst = j.hasSecond = canDerive;
                } else {
                    const std::size_t r = static_cast<std::size_t>(m_result) * block + i;
                    j.value = value[r];
                    j.hasFirst = !noFirst[i] && std::isfinite(first[r]);
                    j.first = j.hasFirst ? first[r] : 0;
                    if constexpr (Second) {
                        j.hasSecond = j.hasFirst && !noSecond[i] && std::isfinite(second[r]);
                        j.second = j.hasSecond ? second[r] : 0;
                    }
                }
            }
            each(base + i, j);
        }
    }
}

void Program::runDerivativeBatch(const Variables& vars, char sweep, DerivativeOrder order,
                                 std::span<const double> values, std::span<double> results,
                                 std::span<std::uint8_t> noValue, BatchKernel kernel) const {
    switch (order) {
    case DerivativeOrder::value:
        runBatch(vars, sweep, values, results, noValue, kernel);
        if (m_tokenError) std::fill(noValue.begin(), noValue.end(), std::uint8_t{1});
        return;
    case DerivativeOrder::first:
        return walkDerivatives<false>(vars, sweep, values, kernel, [&](std::size_t i, const Jet& j) {
            results[i] = j.first;
            noValue[i] = !j.hasFirst;
        });
    case DerivativeOrder::second:
        return walkDerivatives<true>(vars, sweep, values, kernel, [&](std::size_t i, const Jet& j) {
            results[i] = j.second;
            noValue[i] = !j.hasSecond;
        });
    }
}

void Program::runJetBatch(const Variables& vars, char sweep, std::span<const double> values,
                          std::span<Jet> jets, BatchKernel kernel) const {
    walkDerivatives<true>(vars, sweep, values, kernel, [&](std::size_t i, const Jet& j) { jets[i] = j; });
}

} // namespace ximo
