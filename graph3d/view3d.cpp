#include "graph3d/view3d.h"

#include <algorithm>
#include <cmath>

#include "platform/rtl/fpfault.h"
#include "platform/rtl/rounding.h"

namespace graph3d {

using L = long double;

void TView3D::TakeStateOf(const TView3D& other) {
  CurveRed = other.CurveRed;
  CurveGreen = other.CurveGreen;
  CurveBlue = other.CurveBlue;
  LastPenWidth = other.LastPenWidth;
  Alpha = other.Alpha;
  Beta = other.Beta;
  static_cast<TCamera&>(*this) = other.Camera();
  X1 = other.X1;
  X2 = other.X2;
  Y1 = other.Y1;
  Y2 = other.Y2;
  T1 = other.T1;
  T2 = other.T2;
  Drawn = other.Drawn;
}

void TView3D::ClearImage(raster::TColor colour) {
  Bitmap.Fill(colour);
  Drawn = TExtent{};
  if (Destination) Destination->Clear(colour);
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
  PictureWidth = Bitmap.Width();
  PictureHeight = Bitmap.Height();
  // A picture that is not square (the text's is) shows the window whole and centred at one
  // scale both ways, the scale its shorter side allows: a wider or taller picture shows more
  // of the plane around the window, never less of it.
  if (width != height) {
    const double scale = std::min(std::fabs(ScaleX), std::fabs(ScaleY));
    ScaleX = std::copysign(scale, ScaleX);
    ScaleY = std::copysign(scale, ScaleY);
    // The window's middle at the picture's.
    OriginX = rtl::StoreDouble(width / 2 - (L{x1} + x2) / 2 * ScaleX);
    OriginY = rtl::StoreDouble(height / 2 + (L{y1} + y2) / 2 * ScaleY);
  }
}

}  // namespace graph3d
