// Floating-point faults as exceptions. The program runs with the invalid-operation,
// division-by-zero and overflow faults "enabled": the checked helpers below raise them
// exactly where such a fault would happen, and nothing else does.
#pragma once

#include <cmath>
#include <stdexcept>
#include <string>

namespace rtl {

class EMathError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EOverflow : public EMathError {
 public:
  EOverflow() : EMathError("Floating point overflow") {}
};

class EZeroDivide : public EMathError {
 public:
  EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EInvalidOp : public EMathError {
 public:
  EInvalidOp() : EMathError("Invalid floating point operation") {}
};

// Rounds an extended result to the double it is stored as; beyond the double range that is
// the overflow fault, and a NaN the invalid-operation fault. Inline: every stored result of
// the evaluator and the projection passes here.
inline double StoreDouble(long double x) {
  const double d = static_cast<double>(x);
  if (std::isfinite(d)) [[likely]]
    return d;
  if (std::isnan(d)) throw EInvalidOp();
  throw EOverflow();
}

// a / b in extended precision with the x87's zero-divisor faults.
inline long double Divide(long double a, long double b) {
  if (b == 0.0L) [[unlikely]] {
    if (a == 0.0L || std::isnan(a)) throw EInvalidOp();
    throw EZeroDivide();
  }
  return a / b;
}

// The general error report's text: a "." is appended when the last character sorts after ".".
std::string ErrorReportText(const std::string& message);

}  // namespace rtl
