#include "scene/totals.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>

#include "scene/kronrod.h"

namespace scene {

namespace {

using L = long double;

using kronrod::kNodes;
constexpr const auto& kKronrod = kronrod::kKronrodWeights;
constexpr const auto& kGauss = kronrod::kGaussWeights;

// Done when the pieces' errors together are below this share of the integral of |f|.
constexpr L kTolerance = 1e-12L;
constexpr size_t kMostPieces = 400;
// The ends meet, and their tangents agree, within this share of the curve's size.
constexpr double kClosedTolerance = 1e-9;

// f(t), or false with why where it has no value.
using TIntegrand = std::function<bool(double t, L& f, TWhy& why)>;

struct TPiece {
  L a, b, value = 0, magnitude = 0, error = 0;
  bool operator<(const TPiece& o) const { return error < o.error; }
};

bool Rule(const TIntegrand& f, TPiece& p, TWhy& why) {
  const L middle = (p.a + p.b) / 2, half = (p.b - p.a) / 2;
  L kronrod = 0, gauss = 0, magnitude = 0;
  for (int n = -7; n <= 7; ++n) {
    const size_t k = static_cast<size_t>(7 - std::abs(n));
    const L x = n < 0 ? -kNodes[k] : kNodes[k];
    L value = 0;
    if (!f(static_cast<double>(middle + half * x), value, why)) return false;
    kronrod += kKronrod[k] * value;
    magnitude += kKronrod[k] * std::fabs(value);
    if (k % 2 == 1) gauss += kGauss[k / 2] * value;
  }
  p.value = kronrod * half;
  p.magnitude = magnitude * half;
  // The nodes are rounded to doubles where they are evaluated: a few ulps of each value.
  p.error =
      std::fabs(kronrod - gauss) * half + 8 * std::numeric_limits<double>::epsilon() * p.magnitude;
  return true;
}

TTotal Integral(const TIntegrand& f, double t1, double t2) {
  TTotal total;
  if (!(t2 > t1)) return total;
  TPiece whole{t1, t2};
  if (!Rule(f, whole, total.why)) return total;
  std::priority_queue<TPiece> pieces;
  pieces.push(whole);
  L error = whole.error, magnitude = whole.magnitude;
  while (error > kTolerance * magnitude && pieces.size() < kMostPieces) {
    const TPiece worst = pieces.top();
    const L middle = (worst.a + worst.b) / 2;
    if (static_cast<double>(middle) == static_cast<double>(worst.a) ||
        static_cast<double>(middle) == static_cast<double>(worst.b))
      break;
    pieces.pop();
    TPiece left{worst.a, middle}, right{middle, worst.b};
    if (!Rule(f, left, total.why) || !Rule(f, right, total.why)) return total;
    error += left.error + right.error - worst.error;
    magnitude += left.magnitude + right.magnitude - worst.magnitude;
    pieces.push(left);
    pieces.push(right);
  }
  // Summed again from the parts: the running sums gather every step's rounding.
  const bool resolved = error <= kTolerance * magnitude;
  L value = 0;
  error = 0;
  for (; !pieces.empty(); pieces.pop()) {
    value += pieces.top().value;
    error += pieces.top().error;
  }
  total.value = static_cast<double>(value);
  // Short of its precision, the rules' difference says little of how far off the sum is.
  total.error = resolved ? static_cast<double>(error) : INFINITY;
  return total;
}

bool Closed(calcul::TCalcul& calc, const sampling::TExpressions& e, double t1, double t2) {
  const TGeometry a = Geometry(calc, e, t1, t1, false), b = Geometry(calc, e, t2, t1, false);
  if (!a.pointWhy.Defined() || !b.pointWhy.Defined() || !a.tangentWhy.Defined() ||
      !b.tangentWhy.Defined())
    return false;
  const double size = std::max({1.0, graph3d::Length(a.point), graph3d::Length(b.point)});
  return graph3d::Length(a.point - b.point) <= kClosedTolerance * size &&
         graph3d::Length(a.tangent - b.tangent) <= kClosedTolerance;
}

}  // namespace

TTotals Totals(calcul::TCalcul& calc, const sampling::TExpressions& e, double t1, double t2) {
  TTotals totals;
  // kappa ds = kappa |r'| dt, tau ds = tau |r'| dt.
  totals.curvature = Integral(
      [&](double t, L& f, TWhy& why) {
        const TGeometry g = Geometry(calc, e, t, t1, false);
        if (!g.curvatureWhy.Defined()) {
          why = g.curvatureWhy;
          why.t = t;
          return false;
        }
        f = static_cast<L>(g.curvature) * g.speed;
        return true;
      },
      t1, t2);
  totals.torsion = Integral(
      [&](double t, L& f, TWhy& why) {
        const TGeometry g = Geometry(calc, e, t, t1, false);
        if (!g.normalWhy.Defined()) {
          why = g.normalWhy;
          why.t = t;
          return false;
        }
        f = static_cast<L>(g.torsion) * g.speed;
        return true;
      },
      t1, t2);
  totals.closed = Closed(calc, e, t1, t2);
  return totals;
}

}  // namespace scene
