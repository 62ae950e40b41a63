#include "scene/landmarkmarks.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace scene {

namespace {

using TKind = TSpecialPoint::TKind;

constexpr raster::TColor kMarkColour{30, 30, 30};
constexpr int kMarkPixels = 4;  // from the diamond's middle to its corners
constexpr int kMarkTextSize = 11;
// Marks nearer than this share one, their labels joined.
constexpr double kJoinPixels = 8;

}  // namespace

std::string SpecialMarkLabel(TKind kind) {
  switch (kind) {
    case TKind::Stationary:
      return "r\u2032 = 0";
    case TKind::Inflection:
      return "\u03ba = 0";
    case TKind::ZeroTorsion:
      return "\u03c4 = 0";
    case TKind::Vertex:
      return "\u03ba\u2032 = 0";
    case TKind::CurvatureMax:
      return "\u03ba max";
    case TKind::CurvatureMin:
      return "\u03ba min";
    case TKind::TorsionMax:
      return "\u03c4 max";
    case TKind::TorsionMin:
      return "\u03c4 min";
    case TKind::Crossing:
      return "\u00d7";
    case TKind::Unresolved:
      return "?";
    case TKind::ConstantCurvature:
    case TKind::ConstantTorsion:
      return "";
  }
  return "";
}

void DrawSpecialMarks(graph3d::TView3D& view, calcul::TCalcul& calc,
                      const sampling::TExpressions& e) {
  // Points at one place of the picture (a vertex that is a turn of the torsion too) share a
  // mark, their labels one after the other.
  struct TMark {
    picture::TPointF at;
    std::vector<std::string> labels;
  };
  std::vector<TMark> marks;
  for (const TSpecialPoint& p : KeptSpecialPoints(calc, e, view.T1, view.T2, &view)) {
    const std::string label = SpecialMarkLabel(p.kind);
    if (label.empty() || !std::isfinite(p.point.x) || !std::isfinite(p.point.y) ||
        !std::isfinite(p.point.z))
      continue;
    const picture::TPointF at = view.Camera().Point(p.point);
    // Far off the picture no one would see it, and the pixels would not hold it.
    if (!(at.x > -50 && at.x < view.Bitmap.Width() + 50 && at.y > -50 &&
          at.y < view.Bitmap.Height() + 50))
      continue;
    bool joined = false;
    for (TMark& m : marks)
      if (std::hypot(m.at.x - at.x, m.at.y - at.y) < kJoinPixels) {
        // A closed curve's two ends: one label of each kind.
        if (std::find(m.labels.begin(), m.labels.end(), label) == m.labels.end())
          m.labels.push_back(label);
        joined = true;
        break;
      }
    if (!joined) marks.push_back({at, {label}});
  }
  for (const TMark& m : marks) {
    std::string label;
    for (const std::string& l : m.labels) label += (label.empty() ? "" : ", ") + l;
    const raster::TPixel c{static_cast<std::int32_t>(std::lround(m.at.x)),
                           static_cast<std::int32_t>(std::lround(m.at.y))};
    const raster::TPixel corners[] = {{c.x, c.y - kMarkPixels},
                                      {c.x + kMarkPixels, c.y},
                                      {c.x, c.y + kMarkPixels},
                                      {c.x - kMarkPixels, c.y}};
    for (int k = 0; k < 4; ++k)
      view.DrawScreenSegment(corners[k], corners[(k + 1) % 4], kMarkColour, 1);
    view.DrawText({{m.at.x + 0.5 + kMarkPixels + 2, m.at.y + 0.5 - kMarkPixels - 1},
                   label,
                   kMarkColour,
                   kMarkTextSize,
                   -1,
                   1});
  }
}

}  // namespace scene
