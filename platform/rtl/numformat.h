// Fixed-point real-to-text formatting, "." as the point whatever the locale.
#pragma once

#include <string>

namespace rtl {

// `decimals` digits after the point, rounded half away from zero on the value's decimal
// expansion, a "-" for every negative value (also one that rounds to zero), padded on the left
// with blanks to `width`. A magnitude of 2^120 or more is written in exponent form instead: a
// blank or "-", one digit, ".", one digit, "E", the exponent's sign and four digits.
std::string FormatFixed(double value, int width, int decimals);

}  // namespace rtl
