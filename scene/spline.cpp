#include "scene/spline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "scene/kronrod.h"

namespace scene {

namespace {

using L = long double;

// The slopes at the knots of the not-a-knot spline through (t, y): the tridiagonal system of
// the slopes' continuity of bend, its first and last rows the third derivative's continuity at
// the second and the last but one knot, solved by elimination (which the system's rows, each
// but the ends diagonally dominant, keep stable).
std::vector<L> Slopes(const std::vector<double>& t, const std::vector<double>& y) {
  const size_t n = t.size();
  std::vector<L> h(n - 1), delta(n - 1);
  for (size_t k = 0; k + 1 < n; ++k) {
    h[k] = L{t[k + 1]} - t[k];
    delta[k] = (L{y[k + 1]} - y[k]) / h[k];
  }
  // Row k: sub[k] s[k-1] + diag[k] s[k] + super[k] s[k+1] = rhs[k].
  std::vector<L> sub(n), diag(n), super(n), rhs(n);
  for (size_t k = 1; k + 1 < n; ++k) {
    sub[k] = h[k];
    diag[k] = 2 * (h[k - 1] + h[k]);
    super[k] = h[k - 1];
    rhs[k] = 3 * (h[k] * delta[k - 1] + h[k - 1] * delta[k]);
  }
  const L first = h[0] + h[1];
  diag[0] = h[1];
  super[0] = first;
  rhs[0] = ((h[0] + 2 * first) * h[1] * delta[0] + h[0] * h[0] * delta[1]) / first;
  const L last = h[n - 3] + h[n - 2];
  diag[n - 1] = h[n - 3];
  sub[n - 1] = last;
  rhs[n - 1] =
      (h[n - 2] * h[n - 2] * delta[n - 3] + (2 * last + h[n - 2]) * h[n - 3] * delta[n - 2]) / last;
  for (size_t k = 1; k < n; ++k) {
    const L m = sub[k] / diag[k - 1];
    diag[k] -= m * super[k - 1];
    rhs[k] -= m * rhs[k - 1];
  }
  std::vector<L> s(n);
  s[n - 1] = rhs[n - 1] / diag[n - 1];
  for (size_t k = n - 1; k-- > 0;) s[k] = (rhs[k] - super[k] * s[k + 1]) / diag[k];
  return s;
}

// What rounding may move a value made of terms of these sizes: a few ulps of their sum.
constexpr L kRounding = 1e-13L;
// Far enough below the double range that no sum of a piece's terms reaches it.
constexpr L kLargest = 1e300L;

}  // namespace

TSplineCurve::TSplineCurve(const TPointTable& table) : t_(table.t) {
  const std::vector<double>* coordinates[] = {&table.x, &table.y, &table.z};
  for (int c = 0; c < 3; ++c) {
    const std::vector<double>& y = *coordinates[c];
    const std::vector<L> s = Slopes(t_, y);
    ends_[static_cast<size_t>(c)] = {y.front(), y.back()};
    std::vector<TCubic>& pieces = pieces_[static_cast<size_t>(c)];
    pieces.reserve(t_.size() - 1);
    // Each piece the cubic of its ends' values and slopes (Hermite's), in u from 0 to 1 over
    // it: its coefficients are of the values' size whatever the spacing of t, where those in t
    // would be lost to the double range when t is far from 1 in size.
    for (size_t k = 0; k + 1 < t_.size(); ++k) {
      const L h = Width(k), rise = L{y[k + 1]} - y[k], m0 = s[k] * h, m1 = s[k + 1] * h;
      pieces.push_back({y[k], static_cast<double>(m0), static_cast<double>(3 * rise - 2 * m0 - m1),
                        static_cast<double>(m0 + m1 - 2 * rise)});
      const TCubic& p = pieces.back();
      const L a = std::fabs(L{p.a}), b = std::fabs(L{p.b}), q = std::fabs(L{p.c}),
              d = std::fabs(L{p.d});
      // The sizes of the terms of the value and the slope in t, anywhere in the piece (a bend
      // beyond the range is the moving point's to tell).
      if (!(a + b + q + d < kLargest && (b + 2 * q + 3 * d) / h < kLargest)) bounded_ = false;
    }
  }
  // The pieces' lengths once: the moving point's arc length is then a piece's part at most.
  lengths_.assign(t_.size(), 0);
  lengthErrors_.assign(t_.size(), 0);
  for (size_t k = 0; k + 1 < t_.size(); ++k) {
    L error = 0;
    lengths_[k + 1] = lengths_[k] + PieceLength(k, 1, error);
    lengthErrors_[k + 1] = lengthErrors_[k] + error;
  }
}

std::size_t TSplineCurve::PieceOf(double t) const {
  const auto it = std::upper_bound(t_.begin(), t_.end(), t);
  const size_t k = static_cast<size_t>(it - t_.begin());
  return std::clamp<size_t>(k, 1, t_.size() - 1) - 1;
}

long double TSplineCurve::Width(std::size_t k) const {
  return static_cast<L>(t_[k + 1]) - t_[k];
}

void TSplineCurve::Jet(int c, double t, calcul::TJet& jet) const {
  const std::vector<TCubic>& pieces = pieces_[static_cast<size_t>(c)];
  jet = {};
  // Resting beyond the ends: the end point, still.
  if (!(t >= t_.front() && t <= t_.back())) {
    jet.d[0] = ends_[static_cast<size_t>(c)][t > t_.back() ? 1 : 0];
    jet.noise[0] = static_cast<double>(kRounding * std::fabs(jet.d[0]));
    return;
  }
  const size_t k = PieceOf(t);
  const TCubic& p = pieces[k];
  const L h = Width(k), u = (L{t} - t_[k]) / h;
  // d/dt is d/du over h.
  jet.d = {static_cast<double>(p.a + u * (p.b + u * (p.c + u * p.d))),
           static_cast<double>((p.b + u * (2 * p.c + 3 * p.d * u)) / h),
           static_cast<double>((2 * p.c + 6 * p.d * u) / (h * h)),
           static_cast<double>(6 * p.d / (h * h * h))};
  const L a = std::fabs(L{p.a}), b = std::fabs(L{p.b}), q = std::fabs(L{p.c}),
          d = std::fabs(L{p.d});
  jet.noise = {static_cast<double>(kRounding * (a + b + q + d)),
               static_cast<double>(kRounding * (b + 2 * q + 3 * d) / h),
               static_cast<double>(kRounding * (2 * q + 6 * d) / (h * h)),
               static_cast<double>(kRounding * 6 * d / (h * h * h))};
}

namespace {

using kronrod::kNodes;
constexpr const auto& kKronrod = kronrod::kKronrodWeights;
constexpr const auto& kGauss = kronrod::kGaussWeights;
// A stretch is done when its two rules agree to this share of it, or after this many halvings
// (where the speed comes near 0 and is not smooth there).
constexpr L kLengthTolerance = 1e-15L;
constexpr int kMostHalvings = 30;
// The halvings one piece may take in all: where the rules never agree (numbers at the ends of the
// double range), halving to the depth on every branch would take for ever.
constexpr int kMostSplits = 256;

}  // namespace

long double TSplineCurve::PieceLength(std::size_t k, long double u, long double& error) const {
  // |dr/du| over u: the length in t, as dt = h du.
  const auto speed = [this, k](L at) {
    L sum = 0;
    for (const std::vector<TCubic>& pieces : pieces_) {
      const TCubic& p = pieces[k];
      const L d = p.b + at * (2 * p.c + 3 * p.d * at);
      sum += d * d;
    }
    return std::sqrt(sum);
  };
  // Gauss-Kronrod on [a, b], halved where its rules disagree.
  int splits = kMostSplits;
  const auto integral = [&](const auto& self, L a, L b, int depth) -> L {
    const L middle = (a + b) / 2, half = (b - a) / 2;
    L kronrod = 0, gauss = 0;
    for (int n = -7; n <= 7; ++n) {
      const size_t j = static_cast<size_t>(7 - std::abs(n));
      const L f = speed(middle + half * (n < 0 ? -kNodes[j] : kNodes[j]));
      kronrod += kKronrod[j] * f;
      if (j % 2 == 1) gauss += kGauss[j / 2] * f;
    }
    kronrod *= half;
    gauss *= half;
    const L off = std::fabs(kronrod - gauss);
    const bool agreed = off <= kLengthTolerance * std::fabs(kronrod);
    if (agreed || depth == kMostHalvings || splits == 0) {
      if (!agreed) error += off;
      return kronrod;
    }
    --splits;
    return self(self, a, middle, depth + 1) + self(self, middle, b, depth + 1);
  };
  return u > 0 ? integral(integral, 0, u, 0) : 0;
}

long double TSplineCurve::LengthTo(double t, long double& error) const {
  if (!(t > t_.front())) return 0;
  if (t >= t_.back()) {
    error += lengthErrors_.back();
    return lengths_.back();
  }
  const size_t k = PieceOf(t);
  error += lengthErrors_[k];
  return lengths_[k] + PieceLength(k, (L{t} - t_[k]) / Width(k), error);
}

double TSplineCurve::Length(double a, double b, double& error) const {
  L off = 0;
  const L length = LengthTo(b, off) - LengthTo(a, off);
  // Told only where it matters against the whole, as the expressions' arc length is.
  error = off > 1e-13L * std::fabs(length) ? static_cast<double>(off) : 0;
  return static_cast<double>(length);
}

void TSplineCurve::Enclose(int c, double lo, double hi, calcul::TEnclosure& out) const {
  if (lo > hi) std::swap(lo, hi);
  L vLo = std::numeric_limits<L>::infinity(), vHi = -vLo, sLo = vLo, sHi = -vLo;
  const auto take = [&](L v) {
    vLo = std::min(vLo, v);
    vHi = std::max(vHi, v);
  };
  const auto slope = [&](L v) {
    sLo = std::min(sLo, v);
    sHi = std::max(sHi, v);
  };
  // Beyond the ends the curve rests: its end point, no slope.
  if (lo < t_.front()) {
    take(ends_[static_cast<size_t>(c)][0]);
    slope(0);
  }
  if (hi > t_.back()) {
    take(ends_[static_cast<size_t>(c)][1]);
    slope(0);
  }
  const std::vector<TCubic>& pieces = pieces_[static_cast<size_t>(c)];
  L margin = 0, slopeMargin = 0;
  const double from = std::max(lo, t_.front()), to = std::min(hi, t_.back());
  for (size_t k = from <= to ? PieceOf(from) : pieces.size(); k < pieces.size() && t_[k] <= to;
       ++k) {
    const TCubic& p = pieces[k];
    const L h = Width(k);
    const L u0 = std::max<L>(0, (L{from} - t_[k]) / h), u1 = std::min<L>(1, (L{to} - t_[k]) / h);
    const auto value = [&p](L u) { return p.a + u * (p.b + u * (p.c + u * p.d)); };
    const auto derivative = [&p, h](L u) { return (p.b + u * (2 * p.c + 3 * p.d * u)) / h; };
    const auto extreme = [&](L root) {
      if (root > u0 && root < u1) take(value(root));
    };
    // The ends, and where the slope or the bend is 0 in between.
    for (const L u : {u0, u1}) {
      take(value(u));
      slope(derivative(u));
    }
    const L qa = 3 * L{p.d}, qb = 2 * L{p.c}, qc = p.b;
    if (qa != 0) {
      const L vertex = -qb / (2 * qa);
      if (vertex > u0 && vertex < u1) slope(derivative(vertex));
    }
    // The slope's roots, each without cancellation (a piece nearly a parabola has a tiny qa).
    const L discriminant = qb * qb - 4 * qa * qc;
    if (discriminant >= 0) {
      const L q = -(qb + std::copysign(std::sqrt(discriminant), qb)) / 2;
      if (qa != 0) extreme(q / qa);
      if (q != 0) extreme(qc / q);
    }
    const L a = std::fabs(L{p.a}), b = std::fabs(L{p.b}), q = std::fabs(L{p.c}),
            d = std::fabs(L{p.d});
    margin = std::max(margin, kRounding * (a + b + q + d));
    slopeMargin = std::max(slopeMargin, kRounding * (b + 2 * q + 3 * d) / h);
  }
  constexpr L kLeast = std::numeric_limits<double>::denorm_min();
  out.state = calcul::TEnclosure::TState::Bounded;
  out.lo = static_cast<double>(vLo - margin - kLeast);
  out.hi = static_cast<double>(vHi + margin + kLeast);
  out.slopeKnown = true;
  out.slopeLo = static_cast<double>(sLo - slopeMargin - kLeast);
  out.slopeHi = static_cast<double>(sHi + slopeMargin + kLeast);
}

}  // namespace scene
