// Sine and cosine as the program's run-time library has them: an argument of magnitude 2^63
// or more is beyond the x87's reduction range and yields 0.
#pragma once

namespace rtl {

long double Sin(long double x);
long double Cos(long double x);

// Sin and Cos of a double, rounded to a double: what the evaluator stores, without a long
// double passing between the two.
double SinToDouble(double x);
double CosToDouble(double x);

}  // namespace rtl
