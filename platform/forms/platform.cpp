#include "platform/forms/platform.h"

#include <QApplication>

#include "platform/forms/tr.h"

namespace forms {

TPlatform::TPlatform(int& argc, char** argv, const std::string& name, const std::string& version) {
  qt_ = std::make_unique<QApplication>(argc, argv);
  QApplication::setApplicationName(QString::fromStdString(name));
  QApplication::setApplicationVersion(QString::fromStdString(version));
  translations_ = std::make_unique<TTranslations>(true);
}

TPlatform::~TPlatform() {
  translations_.reset();
}

}  // namespace forms
