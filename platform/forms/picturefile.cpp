#include "platform/forms/picturefile.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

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

// Writes `bytes` to `path`: into a device as it is, else beside and renamed when complete.
bool WriteFile(const QByteArray& bytes, const std::string& path, std::string& error) {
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

// The recorded plot on any painter, in picture coordinates: the background, then each path
// with its colour and width, cut to the picture.
void Paint(QPainter& painter, const graph3d::TRecording& recording, int width, int height) {
  const raster::TColor bg = recording.Background();
  painter.fillRect(QRectF(0, 0, width, height), QColor(bg.red, bg.green, bg.blue));
  painter.setClipRect(QRectF(0, 0, width, height));
  for (const graph3d::TPath& path : recording.Paths(width, height)) {
    QPen pen(QColor(path.colour.red, path.colour.green, path.colour.blue));
    pen.setWidthF(path.penWidth);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    QPolygonF line;
    for (const graph3d::TPointF& p : path.points) line << QPointF(p.x, p.y);
    painter.drawPolyline(line);
  }
}

}  // namespace

TPictureKind KindOfName(const std::string& path, bool smooth) {
  const QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
  if (suffix == "svg") return TPictureKind::Svg;
  if (suffix == "pdf") return TPictureKind::Pdf;
  return smooth ? TPictureKind::SmoothPng : TPictureKind::ExactPng;
}

namespace {

// The recorded plot drawn again as `kind` (not the exact PNG) into `bytes`.
bool EncodeDrawing(const graph3d::TRecording& recording, int width, int height, TPictureKind kind,
                   int scale, QByteArray& bytes, std::string& error) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  switch (kind) {
    case TPictureKind::Svg: {
      QSvgGenerator svg;
      svg.setOutputDevice(&buffer);
      svg.setSize(QSize(width, height));
      svg.setViewBox(QRect(0, 0, width, height));
      svg.setTitle("spacecurve");
      QPainter painter(&svg);
      Paint(painter, recording, width, height);
      break;
    }
    case TPictureKind::Pdf: {
      QPdfWriter pdf(&buffer);
      pdf.setCreator("spacecurve");
      // One point a pixel: the page is the picture.
      pdf.setPageSize(QPageSize(QSizeF(width, height), QPageSize::Point));
      pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
      pdf.setResolution(72);
      QPainter painter(&pdf);
      Paint(painter, recording, width, height);
      break;
    }
    case TPictureKind::ExactPng:  // the bitmap itself, not a drawing
    case TPictureKind::SmoothPng: {
      QImage image(width * scale, height * scale, QImage::Format_RGB888);
      {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        Paint(painter, recording, width, height);
      }
      QImageWriter writer(&buffer, "png");
      if (!writer.write(image)) {
        error = writer.errorString().toStdString();
        return false;
      }
      break;
    }
  }
  return true;
}

}  // namespace

bool SavePng(const raster::TBitmap& bitmap, const std::string& path, std::string& error) {
  QByteArray bytes;
  return EncodePng(bitmap, bytes, error) && WriteFile(bytes, path, error);
}

bool SavePicture(const raster::TBitmap& bitmap, const graph3d::TRecording& recording,
                 TPictureKind kind, int scale, const std::string& path, std::string& error) {
  if (kind == TPictureKind::ExactPng) return SavePng(bitmap, path, error);
  QByteArray bytes;
  return EncodeDrawing(recording, bitmap.Width(), bitmap.Height(), kind, scale, bytes, error) &&
         WriteFile(bytes, path, error);
}

void CopyToClipboard(const raster::TBitmap& bitmap) {
  const QImage view(bitmap.Bits(), bitmap.Width(), bitmap.Height(), bitmap.Stride(),
                    QImage::Format_BGR888);
  QGuiApplication::clipboard()->setImage(view.copy());
}

std::string AskSaveFileName(TForm* parent, const std::string& title, const std::string& suggested,
                            const std::string& filters) {
  if (Application) Application->EndPressesAndGrabs();
  QString chosen;
  QString name = QFileDialog::getSaveFileName(
      parent ? parent->Widget() : nullptr, QString::fromStdString(title),
      QString::fromStdString(suggested), QString::fromStdString(filters), &chosen);
  // "SVG image (*.svg)": the ending between "*" and ")".
  const qsizetype star = chosen.indexOf("*."), close = chosen.indexOf(')', star);
  if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty() && star >= 0 && close > star)
    name += chosen.mid(star + 1, close - star - 1);
  return name.toStdString();
}

}  // namespace forms
