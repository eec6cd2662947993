// Compiling a formula into a Program, and running it.
#include "expr/program.h"

#include "expr/evaluator.h"
#include "expr/fast_power.h"
#include "expr/grammar.h"
#include "state/variables.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace ximo {

namespace {
// Operations whose second operand is a constant integral exponent this small go to the
// integral power directly (the same route ops::power takes for such exponents).
bool smallIntegral(double e) {
    // The magnitude test comes first and NaN fails it, so an accepted exponent always fits the
    // int32 cast in binary(). Negative whole numbers and zero qualify: -3 passes, 0.5 does not.
    return std::fabs(e) <= ops::intPowerLimit && e == std::nearbyint(e);
}
} // namespace

// The error goes to the program, not to the node: one failing constant subexpression makes run()
// return 0 for the whole formula, whatever the variables hold.
int ProgramBuilder::constantNode(double v, bool err) {
    if (err) m_p.m_fixedMathError = true;
    m_nodes.push_back({true, v, 0});
    return static_cast<int>(m_nodes.size()) - 1;
}

// reg is in compile-time numbering: negative for a variable, zero or more for the output of an
// operation.
int ProgramBuilder::registerNode(std::int16_t reg) {
    m_nodes.push_back({false, 0, reg});
    return static_cast<int>(m_nodes.size()) - 1;
}

// The constant is compared by its bits, so 0.0 and -0.0 stay separate operations while a NaN
// matches itself. In X*X+X*X the second product finds the first one's register, leaving one mulRR
// and an addRR whose two operands are the same register.
int ProgramBuilder::append(Program::Instr in) {
    // Every operation is a pure function of its operands (MATHERROR only ever gets set), so
    // an operation met before gives its register again.
    for (const Program::Instr& old : m_p.m_code)
        if (old.op == in.op && old.fn == in.fn && old.a == in.a && old.b == in.b && old.n == in.n &&
            std::bit_cast<std::uint64_t>(old.k) == std::bit_cast<std::uint64_t>(in.k))
            return registerNode(old.out);
    in.out = static_cast<std::int16_t>(m_registers++);
    m_p.m_code.push_back(in);
    return registerNode(in.out);
}

int ProgramBuilder::constant(double v) {
    return constantNode(v, false);
}

int ProgramBuilder::variable(char name) {
    // Pi takes no register, so a product such as 2*P folds to a constant.
    if (name == 'P') return constant(ops::piDouble);
    // While compiling, variable i is register -(i+1); Program renumbers at the end so
    // that the variables come first.
    std::size_t i = 0;
    while (i < m_p.m_vars.size() && m_p.m_vars[i] != name)
        ++i;
    if (i == m_p.m_vars.size()) m_p.m_vars.push_back(name);
    // A repeated letter gets a new node but the same register, and that is what lets append()
    // recognise equal operations on it.
    m_nodes.push_back({false, 0, static_cast<std::int16_t>(-static_cast<int>(i) - 1)});
    return static_cast<int>(m_nodes.size()) - 1;
}

int ProgramBuilder::binary(BinaryOp op, int left, int right) {
    const Node l = m_nodes[static_cast<std::size_t>(left)];
    const Node r = m_nodes[static_cast<std::size_t>(right)];
    using Op = Program::Op;
    // Folding goes through applyBinary, the same arithmetic the evaluator uses, so a folded value
    // and its domain error agree with evaluating the formula directly.
    if (l.isConstant && r.isConstant) {
        bool err = false;
        const double v = applyBinary(op, l.value, r.value, err);
        return constantNode(v, err);
    }
    // base: the rr form; +1 rk, +2 kr
    constexpr std::array<Op, 5> registerForms{Op::addRR, Op::subRR, Op::mulRR, Op::divRR, Op::powRR};
    // The cast relies on registerForms listing its entries in BinaryOp order, and the offsets
    // below rely on each RR opcode being followed directly by its RK and KR forms.
    const Op base = registerForms[static_cast<std::size_t>(op)];
    Program::Instr in{base};
    if (r.isConstant) {
        if (op == BinaryOp::divide && r.value == 0) m_p.m_fixedMathError = true; // x/0 whatever x is
        if (op == BinaryOp::power && smallIntegral(r.value)) {
            // X^2 becomes powInt with n = 2, while X^2.5 becomes powRK with k = 2.5.
            in.op = Op::powInt;
            in.n = static_cast<std::int32_t>(r.value);
        } else {
            in.op = static_cast<Op>(static_cast<int>(base) + 1);
        }
        in.a = l.reg;
        in.k = r.value;
    } else if (l.isConstant) {
        // The register operand goes into a even when it stands on the right, since run() loads
        // r[in.a] for every instruction. 2-X becomes subKR with k = 2 and a = X, computed as k -
        // x.
        in.op = static_cast<Op>(static_cast<int>(base) + 2);
        in.k = l.value;
        in.a = r.reg;
    } else {
        in.a = l.reg;
        in.b = r.reg;
    }
    return append(in);
}

// The grammar negates a base before raising it to a power, so for -X^2 this emits the neg first
// and the power then takes its output.
int ProgramBuilder::negate(int operand) {
    const Node o = m_nodes[static_cast<std::size_t>(operand)];
    if (o.isConstant) return constantNode(-o.value, false);
    Program::Instr in{Program::Op::neg};
    in.a = o.reg;
    return append(in);
}

int ProgramBuilder::function(Builtin f, int operand) {
    const Node o = m_nodes[static_cast<std::size_t>(operand)];
    // NROOT depends on ROOTN, which is known only at run time, so it is never folded. The 1.0
    // below merely fills that argument for the other built-ins; one that used ROOTN would have to
    // be excluded here too.
    if (o.isConstant && f != Builtin::NROOT) {
        bool err = false;
        double v = ops::apply(f, o.value, 1.0, err);
        return constantNode(v, err);
    }
    if (f == Builtin::SIN || f == Builtin::COS) {
        // Sine and cosine of one argument come from one computation.
        for (const Program::Instr& old : m_p.m_code)
            if (old.op == Program::Op::sinCos && old.a == o.reg)
                return registerNode(old.fn == f ? old.out : old.b);
        Program::Instr in{Program::Op::sinCos};
        in.fn = f;
        in.a = o.reg;
        // This second output is numbered before append() numbers out, so a first sinCos gets b = 0
        // and out = 1. The fresh number also means append() never matches an older sinCos; the
        // loop above does that job.
        in.b = static_cast<std::int16_t>(m_registers++);
        return append(in);
    }
    Program::Instr in{Program::Op::func};
    in.fn = f;
    if (o.isConstant) {
        in.op = Program::Op::funcK;
        in.k = o.value;
    } else {
        in.a = o.reg;
    }
    return append(in);
}

// Both the value and the register are copied, but only the one m_constantResult selects has
// meaning. The register is still in compile-time numbering, so this must run before the
// constructor renumbers.
void ProgramBuilder::finish(int node) {
    const Node n = m_nodes[static_cast<std::size_t>(node)];
    m_p.m_constantResult = n.isConstant;
    m_p.m_constant = n.value;
    m_p.m_result = n.reg;
}

Program::Program(const std::string& formula) : m_text(formula) {
    Variables scratch;
    Evaluator ev(scratch);
    ProgramBuilder builder(*this);
    // The builder must be attached before evaluate(), so that the parse leaves node indices on the
    // evaluator's stack; the top entry's Node is then the whole formula.
    ev.m_builder = &builder;
    ev.evaluate(formula);
    m_tokenError = ev.TOKENERROR;
    if (ev.MATHERROR) m_fixedMathError = true;
    if (!m_tokenError) builder.finish(ev.STACK[static_cast<std::size_t>(ev.STACKTOP - 1)].Node);
    // Registers: the variables first, then one per operation.
    const int vars = static_cast<int>(m_vars.size());
    // With two variables, -1 and -2 become 0 and 1, and operations 0 and 1 become 2 and 3. The
    // shift needs the final variable count and must be applied exactly once to each field.
    auto renumber = [vars](std::int16_t& reg) {
        reg = static_cast<std::int16_t>(reg < 0 ? -reg - 1 : reg + vars);
    };
    for (Instr& in : m_code) {
        renumber(in.out);
        renumber(in.a);
        renumber(in.b);
    }
    renumber(m_result);
    // Starting from the variables covers a formula such as X, which has no instructions but needs
    // one slot. X*T+1 needs four: two variables, the product and the sum.
    m_registerCount = m_vars.size();
    for (const Instr& in : m_code)
        m_registerCount = std::max({m_registerCount, static_cast<std::size_t>(in.out) + 1,
                                    in.op == Op::sinCos ? static_cast<std::size_t>(in.b) + 1 : 0});
    // compileSteps copies m_code, so it has to follow the renumbering.
    compileSteps();
    // m_sources runs parallel to m_vars, as load() indexes it by register number. A letter without
    // a source falls back to a member source with a null field, which reads as 0.
    for (char name : m_vars)
        m_sources.push_back(variableSource(name).value_or(VariableSource{}));
}

void Program::compileSteps() {
    static_assert(static_cast<int>(Op::fnU) - static_cast<int>(Op::fnAbs) == builtinCount - 1);
    // m_code keeps the general opcodes; only this copy, which run() executes, is specialised. The
    // fn opcodes must follow the order of Builtin, because the opcode is found by adding the
    // built-in's number to fnAbs.
    m_steps = m_code;
    for (Instr& in : m_steps) {
        if (in.op == Op::func)
            in.op = static_cast<Op>(static_cast<int>(Op::fnAbs) + static_cast<int>(in.fn));
        else if (in.op == Op::powInt && (in.n == 2 || in.n == 3))
            in.op = in.n == 2 ? Op::square : Op::cube;
    }
}

double Program::load(const Variables& vars, std::size_t i) const {
    return valueOf(m_sources[i], vars);
}

} // namespace ximo

namespace ximo {

namespace {

/// A built-in with its switch resolved at compile time.
template <Builtin F> [[gnu::always_inline]] inline double builtinAt(double v, double rootn, bool& err) {
    return ops::apply(F, v, rootn, err);
}

} // namespace

// m_slots must already hold at least m_registerCount doubles. Variables fill the first slots, then
// each step reads slots filled before it and writes its own, so the steps must stay in order.
double Evaluator::run(const Program& p) {
    TOKENERROR = p.m_tokenError;
    MATHERROR = p.m_fixedMathError;
    // A fixed error ends the run before any step, which is also what keeps divRK from meeting a
    // zero divisor.
    if (MATHERROR) return 0;
    double* r = m_slots.data();
    for (std::size_t i = 0; i < p.m_vars.size(); ++i)
        r[i] = p.load(*m_vars, i);
    // One flag gathers the errors of all steps; a failing step does not stop the loop, and the
    // result is dropped at the end.
    bool err = false;
    const double rootn = m_vars->ROOTN;
    using Op = Program::Op;
    for (const Program::Instr& in : p.m_steps) {
        const double x = r[in.a];
        double v;
        switch (in.op) {
        case Op::constant:
            v = in.k;
            break;
        case Op::neg:
            v = -x;
            break;
        case Op::funcK:
            // The operand is the constant k, but the root degree is read from the current
            // variables, so the value can change between runs.
            v = ops::apply(in.fn, in.k, rootn, err);
            break;
        case Op::sinCos: {
            long double s, c;
            xmath::sinCosExt(x, s, c);
            bool sine = in.fn == Builtin::SIN;
            // x was copied before the switch, so storing the companion value here cannot disturb
            // the operand. Both values are rounded to double only now.
            r[in.b] = static_cast<double>(sine ? c : s);
            v = static_cast<double>(sine ? s : c);
            break;
        }
        case Op::powInt:
            v = ops::powerInt(x, in.n, err);
            break;
        case Op::square:
            v = fastpower::powerInt<2>(x, err);
            break;
        case Op::cube:
            v = fastpower::powerInt<3>(x, err);
            break;
        case Op::addRR:
            v = x + r[in.b];
            break;
        case Op::addRK:
            v = x + in.k;
            break;
        case Op::addKR:
            v = in.k + x;
            break;
        case Op::subRR:
            v = x - r[in.b];
            break;
        case Op::subRK:
            v = x - in.k;
            break;
        case Op::subKR:
            v = in.k - x;
            break;
        case Op::mulRR:
            v = x * r[in.b];
            break;
        case Op::mulRK:
            v = x * in.k;
            break;
        case Op::mulKR:
            v = in.k * x;
            break;
        case Op::divRR:
            v = ops::divide(x, r[in.b], err);
            break;
        case Op::divRK:
            v = x / in.k;
            break; // k is not zero: x/0 is a fixed error
        case Op::divKR:
            v = ops::divide(in.k, x, err);
            break;
        case Op::powRR:
            v = ops::power(x, r[in.b], err);
            break;
        case Op::powRK:
            v = ops::power(x, in.k, err);
            break;
        case Op::powKR:
            v = ops::power(in.k, x, err);
            break;
        case Op::fnAbs:
            v = builtinAt<Builtin::ABS>(x, rootn, err);
            break;
        case Op::fnAtan:
            v = builtinAt<Builtin::ATAN>(x, rootn, err);
            break;
        case Op::fnTan:
            v = builtinAt<Builtin::TAN>(x, rootn, err);
            break;
        case Op::fnCos:
            v = builtinAt<Builtin::COS>(x, rootn, err);
            break;
        case Op::fnAcos:
            v = builtinAt<Builtin::ACOS>(x, rootn, err);
            break;
        case Op::fnExp:
            v = builtinAt<Builtin::EXP>(x, rootn, err);
            break;
        case Op::fnInt:
            v = builtinAt<Builtin::INT>(x, rootn, err);
            break;
        case Op::fnLn:
            v = builtinAt<Builtin::LN>(x, rootn, err);
            break;
        case Op::fnLog:
            v = builtinAt<Builtin::LOG>(x, rootn, err);
            break;
        case Op::fnRound:
            v = builtinAt<Builtin::ROUND>(x, rootn, err);
            break;
        case Op::fnSin:
            v = builtinAt<Builtin::SIN>(x, rootn, err);
            break;
        case Op::fnAsin:
            v = builtinAt<Builtin::ASIN>(x, rootn, err);
            break;
        case Op::fnSqrt:
            v = builtinAt<Builtin::SQRT>(x, rootn, err);
            break;
        case Op::fnSqr:
            v = builtinAt<Builtin::SQR>(x, rootn, err);
            break;
        case Op::fnTrunc:
            v = builtinAt<Builtin::TRUNC>(x, rootn, err);
            break;
        case Op::fnUn:
            v = builtinAt<Builtin::UN>(x, rootn, err);
            break;
        case Op::fnFac:
            v = builtinAt<Builtin::FAC>(x, rootn, err);
            break;
        case Op::fnHar:
            v = builtinAt<Builtin::HAR>(x, rootn, err);
            break;
        case Op::fnNroot:
            v = builtinAt<Builtin::NROOT>(x, rootn, err);
            break;
        case Op::fnU:
            v = builtinAt<Builtin::U>(x, rootn, err);
            break;
        case Op::func: // replaced by the built-ins' own opcodes
            v = 0;
            break;
        }
        r[in.out] = v;
    }
    // Plain assignment loses nothing, because a program with a fixed error has already returned.
    MATHERROR = err;
    if (TOKENERROR || err) return 0;
    // A formula such as 2+3 folds completely: it has no steps, and its value is m_constant rather
    // than a slot.
    return p.m_constantResult ? p.m_constant : r[p.m_result];
}

} // namespace ximo
