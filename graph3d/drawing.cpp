#include <stdexcept>
#include <vector>

#include "graph3d/view3d.h"

namespace graph3d {

namespace {

// Keeps a line's pixel where no body drawn so far lies nearer, by its depth along the line.
class TLineDepth : public raster::TPixelFilter {
 public:
  TLineDepth(raster::TDepthBuffer& depth, double from, double to)
      : depth_(depth), from_(from), to_(to) {}
  bool Keep(int x, int y, double share) override {
    return depth_.KeepLine(x, y, static_cast<float>(from_ + share * (to_ - from_)));
  }

 private:
  raster::TDepthBuffer& depth_;
  double from_, to_;
};

}  // namespace

void TView3D::DrawSegment(const TPoint3D& start, const TPoint3D& end, raster::TColor colour,
                          int width) {
  PutSegment(start, end, colour, width);
  Changed();
}

void TView3D::PutLine(raster::TPixel from, raster::TPixel to, const TPoint3D& a, const TPoint3D& b,
                      raster::TColor colour, int width) {
  if (Depth) {
    TLineDepth filter(*Depth, DepthKey(a), DepthKey(b));
    Canvas.Line(from, to, colour, width, filter);
  } else {
    Canvas.Line(from, to, colour, width);
  }
  if (Destination) Destination->Segment({from.x, from.y, to.x, to.y, colour, width});
}

void TView3D::PutSegment(const TPoint3D& startPoint, const TPoint3D& endPoint,
                         raster::TColor colour, int width) {
  TPoint3D start = startPoint, end = endPoint;
  if (!InFront(start, end)) return;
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
  PutLine({cS, rS}, {cE, rE}, start, end, colour, width);
}

void TView3D::DrawPolyline(const TPointArray& points, std::uint16_t count, raster::TColor colour,
                           int width) {
  // Checked before BeginPolyline, so this exception leaves no chain open at Destination.
  if (count > points.size()) throw std::out_of_range("DrawPolyline: count beyond the points");
  DrawPolyline(std::span<const TPoint3D>(points.data(), count), colour, width);
}

void TView3D::DrawPolyline(std::span<const TPoint3D> points, raster::TColor colour, int width) {
  if (!Perspective) return PutPolyline(points, colour, width);
  // In perspective, the chain in the runs that lie in front of the eye, each cut where it
  // passes too near.
  std::vector<TPoint3D> run;
  const auto flush = [&] {
    if (run.size() >= 2) PutPolyline(run, colour, width);
    run.clear();
  };
  for (size_t k = 0; k + 1 < points.size(); ++k) {
    TPoint3D a = points[k], b = points[k + 1];
    if (!InFront(a, b)) {
      flush();
      continue;
    }
    if (!(a == points[k])) flush();
    if (run.empty()) run.push_back(a);
    run.push_back(b);
    if (!(b == points[k + 1])) flush();
  }
  flush();
}

void TView3D::PutPolyline(std::span<const TPoint3D> points, raster::TColor colour, int width) {
  if (Destination) Destination->BeginPolyline();
  // One announcement for the whole chain, also when a fault stops it part-way.
  try {
    // Each point is projected once and its pixel carried to the next segment: the same
    // segments, the same extent and the same faults as segment after segment.
    if (points.size() >= 2) {
      double s[2], e[2];
      ProjectPoint(points[0], s);
      ProjectPoint(points[1], e);
      Drawn.Add(s[0], s[1]);
      Drawn.Add(e[0], e[1]);
      raster::TPixel from{ScreenX(s[0]), ScreenY(s[1])};
      for (size_t k = 1;; ++k) {
        const raster::TPixel to{ScreenX(e[0]), ScreenY(e[1])};
        PutLine(from, to, points[k - 1], points[k], colour, width);
        if (k + 1 >= points.size()) break;
        from = to;
        ProjectPoint(points[k + 1], e);
        Drawn.Add(e[0], e[1]);
      }
    }
  } catch (...) {
    if (Destination) Destination->EndPolyline();
    Changed();
    throw;
  }
  if (Destination) Destination->EndPolyline();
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
