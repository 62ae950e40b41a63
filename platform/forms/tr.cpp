#include "platform/forms/tr.h"

#include <QCoreApplication>
#include <QString>

#include "platform/rtl/text.h"

namespace forms {

std::string Tr(const char* text, std::initializer_list<std::string> args) {
  return rtl::FillMarks(QCoreApplication::translate("spacecurve", text).toStdString(), args);
}

}  // namespace forms
