#include "scene/geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <queue>
#include <vector>

#include "calcul/given.h"
#include "platform/rtl/fpfault.h"
#include "scene/kronrod.h"

namespace scene {

namespace {

using graph3d::TPoint3D;
using L = long double;
using TWhyKind = TWhy::TKind;

using kronrod::kGaussWeights;
using kronrod::kKronrodWeights;
using kronrod::kNodes;

// The integral is done when its estimated error is below this share of it.
constexpr L kRelativeTolerance = 1e-13L;
// Halvings at most: a curve that is not smooth anywhere gets an estimate, not a hang.
constexpr int kMostIntervals = 500;
// A bend within this many times the derivatives' rounding bound is taken for rounding.
constexpr double kNoiseMargin = 4;

using graph3d::Cross;
using graph3d::Dot;
using graph3d::Length;
bool Finite(const TPoint3D& a) {
  return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z);
}

// The three coordinates' jets at `t`: r and its first three derivatives (k = 0..3), and how far
// rounding may have moved each.
struct TCurveJet {
  std::array<TPoint3D, 4> d, noise;
  // The arguments of the expressions' ABS, x's first; ends[c] is where coordinate c's end.
  std::vector<double> kinkArguments;
  std::array<size_t, 3> ends{};
};
bool Jets(calcul::TCalcul& calc, const sampling::TExpressions& e, double t, TCurveJet& jet,
          TWhy& why) {
  jet.kinkArguments.clear();
  calc.VarT = t;
  const std::pair<const std::string*, char> coordinates[] = {{&e.x, 'x'}, {&e.y, 'y'}, {&e.z, 'z'}};
  // A kink of one coordinate still lets a later one say that it is undefined here.
  TWhy kinked;
  for (int c = 0; c < 3; ++c) {
    const auto& [text, name] = coordinates[c];
    calcul::TJet j;
    std::string message;
    calcul::TKink kink;
    bool defined = false;
    try {
      defined = calc.EvaluateJet(*text, j, message, kink, &jet.kinkArguments);
    } catch (const rtl::EMathError& fault) {
      message = rtl::ErrorReportText(fault.what());
    }
    jet.ends[static_cast<size_t>(c)] = jet.kinkArguments.size();
    if (!defined && !message.empty()) {
      why = {TWhyKind::Undefined, message, name, t, {}};
      return false;
    }
    if (!defined) {
      if (kinked.Defined()) kinked = {TWhyKind::NoDerivative, {}, name, t, kink};
      continue;
    }
    for (int k = 0; k < 4; ++k) {
      (c == 0 ? jet.d[k].x : c == 1 ? jet.d[k].y : jet.d[k].z) = j.d[k];
      (c == 0 ? jet.noise[k].x : c == 1 ? jet.noise[k].y : jet.noise[k].z) = j.noise[k];
    }
  }
  if (kinked.Defined()) return true;
  why = kinked;
  return false;
}

// |r'(t)|, or false where the curve fails. At a kink the speed is taken just beside it, on
// either side: a kink has no width, and the integral goes on across it.
bool Speed(calcul::TCalcul& calc, const sampling::TExpressions& e, L t, L& speed, TCurveJet& jet,
           TWhy& why) {
  const double at = static_cast<double>(t);
  bool defined = Jets(calc, e, at, jet, why);
  for (double side : {HUGE_VAL, -HUGE_VAL}) {
    if (defined || why.kind != TWhyKind::NoDerivative) break;
    defined = Jets(calc, e, std::nextafter(at, side), jet, why);
  }
  if (!defined) return false;
  speed = Length(jet.d[1]);
  // The node is rounded to a double where it is evaluated; beside an inverse square root that
  // moves the speed by a billionth. |r'|' = r'.r''/|r'| takes it back to the node itself.
  const L correction = Dot(jet.d[1], jet.d[2]) / speed * (t - static_cast<L>(at));
  if (speed > 0 && std::isfinite(static_cast<double>(correction))) speed += correction;
  if (!std::isfinite(static_cast<double>(speed))) {
    why = {TWhyKind::Overflow, {}, 0, at, {}};
    return false;
  }
  return true;
}

// A stretch of the integral. An end that is `singular` (an end of the range or a kink where
// the speed may run off to infinity, as arcsin's does at 1) is approached through
// t = a + (b - a) u^2, whose factor 2u cancels an inverse square root there.
struct TPiece {
  L a, b;
  bool singularA = false, singularB = false;
  L value = 0, error = 0;
  bool resolved = true;  // the two rules agree well enough for their difference to tell
  L kink = NAN;          // a sign change of an ABS's argument inside, where to split
  bool operator<(const TPiece& o) const { return error < o.error; }
};

// t and dt/dx at x in [-1, 1] of the piece.
void Map(const TPiece& p, L x, L& t, L& weight) {
  const L width = p.b - p.a, u = (1 + x) / 2;
  if (!p.singularA && !p.singularB) {
    t = (p.a + p.b) / 2 + width / 2 * x;
    weight = width / 2;
  } else if (p.singularA && p.singularB) {
    t = p.a + width * u * u * (3 - 2 * u);
    weight = width / 2 * 6 * u * (1 - u);
  } else if (p.singularA) {
    t = p.a + width * u * u;
    weight = width / 2 * 2 * u;
  } else {
    t = p.b - width * (1 - u) * (1 - u);
    weight = width / 2 * 2 * (1 - u);
  }
}

class TIntegral {
 public:
  TIntegral(calcul::TCalcul& calc, const sampling::TExpressions& e) : calc_(calc), e_(e) {}

  // The piece's Gauss-Kronrod estimate and where an ABS on the way changes sign.
  bool Kronrod(TPiece& p, TWhy& why) {
    L kronrod = 0, gauss = 0;
    std::array<L, 15> values;
    std::vector<double> previous;
    double previousT = 0;
    for (int n = -7; n <= 7; ++n) {
      const size_t k = static_cast<size_t>(7 - std::abs(n));
      L t = 0, weight = 0, f = 0;
      Map(p, n < 0 ? -kNodes[k] : kNodes[k], t, weight);
      if (!Speed(calc_, e_, t, f, jet_, why)) return false;
      f *= weight;
      values[static_cast<size_t>(n + 7)] = f;
      kronrod += kKronrodWeights[k] * f;
      if (k % 2 == 1) gauss += kGaussWeights[k / 2] * f;
      if (jet_.kinkArguments.empty() || !std::isnan(p.kink)) continue;
      const double at = static_cast<double>(t);
      if (!previous.empty()) p.kink = SignChange(previousT, previous, at, jet_.kinkArguments);
      previous = jet_.kinkArguments;
      previousT = at;
    }
    p.value = kronrod;
    // How far the speed strays from its mean over the piece: where the nodes have not yet
    // resolved it, the two rules can agree by chance, and this is what the piece may be off.
    L spread = 0;
    for (int n = -7; n <= 7; ++n)
      spread += kKronrodWeights[static_cast<size_t>(7 - std::abs(n))] *
                std::fabs(values[static_cast<size_t>(n + 7)] - kronrod / 2);
    const L difference = std::fabs(kronrod - gauss);
    p.resolved = !(spread > 0) || 200 * difference < spread;
    p.error = spread > 0 ? spread * std::min<L>(1, std::pow(200 * difference / spread, 1.5L))
                         : difference;
    if (p.kink <= p.a || p.kink >= p.b) p.kink = NAN;
    return true;
  }

 private:
  // Where one of the arguments goes from one sign to the other between ta and tb, found by
  // regula falsi (the Illinois kind) down to neighbouring doubles, then between them along
  // the argument: the kink lies between two doubles, and an end off by an ulp of it would be
  // felt by the nodes beside it. NAN when none does.
  L SignChange(double ta, const std::vector<double>& a, double tb, const std::vector<double>& b) {
    if (a.size() != b.size()) return NAN;
    for (size_t j = 0; j < a.size(); ++j) {
      if (!((a[j] < 0 && b[j] > 0) || (a[j] > 0 && b[j] < 0))) continue;
      // Only the expression that holds this ABS is evaluated again.
      const size_t c = static_cast<size_t>(std::upper_bound(jet_.ends.begin(), jet_.ends.end(), j) -
                                           jet_.ends.begin());
      const std::string& text = c == 0 ? e_.x : c == 1 ? e_.y : e_.z;
      const size_t index = j - (c == 0 ? 0 : jet_.ends[c - 1]);
      std::vector<double> arguments;
      const auto argumentAt = [&](double t, double& value) {
        calc_.VarT = t;
        arguments.clear();
        try {
          if (!calc_.KinkArguments(text, arguments) || arguments.size() <= index) return false;
        } catch (const rtl::EMathError&) {
          return false;
        }
        value = arguments[index];
        return true;
      };
      double low = ta, high = tb;
      L atLow = a[j], atHigh = b[j];
      int side = 0;  // which end stayed last time, to halve its value when it stays again
      for (int step = 0; step < 200; ++step) {
        double t =
            static_cast<double>(low - atLow * ((high - static_cast<L>(low)) / (atHigh - atLow)));
        // Every few steps a halving, so that a flat argument cannot slow it down.
        if (step % 4 == 3 || !(t > low && t < high)) t = low + (high - low) / 2;
        if (t <= low || t >= high) break;
        double v = 0;
        if (!argumentAt(t, v)) return high;
        if (v == 0) return t;
        if ((v < 0) == (atLow < 0)) {
          low = t;
          atLow = v;
          if (side == -1) atHigh /= 2;
          side = -1;
        } else {
          high = t;
          atHigh = v;
          if (side == 1) atLow /= 2;
          side = 1;
        }
      }
      // The last step between the two doubles uses their values as evaluated, not halved.
      double lowValue = 0, highValue = 0;
      if (!argumentAt(low, lowValue) || !argumentAt(high, highValue) ||
          !((lowValue < 0 && highValue > 0) || (lowValue > 0 && highValue < 0)))
        return high;
      return low +
             (high - static_cast<L>(low)) * (lowValue / (static_cast<L>(lowValue) - highValue));
    }
    return NAN;
  }

  calcul::TCalcul& calc_;
  const sampling::TExpressions& e_;
  TCurveJet jet_;  // the last node's, kept so that its room is kept
};

// How far the integral over the piece may lie from its rule, from the enclosures of r' over
// it: both lie between the least and the greatest speed there times the width (the rule's
// weights are positive). Infinite where some slope has no bound.
L EnclosedError(calcul::TCalcul& calc, const sampling::TExpressions& e, const TPiece& p) {
  L least = 0, most = 0;
  for (const std::string* text : {&e.x, &e.y, &e.z}) {
    calcul::TEnclosure enclosure;
    if (!calc.Enclose(*text, static_cast<double>(p.a), static_cast<double>(p.b), enclosure) ||
        !enclosure.slopeKnown)
      return INFINITY;
    const L lo = enclosure.slopeLo, hi = enclosure.slopeHi;
    const L near = lo <= 0 && hi >= 0 ? 0 : std::min(std::fabs(lo), std::fabs(hi));
    const L far = std::max(std::fabs(lo), std::fabs(hi));
    least += near * near;
    most += far * far;
  }
  // The speeds at the nodes are the jets', which the enclosures hold to a few ulps.
  return (p.b - p.a) * (std::sqrt(most) * (1 + 1e-9L) - std::sqrt(least) * (1 - 1e-9L));
}

// An end of the range: false where the curve is undefined there; `singular` where the speed
// there has no value.
bool End(calcul::TCalcul& calc, const sampling::TExpressions& e, double t, bool& singular,
         TWhy& why) {
  TCurveJet jet;
  TWhy here;
  singular = !Jets(calc, e, t, jet, here);
  if (singular && here.kind == TWhyKind::Undefined) {
    why = here;
    return false;
  }
  singular = singular || !std::isfinite(Length(jet.d[1]));
  return true;
}

// The centres of curvature and of the osculating sphere, once T, N, B, kappa and tau are known.
// tau is taken for 0 where the triple product r' x r'' . r''' is no more than its rounding.
void OsculatingSphere(TGeometry& g, const TPoint3D& r1, const TPoint3D& r2, const TPoint3D& r3,
                      const TPoint3D& bend, double noise3, double roundingBend) {
  const double rho = 1 / g.curvature;
  g.curvatureCentre = g.point + g.normal * rho;
  const double bendLength = Length(bend), triple = Dot(bend, r3);
  const double tripleNoise =
      1e-13 * bendLength * Length(r3) +
      (std::isfinite(noise3) ? kNoiseMargin * (bendLength * noise3 + roundingBend * Length(r3))
                             : 0);
  if (std::fabs(triple) <= tripleNoise) {
    g.sphereWhy.kind = TWhyKind::Flat;
    return;
  }
  // kappa' in t from |r' x r''|' = (r' x r'').(r' x r''')/|r' x r''| and |r'|' = r'.r''/|r'|;
  // then rho' in s = -kappa' / (kappa^2 |r'|).
  const double v = g.speed;
  const double bendRate = Dot(bend, Cross(r1, r3)) / bendLength, speedRate = Dot(r1, r2) / v;
  const double curvatureRate = bendRate / (v * v * v) - 3 * g.curvature * speedRate / v;
  const double rhoRate = -curvatureRate / (g.curvature * g.curvature * v);
  const double along = rhoRate / g.torsion;
  g.sphereCentre = g.curvatureCentre + g.binormal * along;
  g.sphereRadius = std::hypot(rho, along);
  if (!Finite(g.sphereCentre) || !std::isfinite(g.sphereRadius))
    g.sphereWhy.kind = TWhyKind::Overflow;
}

}  // namespace

bool ArcLength(calcul::TCalcul& calc, const sampling::TExpressions& e, double a, double b,
               double& length, double& error, TWhy& why) {
  length = error = 0;
  // A curve through points is measured along its own pieces, each smooth: the integral over
  // thousands of them would run out of halvings.
  if (calcul::IsGiven(e.x)) {
    const calcul::TGivenRead x = calcul::ReadGiven(e.x);
    if (x.curve && x.curve == calcul::ReadGiven(e.y).curve &&
        x.curve == calcul::ReadGiven(e.z).curve) {
      length = x.curve->Length(a, b, error);
      return true;
    }
  }
  // Written only when the length fails: a kink stepped across leaves its why in `failure`.
  TWhy failure;
  const auto fail = [&why, &failure] {
    why = failure;
    return false;
  };
  if (a == b) return true;
  const double sign = a < b ? 1 : -1;
  if (a > b) std::swap(a, b);
  TPiece whole{a, b};
  if (!End(calc, e, a, whole.singularA, failure) || !End(calc, e, b, whole.singularB, failure))
    return fail();
  TIntegral integral(calc, e);
  // The worst piece is halved (or cut at its kink) until the errors together are small
  // against the whole.
  std::priority_queue<TPiece> pieces;
  if (!integral.Kronrod(whole, failure)) return fail();
  pieces.push(whole);
  L value = whole.value, total = whole.error;
  while (total > kRelativeTolerance * std::fabs(value) &&
         pieces.size() < static_cast<size_t>(kMostIntervals)) {
    const TPiece worst = pieces.top();
    const bool atKink = !std::isnan(worst.kink);
    const L middle = atKink ? worst.kink : (worst.a + worst.b) / 2;
    if (middle == worst.a || middle == worst.b) break;  // as fine as the numbers go
    pieces.pop();
    TPiece left{worst.a, middle, worst.singularA, atKink};
    TPiece right{middle, worst.b, atKink, worst.singularB};
    if (!integral.Kronrod(left, failure) || !integral.Kronrod(right, failure)) return fail();
    value += left.value + right.value - worst.value;
    total += left.error + right.error - worst.error;
    pieces.push(left);
    pieces.push(right);
  }
  // The sums again from the parts: the running ones gather the rounding of every step.
  const bool short_of_precision = total > kRelativeTolerance * std::fabs(value);
  value = total = 0;
  for (; !pieces.empty(); pieces.pop()) {
    const TPiece& p = pieces.top();
    value += p.value;
    // Where the pieces ran out before the nodes resolved the speed, the rules' difference
    // tells nothing (they can agree by chance on a piece whose speed dips between the
    // nodes): there the enclosures bound it.
    total += short_of_precision && !p.resolved ? EnclosedError(calc, e, p) : p.error;
  }
  length = sign * static_cast<double>(value);
  if (short_of_precision) error = static_cast<double>(total);
  return true;
}

namespace {

TGeometry PointGeometry(calcul::TCalcul& calc, const sampling::TExpressions& e, double t, double t1,
                        bool withArcLength) {
  TGeometry g;
  g.t = t;
  TCurveJet jet;
  TWhy why;
  const bool differentiable = Jets(calc, e, t, jet, why);
  if (!differentiable && why.kind == TWhyKind::Undefined) {
    g.pointWhy = g.tangentWhy = g.speedWhy = g.curvatureWhy = g.normalWhy = g.arcLengthWhy = why;
    return g;
  }
  // The point itself is the plot's: Evaluate's values, which the jets carry bit for bit (and
  // which Jets found defined, or it would have said so).
  if (!differentiable) {
    for (auto [text, field] : {std::pair{&e.x, &TPoint3D::x}, std::pair{&e.y, &TPoint3D::y},
                               std::pair{&e.z, &TPoint3D::z}}) {
      std::string message;
      calc.Evaluate(*text, g.point.*field, message);
    }
    g.tangentWhy = g.speedWhy = g.curvatureWhy = g.normalWhy = why;
  } else {
    g.point = jet.d[0];
  }
  if (withArcLength && !ArcLength(calc, e, t1, t, g.arcLength, g.arcLengthError, g.arcLengthWhy))
    g.arcLength = g.arcLengthError = 0;
  if (!differentiable) return g;

  const TPoint3D& r1 = jet.d[1];
  const TPoint3D& r2 = jet.d[2];
  const TPoint3D& r3 = jet.d[3];
  if (!Finite(r1) || !Finite(r2) || !Finite(r3)) {
    g.tangentWhy.kind = g.speedWhy.kind = g.curvatureWhy.kind = g.normalWhy.kind =
        TWhyKind::Overflow;
    return g;
  }
  g.speed = Length(r1);
  if (g.speed == 0) {
    g.tangentWhy.kind = g.curvatureWhy.kind = g.normalWhy.kind = TWhyKind::Stopped;
    return g;
  }
  g.tangent = r1 * (1 / g.speed);
  g.speedRate = Dot(r1, r2) / g.speed;
  // kappa = |r' x r''| / |r'|^3: the turn of the direction per unit of length.
  const TPoint3D bend = Cross(r1, r2);
  const double bendLength = Length(bend);
  g.curvature = bendLength / (g.speed * g.speed * g.speed);
  if (!std::isfinite(g.curvature)) {
    g.curvatureWhy.kind = g.normalWhy.kind = TWhyKind::Overflow;
    return g;
  }
  // No plane of bending where r'' lies along r' (to rounding: the cross product of two
  // parallel vectors is their lengths' product times a few ulps), nor where the part of r''
  // across r' is no more than the rounding of the terms that made r' and r'' (a line written
  // as (t*t)/t).
  const double noise1 = Length(jet.noise[1]), noise2 = Length(jet.noise[2]);
  const double roundingBend = std::isfinite(noise1) && std::isfinite(noise2)
                                  ? kNoiseMargin * (g.speed * noise2 + noise1 * Length(r2))
                                  : 0;
  if (bendLength <= 1e-15 * g.speed * Length(r2) || bendLength <= roundingBend || bendLength == 0) {
    g.curvature = 0;
    g.normalWhy.kind = TWhyKind::Straight;
    return g;
  }
  g.binormal = bend * (1 / bendLength);
  g.normal = Cross(g.binormal, g.tangent);
  // tau = (r' x r'') . r''' / |r' x r''|^2: the turn of the plane of bending.
  g.torsion = Dot(bend, r3) / (bendLength * bendLength);
  if (!std::isfinite(g.torsion)) {
    g.normalWhy.kind = g.sphereWhy.kind = TWhyKind::Overflow;
    return g;
  }
  OsculatingSphere(g, r1, r2, r3, bend, Length(jet.noise[3]), roundingBend);
  return g;
}

}  // namespace

TGeometry Geometry(calcul::TCalcul& calc, const sampling::TExpressions& e, double t, double t1,
                   bool withArcLength) {
  TGeometry g = PointGeometry(calc, e, t, t1, withArcLength);
  // No circle, no sphere.
  if (!g.normalWhy.Defined()) g.sphereWhy = g.normalWhy;
  return g;
}

}  // namespace scene
