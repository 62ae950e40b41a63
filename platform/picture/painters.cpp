// The pictures of paths, drawn by Qt's painters: SVG, PDF and the smooth PNG.
#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "platform/picture/painters.h"

namespace picture {

namespace {

QFont FontOf(const TText& text) {
  QFont font("DejaVu Sans");
  font.setPixelSize(text.pixelSize);
  font.setBold(text.bold);
  return font;
}

// Where the text's baseline starts so that its anchor lies at `at`.
QPointF Origin(const TText& text, const QFont& font) {
  const QFontMetricsF m(font);
  const QString s = QString::fromStdString(text.text);
  const double width = m.horizontalAdvance(s);
  const double x = text.at.x - (text.across + 1) / 2.0 * width;
  const double y = text.upright < 0   ? text.at.y + m.ascent()
                   : text.upright > 0 ? text.at.y - m.descent()
                                      : text.at.y + (m.ascent() - m.descent()) / 2;
  return {x, y};
}

void PaintText(QPainter& painter, const TText& text) {
  const QFont font = FontOf(text);
  painter.setFont(font);
  painter.setPen(QColor(text.colour.red, text.colour.green, text.colour.blue));
  painter.drawText(Origin(text, font), QString::fromStdString(text.text));
}

}  // namespace

// The paths on any painter, in picture coordinates: the background, then each path with its
// colour and width.
void PaintDrawing(QPainter& painter, const TVectorPicture& picture) {
  const int width = picture.width, height = picture.height;
  const raster::TColor bg = picture.background;
  painter.fillRect(QRectF(0, 0, width, height), QColor(bg.red, bg.green, bg.blue));
  painter.setClipRect(QRectF(0, 0, width, height));
  for (const TPath& path : picture.paths) {
    const QColor colour(path.colour.red, path.colour.green, path.colour.blue);
    if (path.filled) {
      QPolygonF polygon;
      for (const TPointF& p : path.points) polygon << QPointF(p.x, p.y);
      painter.setPen(Qt::NoPen);
      painter.setBrush(colour);
      painter.drawPolygon(polygon);
      painter.setBrush(Qt::NoBrush);
      continue;
    }
    QPen pen(colour);
    pen.setWidthF(path.penWidth);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    QPolygonF line;
    for (const TPointF& p : path.points) line << QPointF(p.x, p.y);
    painter.drawPolyline(line);
  }
  for (const TText& text : picture.texts) PaintText(painter, text);
}

bool EncodeDrawing(const TVectorPicture& picture, TPictureKind kind, int scale, std::string& bytes,
                   std::string& error) {
  const int width = picture.width, height = picture.height;
  QByteArray encoded;
  QBuffer buffer(&encoded);
  buffer.open(QIODevice::WriteOnly);
  switch (kind) {
    case TPictureKind::Svg: {
      QSvgGenerator svg;
      svg.setOutputDevice(&buffer);
      svg.setSize(QSize(width, height));
      svg.setViewBox(QRect(0, 0, width, height));
      svg.setTitle("spacecurve");
      QPainter painter(&svg);
      PaintDrawing(painter, picture);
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
      PaintDrawing(painter, picture);
      break;
    }
    case TPictureKind::ExactPng:  // the bitmap itself, not a drawing
      error = "the exact picture is not drawn from paths";
      return false;
    case TPictureKind::Tikz:  // text, written without a painter
      error = "a TikZ picture is written, not painted";
      return false;
    case TPictureKind::SmoothPng: {
      QImage image(width * scale, height * scale, QImage::Format_RGB888);
      {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        PaintDrawing(painter, picture);
      }
      QImageWriter writer(&buffer, "png");
      if (!writer.write(image)) {
        error = writer.errorString().toStdString();
        return false;
      }
      break;
    }
  }
  buffer.close();
  bytes.assign(encoded.constData(), static_cast<size_t>(encoded.size()));
  return true;
}

}  // namespace picture
