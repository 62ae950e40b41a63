#include "platform/forms/platform.h"

#include <QApplication>

#include <clocale>

#include "platform/forms/tr.h"

namespace forms {

TPlatform::TPlatform(int& argc, char** argv, const std::string& name, const std::string& version) {
  qt_ = std::make_unique<QApplication>(argc, argv);
  // Qt hands the user's locale to the C library; the numbers the program writes (tick labels,
  // totals, the t of a message) are written with a point, as its boxes read them and as the
  // render tool writes them.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QString::fromStdString(name));
  QApplication::setApplicationVersion(QString::fromStdString(version));
  translations_ = std::make_unique<TTranslations>(true);
}

TPlatform::~TPlatform() {
  translations_.reset();
}

}  // namespace forms
