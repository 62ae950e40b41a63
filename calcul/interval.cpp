/*
 * Computes bounds that hold every value an expression can take over a stretch of its argument, and
 * carries them through truncated Taylor series. Each inexact operation is worked out on long
 * double ends and then passes through Out, which rounds to double and steps outward; the
 * elementary functions get there by way of Monotone or SinOver. The series functions build on
 * these interval operations, coefficient by coefficient. An interval of exactly [0, 0] is treated
 * apart throughout, so that a vanishing coefficient is not widened into a tiny nonzero one.
 * Nothing is shared between calls, so the order of calls is free.
 */
#include "calcul/interval.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace calcul {

namespace {

using L = long double;
constexpr L kPiL = 3.14159265358979323846264338327950288L;

// The relative step is at least `ulps` spacings of a normal x, and denorm_min makes 0 move as
// well. Infinities and NaN pass through unchanged.
double Down(double x, int ulps) {
  if (!std::isfinite(x)) return x;
  return x - (std::fabs(x) * (ulps * 0x1p-52) + std::numeric_limits<double>::denorm_min());
}
double Up(double x, int ulps) {
  if (!std::isfinite(x)) return x;
  return x + (std::fabs(x) * (ulps * 0x1p-52) + std::numeric_limits<double>::denorm_min());
}
// The steps must also cover the conversion to double, which rounds to nearest and may have moved a
// bound inward.
TInterval Out(L lo, L hi, int ulps = 2) {
  return {Down(static_cast<double>(lo), ulps), Up(static_cast<double>(hi), ulps)};
}
// A monotone f takes its extremes at the ends, so two evaluations do. `slack` is an absolute error
// of f, applied before the rounding; the third ulp leaves room for the library's own error.
template <class F>
TInterval Monotone(const TInterval& a, F f, bool increasing, L slack = 0) {
  const L x = f(static_cast<L>(a.lo)), y = f(static_cast<L>(a.hi));
  return increasing ? Out(x - slack, y + slack, 3) : Out(y - slack, x + slack, 3);
}
// Whether some c + 2kπ lies in [lo, hi], a little widened for the rounded argument.
bool Reaches(L lo, L hi, L c) {
  const L fudge = 1e-15L * (std::fabs(lo) + std::fabs(hi) + 1);
  // The least k that puts c + 2kπ at or above lo; only that one needs testing against hi. With c =
  // π/2, [1, 2] gives k = 0 and 1.57 is inside; [2, 3] gives k = 1 and 7.85 is not.
  const L k = std::ceil((lo - fudge - c) / (2 * kPiL));
  return c + k * 2 * kPiL <= hi + fudge;
}
// sin x over the interval, as cos x = sin(x + π/2) when `shift` is π/2.
TInterval SinOver(const TInterval& a, L shift) {
  const L lo = a.lo, hi = a.hi;
  // A full period takes every value. Past 1e15 the fudge in Reaches grows to 1 or more, too coarse
  // to place a crest, so the whole range is returned; infinite ends land here too.
  if (hi - lo >= 2 * kPiL || std::fabs(lo) > 1e15L || std::fabs(hi) > 1e15L) return {-1, 1};
  // The x87's sine reduces its argument by a 66-bit π: off by that much of the argument.
  const L slack = (std::fabs(lo) + std::fabs(hi)) * 0x1p-62L;
  // The library's double sine is within an ulp, and several times as quick as the extended.
  const auto f = [shift](double x) -> L { return shift == 0 ? std::sin(x) : std::cos(x); };
  const L fl = f(a.lo), fh = f(a.hi);
  L bottom = std::min(fl, fh), top = std::max(fl, fh);
  // Between the ends only a crest or a trough can go further. The test uses the shifted argument
  // while f takes the plain one: cos over [-1, 1] becomes [0.57, 2.57], which holds π/2, so top is
  // 1 and bottom stays cos 1 = 0.54. A crest wrongly found near an end only widens the result.
  if (Reaches(lo + shift, hi + shift, kPiL / 2)) top = 1;
  if (Reaches(lo + shift, hi + shift, -kPiL / 2)) bottom = -1;
  const TInterval r = Out(bottom - slack, top + slack, 3);
  return {std::max(r.lo, -1.0), std::min(r.hi, 1.0)};
}

}  // namespace

namespace interval {

TInterval Point(double x) {
  return {x, x};
}
bool Finite(const TInterval& a) {
  return std::isfinite(a.lo) && std::isfinite(a.hi);
}
bool IsZero(const TInterval& a) {
  return a.lo == 0 && a.hi == 0;
}
// Written with negated tests so that an interval with NaN at both ends counts as holding 0, and
// the series Div refuses it as a divisor.
bool HoldsZero(const TInterval& a) {
  return !(a.lo > 0) && !(a.hi < 0);
}
bool Positive(const TInterval& a) {
  return a.lo > 0;
}
bool Negative(const TInterval& a) {
  return a.hi < 0;
}
double Mid(const TInterval& a) {
  return static_cast<double>((static_cast<L>(a.lo) + a.hi) / 2);
}
double Width(const TInterval& a) {
  return a.hi - a.lo;
}
TInterval Hull(const TInterval& a, const TInterval& b) {
  return {std::min(a.lo, b.lo), std::max(a.hi, b.hi)};
}
bool Intersect(const TInterval& a, const TInterval& b, TInterval& out) {
  const double lo = std::max(a.lo, b.lo), hi = std::min(a.hi, b.hi);
  // Touching ends count as shared: [1, 2] and [2, 3] give [2, 2]. Both bounds are computed before
  // `out` is written, so `out` may be a or b itself, as Centred has it.
  if (!(lo <= hi)) return false;
  out = {lo, hi};
  return true;
}

// 0 and 0 make 0 exactly: a part of r that is 0 keeps what comes of it 0.
TInterval Add(const TInterval& a, const TInterval& b) {
  if (IsZero(a)) return b;
  if (IsZero(b)) return a;
  return Out(static_cast<L>(a.lo) + b.lo, static_cast<L>(a.hi) + b.hi);
}
TInterval Sub(const TInterval& a, const TInterval& b) {
  if (IsZero(b)) return a;
  if (IsZero(a)) return Neg(b);
  return Out(static_cast<L>(a.lo) - b.hi, static_cast<L>(a.hi) - b.lo);
}
TInterval Neg(const TInterval& a) {
  // Negation is exact, so nothing is moved outward.
  return {-a.hi, -a.lo};
}
TInterval Mul(const TInterval& a, const TInterval& b) {
  // 0 times anything is 0 here, so that a coefficient known to be 0 stays exactly 0.
  if ((a.lo == 0 && a.hi == 0) || (b.lo == 0 && b.hi == 0)) return {0, 0};
  // The signs are not known, so all four corners are tried: [-1, 2] times [3, 4] gives -3, -4, 6
  // and 8, hence [-4, 8] before rounding.
  const L p[] = {static_cast<L>(a.lo) * b.lo, static_cast<L>(a.lo) * b.hi,
                 static_cast<L>(a.hi) * b.lo, static_cast<L>(a.hi) * b.hi};
  return Out(*std::min_element(p, p + 4), *std::max_element(p, p + 4));
}
TInterval Div(const TInterval& a, const TInterval& b) {
  if (a.lo == 0 && a.hi == 0) return {0, 0};
  // The corners bound the quotient only because b lies wholly on one side of 0, where 1/b is
  // monotone.
  const L p[] = {static_cast<L>(a.lo) / b.lo, static_cast<L>(a.lo) / b.hi,
                 static_cast<L>(a.hi) / b.lo, static_cast<L>(a.hi) / b.hi};
  return Out(*std::min_element(p, p + 4), *std::max_element(p, p + 4));
}
TInterval Scale(const TInterval& a, long double k) {
  if (k == 0 || IsZero(a)) return {0, 0};
  const L x = a.lo * k, y = a.hi * k;
  return k > 0 ? Out(x, y) : Out(y, x);
}
// Tighter than Mul(a, a), which treats its operands as independent: [-2, 3] gives [0, 9] here and
// [-6, 9] there. The outward step would take the lower bound just below 0, so it is held at 0.
TInterval Sqr(const TInterval& a) {
  if (a.lo == 0 && a.hi == 0) return {0, 0};
  const L l = std::fabs(static_cast<L>(a.lo)), h = std::fabs(static_cast<L>(a.hi));
  const L low = HoldsZero(a) ? 0 : std::min(l, h);
  const TInterval r = Out(low * low, std::max(l, h) * std::max(l, h));
  return {std::max(r.lo, 0.0), r.hi};
}

TInterval Exp(const TInterval& a) {
  return Monotone(
      a, [](L x) { return std::exp(x); }, true);
}
TInterval Log(const TInterval& a) {
  return Monotone(
      a, [](L x) { return std::log(x); }, true);
}
TInterval Sqrt(const TInterval& a) {
  const TInterval r = Monotone(
      a, [](L x) { return std::sqrt(x); }, true);
  return {std::max(r.lo, 0.0), r.hi};
}
TInterval ArcTan(const TInterval& a) {
  return Monotone(
      a, [](L x) { return std::atan(x); }, true);
}
TInterval ArcSin(const TInterval& a) {
  return Monotone(
      a, [](L x) { return std::asin(x); }, true);
}
TInterval Sin(const TInterval& a) {
  return SinOver(a, 0);
}
TInterval Cos(const TInterval& a) {
  return SinOver(a, kPiL / 2);
}
TInterval Tan(const TInterval& a) {
  const L slack = (std::fabs(static_cast<L>(a.lo)) + std::fabs(a.hi)) * 0x1p-62L;
  return Monotone(
      a, [](L x) { return std::sin(x) / std::cos(x); }, true, slack);
}

}  // namespace interval

using namespace interval;

// k must not exceed `order`. A c[3] of 0.5 is scaled by 3! = 6 to give a third derivative of 3,
// rounded outward.
TInterval TIntervalSeries::Derivative(int k) const {
  L factorial = 1;
  for (int i = 2; i <= k; ++i) factorial *= i;
  return Scale(c[k], factorial);
}

namespace series {

// The coefficients above c[0] keep their default [0, 0], which is exact for a constant.
TIntervalSeries Constant(double x, int order) {
  TIntervalSeries r;
  r.order = order;
  r.c[0] = Point(x);
  return r;
}

// m must lie in x: the highest term stands for the remainder, taken at some point between m and t,
// and `over` covers only x.
TIntervalSeries Centred(const TIntervalSeries& over, const TIntervalSeries& at, const TInterval& x,
                        double m) {
  TIntervalSeries r = over;
  const int n = CommonOrder(over, at);
  if (n < 1) return r;
  const TInterval h = interval::Sub(x, Point(m));
  // Horner's rule from the highest term: f = a0 + h (a1 + h (a2 + ...)); f' likewise with k ak.
  TInterval f = over.c[n], d = Scale(over.c[n], n);
  for (int k = n - 1; k >= 0; --k) f = interval::Add(at.c[k], interval::Mul(h, f));
  for (int k = n - 1; k >= 1; --k) d = interval::Add(Scale(at.c[k], k), interval::Mul(h, d));
  // Both forms enclose the same value, so their overlap does too; without an overlap r keeps what
  // `over` gave. For t² - t over [1, 2] with m = 1.5, term-by-term bounds are [-1, 3], Horner's
  // rule gives 0.75 + [-0.5, 0.5] · [1.5, 2.5] = [-0.5, 2], and the latter is kept.
  interval::Intersect(r.c[0], f, r.c[0]);
  interval::Intersect(r.c[1], d, r.c[1]);
  return r;
}

int CommonOrder(const TIntervalSeries& a, const TIntervalSeries& b) {
  return std::min(a.order, b.order);
}

TIntervalSeries Add(const TIntervalSeries& a, const TIntervalSeries& b) {
  TIntervalSeries r;
  r.order = CommonOrder(a, b);
  // Coefficients past the common order are left at [0, 0] but enclose nothing; `order` says where
  // to stop reading.
  for (int k = 0; k <= r.order; ++k) r.c[k] = interval::Add(a.c[k], b.c[k]);
  return r;
}

TIntervalSeries Sub(const TIntervalSeries& a, const TIntervalSeries& b) {
  TIntervalSeries r;
  r.order = CommonOrder(a, b);
  for (int k = 0; k <= r.order; ++k) r.c[k] = interval::Sub(a.c[k], b.c[k]);
  return r;
}

TIntervalSeries Neg(const TIntervalSeries& a) {
  TIntervalSeries r = a;
  for (int k = 0; k <= r.order; ++k) r.c[k] = interval::Neg(a.c[k]);
  return r;
}

TIntervalSeries Mul(const TIntervalSeries& a, const TIntervalSeries& b) {
  TIntervalSeries r;
  r.order = CommonOrder(a, b);
  for (int k = 0; k <= r.order; ++k) {
    // Summed in extended precision and rounded once, outward by what the sum's rounding may
    // have lost of its terms' sizes.
    L lo = 0, hi = 0, size = 0;
    bool any = false;
    for (int i = 0; i <= k; ++i) {
      const TInterval &x = a.c[i], &y = b.c[k - i];
      // Skipping exact zeros also keeps a 0 times infinity from turning the sum into NaN.
      if (IsZero(x) || IsZero(y)) continue;
      any = true;
      const L p1 = static_cast<L>(x.lo) * y.lo, p2 = static_cast<L>(x.lo) * y.hi,
              p3 = static_cast<L>(x.hi) * y.lo, p4 = static_cast<L>(x.hi) * y.hi;
      const L low = std::min(std::min(p1, p2), std::min(p3, p4)),
              high = std::max(std::max(p1, p2), std::max(p3, p4));
      lo += low;
      hi += high;
      size += std::max(std::fabs(low), std::fabs(high));
    }
    // With every product exactly 0 the coefficient stays [0, 0]; Out would have widened it.
    if (!any) continue;
    const L margin = size * (k + 2) * 0x1p-63L;
    r.c[k] = Out(lo - margin, hi + margin);
  }
  return r;
}

bool Div(const TIntervalSeries& a, const TIntervalSeries& b, TIntervalSeries& out) {
  if (HoldsZero(b.c[0])) return false;
  TIntervalSeries q;
  q.order = CommonOrder(a, b);
  // Solves b · q = a from the lowest term up, since q.c[k] needs all the earlier ones. For 1 / (1
  // + t), q0 = 1, q1 = (0 - 1 · 1) / 1 = -1 and q2 = 0 - 1 · (-1) = 1. Each step divides by
  // b.c[0], hence the test for 0 before the loop.
  for (int k = 0; k <= q.order; ++k) {
    TInterval sum = a.c[k];
    for (int i = 1; i <= k; ++i) sum = interval::Sub(sum, interval::Mul(b.c[i], q.c[k - i]));
    q.c[k] = interval::Div(sum, b.c[0]);
  }
  out = q;
  return true;
}

TIntervalSeries Differentiate(const TIntervalSeries& a) {
  TIntervalSeries r;
  r.order = std::max(a.order - 1, 0);
  // The factorials shift by one place: the derivative's k-th coefficient is (k + 1) c[k + 1], so a
  // t³ term of 1 becomes a t² term of 3.
  for (int k = 0; k < a.order; ++k) r.c[k] = Scale(a.c[k + 1], k + 1);
  if (a.order == 0) r.c[0] = {0, 0};
  return r;
}

TIntervalSeries Integrate(const TIntervalSeries& d, const TInterval& value) {
  TIntervalSeries r;
  // A series already at kMostSeriesOrder cannot grow, so its highest term is dropped rather than
  // written past the array.
  r.order = std::min(d.order + 1, kMostSeriesOrder);
  r.c[0] = value;
  for (int k = 1; k <= r.order; ++k) r.c[k] = interval::Div(d.c[k - 1], Point(k));
  return r;
}

}  // namespace series

}  // namespace calcul
