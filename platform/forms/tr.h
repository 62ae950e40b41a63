// The words a person reads that are not the program's own captions and messages go through
// Qt's translation machinery: written in English here, translated by the file of the user's
// language (translations/spacecurve_LANG.ts) when there is one.
#pragma once

#include <initializer_list>
#include <string>

namespace forms {

// `text` in the user's language, with %1, %2, … replaced by `args` in order.
std::string Tr(const char* text, std::initializer_list<std::string> args = {});

}  // namespace forms
