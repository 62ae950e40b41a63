#include "scene/cues.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "graph3d/clip.h"

namespace cues {

namespace {

using graph3d::TPoint3D;
using picture::TPointF;
using L = long double;

// Where p lies on the picture, in picture coordinates: a pixel's square is [x, x + 1), so the
// pixel a line sets for p is the one this point falls in.
TPointF PictureOf(const graph3d::TView3D& v, const TPoint3D& p) {
  const TPointF at = v.Camera().Point(p);
  return {at.x + 0.5, at.y + 0.5};
}

raster::TColor Mix(raster::TColor a, raster::TColor b, double s) {
  const auto channel = [s](int x, int y) {
    return static_cast<std::uint8_t>(std::lround(x + (y - x) * s));
  };
  return {channel(a.red, b.red), channel(a.green, b.green), channel(a.blue, b.blue)};
}

// s in [0, 1] to one of the scale's steps, as a share again.
double Step(double s) {
  if (!(s > 0)) return 0;  // NaN too
  if (s >= 1) return 1;
  return std::round(s * (kScaleSteps - 1)) / (kScaleSteps - 1);
}

}  // namespace

double NiceStep(double least) {
  if (!(least > 0) || !std::isfinite(least)) return 0;
  double power = std::pow(10.0, std::floor(std::log10(least)));
  for (;;) {
    for (const double m : {1.0, 2.0, 5.0})
      if (m * power >= least * (1 - 1e-12)) return m * power;
    power *= 10;
  }
}

std::vector<double> Ticks(const graph3d::TView3D& view, const TPoint3D& axis, double end,
                          double gapPixels) {
  const TPointF origin = PictureOf(view, {0, 0, 0});
  const TPointF tip = PictureOf(view, {axis.x * end, axis.y * end, axis.z * end});
  const double pixels = std::hypot(tip.x - origin.x, tip.y - origin.y);
  const double step = NiceStep(gapPixels * end / pixels);
  if (step == 0 || step > end) return {};
  // Only the stretch of the axis on the picture is numbered: a close zoom has a few ticks.
  double from = 0, to = 0;
  if (!graph3d::ClipShare(origin.x, origin.y, tip.x, tip.y, 0, 0, view.Bitmap.Width(),
                          view.Bitmap.Height(), from, to))
    return {};
  std::vector<double> ticks;
  const double first = std::max(1.0, std::ceil(from * end / step - 1e-9));
  const double last = std::floor(to * end / step + 1e-9);
  for (double k = first; k <= last; ++k) ticks.push_back(k * step);
  return ticks;
}

std::string TickText(double value, double step) {
  const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

raster::TColor AlongT(double s) {
  // Nine points of the scale, evenly apart in s; between them, straight mixes.
  static constexpr std::array<raster::TColor, 9> kPoints{{{68, 1, 84},
                                                          {71, 44, 122},
                                                          {59, 81, 139},
                                                          {44, 113, 142},
                                                          {33, 144, 141},
                                                          {39, 173, 129},
                                                          {92, 200, 99},
                                                          {170, 220, 50},
                                                          {253, 231, 37}}};
  const double x = Step(s) * (kPoints.size() - 1);
  const size_t k = std::min(static_cast<size_t>(x), kPoints.size() - 2);
  return Mix(kPoints[k], kPoints[k + 1], x - static_cast<double>(k));
}

raster::TColor Tint(raster::TColor colour) {
  return Mix(colour, {255, 255, 255}, 0.7);
}

raster::TColor ByDepth(double s) {
  constexpr raster::TColor kFar{255, 205, 205}, kNear{140, 0, 0};
  return Mix(kFar, kNear, Step(s));
}

double Nearness(const graph3d::TView3D& v, const TPoint3D& p) {
  // The picture's axes u (right) and v (up); u x v points out of the picture, at the eye.
  const L ux = v.XtoU, uy = v.YtoU, uz = v.ZtoU, vx = v.XtoV, vy = v.YtoV, vz = v.ZtoV;
  const L wx = uy * vz - uz * vy, wy = uz * vx - ux * vz, wz = ux * vy - uy * vx;
  return static_cast<double>(wx * p.x + wy * p.y + wz * p.z);
}

std::vector<int> FarToNear(const graph3d::TView3D& view, std::span<const TSegment3D> segments,
                           std::vector<double>* nearness) {
  std::vector<double> kept;
  std::vector<double>& near = nearness ? *nearness : kept;
  near.resize(segments.size());
  for (size_t k = 0; k < segments.size(); ++k) {
    const TPoint3D &a = segments[k].a, &b = segments[k].b;
    near[k] = Nearness(view, {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2});
  }
  std::vector<int> order(segments.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&near](int a, int b) { return near[a] < near[b]; });
  return order;
}

std::vector<TArrow> ArrowsAlong(const graph3d::TView3D& view, std::span<const TPoint3D> points,
                                std::span<const long double> times, double spacing) {
  std::vector<TArrow> arrows;
  double next = spacing / 2;  // along the picture from the start
  double walked = 0;
  for (size_t k = 0; k + 1 < points.size(); ++k) {
    const TPointF a = PictureOf(view, points[k]), b = PictureOf(view, points[k + 1]);
    const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    if (!(length > 0) || !std::isfinite(length)) continue;
    // Only on the picture (and a head's length around it): a segment that runs far beyond
    // would otherwise take countless arrows no one sees.
    double in = 0, out = 0;
    constexpr double kMargin = 20;
    if (!graph3d::ClipShare(a.x, a.y, b.x, b.y, -kMargin, -kMargin, view.Bitmap.Width() + kMargin,
                            view.Bitmap.Height() + kMargin, in, out)) {
      walked += length;
      continue;
    }
    if (const double enter = walked + in * length; next < enter)
      next += std::ceil((enter - next) / spacing) * spacing;
    while (next <= walked + out * length) {
      const double share = (next - walked) / length;
      const double t = static_cast<double>(times[k] + (times[k + 1] - times[k]) * share);
      arrows.push_back({{a.x + share * dx, a.y + share * dy}, {dx / length, dy / length}, t});
      next += spacing;
    }
    walked += length;
  }
  return arrows;
}

std::vector<TPointF> ArrowHead(const TArrow& a, double length, double width) {
  const TPointF d = a.direction, across{-d.y, d.x};
  const TPointF back{a.at.x - length * d.x, a.at.y - length * d.y};
  return {a.at,
          {back.x + width / 2 * across.x, back.y + width / 2 * across.y},
          {back.x - width / 2 * across.x, back.y - width / 2 * across.y}};
}

}  // namespace cues
