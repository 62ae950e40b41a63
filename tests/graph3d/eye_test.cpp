// The view in perspective: sizes shrink with distance from the eye as similar triangles say,
// the origin's depth keeps the parallel picture, and what lies behind the eye is cut away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "graph3d/view3d.h"

namespace {

using graph3d::TPoint3D;
using graph3d::TView3D;

void Prepare(TView3D& v, bool perspective, double distance) {
  v.Bitmap.SetWidth(600);
  v.Bitmap.SetHeight(600);
  v.SetWindow(-7, 7, -4.2, 9.8);
  v.SetView(30, 30);
  v.Perspective = perspective;
  v.Distance = distance;
}

// The picture's axes in space: right, up and toward the eye.
void Axes(const TView3D& v, TPoint3D& u, TPoint3D& up, TPoint3D& sight) {
  u = {v.XtoU, v.YtoU, v.ZtoU};
  up = {v.XtoV, v.YtoV, v.ZtoV};
  sight = graph3d::Cross(u, up);
}

// The width in pixels of a unit circle about `centre`, square to the sight.
double CircleWidth(const TView3D& v, const TPoint3D& centre) {
  TPoint3D u, up, sight;
  Axes(v, u, up, sight);
  double low = 1e300, high = -1e300;
  for (int k = 0; k < 3600; ++k) {
    const double a = 2 * M_PI * k / 3600;
    const picture::TPointF at = v.Point(centre + u * std::cos(a) + up * std::sin(a));
    low = std::min(low, at.x);
    high = std::max(high, at.x);
  }
  return high - low;
}

TEST(Perspective, TwoEqualCirclesAtDepthsThreeEitherSideFromTenDifferByThirteenSevenths) {
  TView3D v;
  Prepare(v, true, 10);
  TPoint3D u, up, sight;
  Axes(v, u, up, sight);
  const double nearer = CircleWidth(v, sight * 3), farther = CircleWidth(v, sight * -3);
  EXPECT_NEAR(nearer / farther, 13.0 / 7.0, 1e-6);
  // Each against the same circle at the origin's depth: 10/7 and 10/13 of it.
  const double middle = CircleWidth(v, {0, 0, 0});
  EXPECT_NEAR(nearer / middle, 10.0 / 7.0, 1e-6);
  EXPECT_NEAR(farther / middle, 10.0 / 13.0, 1e-6);
  // In parallel all three are one size.
  TView3D flat;
  Prepare(flat, false, 10);
  EXPECT_NEAR(CircleWidth(flat, sight * 3), CircleWidth(flat, sight * -3), 1e-9);
}

TEST(Perspective, TheOriginsDepthKeepsThePictureWindowsMeaning) {
  TView3D eye, flat;
  Prepare(eye, true, 20);
  Prepare(flat, false, 20);
  TPoint3D u, up, sight;
  Axes(eye, u, up, sight);
  // Points across the sight through the origin, and the window's corners there.
  for (const TPoint3D& p : {TPoint3D{0, 0, 0}, u * 7 + up * 9.8, u * -7 + up * -4.2, u * 3.3}) {
    const picture::TPointF a = eye.Point(p), b = flat.Point(p);
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
    EXPECT_EQ(eye.Pixel(p), flat.Pixel(p));
  }
  // Off that plane the two differ, and toward the vanishing point: nearer grows outward.
  const picture::TPointF origin = eye.Point({0, 0, 0});
  const picture::TPointF nearer = eye.Point(u * 2 + sight * 5), plain = flat.Point(u * 2);
  EXPECT_GT(std::fabs(nearer.x - origin.x), std::fabs(plain.x - origin.x) * 1.3);
}

TEST(Perspective, WhatLiesBehindTheEyeIsCutAwayWithoutAFault) {
  TView3D v;
  Prepare(v, true, 5);
  TPoint3D u, up, sight;
  Axes(v, u, up, sight);
  // Nowhere on the picture: at the eye and behind it.
  for (const double behind : {5.0, 6.0, 100.0})
    EXPECT_TRUE(std::isnan(v.Point(sight * behind).x)) << behind;
  // A segment from in front to behind is cut where it comes too near: its far end stays.
  TPoint3D a = sight * -2 + u, b = sight * 9 + u;
  ASSERT_TRUE(v.InFront(a, b));
  EXPECT_EQ(a, sight * -2 + u);
  EXPECT_LT(v.Nearness(b), 5.0);
  EXPECT_GT(v.Nearness(b), 4.9);
  TPoint3D c = sight * 6, d = sight * 8;
  EXPECT_FALSE(v.InFront(c, d));
  // Drawn, it sets pixels and faults nowhere, a chain through the eye too.
  v.ClearImage({255, 255, 255});
  EXPECT_NO_THROW(v.DrawSegment(sight * -2 + u, sight * 9 + u, {0, 0, 0}, 1));
  const TPoint3D chain[] = {sight * -3, sight * 7 + u, sight * 7 - u, sight * -3 + up};
  EXPECT_NO_THROW(v.DrawPolyline(chain, {0, 0, 0}, 1));
  int black = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 600; ++x) black += v.Bitmap.Pixel(x, y) == raster::TColor{0, 0, 0};
  EXPECT_GT(black, 100);
}

}  // namespace
