// GSL's Brent solver behind a plain function of one variable.
#include "codecs/gsl_roots.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_roots.h>

#include <cmath>
#include <memory>

namespace ximo {

namespace {

constexpr int stepLimit = 200;
constexpr double relativeTolerance = 1e-15;

double callFunction(double x, void* params) {
    return (*static_cast<const RealFunction*>(params))(x);
}

struct SolverFree {
    void operator()(gsl_root_fsolver* s) const { gsl_root_fsolver_free(s); }
};

// GSL's default handler aborts the process; for the length of one call, report by status instead.
class ErrorHandlerOff {
  public:
    ErrorHandlerOff() : m_old(gsl_set_error_handler_off()) {}
    ~ErrorHandlerOff() { gsl_set_error_handler(m_old); }
    ErrorHandlerOff(const ErrorHandlerOff&) = delete;
    ErrorHandlerOff& operator=(const ErrorHandlerOff&) = delete;

  private:
    gsl_error_handler_t* m_old;
};

} // namespace

std::optional<double> brentZero(const RealFunction& f, double lo, double hi, double tolerance) {
    if (!(lo < hi) || !std::isfinite(lo) || !std::isfinite(hi)) return std::nullopt;
    const ErrorHandlerOff quiet;
    const std::unique_ptr<gsl_root_fsolver, SolverFree> solver(
        gsl_root_fsolver_alloc(gsl_root_fsolver_brent));
    if (!solver) return std::nullopt;
    gsl_function fn{&callFunction, const_cast<RealFunction*>(&f)};
    // gsl_root_fsolver_set checks the bracket and that f is finite at both ends.
    if (gsl_root_fsolver_set(solver.get(), &fn, lo, hi) != GSL_SUCCESS) return std::nullopt;
    for (int step = 0; step < stepLimit; ++step) {
        if (gsl_root_fsolver_iterate(solver.get()) != GSL_SUCCESS) return std::nullopt;
        const double a = gsl_root_fsolver_x_lower(solver.get());
        const double b = gsl_root_fsolver_x_upper(solver.get());
        const int status = gsl_root_test_interval(a, b, tolerance, relativeTolerance);
        if (status == GSL_SUCCESS) return gsl_root_fsolver_root(solver.get());
        if (status != GSL_CONTINUE) return std::nullopt;
    }
    return std::nullopt;
}

} // namespace ximo
