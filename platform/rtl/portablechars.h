// Decimal text of doubles through the C library alone, for targets whose C++ library lacks
// floating-point <charconv>. Each gives what std::to_chars/from_chars give in the forms used here.
#pragma once

#include <string>

namespace rtl::portable {

// The shortest text that reads back as `value`, in the form of to_chars' chars_format::general.
std::string ShortestGeneral(double value);

// printf's %.{digits}g, as to_chars' chars_format::general with a precision.
std::string GeneralWithDigits(double value, int digits);

// The correctly rounded value of a plain decimal text ("123", "-1.5e-7"); `overflow` tells a
// magnitude beyond the doubles. Underflow quietly gives a denormal or 0.
double ReadDecimal(const std::string& text, bool& overflow);

// As std::from_chars(first, last, value) reads a double: the longest plain decimal at `first`
// ("-1.5e-7"; no "+", no blanks, no inf or nan); `end` where it stops (`first` when there is
// none). False when there is none, and `range` when it is beyond the doubles either way.
bool ReadDecimalAt(const char* first, const char* last, double& value, const char*& end,
                   bool& range);

}  // namespace rtl::portable
