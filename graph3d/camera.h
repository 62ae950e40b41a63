// The camera: the world-to-picture mapping as one value, apart from any drawing. The parallel
// projection onto the picture plane (u to the right, v upward), the picture window's scale
// and origin, and the picture's size in pixels; one function for the exact pixel a line sets,
// and one for where a point lies, unrounded.
#pragma once

#include <cstdint>

#include "graph3d/point3d.h"
#include "platform/picture/vectorpicture.h"
#include "platform/raster/canvas.h"

namespace graph3d {

struct TCamera {
  // The projection: u = x XtoU + y YtoU + z ZtoU, v likewise.
  double XtoU = 0, XtoV = 0, YtoU = 0, YtoV = 0, ZtoU = 0, ZtoV = 0;
  // The picture window: pixel x = ScaleX u + OriginX, pixel y = OriginY - ScaleY v.
  double ScaleX = 0, ScaleY = 0, OriginX = 0, OriginY = 0;
  // The picture's size in pixels, as the window was last set for it.
  int PictureWidth = 0, PictureHeight = 0;
  // Seen in perspective: from an eye on the direction of sight at `Distance` from the origin.
  // The picture window keeps its meaning at the origin's depth.
  bool Perspective = false;
  double Distance = 20;

  // The picture-plane point of p, in extended precision, each coordinate rounded to a double.
  void ProjectPoint(const TPoint3D& p, double uv[2]) const;
  // The pixel column and row of a picture-plane point, rounded as the picture's line rule
  // rounds; beyond the 32-bit range they fault (rtl::EMathError).
  std::int32_t ScreenX(double u) const;
  std::int32_t ScreenY(double v) const;
  // The exact pixel a line sets for p: ProjectPoint, then ScreenX and ScreenY.
  raster::TPixel Pixel(const TPoint3D& p) const;
  // Where p lies on the picture, unrounded and unbounded, with no fault however far: in pixels,
  // the pixel (x, y) being the one whose column and row round to x and y. A point of the
  // picture's coordinates (a pixel's square [x, x + 1)) is this plus a half.
  picture::TPointF Point(const TPoint3D& p) const;

  // How far p lies toward the eye from the plane through the origin across the sight.
  double Nearness(const TPoint3D& p) const;
  // In perspective, the share of segment a-b that lies far enough in front of the eye to be
  // seen, its ends moved there; false when none does. In parallel, always the whole.
  bool InFront(TPoint3D& a, TPoint3D& b) const;
  // A number that grows with nearness and changes linearly across the picture along a flat
  // surface, for comparing depths pixel by pixel.
  double DepthKey(const TPoint3D& p) const;
};

}  // namespace graph3d
