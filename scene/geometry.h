// The curve's geometry at one point: position, the moving frame (T, N, B), speed, curvature,
// torsion and the arc length from t1. The derivatives are the expressions' own (calcul's
// EvaluateJet), never differences of samples.
#pragma once

#include <string>

#include "calcul/calcul.h"
#include "graph3d/point3d.h"
#include "scene/sampling.h"

namespace scene {

// Why a quantity has no value; kind None: it has one.
struct TWhy {
  enum class TKind {
    None,
    Undefined,     // an expression fails there: `message`, `expression`, `t`
    NoDerivative,  // a function on the way has none there: `kink`, `expression`
    Stopped,       // r' = 0: no direction
    Straight,      // r' x r'' = 0: no bending, so no plane to turn in
    Overflow,      // a derivative beyond the double range
    Flat,          // tau = 0: the curve keeps to its osculating plane, so no sphere touches it best
  } kind = TKind::None;
  std::string message;
  char expression = 0;
  double t = 0;
  calcul::TKink kink;
  bool Defined() const { return kind == TKind::None; }
};

struct TGeometry {
  double t = 0;
  graph3d::TPoint3D point;
  TWhy pointWhy;
  graph3d::TPoint3D tangent;  // unit vectors
  TWhy tangentWhy;
  double speed = 0;
  TWhy speedWhy;         // a stop has a speed (0) and no tangent
  double speedRate = 0;  // d|r'|/dt = r'.r''/|r'|, where the tangent is defined
  double curvature = 0;
  TWhy curvatureWhy;
  graph3d::TPoint3D normal, binormal;
  TWhy normalWhy;  // also the binormal's, the torsion's and the osculating circle's
  double torsion = 0;
  // The osculating circle's centre r + N/kappa (normalWhy's), and the osculating sphere's:
  // centre r + rho N + (rho'/tau) B with rho = 1/kappa and rho' = d rho/ds, and its radius.
  graph3d::TPoint3D curvatureCentre, sphereCentre;
  double sphereRadius = 0;
  TWhy sphereWhy;
  double arcLength = 0;  // from t1 to t; negative below t1
  // 0 when the length reached its precision; else a bound of its error: the integral's
  // estimate where the nodes resolve the speed, the enclosures' bound where they do not, and
  // infinite where neither can tell.
  double arcLengthError = 0;
  TWhy arcLengthWhy;
};

// The geometry of the curve `e` at `t`; the arc length from `t1` when `withArcLength`. The
// evaluator's VarT is left changed. Faults of the evaluator are told as Undefined.
TGeometry Geometry(calcul::TCalcul& calc, const sampling::TExpressions& e, double t, double t1,
                   bool withArcLength);

// The integral of |r'| from a to b by adaptive Gauss-Kronrod (7 and 15 points), to about 1e-13
// of the whole: cut at the kinks of ABS, across any other kink by the speed beside it, and
// through an inverse square root at an end (arcsin at 1). `error` is 0 when it got there, else
// a bound of the error as arcLengthError (the integral stops at 500 pieces). False, with `why`,
// where the curve fails at an end or inside.
bool ArcLength(calcul::TCalcul& calc, const sampling::TExpressions& e, double a, double b,
               double& length, double& error, TWhy& why);

}  // namespace scene
