// Byte-text helpers: upper-casing of a..z only, and the Windows-1250 code page the evaluator
// works in, converted to and from the UTF-8 that the screen and the terminal use.
#pragma once

#include <string>
#include <string_view>

namespace rtl {

char UpCase(char c);

// Characters that Windows-1250 lacks become "?".
std::string Utf8ToCp1250(std::string_view utf8);
std::string Cp1250ToUtf8(std::string_view cp1250);

}  // namespace rtl
