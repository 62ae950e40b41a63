/*
 * Draws the view's segments, chains, polygons and texts on its own picture and passes the same
 * shapes to Destination when one is set. World points are projected, added to the extent in Drawn
 * and only then turned into pixels; the methods that take screen coordinates leave Drawn alone.
 * Changed comes after the drawing, once for a whole chain.
 */
#include <stdexcept>

#include "graph3d/view3d.h"

namespace graph3d {

void TView3D::DrawSegment(const TPoint3D& start, const TPoint3D& end, raster::TColor colour,
                          int width) {
  PutSegment(start, end, colour, width);
  Changed();
}

void TView3D::PutSegment(const TPoint3D& start, const TPoint3D& end, raster::TColor colour,
                         int width) {
  double s[2], e[2];
  ProjectPoint(start, s);
  ProjectPoint(end, e);
  Drawn.Add(s[0], s[1]);
  Drawn.Add(e[0], e[1]);
  // All four conversions come first: a pixel beyond the 32-bit range faults before drawing.
  const std::int32_t cS = ScreenX(s[0]);
  const std::int32_t rS = ScreenY(s[1]);
  const std::int32_t cE = ScreenX(e[0]);
  const std::int32_t rE = ScreenY(e[1]);
  Canvas.Line({cS, rS}, {cE, rE}, colour, width);
  if (Destination) Destination->Segment({cS, rS, cE, rE, colour, width});
}

void TView3D::DrawPolyline(const TPointArray& points, std::uint16_t count, raster::TColor colour,
                           int width) {
  // Checked before BeginPolyline, so this exception leaves no chain open at Destination.
  if (count > points.size()) throw std::out_of_range("DrawPolyline: count beyond the points");
  DrawPolyline(std::span<const TPoint3D>(points.data(), count), colour, width);
}

void TView3D::DrawPolyline(std::span<const TPoint3D> points, raster::TColor colour, int width) {
  if (Destination) Destination->BeginPolyline();
  // One announcement for the whole chain, also when a fault stops it part-way.
  try {
    // Each point is projected once and its pixel carried to the next segment: the same
    // segments, the same extent and the same faults as segment after segment.
    if (points.size() >= 2) {
      double s[2], e[2];
      ProjectPoint(points[0], s);
      ProjectPoint(points[1], e);
      // The extent takes in a point before its pixel is computed, so a point whose conversion
      // faults is already counted.
      Drawn.Add(s[0], s[1]);
      Drawn.Add(e[0], e[1]);
      raster::TPixel from{ScreenX(s[0]), ScreenY(s[1])};
      for (size_t k = 1;; ++k) {
        const raster::TPixel to{ScreenX(e[0]), ScreenY(e[1])};
        Canvas.Line(from, to, colour, width);
        if (Destination) Destination->Segment({from.x, from.y, to.x, to.y, colour, width});
        // Leaves before projecting past the end. With three points, k = 1 draws 0-1 and projects
        // point 2, and k = 2 draws 1-2 and stops.
        if (k + 1 >= points.size()) break;
        from = to;
        ProjectPoint(points[k + 1], e);
        Drawn.Add(e[0], e[1]);
      }
    }
  } catch (...) {
    // The segments before the fault stay drawn. Without this call a TRecording would remain inside
    // the chain and join later segments to it.
    if (Destination) Destination->EndPolyline();
    Changed();
    throw;
  }
  if (Destination) Destination->EndPolyline();
  // With no point or one, Destination gets an empty chain and nothing is drawn, so there is
  // nothing to announce.
  if (points.size() >= 2) Changed();
}

void TView3D::DrawScreenSegment(raster::TPixel from, raster::TPixel to, raster::TColor colour,
                                int width) {
  Canvas.Line(from, to, colour, width);
  if (Destination) Destination->Segment({from.x, from.y, to.x, to.y, colour, width});
  Changed();
}

void TView3D::FillScreenPolygon(const std::vector<picture::TPointF>& polygon,
                                raster::TColor colour) {
  std::vector<raster::TCanvas::TPointD> points;
  for (const picture::TPointF& p : polygon) points.push_back({p.x, p.y});
  Canvas.FillConvex(points.data(), static_cast<int>(points.size()), colour);
  if (Destination) Destination->Fill(polygon, colour);
  Changed();
}

// Without a TextPainter the bitmap stays as it is, but Destination still gets the text.
void TView3D::DrawText(const picture::TText& text) {
  if (TextPainter) TextPainter(Bitmap, text);
  if (Destination) Destination->Text(text);
  Changed();
}

}  // namespace graph3d
