#include "graph3d/view3d.h"

#include <algorithm>
#include <cstring>

#include "platform/rtl/fpfault.h"
#include "platform/rtl/rounding.h"

namespace graph3d {

using L = long double;

void TView3D::ClearImage(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  // One row is made pixel by pixel; the others are copies of it, row by row.
  const int rowBytes = 3 * Bitmap.Width();
  if (Bitmap.Height() == 0) return;
  std::uint8_t* first = Bitmap.ScanLine(0);
  for (int c = 0; c < rowBytes; c += 3) {
    first[c] = blue;
    first[c + 1] = green;
    first[c + 2] = red;
  }
  for (int r = 1; r < Bitmap.Height(); ++r) std::memcpy(Bitmap.ScanLine(r), first, rowBytes);
  Drawn = TExtent{};
  Changed();
}

void TExtent::Add(double u, double v) {
  if (Empty()) {
    uMin = uMax = u;
    vMin = vMax = v;
    return;
  }
  uMin = std::min(uMin, u);
  uMax = std::max(uMax, u);
  vMin = std::min(vMin, v);
  vMax = std::max(vMax, v);
}

void TView3D::SetWindow(double x1, double x2, double y1, double y2) {
  const L width = Bitmap.Width(), height = Bitmap.Height();
  ScaleX = rtl::StoreDouble(rtl::Divide(width, L{x2} - x1));
  ScaleY = rtl::StoreDouble(rtl::Divide(height, L{y2} - y1));
  OriginX = rtl::StoreDouble(-L{x1} * ScaleX);
  OriginY = rtl::StoreDouble(L{y2} * ScaleY);
}

std::int32_t TView3D::ScreenX(double u) const {
  return rtl::Round(L{ScaleX} * u + OriginX);
}

std::int32_t TView3D::ScreenY(double v) const {
  return rtl::Round(L{OriginY} - L{ScaleY} * v);
}

}  // namespace graph3d
