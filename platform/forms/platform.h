// Qt's application object for the life of a program, so that the programs need no Qt of their
// own: one of these, then the forms' TApplication.
#pragma once

#include <memory>
#include <string>

class QApplication;
class QTranslator;

namespace forms {

class TPlatform {
 public:
  enum class TMode {
    Desktop,   // the windows on the display
    Headless,  // no display: Qt's offscreen platform unless another is chosen, and Qt's own
               // notes off standard error but for critical ones
  };
  // `argc` and `argv` as main has them; Qt takes its own options from them.
  TPlatform(int& argc, char** argv, TMode mode, const std::string& name,
            const std::string& version);
  ~TPlatform();
  TPlatform(const TPlatform&) = delete;
  TPlatform& operator=(const TPlatform&) = delete;

 private:
  std::unique_ptr<QApplication> qt_;
  std::unique_ptr<QTranslator> translator_;
};

}  // namespace forms
