// Adaptive sampling: a curve refined by bisection until, on the picture, it is proven within a
// pixel of the true curve and smooth, and broken where it is undefined or runs off to infinity.
// Pure code, no window.
#pragma once

#include <string>
#include <vector>

#include "calcul/calcul.h"
#include "graph3d/view3d.h"
#include "scene/sampling.h"

namespace adaptive {

// A segment may turn at most this much from its neighbour and from the curve's tangents at its
// ends, and the true curve between its ends is proven (by enclosures of the expressions over the
// segment's t) to lie within this far of it, on the picture.
inline constexpr double kMaxBendDegrees = 5;
inline constexpr double kProvenPixels = 1;
// At most this many samples a curve.
inline constexpr int kMaxSamples = 1 << 16;
// The ends of an undefined stretch are found to this share of the range.
inline constexpr long double kGapTolerance = 1e-7L;

// A stretch of t where the curve cannot be evaluated: the first expression that fails there
// ('x', 'y', 'z') and its message (the evaluator's, or a fault's); or, `pole`, where an
// expression runs off to infinity (from and to both the place, no message).
struct TUndefined {
  char expression = 0;
  long double from = 0, to = 0;
  std::string message;
  bool pole = false;
};

struct TSampled {
  // The runs that can be drawn, in order of t, each at least one point.
  std::vector<std::vector<graph3d::TPoint3D>> pieces;
  std::vector<std::vector<long double>> times;  // each piece's t, point by point
  std::vector<TUndefined> undefined;
  int evaluations = 0;
  // Refinement stopped at kMaxSamples with segments not yet proven within a pixel.
  bool unproven = false;
  // The curve at the range's end, when it is defined there.
  bool endDefined = false;
  graph3d::TPoint3D end;
  long double endT = 0;
};

// Samples the expressions for t from t1 to `bound` (both included; z = 0 without `withZ`),
// from `steps` equal steps refined on `view`'s picture (its window and angles set). Faults of
// the evaluator count as undefined; the evaluator's VarT is left at some sampled t.
TSampled Sample(calcul::TCalcul& calc, const sampling::TExpressions& e,
                const graph3d::TView3D& view, long double t1, long double bound, int steps,
                bool withZ);

// Draws the pieces into the view as polylines in `colour` and `width`, each segment cut where
// it leaves far beyond the picture (so no point is too far to draw).
void DrawPieces(graph3d::TView3D& view, const TSampled& sampled, raster::TColor colour, int width);
// One segment, cut as the pieces are.
void DrawSegment(graph3d::TView3D& view, const graph3d::TPoint3D& a, const graph3d::TPoint3D& b,
                 raster::TColor colour, int width);

}  // namespace adaptive
