/*
 * Maps world points to the picture in two stages, a linear projection to (u, v) and then scale and
 * origin, computing in long double and rounding at the stage ends.
 */
#include "graph3d/camera.h"

#include "platform/rtl/fpfault.h"
#include "platform/rtl/rounding.h"

namespace graph3d {

using L = long double;

void TCamera::ProjectPoint(const TPoint3D& p, double uv[2]) const {
  uv[0] = rtl::StoreDouble(L{p.x} * XtoU + L{p.y} * YtoU + L{p.z} * ZtoU);
  uv[1] = rtl::StoreDouble(L{p.x} * XtoV + L{p.y} * YtoV + L{p.z} * ZtoV);
}

std::int32_t TCamera::ScreenX(double u) const {
  return rtl::Round(L{ScaleX} * u + OriginX);
}

std::int32_t TCamera::ScreenY(double v) const {
  return rtl::Round(L{OriginY} - L{ScaleY} * v);
}

raster::TPixel TCamera::Pixel(const TPoint3D& p) const {
  double uv[2];
  ProjectPoint(p, uv);
  return {ScreenX(uv[0]), ScreenY(uv[1])};
}

// Repeats ProjectPoint's sums instead of calling it, so that u and v stay in long double until the
// final cast; the result can differ in its last bits from one computed through uv.
picture::TPointF TCamera::Point(const TPoint3D& p) const {
  const L u = L{p.x} * XtoU + L{p.y} * YtoU + L{p.z} * ZtoU;
  const L v = L{p.x} * XtoV + L{p.y} * YtoV + L{p.z} * ZtoV;
  return {static_cast<double>(L{ScaleX} * u + OriginX),
          static_cast<double>(L{OriginY} - L{ScaleY} * v)};
}

}  // namespace graph3d
