#include "platform/forms/platform.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

namespace forms {

namespace {

std::string programName;

void CriticalNotesOnly(QtMsgType type, const QMessageLogContext&, const QString& text) {
  // Notes such as a missing runtime folder are not the program's output.
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "%s: %s\n", programName.c_str(), text.toLocal8Bit().constData());
}

}  // namespace

TPlatform::TPlatform(int& argc, char** argv, TMode mode, const std::string& name,
                     const std::string& version) {
  if (mode == TMode::Headless) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    programName = name;
    qInstallMessageHandler(CriticalNotesOnly);
  }
  qt_ = std::make_unique<QApplication>(argc, argv);
  QApplication::setApplicationName(QString::fromStdString(name));
  QApplication::setApplicationVersion(QString::fromStdString(version));
  // The words of the user's language, when there is a file of them; English otherwise.
  auto translator = std::make_unique<QTranslator>();
  if (translator->load(QLocale(), "spacecurve", "_", ":/i18n")) {
    QApplication::installTranslator(translator.get());
    translator_ = std::move(translator);
  }
}

TPlatform::~TPlatform() = default;

}  // namespace forms
