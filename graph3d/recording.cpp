#include "graph3d/recording.h"

#include "graph3d/clip.h"

#include <algorithm>

namespace graph3d {

namespace {

// The centre of the pen's square at pixel p: a pen of width w reaches w / 2 pixels up and
// left, so the square of an odd width is centred on the pixel's middle, an even one on its
// top-left corner.
TPointF Centre(std::int32_t x, std::int32_t y, int width) {
  const double shift = width % 2 == 1 ? 0.5 : 0.0;
  return {x + shift, y + shift};
}

// Cuts the segment a-b to the rectangle; false when nothing is left.
bool Cut(TPointF& a, TPointF& b, double x0, double y0, double x1, double y1) {
  double t0, t1;
  if (!ClipShare(a.x, a.y, b.x, b.y, x0, y0, x1, y1, t0, t1)) return false;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const TPointF start{a.x + t0 * dx, a.y + t0 * dy};
  b = {a.x + t1 * dx, a.y + t1 * dy};
  a = start;
  return true;
}

}  // namespace

void TRecording::Clear(raster::TColor colour) {
  background_ = colour;
  paths_.clear();
  texts_.clear();
  layers_.clear();
  segments_ = 0;
  chained_ = false;
}

void TRecording::BeginPolyline() {
  inPolyline_ = true;
  chained_ = false;
}

void TRecording::EndPolyline() {
  inPolyline_ = false;
  chained_ = false;
}

void TRecording::Segment(const TSegment& s) {
  ++segments_;
  if (!chained_) {
    paths_.push_back({s.colour, s.penWidth, {{double(s.x1), double(s.y1)}}});
    chained_ = inPolyline_;
  }
  paths_.back().points.push_back({double(s.x2), double(s.y2)});
}

void TRecording::Fill(const std::vector<picture::TPointF>& polygon, raster::TColor colour) {
  TPath path{colour, 0, polygon, true};
  paths_.push_back(std::move(path));
  chained_ = false;
}

void TRecording::Text(const picture::TText& text) {
  texts_.push_back(text);
}

void TRecording::Layer(const std::string& name) {
  layers_.push_back({name, paths_.size(), texts_.size()});
  chained_ = false;
}

picture::TVectorPicture TRecording::Picture(int width, int height) const {
  picture::TVectorPicture picture{width, height, background_, {}, texts_, {}};
  // Cut, a path may become several or none: each part starts where its first path's pieces do.
  size_t next = 0;
  for (size_t k = 0; k <= paths_.size(); ++k) {
    for (; next < layers_.size() && layers_[next].firstPath == k; ++next)
      picture.layers.push_back({layers_[next].name, picture.paths.size(), layers_[next].firstText});
    if (k == paths_.size()) break;
    const std::vector<TPath> pieces =
        CutToPicture(std::span<const TPath>(&paths_[k], 1), width, height);
    picture.paths.insert(picture.paths.end(), pieces.begin(), pieces.end());
  }
  return picture;
}

std::vector<TPath> TRecording::Paths(int width, int height) const {
  return CutToPicture(paths_, width, height);
}

std::vector<TPath> TRecording::CutToPicture(std::span<const TPath> paths, int width, int height) {
  std::vector<TPath> out;
  for (const TPath& path : paths) {
    // A filled polygon as it is: the writers clip it to the picture.
    if (path.filled) {
      out.push_back(path);
      continue;
    }
    std::vector<TPointF> centres;
    for (const TPointF& p : path.points)
      centres.push_back(
          Centre(static_cast<std::int32_t>(p.x), static_cast<std::int32_t>(p.y), path.penWidth));
    const double margin = path.penWidth + 1;
    bool open = false;  // the last piece kept ends where the next segment begins
    for (size_t k = 0; k + 1 < centres.size(); ++k) {
      TPointF a = centres[k], b = centres[k + 1];
      if (!Cut(a, b, -margin, -margin, width + margin, height + margin)) {
        open = false;
        continue;
      }
      if (!open || a != centres[k]) out.push_back({path.colour, path.penWidth, {a}});
      out.back().points.push_back(b);
      open = b == centres[k + 1];
    }
  }
  return out;
}

}  // namespace graph3d
