// Intervals rounded outward, and truncated Taylor series whose coefficients are such intervals:
// what a replay over a stretch of t gives for an expression and its derivatives, and what the
// lessons from the jets combine them into. Each bound is moved outward by a few ulps after the
// operation, which is taken in extended precision: the result holds every exact value.
#pragma once

#include <array>

namespace calcul {

struct TInterval {
  double lo = 0, hi = 0;
};

namespace interval {

TInterval Point(double x);
bool Finite(const TInterval& a);
bool IsZero(const TInterval& a);  // exactly [0, 0]
bool HoldsZero(const TInterval& a);
// Every value of a above 0, or every one below.
bool Positive(const TInterval& a);
bool Negative(const TInterval& a);
double Mid(const TInterval& a);
double Width(const TInterval& a);
TInterval Hull(const TInterval& a, const TInterval& b);
// False where they share no number; `out` is then untouched.
bool Intersect(const TInterval& a, const TInterval& b, TInterval& out);

TInterval Add(const TInterval& a, const TInterval& b);
TInterval Sub(const TInterval& a, const TInterval& b);
TInterval Neg(const TInterval& a);
TInterval Mul(const TInterval& a, const TInterval& b);
// b without 0.
TInterval Div(const TInterval& a, const TInterval& b);
TInterval Scale(const TInterval& a, long double k);
TInterval Sqr(const TInterval& a);

// The library's functions, trusted to within 3 ulps; sin and cos also for the x87's reduction
// of a large argument.
TInterval Exp(const TInterval& a);
TInterval Log(const TInterval& a);   // a above 0
TInterval Sqrt(const TInterval& a);  // a not below 0
TInterval ArcTan(const TInterval& a);
TInterval ArcSin(const TInterval& a);  // a within -1 to 1
TInterval Sin(const TInterval& a);
TInterval Cos(const TInterval& a);
TInterval Tan(const TInterval& a);  // a between two poles

}  // namespace interval

// c[k] encloses f^(k)(t) / k! for every t of a stretch, k from 0 to `order`.
inline constexpr int kMostSeriesOrder = 10;
struct TIntervalSeries {
  std::array<TInterval, kMostSeriesOrder + 1> c{};
  int order = 0;
  // f^(k) itself: c[k] times k!.
  TInterval Derivative(int k) const;
};

namespace series {

TIntervalSeries Constant(double x, int order);
TIntervalSeries Add(const TIntervalSeries& a, const TIntervalSeries& b);
TIntervalSeries Sub(const TIntervalSeries& a, const TIntervalSeries& b);
TIntervalSeries Neg(const TIntervalSeries& a);
TIntervalSeries Mul(const TIntervalSeries& a, const TIntervalSeries& b);
// False where b's value may be 0.
bool Div(const TIntervalSeries& a, const TIntervalSeries& b, TIntervalSeries& out);
// f' as a series one order lower.
TIntervalSeries Differentiate(const TIntervalSeries& a);
// The series of f whose derivative is `d` and whose value is `value`, one order higher.
TIntervalSeries Integrate(const TIntervalSeries& d, const TInterval& value);
// `over` (a series over x) with its value and first derivative narrowed by Taylor's form about
// m: the terms of `at` (the series at m alone) below the highest, the highest from `over`.
TIntervalSeries Centred(const TIntervalSeries& over, const TIntervalSeries& at, const TInterval& x,
                        double m);
// The orders both have.
int CommonOrder(const TIntervalSeries& a, const TIntervalSeries& b);

}  // namespace series

}  // namespace calcul
