#include "platform/forms/picturefile.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

#include "platform/forms/application.h"
#include "platform/forms/form.h"

namespace forms {

namespace {

bool EncodePng(const raster::TBitmap& bitmap, QByteArray& bytes, std::string& error) {
  const QImage view(bitmap.Bits(), bitmap.Width(), bitmap.Height(), bitmap.Stride(),
                    QImage::Format_BGR888);
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (writer.write(view)) return true;
  error = writer.errorString().toStdString();
  return false;
}

// Every byte written and flushed. Qt's image writer and QSaveFile::commit() both report
// success after a write that failed for want of space, so the device's own error decides.
bool WriteAll(QFileDevice& file, const QByteArray& bytes, std::string& error) {
  if (file.write(bytes) == bytes.size() && file.flush() && file.error() == QFileDevice::NoError)
    return true;
  error = file.errorString().toStdString();
  return false;
}

}  // namespace

bool SavePng(const raster::TBitmap& bitmap, const std::string& path, std::string& error) {
  QByteArray bytes;
  if (!EncodePng(bitmap, bytes, error)) return false;
  const QString name = QString::fromStdString(path);
  const QFileInfo info(name);
  // A device or a pipe (/dev/stdout, /dev/full) cannot be replaced by renaming: write into it.
  if (info.exists() && !info.isFile()) {
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly)) {
      error = file.errorString().toStdString();
      return false;
    }
    return WriteAll(file, bytes, error);
  }
  QSaveFile file(name);
  if (!file.open(QIODevice::WriteOnly)) {
    error = file.errorString().toStdString();
    return false;
  }
  if (!WriteAll(file, bytes, error)) {
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    error = file.errorString().toStdString();
    return false;
  }
  return true;
}

void CopyToClipboard(const raster::TBitmap& bitmap) {
  const QImage view(bitmap.Bits(), bitmap.Width(), bitmap.Height(), bitmap.Stride(),
                    QImage::Format_BGR888);
  QGuiApplication::clipboard()->setImage(view.copy());
}

std::string AskSaveFileName(TForm* parent, const std::string& title, const std::string& suggested,
                            const std::string& filter) {
  if (Application) Application->EndPressesAndGrabs();
  return QFileDialog::getSaveFileName(
             parent ? parent->Widget() : nullptr, QString::fromStdString(title),
             QString::fromStdString(suggested), QString::fromStdString(filter))
      .toStdString();
}

}  // namespace forms
