// Fixed-point real-to-text formatting, "." as the point whatever the locale.
#pragma once

#include <string>

namespace rtl {

// `decimals` digits after the point, rounded half away from zero on the value's decimal
// expansion, a "-" for every negative value (also one that rounds to zero), padded on the left
// with blanks to `width`. A magnitude of 2^120 or more is written in exponent form instead: a
// blank or "-", one digit, ".", one digit, "E", the exponent's sign and four digits.
std::string FormatFixed(double value, int width, int decimals);

// The shortest text in printf's %g form ("0.1", "1e-20", "12.560000000000024") that reads back
// as `value`, or, when `within` is above 0, within `within` of it (a point moved by the slider
// kept to the digits that matter).
std::string ShortestText(double value, double within = 0);

// printf's %.<precision>g as the C locale writes it ("." as the point whatever the locale), at
// a fraction of printf's cost: the readout writes some thirty numbers a frame.
std::string GeneralText(double value, int precision);

}  // namespace rtl
