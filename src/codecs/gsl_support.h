// What the GSL adapters share: a RealFunction as a gsl_function, and GSL's error handler
// turned off for the length of one call.
#pragma once

#include "numeric/rule_comparison.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_math.h>

namespace ximo::gsl {

inline double callFunction(double x, void* params) {
    return (*static_cast<const RealFunction*>(params))(x);
}

/// f as GSL calls it; f must outlive the gsl_function.
inline gsl_function functionOf(const RealFunction& f) {
    return gsl_function{&callFunction, const_cast<RealFunction*>(&f)};
}

/// GSL's default handler aborts the process; while this lives, calls report by status instead.
class ErrorHandlerOff {
  public:
    ErrorHandlerOff() : m_old(gsl_set_error_handler_off()) {}
    ~ErrorHandlerOff() { gsl_set_error_handler(m_old); }
    ErrorHandlerOff(const ErrorHandlerOff&) = delete;
    ErrorHandlerOff& operator=(const ErrorHandlerOff&) = delete;

  private:
    gsl_error_handler_t* m_old;
};

} // namespace ximo::gsl
