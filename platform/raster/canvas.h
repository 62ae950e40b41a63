// Line drawing on a TBitmap. Every line is drawn with the colour and width it is given: the
// canvas keeps no pen from one line to the next.
//
// Lines follow Bresenham's midpoint rule, written in closed form: at step i along the major
// axis the minor coordinate moves by round(i * minor / major), halves away from the start.
// Like the usual line-to, the end pixel itself is not set, so a chain of segments sets each
// joint once and a zero-length line sets nothing. A pen of width w paints a w x w square at
// every pixel of the line, reaching w / 2 pixels up and left and (w - 1) / 2 down and right
// (width 2: the pixel, its left, upper and upper-left neighbours).
//
// Only the steps whose square can touch the bitmap are visited, so end points anywhere in the
// 32-bit range cost no more than a line across the picture, and no pixel outside is touched.
#pragma once

#include <cstdint>

#include "platform/raster/bitmap.h"

namespace raster {

struct TPixel {
  std::int32_t x = 0, y = 0;
  friend constexpr bool operator==(TPixel, TPixel) = default;
};

// Decides pixel by pixel whether a line shows there (a body in front of it may hide it), told
// the pixel and the share of the way along the line it lies at.
class TPixelFilter {
 public:
  virtual ~TPixelFilter() = default;
  virtual bool Keep(int x, int y, double share) = 0;
};

class TCanvas {
 public:
  explicit TCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}

  // The line from `from` to `to` (not setting `to` itself) with a pen of `width` (below 1
  // counts as 1) in `colour`.
  void Line(TPixel from, TPixel to, TColor colour, int width);
  // The same pixels, each set only where `filter` keeps it.
  void Line(TPixel from, TPixel to, TColor colour, int width, TPixelFilter& filter);

  // Fills the convex polygon `points` (pixel coordinates, a pixel's square [x, x + 1)) in
  // `colour`: every pixel whose centre lies inside, or on a left or top edge.
  struct TPointD {
    double x = 0, y = 0;
  };
  void FillConvex(const TPointD* points, int count, TColor colour);

 private:
  TBitmap& bitmap_;
};

}  // namespace raster
