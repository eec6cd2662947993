// GSL's QAGS behind the Quadrature signature of the rule comparison.
#include "codecs/gsl_quadrature.h"

#include "codecs/gsl_support.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_integration.h>

#include <cmath>
#include <memory>

namespace ximo {

namespace {

constexpr std::size_t intervalLimit = 1000;
constexpr double relativeTolerance = 1e-12;
constexpr double absoluteTolerance = 1e-14; // lets an integral of 0 succeed

struct WorkspaceFree {
    void operator()(gsl_integration_workspace* w) const { gsl_integration_workspace_free(w); }
};

} // namespace

ReferenceIntegral gaussKronrodIntegral(const RealFunction& f, double a, double b) {
    if (!std::isfinite(a) || !std::isfinite(b))
        return {false, 0, 0, "No reference value: the interval is not finite."};
    if (a == b) return {true, 0, 0, {}};
    const bool reversed = b < a;
    const gsl::ErrorHandlerOff quiet;
    const std::unique_ptr<gsl_integration_workspace, WorkspaceFree> work(
        gsl_integration_workspace_alloc(intervalLimit));
    if (!work) return {false, 0, 0, "No reference value: no memory for the quadrature."};
    gsl_function fn = gsl::functionOf(f);
    double value = 0, error = 0;
    const int status = gsl_integration_qags(&fn, reversed ? b : a, reversed ? a : b, absoluteTolerance,
                                            relativeTolerance, intervalLimit, work.get(), &value, &error);
    if (reversed) value = -value;
    // Round-off that stops the refinement short of 1e-12 still leaves a usable value when
    // its estimate is small; every other status means the quadrature did not settle.
    const bool usable =
        std::isfinite(value) && std::isfinite(error) &&
        (status == GSL_SUCCESS || (status == GSL_EROUND && error <= 1e-8 * std::max(1.0, std::fabs(value))));
    if (!usable) {
        // The statuses of a quadrature that keeps finding more to add near a singularity.
        if (status == GSL_EMAXITER || status == GSL_EDIVERGE || status == GSL_ESING || !std::isfinite(value))
            return {false, 0, 0,
                    "No reference value: the integral does not converge on this interval (or too slowly)."};
        return {false, 0, 0,
                std::string("No reference value: the quadrature failed (") + gsl_strerror(status) + ")."};
    }
    return {true, value, error, {}};
}

} // namespace ximo
