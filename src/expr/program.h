// A formula compiled once: the minus rewriting, tokens and automaton run at compile time,
// and what is left is a short list of register operations run for each point.
#pragma once

#include "expr/builtins.h"
#include "expr/derivative_order.h"
#include "expr/grammar.h"
#include "state/variables.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ximo {

class Evaluator;

/// Which build of the batch kernel runs a batch. Automatic takes AVX2 where the processor
/// has it; the others force one build (tests compare them).
enum class BatchKernel : std::uint8_t { Automatic, Baseline, Avx2 };

/// True when this processor can run the AVX2 build of the batch kernel.
bool avx2Available();

/// A formula's value with its first and second derivative at one point, each with whether
/// it exists. A derivative exists only where the value does, and not at a jump (INT, ROUND,
/// TRUNC, U, UN, HAR), a corner (ABS at 0), a vertical tangent (SQRT at 0) or where it is
/// not finite; a missing number reads 0.
struct Jet {
    double value = 0, first = 0, second = 0;
    bool hasValue = false, hasFirst = false, hasSecond = false;
};

/// Compiled form of a formula. Syntax errors and malformed numbers do not depend on the
/// variables, so they are found once here; Evaluator::run gives, for every variable value,
/// the same double and the same TOKENERROR/MATHERROR as PARSE of the same text.
class Program {
  public:
    explicit Program(const std::string& formula);

    const std::string& text() const { return m_text; }
    /// The formula does not parse (run always reports TOKENERROR).
    bool tokenError() const { return m_tokenError; }
    /// Number of operations run per point.
    std::size_t size() const { return m_code.size(); }

    /// Values a batch runs through the program together, a column of lanes per register.
    static constexpr std::size_t blockSize = 256;

    /// The program at many values of one variable, `sweep` ('X', 'T' or 'K'; values of K
    /// are whole numbers in its 32-bit range), the other variables and the parameters read
    /// from vars: results[i] and mathError[i] are the value Evaluator::run returns and the
    /// MATHERROR it leaves with the variable set to values[i]; TOKENERROR is tokenError()
    /// for every value. The spans have one size.
    void runBatch(const Variables& vars, char sweep, std::span<const double> values,
                  std::span<double> results, std::span<std::uint8_t> mathError,
                  BatchKernel kernel = BatchKernel::Automatic) const;

    /// Exact derivatives by forward-mode automatic differentiation (never a difference
    /// quotient) with respect to `sweep` ('X' or 'T'; any other letter gives no derivative),
    /// at one value of it; the value is the one Evaluator::run gives. The other variables
    /// and the parameters are read from vars and held fixed.
    Jet derivativesAt(const Variables& vars, char sweep, double at) const;

    /// f (order value), f' or f'' at many values of `sweep`, through the batch kernel:
    /// results[i] the number and noValue[i] 1 where it does not exist (as Jet tells; 0 in
    /// results there), for the value values[i]. The same numbers as derivativesAt. The spans
    /// have one size.
    void runDerivativeBatch(const Variables& vars, char sweep, DerivativeOrder order,
                            std::span<const double> values, std::span<double> results,
                            std::span<std::uint8_t> noValue,
                            BatchKernel kernel = BatchKernel::Automatic) const;

    /// f, f' and f'' together at many values of `sweep`: jets[i] is derivativesAt(values[i]).
    void runJetBatch(const Variables& vars, char sweep, std::span<const double> values, std::span<Jet> jets,
                     BatchKernel kernel = BatchKernel::Automatic) const;

    // Operand forms: rr two registers, rk register and constant, kr constant and register.
    enum class Op : std::uint8_t {
        constant,
        neg,
        func,
        funcK,
        sinCos,
        powInt,
        addRR,
        addRK,
        addKR,
        subRR,
        subRK,
        subKR,
        mulRR,
        mulRK,
        mulKR,
        divRR,
        divRK,
        divKR,
        powRR,
        powRK,
        powKR,
        // Only in the scalar route's list (m_steps), in place of func and powInt: a
        // built-in each (in Builtin's order) and the square and cube.
        fnAbs,
        fnAtan,
        fnTan,
        fnCos,
        fnAcos,
        fnExp,
        fnInt,
        fnLn,
        fnLog,
        fnRound,
        fnSin,
        fnAsin,
        fnSqrt,
        fnSqr,
        fnTrunc,
        fnUn,
        fnFac,
        fnHar,
        fnNroot,
        fnU,
        square,
        cube
    };
    struct Instr {
        Op op;
        Builtin fn = Builtin::ABS;
        std::int16_t a = 0;   // operand registers
        std::int16_t b = 0;   // (sinCos: the register that gets the other of sine and cosine)
        std::int16_t out = 0; // register written
        std::int32_t n = 0;   // integral exponent of powInt
        double k = 0;         // constant operand
    };

  private:
    friend class Evaluator;
    friend class ProgramBuilder;

    double load(const Variables& vars, std::size_t i) const;
    /// One block of the batch kernel, at most blockSize values of sweep, keeping every
    /// register: register r's column at regs + r * blockSize (regs aligned to 32 bytes,
    /// room for max(m_registerCount, 1) columns), err all ones in the lanes that set
    /// MATHERROR. Lanes from values.size() up to the next multiple of 4 hold padding.
    void runBlockInto(const Variables& vars, char sweep, std::span<const double> values, double* regs,
                      std::int64_t* err, BatchKernel kernel) const;
    /// The derivative runs share one walk over the blocks (derivative.cpp).
    template <bool Second, class Each>
    void walkDerivatives(const Variables& vars, char sweep, std::span<const double> values,
                         BatchKernel kernel, Each each) const;
    /// Fills m_steps from m_code.
    void compileSteps();

    std::string m_text;
    std::vector<char> m_vars;              // variable letters, loaded into registers 0.. at each run
    std::vector<VariableSource> m_sources; // by register, resolved when compiling
    std::size_t m_registerCount = 0;
    mutable std::vector<double> m_columns; // the batch's registers, a column of lanes each
    std::vector<Instr> m_code;
    std::vector<Instr> m_steps;    // m_code as Evaluator::run dispatches it: one switch, no second one
    bool m_tokenError = false;     // TOKENERROR, found while compiling
    bool m_fixedMathError = false; // MATHERROR every run reports (malformed number, constant out of domain)
    bool m_constantResult = false; // the value does not depend on anything
    double m_constant = 0;
    std::int16_t m_result = 0; // register of the value
};

/// Collects the operations of the reductions while the automaton compiles a formula.
/// Nodes are either constants (folded at once) or registers.
class ProgramBuilder {
  public:
    explicit ProgramBuilder(Program& p) : m_p(p) {}
    int constant(double v);
    int variable(char name);
    int binary(BinaryOp op, int left, int right);
    int negate(int operand);
    int function(Builtin f, int operand);
    /// Fills in the program's result from the node left on the stack.
    void finish(int node);

  private:
    struct Node {
        bool isConstant;
        double value;
        std::int16_t reg;
    };
    int constantNode(double v, bool err);
    int append(Program::Instr in);
    int registerNode(std::int16_t reg);
    Program& m_p;
    std::vector<Node> m_nodes;
    int m_registers = 0;
};

} // namespace ximo
