// The view state of the 3-D view and everything that works on it without a window: the
// picture, the world-to-pixel mapping, the orientation and the drawing. TDraw3D, the view
// window, is this plus a form that shows the picture.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "graph3d/camera.h"
#include "graph3d/point3d.h"
#include "platform/picture/vectorpicture.h"
#include "platform/raster/bitmap.h"
#include "platform/raster/canvas.h"
#include "platform/raster/colour.h"
#include "platform/raster/depth.h"

namespace graph3d {

inline constexpr int PointCapacity = 801;

// A box in the picture plane (u to the right, v upward); empty while uMin > uMax.
struct TExtent {
  double uMin = 1, uMax = 0, vMin = 1, vMax = 0;
  bool Empty() const { return uMin > uMax; }
  void Add(double u, double v);
};
using TPointArray = std::array<TPoint3D, PointCapacity>;

// One segment as the picture's line rule draws it: pixel end points (the end pixel itself not
// set), colour and pen width.
struct TSegment {
  std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  raster::TColor colour;
  int penWidth = 1;
};

// Where a plot's drawing goes besides the view's own bitmap, in drawing order: each clear, and
// each segment, a polyline's between BeginPolyline and EndPolyline.
class TSegmentDestination {
 public:
  virtual ~TSegmentDestination() = default;
  virtual void Clear(raster::TColor colour) = 0;
  virtual void Segment(const TSegment& segment) = 0;
  virtual void BeginPolyline() {}
  virtual void EndPolyline() {}
  // A filled convex polygon in pixel coordinates, and a text.
  virtual void Fill(const std::vector<picture::TPointF>& /*polygon*/, raster::TColor /*colour*/) {}
  virtual void Text(const picture::TText& /*text*/) {}
  // What is drawn from here on is the part of the picture called `name`.
  virtual void Layer(const std::string& /*name*/) {}
};

// The view is the camera of its picture, with the picture and how a plot draws into it.
class TView3D : public TCamera {
 public:
  TView3D() : Canvas(Bitmap) {}
  TView3D(const TView3D&) = delete;
  TView3D& operator=(const TView3D&) = delete;

  // The space curve's colour as the last plot set it.
  std::uint8_t CurveRed = 0, CurveGreen = 0, CurveBlue = 0;
  // The pen width the last plot set last. The axes of the next plot are drawn with it, as
  // nothing sets a width for them: 2 after a plot that ended in the arc or at its radius and
  // guide line, 1 after any other (and before the first).
  int LastPenWidth = 1;
  double Alpha = 0, Beta = 0;
  double X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
  double T1 = 0, T2 = 0;

  // The picture and its pen.
  raster::TBitmap Bitmap;
  raster::TCanvas Canvas;
  // Every projected end point drawn since the picture was last cleared, for fitting the
  // picture window to what a plot drew.
  TExtent Drawn;
  // Told whenever the picture's pixels change, so a window can show them.
  std::function<void()> PictureChanged;
  // Told every clear and segment that the bitmap is drawn with (a vector writer, say).
  TSegmentDestination* Destination = nullptr;
  // Draws a text into the bitmap (Qt's text, which this floor has not); none: texts are only
  // told to the destination.
  std::function<void(raster::TBitmap& bitmap, const picture::TText& text)> TextPainter;
  // While bodies are drawn: the depths that let a nearer one hide the lines behind it (none:
  // every line shows, the picture's own rule).
  raster::TDepthBuffer* Depth = nullptr;
  // The depths' memory, kept from plot to plot (a new plot empties only what it touches).
  raster::TDepthBuffer DepthMemory;

  // Every number another view's plots left in it (the angles, scales, projection, windows,
  // points, what was drawn), not its picture nor where its drawing goes.
  void TakeStateOf(const TView3D& other);

  void ClearImage(raster::TColor colour);
  // The camera's picture window for the picture as it is now: x1..x2 across its width and
  // y1..y2 up its height; on a picture that is not square, that window whole and centred at
  // one scale both ways.
  void SetWindow(double x1, double x2, double y1, double y2);
  const TCamera& Camera() const { return *this; }

  void SetView(double alpha, double beta);
  // SetView, and at the whole multiples of 90 where its construction breaks down (typed beyond
  // the angle boxes), the view that the neighbouring angles converge to instead of a fault.
  void SetViewAnyAngle(double alpha, double beta);

  // Lines in `colour` with a pen of `width`; the picture keeps no pen between them.
  void DrawSegment(const TPoint3D& start, const TPoint3D& end, raster::TColor colour, int width);
  // Joins points[0..count-1]; a count beyond the array is refused with std::out_of_range.
  void DrawPolyline(const TPointArray& points, std::uint16_t count, raster::TColor colour,
                    int width);
  void DrawPolyline(std::span<const TPoint3D> points, raster::TColor colour, int width);
  // In the picture's pixels: a line by the same rule, a filled convex polygon, a text.
  void DrawScreenSegment(raster::TPixel from, raster::TPixel to, raster::TColor colour, int width);
  void FillScreenPolygon(const std::vector<picture::TPointF>& polygon, raster::TColor colour);
  void DrawText(const picture::TText& text);
  // What is drawn from here on is the part called `name`, for the destination (the bitmap has
  // no parts).
  void BeginLayer(const std::string& name) {
    if (Destination) Destination->Layer(name);
  }

 private:
  // SetView's last step: the coefficient pairs turned for the quadrants its first step folded.
  void TurnQuadrants(double alpha);
  void PutSegment(const TPoint3D& start, const TPoint3D& end, raster::TColor colour, int width);
  // One chain of points all seen (in front of the eye).
  void PutPolyline(std::span<const TPoint3D> points, raster::TColor colour, int width);
  // A line of the picture from the pixel of `a` to that of `b`, hidden where a body is nearer.
  void PutLine(raster::TPixel from, raster::TPixel to, const TPoint3D& a, const TPoint3D& b,
               raster::TColor colour, int width);
  void Changed() {
    if (PictureChanged) PictureChanged();
  }
};

}  // namespace graph3d
