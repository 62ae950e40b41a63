// Conversions to a 32-bit integer; a value outside that range is the invalid-operation fault.
#pragma once

#include <cstdint>

namespace rtl {

// Nearest integer, halves to the even neighbour.
std::int32_t Round(long double x);

// Toward zero.
std::int32_t Trunc(long double x);

}  // namespace rtl
