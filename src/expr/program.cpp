// Compiling a formula into a Program, and running it.
#include "expr/program.h"

#include "expr/evaluator.h"
#include "state/state.h"

namespace ximo {

int ProgramBuilder::emit(const Program::Instr& in) {
    m_p.m_code.push_back(in);
    return static_cast<int>(m_p.m_code.size()) - 1;
}

bool ProgramBuilder::isConstant(int node) const {
    return m_p.m_code[static_cast<std::size_t>(node)].op == Program::Op::constant;
}

int ProgramBuilder::fold(const Program::Instr& in) {
    auto value = [&](int n) { return m_p.m_code[static_cast<std::size_t>(n)].value; };
    bool err = false;
    double v = 0;
    switch (in.op) {
    case Program::Op::add: v = value(in.a) + value(in.b); break;
    case Program::Op::sub: v = value(in.a) - value(in.b); break;
    case Program::Op::mul: v = value(in.a) * value(in.b); break;
    case Program::Op::div: v = ops::divide(value(in.a), value(in.b), err); break;
    case Program::Op::pow: v = ops::power(value(in.a), value(in.b), err); break;
    case Program::Op::neg: v = -value(in.a); break;
    case Program::Op::func: v = ops::apply(static_cast<Builtin>(in.arg), value(in.a), 1.0, err); break;
    default: return emit(in);
    }
    if (err) m_p.m_fixedMathError = true;
    Program::Instr c{Program::Op::constant};
    c.value = v;
    return emit(c);
}

int ProgramBuilder::constant(double v) {
    Program::Instr in{Program::Op::constant};
    in.value = v;
    return emit(in);
}

int ProgramBuilder::variable(char name) {
    if (name == 'P') return constant(ops::piDouble);
    Program::Instr in{Program::Op::variable};
    in.arg = static_cast<std::uint8_t>(name);
    return emit(in);
}

int ProgramBuilder::binary(int production, int left, int right) {
    Program::Instr in{Program::Op::add};
    switch (production) {
    case 1: in.op = Program::Op::add; break;
    case 2: in.op = Program::Op::sub; break;
    case 4: in.op = Program::Op::mul; break;
    case 5: in.op = Program::Op::div; break;
    default: in.op = Program::Op::pow; break;
    }
    in.a = static_cast<std::int16_t>(left);
    in.b = static_cast<std::int16_t>(right);
    if (isConstant(left) && isConstant(right)) return fold(in);
    return emit(in);
}

int ProgramBuilder::negate(int operand) {
    Program::Instr in{Program::Op::neg};
    in.a = static_cast<std::int16_t>(operand);
    if (isConstant(operand)) return fold(in);
    return emit(in);
}

int ProgramBuilder::function(Builtin f, int operand) {
    Program::Instr in{Program::Op::func};
    in.arg = static_cast<std::uint8_t>(f);
    in.a = static_cast<std::int16_t>(operand);
    if (f != Builtin::NROOT && isConstant(operand)) return fold(in);
    return emit(in);
}

Program::Program(const std::string& formula) : m_text(formula) {
    State scratch;
    Evaluator ev(scratch);
    ProgramBuilder builder(*this);
    ev.m_builder = &builder;
    ev.evaluate(formula);
    m_tokenError = ev.TOKENERROR;
    if (ev.MATHERROR) m_fixedMathError = true;
    if (!m_tokenError) m_result = ev.STACK[static_cast<std::size_t>(ev.STACKTOP - 1)].Node;
}

double Evaluator::run(const Program& p) {
    TOKENERROR = p.m_tokenError;
    MATHERROR = p.m_fixedMathError;
    if (MATHERROR) return 0;
    const State& s = *m_state;
    double* r = m_slots.data();
    std::size_t i = 0;
    for (const Program::Instr& in : p.m_code) {
        double v = 0;
        switch (in.op) {
        case Program::Op::constant: v = in.value; break;
        case Program::Op::variable: v = variableValue(static_cast<char>(in.arg)); break;
        case Program::Op::add: v = r[in.a] + r[in.b]; break;
        case Program::Op::sub: v = r[in.a] - r[in.b]; break;
        case Program::Op::mul: v = r[in.a] * r[in.b]; break;
        case Program::Op::div: v = ops::divide(r[in.a], r[in.b], MATHERROR); break;
        case Program::Op::pow: v = ops::power(r[in.a], r[in.b], MATHERROR); break;
        case Program::Op::powInt: v = ops::power(r[in.a], in.value, MATHERROR); break;
        case Program::Op::neg: v = -r[in.a]; break;
        case Program::Op::func: v = ops::apply(static_cast<Builtin>(in.arg), r[in.a], s.ROOTN, MATHERROR); break;
        }
        r[i++] = v;
    }
    if (TOKENERROR || MATHERROR) return 0;
    return r[p.m_result];
}

} // namespace ximo
