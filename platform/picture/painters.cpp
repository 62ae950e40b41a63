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
#include <functional>
#include <vector>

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
  // `across` runs from -1 (text starts at the anchor) to 1 (text ends there): with a width of 40
  // and the anchor at 100, -1 gives 100, 0 gives 80 and 1 gives 60.
  const double x = text.at.x - (text.across + 1) / 2.0 * width;
  // y grows downwards: below 0 the text hangs under the anchor, above 0 it stands on it, and at 0
  // it is centred. An ascent of 12 and a descent of 4 then put the baseline 4 below the anchor.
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

namespace {

// Paths [from, to) of the picture in their colours and widths.
void PaintPaths(QPainter& painter, const TVectorPicture& picture, size_t from, size_t to) {
  for (size_t k = from; k < to; ++k) {
    const TPath& path = picture.paths[k];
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
}

void PaintBackground(QPainter& painter, const TVectorPicture& picture) {
  const raster::TColor bg = picture.background;
  painter.fillRect(QRectF(0, 0, picture.width, picture.height), QColor(bg.red, bg.green, bg.blue));
  painter.setClipRect(QRectF(0, 0, picture.width, picture.height));
}

// Qt's SVG of what `paint` draws on a picture of `picture`'s size.
template <class TPaint>
QByteArray Svg(const TVectorPicture& picture, TPaint paint) {
  QByteArray encoded;
  QBuffer buffer(&encoded);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(QSize(picture.width, picture.height));
  svg.setViewBox(QRect(0, 0, picture.width, picture.height));
  svg.setTitle("spacecurve");
  {
    QPainter painter(&svg);
    paint(painter);
  }
  return encoded;
}

// Qt's SVG keeps its drawing in one outermost group, closed last before the document's end:
// where that group's contents begin and end.
bool Drawing(const QByteArray& svg, qsizetype& begin, qsizetype& end) {
  const qsizetype defs = svg.indexOf("</defs>");
  const qsizetype group = defs < 0 ? -1 : svg.indexOf("<g ", defs);
  begin = group < 0 ? -1 : svg.indexOf('>', group);
  end = svg.lastIndexOf("</g>", svg.lastIndexOf("</svg>"));
  if (begin < 0 || end < begin) return false;
  ++begin;
  return true;
}

// The SVG of a picture with parts: Qt's SVG of what comes before them, then each part's paths
// drawn by a generator of its own and set in a group named by the part, then the texts so (over
// every path, as they are drawn). A group holds its own pen and brush; nothing leaks between.
bool LayeredSvg(const TVectorPicture& picture, QByteArray& out) {
  const std::vector<TLayer>& layers = picture.layers;
  const auto paths = [&](size_t k) {
    return k < layers.size() ? layers[k].firstPath : picture.paths.size();
  };
  const auto texts = [&](size_t k) {
    return k < layers.size() ? layers[k].firstText : picture.texts.size();
  };
  out = Svg(picture, [&](QPainter& painter) {
    PaintBackground(painter, picture);
    PaintPaths(painter, picture, 0, paths(0));
  });
  qsizetype begin = 0, end = 0;
  if (!Drawing(out, begin, end)) return false;
  const QByteArray tail = out.mid(end);
  out.truncate(end);
  // Each part's paths, then what it wrote: a group named by it, or no group.
  const auto add = [&](const QByteArray& name, const std::function<void(QPainter&)>& paint) {
    const QByteArray part = Svg(picture, [&](QPainter& painter) {
      painter.setClipRect(QRectF(0, 0, picture.width, picture.height));
      paint(painter);
    });
    qsizetype from = 0, to = 0;
    if (!Drawing(part, from, to)) return false;
    if (!name.isEmpty()) out.append("<g id=\"" + name + "\">\n");
    out.append(part.mid(from, to - from));
    if (!name.isEmpty()) out.append("</g>\n");
    return true;
  };
  for (size_t k = 0; k < layers.size(); ++k) {
    if (paths(k) == paths(k + 1)) continue;
    if (!add(QByteArray::fromStdString(layers[k].name),
             [&](QPainter& painter) { PaintPaths(painter, picture, paths(k), paths(k + 1)); }))
      return false;
  }
  const auto paintTexts = [&](size_t from, size_t to) {
    return [&picture, from, to](QPainter& painter) {
      for (size_t t = from; t < to; ++t) PaintText(painter, picture.texts[t]);
    };
  };
  if (texts(0) > 0 && !add({}, paintTexts(0, texts(0)))) return false;
  for (size_t k = 0; k < layers.size(); ++k) {
    if (texts(k) == texts(k + 1)) continue;
    if (!add(QByteArray::fromStdString(layers[k].name + "-text"),
             paintTexts(texts(k), texts(k + 1))))
      return false;
  }
  out.append(tail);
  return true;
}

}  // namespace

// The paths on any painter, in picture coordinates: the background, then each path with its
// colour and width.
void PaintDrawing(QPainter& painter, const TVectorPicture& picture) {
  PaintBackground(painter, picture);
  PaintPaths(painter, picture, 0, picture.paths.size());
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
      if (!picture.layers.empty()) {
        if (!LayeredSvg(picture, encoded)) {
          error = "the SVG generator wrote no drawing to name its parts in";
          return false;
        }
        break;
      }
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
