// Where a curve does something special over its range: stops, straightens, leaves its plane,
// bends most or least, twists most or least, or crosses itself in the picture. Each point is
// proven: a bracket of t holds exactly one (Krawczyk's test on enclosures of the derivatives),
// narrowed far below a millionth of the range, and told at the shortest number in it. What the
// enclosures cannot decide is told as an unresolved stretch; a curvature or torsion that does
// not change is told as constant over the stretch where it does not.
//
// What "proven" holds to: a zero of torsion, a vertex, a turn of the torsion and a crossing of
// the picture are each the one zero of their function in the bracket (Krawczyk's operator maps
// the bracket into itself), and a vertex's or a turn's kind is the proven sign of the next
// derivative. A stop and an inflection are three functions vanishing at once, which no
// enclosure can prove: there one of them has exactly one zero in the bracket, and the others
// cannot be told from 0 there. A constant is told from samples agreeing to rounding, not
// proven. Within a thousandth of the range of a stop or an inflection, where the torsion and
// the vertices have no meaning and their functions vanish to a high order, nothing more is
// sought. Only the curve that the panel's boxes give, whose point moves.
#pragma once

#include <string>
#include <vector>

#include "calcul/calcul.h"
#include "graph3d/camera.h"
#include "graph3d/point3d.h"
#include "scene/sampling.h"

namespace scene {

struct TSpecialPoint {
  enum class TKind {
    Stationary,    // r' = 0
    Inflection,    // r' x r'' = 0, r' not 0
    ZeroTorsion,   // det(r', r'', r''') = 0, curvature not 0
    Vertex,        // curvature' = 0, neither a maximum nor a minimum proven
    CurvatureMax,  // vertices, by the sign of curvature''
    CurvatureMin,
    TorsionMax,  // torsion' = 0, by the sign of torsion''
    TorsionMin,
    Crossing,  // two strands at one place of the picture
    Unresolved,
    ConstantCurvature,
    ConstantTorsion,
  };
  TKind kind = TKind::Stationary;
  double t = 0;             // the shortest number in [lo, hi]; a stretch's middle
  double lo = 0, hi = 0;    // the bracket, or the stretch
  graph3d::TPoint3D point;  // at t
  // A crossing's other strand: its bracket and shortest number, and whether t's strand is the
  // nearer one.
  double u = 0, uLo = 0, uHi = 0;
  bool over = false;
  // An unresolved stretch's question: the kind it could not decide; a constant's value.
  TKind undecided = TKind::Stationary;
  double value = 0;
};

// The special points of `e` for t from t1 to t2, in the order of t; with `camera`, the crossings
// of its projection too. The evaluator's VarT is left changed; its parameters are the curve's.
std::vector<TSpecialPoint> SpecialPoints(calcul::TCalcul& calc, const sampling::TExpressions& e,
                                         double t1, double t2, const graph3d::TCamera* camera);

// SpecialPoints, kept from the last call (on this thread) with the same texts, range,
// parameters and projection: a plot's marks and the curve window's list share one search, and a
// moving point costs none.
const std::vector<TSpecialPoint>& KeptSpecialPoints(calcul::TCalcul& calc,
                                                    const sampling::TExpressions& e, double t1,
                                                    double t2, const graph3d::TCamera* camera);

// The kind's word in the render tool's lines ("stationary", "curvature-max"...).
const char* SpecialKindName(TSpecialPoint::TKind kind);

// The render tool's line: KIND, T, LO, HI, "X Y Z" by tabs (T "-" for a stretch), and for a
// crossing U and "over" or "under".
std::string SpecialPointLine(const TSpecialPoint& p);

// The shortest number in [lo, hi] (0 when it holds 0).
double ShortestIn(double lo, double hi);

}  // namespace scene
