#include <stdexcept>

#include "graph3d/view3d.h"

namespace graph3d {

void TView3D::DrawSegment(const TPoint3D& start, const TPoint3D& end, std::uint8_t red,
                          std::uint8_t green, std::uint8_t blue) {
  PutSegment(start, end, {red, green, blue});
  Changed();
}

void TView3D::PutSegment(const TPoint3D& start, const TPoint3D& end, raster::TColor colour) {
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
  Canvas.SetPenColor(colour.Word());
  Canvas.MoveTo(cS, rS);
  Canvas.LineTo(cE, rE);
  if (Destination) Destination->Segment({cS, rS, cE, rE, colour, Canvas.PenWidth()});
}

void TView3D::DrawPolyline(const TPointArray& points, std::uint16_t count, std::uint8_t red,
                           std::uint8_t green, std::uint8_t blue) {
  if (count > points.size()) throw std::out_of_range("DrawPolyline: count beyond the points");
  DrawPolyline(std::span<const TPoint3D>(points.data(), count), {red, green, blue});
}

void TView3D::DrawPolyline(std::span<const TPoint3D> points, raster::TColor colour) {
  if (Destination) Destination->BeginPolyline();
  // One announcement for the whole chain, also when a fault stops it part-way.
  try {
    for (size_t k = 0; k + 1 < points.size(); ++k) PutSegment(points[k], points[k + 1], colour);
  } catch (...) {
    if (Destination) Destination->EndPolyline();
    Changed();
    throw;
  }
  if (Destination) Destination->EndPolyline();
  if (points.size() >= 2) Changed();
}

}  // namespace graph3d
