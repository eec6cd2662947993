// Which derivative of a formula a run gives.
#pragma once

#include <cstdint>

namespace ximo {

/// f itself, f' or f''.
enum class DerivativeOrder : std::uint8_t { value = 0, first = 1, second = 2 };

} // namespace ximo
