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
  // Tubes of `radius` into `view`'s bitmap, hidden by its Depth (which must be set). Until
  // Flush, the lines told to the view's destination are watched, to be told again where they
  // show in front of a tube.
  // `fewShades`: each channel of a shade on one of a few levels, for a picture of few colours.
  TTubeDrawing(TView3D& view, double radius, bool fewShades = false);
  ~TTubeDrawing();
  TTubeDrawing(const TTubeDrawing&) = delete;
  TTubeDrawing& operator=(const TTubeDrawing&) = delete;

  // The tube around `points`, capped at both ends; segment k in colours[k], or all in
  // colours[0] when one is given.
  void Tube(std::span<const TPoint3D> points, std::span<const raster::TColor> colours);
  // The patches of every tube drawn so far, far to near, to the view's destination, then the
  // parts of the lines watched that the exact picture shows over a tube; none kept.
  void Flush();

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

  // Passes everything on to the destination it stands in for, keeping the lines.
  class TLineWatch : public TSegmentDestination {
   public:
    TSegmentDestination* next = nullptr;
    std::vector<TSegment> lines;
    void Clear(raster::TColor colour) override { next->Clear(colour); }
    void Segment(const TSegment& segment) override {
      lines.push_back(segment);
      next->Segment(segment);
    }
    void BeginPolyline() override { next->BeginPolyline(); }
    void EndPolyline() override { next->EndPolyline(); }
    void Fill(const std::vector<picture::TPointF>& polygon, raster::TColor colour) override {
      next->Fill(polygon, colour);
    }
    void Text(const picture::TText& text) override { next->Text(text); }
  };
  // The watched line's parts that show over a tube, again.
  void LinesInFront();

  raster::TColor Shaded(raster::TColor colour, const TPoint3D& normal) const;
  raster::TColor Snapped(raster::TColor colour) const;

  TView3D& view_;
  double radius_;
  bool fewShades_;
  std::vector<TTubePatch> patches_;
  TLineWatch watch_;
};

}  // namespace graph3d
