// Pen drawing on a TBitmap.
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

class TCanvas {
 public:
  explicit TCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}

  // The colour word (TColor::Word).
  std::uint32_t PenColor() const { return penColor_.Word(); }
  void SetPenColor(std::uint32_t color) { penColor_ = TColor::FromWord(color); }
  int PenWidth() const { return penWidth_; }
  void SetPenWidth(int width) { penWidth_ = width < 1 ? 1 : width; }

  void MoveTo(std::int32_t x, std::int32_t y);
  void LineTo(std::int32_t x, std::int32_t y);
  std::int32_t PenX() const { return x_; }
  std::int32_t PenY() const { return y_; }

 private:
  void Plot(std::int64_t x, std::int64_t y);

  TBitmap& bitmap_;
  TColor penColor_;
  int penWidth_ = 1;
  std::int32_t x_ = 0;
  std::int32_t y_ = 0;
};

}  // namespace raster
