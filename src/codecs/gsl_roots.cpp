// GSL's Brent solver behind a plain function of one variable.
#include "codecs/gsl_roots.h"

#include "codecs/gsl_support.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_roots.h>

#include <cmath>
#include <memory>

namespace ximo {

namespace {

// Narrows a bracketed sign change to a single root with GSL's Brent solver, alternating one
// iteration with one test of the bracket's width. Failures of any step come back as nullopt.
constexpr int stepLimit = 200;
constexpr double relativeTolerance = 1e-15;

struct SolverFree {
    void operator()(gsl_root_fsolver* s) const { gsl_root_fsolver_free(s); }
};

} // namespace

std::optional<double> brentZero(const RealFunction& f, double lo, double hi, double tolerance) {
    // Written as !(lo < hi) so that NaN is refused along with empty and reversed brackets.
    if (!(lo < hi) || !std::isfinite(lo) || !std::isfinite(hi)) return std::nullopt;
    // Must precede the first GSL call: GSL's default handler aborts instead of returning a status.
    const gsl::ErrorHandlerOff quiet;
    const std::unique_ptr<gsl_root_fsolver, SolverFree> solver(
        gsl_root_fsolver_alloc(gsl_root_fsolver_brent));
    if (!solver) return std::nullopt;
    gsl_function fn = gsl::functionOf(f);
    // gsl_root_fsolver_set checks the bracket and that f is finite at both ends.
    if (gsl_root_fsolver_set(solver.get(), &fn, lo, hi) != GSL_SUCCESS) return std::nullopt;
    for (int step = 0; step < stepLimit; ++step) {
        if (gsl_root_fsolver_iterate(solver.get()) != GSL_SUCCESS) return std::nullopt;
        const double a = gsl_root_fsolver_x_lower(solver.get());
        const double b = gsl_root_fsolver_x_upper(solver.get());
        // Passes once b - a is below tolerance + 1e-15 * min(|a|, |b|), the minimum being 0 when
        // the bracket contains 0.
        const int status = gsl_root_test_interval(a, b, tolerance, relativeTolerance);
        if (status == GSL_SUCCESS) return gsl_root_fsolver_root(solver.get());
        if (status != GSL_CONTINUE) return std::nullopt;
    }
    return std::nullopt;
}

} // namespace ximo
