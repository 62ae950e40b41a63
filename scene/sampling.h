// The sampling loop of a plot: t runs from t1 in steps of dt, and each sample evaluates the
// expressions into the next point. Pure code, no window.
#pragma once

#include <string>

#include "calcul/calcul.h"
#include "graph3d/view3d.h"

namespace sampling {

struct TExpressions {
  std::string x, y, z;  // Windows-1250 bytes
};

struct TSampleRun {
  int n = 0;          // samples stored in points[0..n-1]
  std::string error;  // the last failing evaluation's message; empty on success
  char failed = 0;    // the expression of that evaluation: 'x', 'y' or 'z'
  double next = 0;    // t where the loop stopped: the first beyond the bound, or the failing one
};

// Samples while t <= bound (tested after each step, so the first sample is always taken), and
// stops when the points are full: a step of 0, a negative one or one too small to move t
// otherwise never ends. `withZ` false stores z = 0. Faults pass through; `evaluating`, when
// given, holds the expression being evaluated ('x', 'y', 'z'), for telling where.
TSampleRun Sample(calcul::TCalcul& calc, graph3d::TPointArray& points, const TExpressions& e,
                  double t1, double dt, long double bound, bool withZ, char* evaluating = nullptr);

// The same, one t at a time: what Sample does, column by column, for the texts the evaluator
// replays.
TSampleRun SampleEach(calcul::TCalcul& calc, graph3d::TPointArray& points, const TExpressions& e,
                      double t1, double dt, long double bound, bool withZ,
                      char* evaluating = nullptr);

// (t2 - t1) * 0.01 in extended precision, stored as a double.
double Step(double t1, double t2);

// The floor loop's bound: 2*pi as an extended constant.
inline constexpr long double TwoPi = 6.283185307179586476925286766559005768L;

}  // namespace sampling
