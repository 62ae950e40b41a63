// What makes a parallel projection readable: numbered ticks on the axes, the space curve
// coloured along t or by its distance from the viewer (drawn far to near), and arrowheads
// toward increasing t. Pure code: each choice is a function the tests can hold to a table.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "graph3d/view3d.h"
#include "platform/picture/vectorpicture.h"
#include "platform/raster/colour.h"

namespace cues {

// The smallest step of 1, 2 or 5 times a power of ten that is at least `least`; 0 when `least`
// is not a positive finite number.
double NiceStep(double least);

// The ticks of an axis from 0 to `end` (world units) that lie on the picture: their values,
// at least `gapPixels` apart on it. `axis` is the axis's unit vector.
std::vector<double> Ticks(const graph3d::TView3D& view, const graph3d::TPoint3D& axis, double end,
                          double gapPixels);

// A tick's number as text: as many decimals as the step needs ("0.25", "2", "-1.5").
std::string TickText(double value, double step);

// The colour scales, each 64 even steps from s = 0 to 1 (outside: the nearer end). Along t: a
// perceptually even scale from dark violet through teal to yellow. By depth: s = 1 is the
// nearest point, dark and strong; s = 0 the farthest, light.
inline constexpr int kScaleSteps = 64;
raster::TColor AlongT(double s);
raster::TColor ByDepth(double s);
// A light tint of a colour (a family's curves behind the curve).
raster::TColor Tint(raster::TColor colour);

// How near the viewer a point is: larger is nearer (the distance along the line of sight,
// toward the eye, up to a constant).
double Nearness(const graph3d::TView3D& view, const graph3d::TPoint3D& p);

// The order that draws the farther segments first, by the nearness of their middles; equal
// ones keep their order. `nearness`, when given, receives each segment's.
struct TSegment3D {
  graph3d::TPoint3D a, b;
};
std::vector<int> FarToNear(const graph3d::TView3D& view, std::span<const TSegment3D> segments,
                           std::vector<double>* nearness = nullptr);

// Arrowheads along a polyline, `spacing` pixels apart along its picture (the first half a
// spacing from the start): where each one's tip lies (pixels), the unit direction it points
// (increasing t, in pixels: y downward) and its t.
struct TArrow {
  picture::TPointF at, direction;
  double t = 0;
};
std::vector<TArrow> ArrowsAlong(const graph3d::TView3D& view,
                                std::span<const graph3d::TPoint3D> points,
                                std::span<const long double> times, double spacing);
// The filled triangle of an arrowhead: its tip at `a.at`.
std::vector<picture::TPointF> ArrowHead(const TArrow& a, double length, double width);

}  // namespace cues
