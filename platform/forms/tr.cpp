/*
 * Loads the translation files of the user's language into Qt's application object and looks texts
 * up through them. A program without windows gets its message handler first, then the application
 * object, then the translators, which are taken out again before that object goes.
 */
#include "platform/forms/tr.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

namespace forms {

namespace {

std::string programName;

void CriticalNotes(QtMsgType type, const QMessageLogContext&, const QString& text) {
  // Notes such as a missing runtime folder are not the program's output.
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "%s: %s\n", programName.c_str(), text.toLocal8Bit().constData());
}

}  // namespace

std::string QtTranslate(const char* text) {
  return QCoreApplication::translate("spacecurve", text).toStdString();
}

namespace {

// The translator of `name`_LANG.qm in `folder`, installed; none where there is no such file.
std::unique_ptr<QTranslator> Installed(const char* name, const QString& folder) {
  auto translator = std::make_unique<QTranslator>();
  // Qt tries shorter names in turn: for de_AT, spacecurve_de_AT.qm, then spacecurve_de.qm.
  if (!translator->load(QLocale(), name, "_", folder)) return nullptr;
  QCoreApplication::installTranslator(translator.get());
  return translator;
}

}  // namespace

TTranslations::TTranslations(bool qtOwn) {
  translator_ = Installed("spacecurve", ":/i18n");
  if (qtOwn) qtOwn_ = Installed("qtbase", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

TTranslations::~TTranslations() {
  // Last installed goes first; a null pointer means no file was loaded.
  for (const auto* t : {&qtOwn_, &translator_})
    if (*t) QCoreApplication::removeTranslator(t->get());
}

void CriticalQtNotesOnly(const std::string& name) {
  // Set before the handler is installed, since the handler reads it.
  programName = name;
  qInstallMessageHandler(CriticalNotes);
}

TQtCore::TQtCore(TKind kind, const std::string& name, const std::string& version) : name_(name) {
  // Qt keeps using argc and argv, so both are members that outlive qt_; argv_[1] stays null as the
  // terminator.
  argv_[0] = name_.data();
  CriticalQtNotesOnly(name);
  if (kind == TKind::Painter) {
    // Must precede the constructor, which reads the variable.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qt_ = std::make_unique<QGuiApplication>(argc_, argv_);
  } else {
    qt_ = std::make_unique<QCoreApplication>(argc_, argv_);
  }
  QCoreApplication::setApplicationName(QString::fromStdString(name));
  QCoreApplication::setApplicationVersion(QString::fromStdString(version));
  translations_ = std::make_unique<TTranslations>();
}

TQtCore::~TQtCore() {
  translations_.reset();
}

}  // namespace forms
