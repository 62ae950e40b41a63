// Byte-text helpers: upper-casing of a..z only, and the Windows-1250 code page the evaluator
// works in, converted to and from the UTF-8 that the screen and the terminal use.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace rtl {

char UpCase(char c);

// Characters that Windows-1250 lacks become "?".
std::string Utf8ToCp1250(std::string_view utf8);
std::string Cp1250ToUtf8(std::string_view cp1250);

// `format` with its marks %1 to %9 replaced by `args` in one pass: an argument's own "%2" stays
// as it is, a mark without an argument stays, and an argument the text has no mark for is left
// out. The marks are ASCII, so the texts may be UTF-8 or Windows-1250.
std::string FillMarks(std::string_view format, std::initializer_list<std::string> args);

}  // namespace rtl
