// Qt's translation machinery behind rtl::Tr: the words are translated by the file of the user's
// language (translations/spacecurve_LANG.ts) when there is one. Needs no window: a program
// without one keeps a TQtCore for as long as it translates.
#pragma once

#include <memory>
#include <string>

#include "platform/rtl/words.h"

class QCoreApplication;
class QTranslator;

namespace forms {

using rtl::Tr;

// `text` through Qt's translators; what rtl::Tr is handed while Qt's application object exists.
std::string QtTranslate(const char* text);

// The user's language's translations, installed into Qt's application object (which must
// exist) for as long as this does; English when there is no file of them. With `qtOwn`, Qt's
// own beside them, for the words of its buttons and dialogs (Save, Discard, a file dialog's).
class TTranslations {
 public:
  explicit TTranslations(bool qtOwn = false);
  ~TTranslations();
  TTranslations(const TTranslations&) = delete;
  TTranslations& operator=(const TTranslations&) = delete;

 private:
  std::unique_ptr<QTranslator> translator_, qtOwn_;
};

// Qt's application object and the translations, for a program that shows no window. Qt's own
// notes go to standard error only when critical.
class TQtCore {
 public:
  enum class TKind {
    Core,     // no platform plugin is loaded: words and exact pictures only
    Painter,  // Qt's painters too (vector and smooth pictures): the offscreen platform
              // unless another is chosen
  };
  TQtCore(TKind kind, const std::string& name, const std::string& version);
  ~TQtCore();
  TQtCore(const TQtCore&) = delete;
  TQtCore& operator=(const TQtCore&) = delete;

 private:
  int argc_ = 1;
  char* argv_[2] = {};
  std::string name_;
  std::unique_ptr<QCoreApplication> qt_;
  std::unique_ptr<TTranslations> translations_;
};

// Qt's own notes on standard error only when critical, prefixed with `name`.
void CriticalQtNotesOnly(const std::string& name);

}  // namespace forms
