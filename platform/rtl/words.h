// The words a person reads that are not the program's own captions and messages: written in
// English in the code and translated by whatever the program hands in at start (Qt's
// translations in the windows, the render tool's module), so that code without windows
// translates too. Until one is handed in, texts stay English.
#pragma once

#include <initializer_list>
#include <string>

namespace rtl {

// A text in the user's language.
using TTranslate = std::string (*)(const char* text);
// Set at start-up, before any other thread translates; nullptr: English again.
void SetTranslator(TTranslate translate);

// `text` in the user's language, with %1, %2, … replaced by `args` in order.
std::string Tr(const char* text, std::initializer_list<std::string> args = {});

}  // namespace rtl
