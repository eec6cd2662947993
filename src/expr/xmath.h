// Extended-precision (80-bit long double) elementary functions used by the formula language.
#pragma once

#include <cmath>

namespace ximo::xmath {

inline long double sinExt(long double v) { return sinl(v); }
inline long double cosExt(long double v) { return cosl(v); }
inline long double tanExt(long double v) { return sinl(v) / cosl(v); }
inline long double atanExt(long double v) { return atanl(v); }
inline long double expExt(long double v) { return expl(v); }
inline long double lnExt(long double v) { return logl(v); }

} // namespace ximo::xmath
