/*
 * Gives a program without a window Qt's application object, translations and message handling.
 * TQtCore's constructor installs the handler first, so that it also hears notes from the
 * application's start, then makes the application object and last loads the translations into it.
 * Its destructor takes the translator out while that object still exists. The program's name
 * reaches the handler through a file-wide string, as Qt takes a plain function with no data of its
 * own.
 */
#include "platform/forms/tr.h"

#include <QCoreApplication>
#include <QGuiApplication>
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

TTranslations::TTranslations() {
  auto translator = std::make_unique<QTranslator>();
  if (translator->load(QLocale(), "spacecurve", "_", ":/i18n")) {
    QCoreApplication::installTranslator(translator.get());
    translator_ = std::move(translator);
  }
}

TTranslations::~TTranslations() {
  if (translator_) QCoreApplication::removeTranslator(translator_.get());
}

void CriticalQtNotesOnly(const std::string& name) {
  programName = name;
  qInstallMessageHandler(CriticalNotes);
}

TQtCore::TQtCore(TKind kind, const std::string& name, const std::string& version) : name_(name) {
  // Qt refers to argc_ and argv_ for as long as the application lives, so they are members.
  argv_[0] = name_.data();
  CriticalQtNotesOnly(name);
  if (kind == TKind::Painter) {
    // Must come before QGuiApplication, which picks its platform plugin while being constructed.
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
