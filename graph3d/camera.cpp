#include "graph3d/camera.h"

#include <cmath>

#include "platform/rtl/fpfault.h"
#include "platform/rtl/rounding.h"

namespace graph3d {

using L = long double;

namespace {

// Nothing nearer to the eye than this share of its distance is drawn: what lies at or behind
// it has no place on the picture.
constexpr L kNearestShare = 0.01L;

// The direction of sight, toward the eye: u x v, out of the picture.
L SightX(const TCamera& c) {
  return L{c.YtoU} * c.ZtoV - L{c.ZtoU} * c.YtoV;
}
L SightY(const TCamera& c) {
  return L{c.ZtoU} * c.XtoV - L{c.XtoU} * c.ZtoV;
}
L SightZ(const TCamera& c) {
  return L{c.XtoU} * c.YtoV - L{c.YtoU} * c.XtoV;
}

L NearnessOf(const TCamera& c, const TPoint3D& p) {
  return SightX(c) * p.x + SightY(c) * p.y + SightZ(c) * p.z;
}

// How much larger than at the origin's depth a point at nearness w looks: similar triangles
// from the eye, D / (D - w).
L Magnification(const TCamera& c, L w) {
  return L{c.Distance} / (L{c.Distance} - w);
}

}  // namespace

void TCamera::ProjectPoint(const TPoint3D& p, double uv[2]) const {
  if (Perspective) {
    const L m = Magnification(*this, NearnessOf(*this, p));
    uv[0] = rtl::StoreDouble((L{p.x} * XtoU + L{p.y} * YtoU + L{p.z} * ZtoU) * m);
    uv[1] = rtl::StoreDouble((L{p.x} * XtoV + L{p.y} * YtoV + L{p.z} * ZtoV) * m);
    return;
  }
  uv[0] = rtl::StoreDouble(L{p.x} * XtoU + L{p.y} * YtoU + L{p.z} * ZtoU);
  uv[1] = rtl::StoreDouble(L{p.x} * XtoV + L{p.y} * YtoV + L{p.z} * ZtoV);
}

double TCamera::Nearness(const TPoint3D& p) const {
  return static_cast<double>(NearnessOf(*this, p));
}

bool TCamera::InFront(TPoint3D& a, TPoint3D& b) const {
  if (!Perspective) return true;
  const L limit = L{Distance} * (1 - kNearestShare);
  const L wa = NearnessOf(*this, a), wb = NearnessOf(*this, b);
  if (wa > limit && wb > limit) return false;
  if (!(wa <= limit) || !(wb <= limit)) {
    if (!(wa <= limit || wb <= limit)) return false;  // not a number
    // The end beyond the limit moved back to it along the segment.
    TPoint3D& far = wa > limit ? a : b;
    const TPoint3D& kept = wa > limit ? b : a;
    const L s =
        (limit - NearnessOf(*this, kept)) / (NearnessOf(*this, far) - NearnessOf(*this, kept));
    far = {static_cast<double>(kept.x + s * (L{far.x} - kept.x)),
           static_cast<double>(kept.y + s * (L{far.y} - kept.y)),
           static_cast<double>(kept.z + s * (L{far.z} - kept.z))};
  }
  return true;
}

double TCamera::DepthKey(const TPoint3D& p) const {
  const L w = NearnessOf(*this, p);
  // In perspective the reciprocal of the distance from the eye is what runs linearly.
  return static_cast<double>(Perspective ? 1 / (L{Distance} - w) : w);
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

picture::TPointF TCamera::Point(const TPoint3D& p) const {
  L u = L{p.x} * XtoU + L{p.y} * YtoU + L{p.z} * ZtoU;
  L v = L{p.x} * XtoV + L{p.y} * YtoV + L{p.z} * ZtoV;
  if (Perspective) {
    const L w = NearnessOf(*this, p);
    // At or behind the eye a point is nowhere on the picture.
    if (!(w <= L{Distance} * (1 - kNearestShare))) return {NAN, NAN};
    u *= Magnification(*this, w);
    v *= Magnification(*this, w);
  }
  return {static_cast<double>(L{ScaleX} * u + OriginX),
          static_cast<double>(L{OriginY} - L{ScaleY} * v)};
}

}  // namespace graph3d
