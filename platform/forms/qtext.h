// Texts cross into Qt as UTF-8.
#pragma once

#include <QString>
#include <string>

namespace forms {

inline QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

}  // namespace forms
