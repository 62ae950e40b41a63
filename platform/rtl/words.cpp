/*
 * Tr runs its text through one shared, replaceable translation function, read once per call, and
 * fills the marks only afterwards.
 */
#include "platform/rtl/words.h"

#include <atomic>

#include "platform/rtl/text.h"

namespace rtl {

namespace {

std::atomic<TTranslate> translator{nullptr};

}  // namespace

void SetTranslator(TTranslate translate) {
  translator = translate;
}

std::string Tr(const char* text, std::initializer_list<std::string> args) {
  const TTranslate translate = translator;
  return FillMarks(translate ? translate(text) : std::string(text), args);
}

}  // namespace rtl
