#include "scene/geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <queue>
#include <vector>

#include "platform/rtl/fpfault.h"

namespace scene {

namespace {

using graph3d::TPoint3D;
using L = long double;
using TWhyKind = TWhy::TKind;

// The Kronrod nodes of [-1, 1] from the middle outward (QUADPACK's qk15); the odd ones are
// the 7-point Gauss rule's.
constexpr std::array<L, 8> kNodes = {
    0.991455371120812639206854697526329L, 0.949107912342758524526189684047851L,
    0.864864423359769072789712788640926L, 0.741531185599394439863864773280788L,
    0.586087235467691130294144845693013L, 0.405845151377397166906606412076961L,
    0.207784955007898467600689403773245L, 0.0L};
constexpr std::array<L, 8> kKronrodWeights = {
    0.022935322010529224963732008058970L, 0.063092092629978553290700663189204L,
    0.104790010322250183839876322541518L, 0.140653259715525918745189590510238L,
    0.169004726639267902826583426598550L, 0.190350578064785409913256402421014L,
    0.204432940075298892414161999234649L, 0.209482141084727828012999174891714L};
// For kNodes[1], [3], [5] and [7].
constexpr std::array<L, 4> kGaussWeights = {
    0.129484966168869693270611432679082L, 0.279705391489276667901467771423780L,
    0.381830050505118944950369775488975L, 0.417959183673469387755102040816327L};

// The integral is done when its estimated error is below this share of it.
constexpr L kRelativeTolerance = 1e-13L;
// Halvings at most: a curve that is not smooth anywhere gets an estimate, not a hang.
constexpr int kMostIntervals = 500;

TPoint3D Cross(const TPoint3D& a, const TPoint3D& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(const TPoint3D& a, const TPoint3D& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
double Length(const TPoint3D& a) {
  return std::hypot(a.x, a.y, a.z);
}
TPoint3D Scaled(const TPoint3D& a, double k) {
  return {a.x * k, a.y * k, a.z * k};
}
bool Finite(const TPoint3D& a) {
  return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z);
}

// The three coordinates' jets at `t`: r and its first three derivatives (k = 0..3).
struct TCurveJet {
  std::array<TPoint3D, 4> d;
};
bool Jets(calcul::TCalcul& calc, const sampling::TExpressions& e, double t, TCurveJet& jet,
          TWhy& why) {
  calc.VarT = t;
  const std::pair<const std::string*, char> coordinates[] = {{&e.x, 'x'}, {&e.y, 'y'}, {&e.z, 'z'}};
  for (int c = 0; c < 3; ++c) {
    const auto& [text, name] = coordinates[c];
    calcul::TJet j;
    std::string message;
    calcul::TKink kink;
    bool defined = false;
    try {
      defined = calc.EvaluateJet(*text, j, message, kink);
    } catch (const rtl::EMathError& fault) {
      message = rtl::ErrorReportText(fault.what());
    }
    if (!defined) {
      why.kind = message.empty() ? TWhyKind::NoDerivative : TWhyKind::Undefined;
      why.message = message;
      why.kink = kink;
      why.expression = name;
      why.t = t;
      return false;
    }
    for (int k = 0; k < 4; ++k) (c == 0 ? jet.d[k].x : c == 1 ? jet.d[k].y : jet.d[k].z) = j.d[k];
  }
  return true;
}

// |r'(t)|, or false where the curve fails (a point where only the derivative fails still has
// a speed on either side: the integral's nodes never fall on a kink but by chance).
bool Speed(calcul::TCalcul& calc, const sampling::TExpressions& e, L t, L& speed, TWhy& why) {
  TCurveJet jet;
  if (!Jets(calc, e, static_cast<double>(t), jet, why)) return false;
  speed = Length(jet.d[1]);
  if (!std::isfinite(static_cast<double>(speed))) {
    why.kind = TWhyKind::Overflow;
    why.t = static_cast<double>(t);
    return false;
  }
  return true;
}

struct TInterval {
  L a, b, value, error;
  bool operator<(const TInterval& o) const { return error < o.error; }
};

bool Kronrod(calcul::TCalcul& calc, const sampling::TExpressions& e, L a, L b, TInterval& out,
             TWhy& why) {
  const L middle = (a + b) / 2, half = (b - a) / 2;
  L kronrod = 0, gauss = 0;
  for (size_t k = 0; k < kNodes.size(); ++k) {
    const int sides = kNodes[k] == 0 ? 1 : 2;
    for (int side = 0; side < sides; ++side) {
      L f = 0;
      if (!Speed(calc, e, middle + (side ? -1 : 1) * half * kNodes[k], f, why)) return false;
      kronrod += kKronrodWeights[k] * f;
      if (k % 2 == 1) gauss += kGaussWeights[k / 2] * f;
    }
  }
  out = {a, b, kronrod * half, std::fabs((kronrod - gauss) * half)};
  return true;
}

}  // namespace

bool ArcLength(calcul::TCalcul& calc, const sampling::TExpressions& e, double a, double b,
               double& length, TWhy& why) {
  length = 0;
  if (a == b) return true;
  // The worst interval is halved until the errors together are small against the whole.
  std::priority_queue<TInterval> intervals;
  TInterval whole;
  if (!Kronrod(calc, e, a, b, whole, why)) return false;
  intervals.push(whole);
  L value = whole.value, error = whole.error;
  while (error > kRelativeTolerance * std::fabs(value) &&
         intervals.size() < static_cast<size_t>(kMostIntervals)) {
    const TInterval worst = intervals.top();
    const L middle = (worst.a + worst.b) / 2;
    if (middle == worst.a || middle == worst.b) break;  // as fine as the numbers go
    intervals.pop();
    TInterval left, right;
    if (!Kronrod(calc, e, worst.a, middle, left, why) ||
        !Kronrod(calc, e, middle, worst.b, right, why))
      return false;
    value += left.value + right.value - worst.value;
    error += left.error + right.error - worst.error;
    intervals.push(left);
    intervals.push(right);
  }
  // The sum again from the parts: the running one gathers the rounding of every step.
  value = 0;
  for (; !intervals.empty(); intervals.pop()) value += intervals.top().value;
  length = static_cast<double>(value);
  return true;
}

TGeometry Geometry(calcul::TCalcul& calc, const sampling::TExpressions& e, double t, double t1,
                   bool withArcLength) {
  TGeometry g;
  g.t = t;
  TCurveJet jet;
  TWhy why;
  const bool differentiable = Jets(calc, e, t, jet, why);
  if (!differentiable && why.kind == TWhyKind::Undefined) {
    g.pointWhy = g.tangentWhy = g.curvatureWhy = g.normalWhy = g.arcLengthWhy = why;
    return g;
  }
  // The point itself is the plot's: Evaluate's values, which the jets carry bit for bit.
  if (!differentiable) {
    for (auto [text, field] : {std::pair{&e.x, &TPoint3D::x}, std::pair{&e.y, &TPoint3D::y},
                               std::pair{&e.z, &TPoint3D::z}}) {
      std::string message;
      calc.Evaluate(*text, g.point.*field, message);
    }
    g.tangentWhy = g.curvatureWhy = g.normalWhy = why;
  } else {
    g.point = jet.d[0];
  }
  if (withArcLength && ArcLength(calc, e, t1, t, g.arcLength, g.arcLengthWhy) == false)
    g.arcLength = 0;
  if (!differentiable) return g;

  const TPoint3D& r1 = jet.d[1];
  const TPoint3D& r2 = jet.d[2];
  const TPoint3D& r3 = jet.d[3];
  if (!Finite(r1) || !Finite(r2) || !Finite(r3)) {
    g.tangentWhy.kind = g.curvatureWhy.kind = g.normalWhy.kind = TWhyKind::Overflow;
    return g;
  }
  g.speed = Length(r1);
  if (g.speed == 0) {
    g.tangentWhy.kind = g.curvatureWhy.kind = g.normalWhy.kind = TWhyKind::Stopped;
    return g;
  }
  g.tangent = Scaled(r1, 1 / g.speed);
  // kappa = |r' x r''| / |r'|^3: the turn of the direction per unit of length.
  const TPoint3D bend = Cross(r1, r2);
  const double bendLength = Length(bend);
  g.curvature = bendLength / (g.speed * g.speed * g.speed);
  if (!std::isfinite(g.curvature)) {
    g.curvatureWhy.kind = g.normalWhy.kind = TWhyKind::Overflow;
    return g;
  }
  // No plane of bending where r'' lies along r' (to rounding: the cross product of two
  // parallel vectors is their lengths' product times a few ulps).
  if (bendLength <= 1e-15 * g.speed * Length(r2) || bendLength == 0) {
    g.curvature = 0;
    g.normalWhy.kind = TWhyKind::Straight;
    return g;
  }
  g.binormal = Scaled(bend, 1 / bendLength);
  g.normal = Cross(g.binormal, g.tangent);
  // tau = (r' x r'') . r''' / |r' x r''|^2: the turn of the plane of bending.
  g.torsion = Dot(bend, r3) / (bendLength * bendLength);
  if (!std::isfinite(g.torsion)) g.normalWhy.kind = TWhyKind::Overflow;
  return g;
}

}  // namespace scene
