// Curves with body: a tube of a given radius around a sampled centre line, shaded by a fixed
// light. The exact picture draws it pixel by pixel through the view's depth buffer, so that a
// nearer part hides a farther one and the lines behind it; the vector writers get it as shaded
// patches, far to near.
#pragma once

#include <span>
#include <vector>

#include "graph3d/view3d.h"

namespace graph3d {

// A piece of a tube's surface for the vector writers: a shaded polygon in picture coordinates
// and how near it lies.
struct TTubePatch {
  std::vector<picture::TPointF> corners;
  raster::TColor colour;
  double nearness = 0;
};

// The colour a surface of `colour` shows where its unit normal is `normal`, in the picture's
// axes (right, up, toward the eye): dimmed as it turns from the light, with a small highlight.
raster::TColor Shade(raster::TColor colour, const TPoint3D& normal);

class TTubeDrawing {
 public:
  // Tubes of `radius` into `view`'s bitmap, hidden by its Depth (which must be set).
  TTubeDrawing(TView3D& view, double radius) : view_(view), radius_(radius) {}

  // The tube around `points`, capped at both ends; segment k in colours[k], or all in
  // colours[0] when one is given.
  void Tube(std::span<const TPoint3D> points, std::span<const raster::TColor> colours);
  // The patches of every tube drawn so far, far to near, to the view's destination; none kept.
  void Flush();
  const std::vector<TTubePatch>& Patches() const { return patches_; }

 private:
  struct TVertex {
    picture::TPointF at;  // where it lies on the picture, a pixel's centre at whole numbers
    double key;           // the camera's depth key
    TPoint3D normal;      // in the picture's axes
    double facing;        // the normal's share toward the eye
    bool seen;
  };
  TVertex Vertex(const TPoint3D& p, const TPoint3D& worldNormal) const;
  void Triangle(const TVertex& a, const TVertex& b, const TVertex& c, raster::TColor colour);
  void Patch(std::initializer_list<const TVertex*> corners, const TPoint3D& centre,
             const TPoint3D& worldNormal, raster::TColor colour);
  // Around a circle of the tube: how many sides, so that it strays under a pixel from the
  // round.
  int Sides() const;
  void Keep(TTubePatch patch);
  // The tube in parallel, pixel by pixel from its true shape: each segment a straight tube
  // reaching to the mitre of its joints, each end a disc.
  void Sweep(const std::vector<TPoint3D>& points, const std::vector<raster::TColor>& colours);
  bool FacesEye(const TPoint3D& p, const TPoint3D& worldNormal) const;

  TView3D& view_;
  double radius_;
  std::vector<TTubePatch> patches_;
};

}  // namespace graph3d
