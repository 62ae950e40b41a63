// The curve's totals over its range: the total curvature (the integral of kappa ds) and the
// total torsion (of tau ds), each with a bound of its error, and whether the curve is closed.
#pragma once

#include "calcul/calcul.h"
#include "scene/geometry.h"
#include "scene/sampling.h"

namespace scene {

struct TTotal {
  double value = 0;
  // How far the value may lie from the integral: the two rules' differences summed over the
  // pieces (the 15-point rule is far better than the 7-point one it is held against), and the
  // rounding of the sum. Infinite where the pieces ran out before the rules agreed.
  double error = 0;
  TWhy why;  // why there is no total: the integrand fails somewhere in the range
};

struct TTotals {
  TTotal curvature, torsion;
  // The ends meet with the same tangent, to rounding.
  bool closed = false;
};

// The totals of the curve `e` over [t1, t2] (the evaluator's parameters as set). The
// evaluator's VarT is left changed.
TTotals Totals(calcul::TCalcul& calc, const sampling::TExpressions& e, double t1, double t2);

// 2 pi and 4 pi: what Fenchel's and Fary and Milnor's theorems hold a closed curve's total
// curvature against.
inline constexpr double kTwoPi = 6.283185307179586476925286766559;

}  // namespace scene
