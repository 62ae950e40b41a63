// Qt's application object for the life of a program, so that the programs need no Qt of their
// own: one of these, then the forms' TApplication.
#pragma once

#include <memory>
#include <string>

class QApplication;

namespace forms {

class TTranslations;

class TPlatform {
 public:
  // `argc` and `argv` as main has them; Qt takes its own options from them.
  TPlatform(int& argc, char** argv, const std::string& name, const std::string& version);
  ~TPlatform();
  TPlatform(const TPlatform&) = delete;
  TPlatform& operator=(const TPlatform&) = delete;

 private:
  std::unique_ptr<QApplication> qt_;
  std::unique_ptr<TTranslations> translations_;
};

}  // namespace forms
