// The program's text-to-real conversion. It never refuses a text: a text that breaks the number
// syntax yields the digits of its number part read before the offending character, as one
// unsigned whole number.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rtl {

// Syntax: blanks, an optional sign, digits with an optional "." and more digits, an optional
// exponent ("E" or "e", an optional sign, at least one digit), nothing after it. The point is "."
// whatever the locale. `errorPos` receives 0 for a valid text, otherwise the 1-based position of
// the offending character (one past the end when the text stops too early). A value beyond the
// double range raises EOverflow.
double TextToReal(std::string_view text, int& errorPos);

inline double TextToReal(std::string_view text) {
  int ignored = 0;
  return TextToReal(text, ignored);
}

// The text as a whole number within the 32-bit range, if it is one: an optional sign and
// digits, nothing else (a spin edit's reading of its text).
std::optional<std::int32_t> ParseWhole(std::string_view text);

}  // namespace rtl
