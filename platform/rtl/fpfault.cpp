/*
 * Turns NaN, overflowing and zero-divisor results into exceptions, and completes error texts with
 * a full stop.
 */
#include "platform/rtl/fpfault.h"

#include <cmath>

namespace rtl {

double StoreDouble(long double x) {
  const double d = static_cast<double>(x);
  if (std::isnan(d)) throw EInvalidOp();
  if (std::isinf(d)) throw EOverflow();
  return d;
}

long double Divide(long double a, long double b) {
  if (b == 0.0L) {
    // NaN / 0 counts as invalid, like 0 / 0; 1 / 0 is a zero divide.
    if (a == 0.0L || std::isnan(a)) throw EInvalidOp();
    throw EZeroDivide();
  }
  return a / b;
}

std::string ErrorReportText(const std::string& message) {
  // Unsigned, so bytes above 127 also gain a "."; "failed!" stays, since "!" sorts before ".".
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

}  // namespace rtl
