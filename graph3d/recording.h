// A plot kept as what it drew, for the writers that draw it again at any size: the clear's
// colour and the segments as paths, a polyline's chain as one path, in drawing order.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "graph3d/view3d.h"
#include "platform/picture/vectorpicture.h"

namespace graph3d {

using picture::TPath;
using picture::TPointF;

class TRecording : public TSegmentDestination {
 public:
  void Clear(raster::TColor colour) override;
  void Segment(const TSegment& segment) override;
  void BeginPolyline() override;
  void EndPolyline() override;
  void Fill(const std::vector<picture::TPointF>& polygon, raster::TColor colour) override;
  void Text(const picture::TText& text) override;
  void Layer(const std::string& name) override;

  raster::TColor Background() const { return background_; }
  // The paths as drawn, each point where the pen's square is centred, cut to the rectangle
  // [0, width] x [0, height] widened by each pen's width: what lies outside cannot show.
  std::vector<TPath> Paths(int width, int height) const;
  // The same as a picture of `width` x `height` for the writers.
  // The same as a picture of `width` x `height` for the writers, with its parts.
  picture::TVectorPicture Picture(int width, int height) const;
  int SegmentCount() const { return segments_; }

 private:
  // `paths` cut to the picture, as Paths says.
  static std::vector<TPath> CutToPicture(std::span<const TPath> paths, int width, int height);
  raster::TColor background_{255, 255, 255};
  std::vector<TPath> paths_;  // in pixels, uncut
  std::vector<picture::TText> texts_;
  std::vector<picture::TLayer> layers_;  // their first paths counted uncut
  bool inPolyline_ = false, chained_ = false;
  int segments_ = 0;
};

}  // namespace graph3d
