#include "platform/forms/tr.h"

#include <QCoreApplication>
#include <QString>

namespace forms {

std::string Tr(const char* text, std::initializer_list<std::string> args) {
  QString s = QCoreApplication::translate("spacecurve", text);
  for (const std::string& a : args) s = s.arg(QString::fromStdString(a));
  return s.toStdString();
}

}  // namespace forms
