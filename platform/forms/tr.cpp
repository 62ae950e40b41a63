#include "platform/forms/tr.h"

#include <QCoreApplication>
#include <QString>
#include <vector>

namespace forms {

std::string Tr(const char* text, std::initializer_list<std::string> args) {
  const QString s = QCoreApplication::translate("spacecurve", text);
  const std::vector<std::string> values(args);
  // Every mark in one pass: an argument's own "%2" (a person's text) stays as it is, and an
  // argument a text does not use is no warning, as QString::arg in turn would make of both.
  QString out;
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == u'%' && i + 1 < s.size() && s[i + 1] >= u'1' && s[i + 1] <= u'9') {
      const auto n = static_cast<size_t>(s[i + 1].unicode() - u'1');
      if (n < values.size()) {
        out += QString::fromStdString(values[n]);
        ++i;
        continue;
      }
    }
    out += s[i];
  }
  return out.toStdString();
}

}  // namespace forms
