// Everything the evaluator knows of a function, one row each: its code, its name, its domain
// test with the message when an argument lies outside, that message's meaning, and its value.
// The reducer applies the rows, the error box's detail reads their meanings, and the tests
// hold the encoder to their names. And the variables, one row each: the letter and the field
// it reads.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>

#include "calcul/calcul.h"
#include "calcul/stages.h"
#include "platform/rtl/extended.h"
#include "platform/rtl/fpfault.h"
#include "platform/rtl/mathfn.h"
#include "platform/rtl/rounding.h"

namespace calcul {

struct TFunction {
  unsigned char code;
  const char* name;  // as typed, in any case
  // The domain: nullptr for a function of every double.
  bool (*inDomain)(long double x);
  const char* message;  // when the argument lies outside the domain
  const char* meaning;  // the message in English, for the translations
  // The value, formed in extended precision and rounded where it is stored. Faults pass.
  double (*value)(double argument);
  // The domain test and the value at once, where they share their work: false outside the
  // domain. nullptr where they share none.
  bool (*checkedValue)(double argument, double& result);
};

namespace functions {

inline constexpr long double kLogThreshold = 1e-10L;
inline constexpr long double kHalfPiL = 1.5707963267948966192313216916397514L;
inline constexpr double kHalfPi = 1.5707963267948966;
inline constexpr double kPi = 3.141592653589793;

[[gnu::always_inline]] inline double Sin(double a) {
  double r;
  rtl::SinToDouble(a, r);
  return r;
}
[[gnu::always_inline]] inline double Cos(double a) {
  double r;
  rtl::CosToDouble(a, r);
  return r;
}
[[gnu::always_inline]] inline double Exp(double a) {
  return rtl::ExpToDouble(a);
}
[[gnu::always_inline]] inline bool LnDomain(long double x) {
  return x > kLogThreshold;
}
[[gnu::always_inline]] inline double Ln(double a) {
  return rtl::LogToDouble(a);
}
[[gnu::always_inline]] inline double ArcTan(double a) {
  return rtl::ArcTanToDouble(a);
}
[[gnu::always_inline]] inline bool TanDomain(long double x) {
  return rtl::Cos(x) != 0;
}
[[gnu::always_inline]] inline double Tan(double a) {
  const long double x = a;
  return rtl::StoreDouble(rtl::Sin(x) / rtl::Cos(x));
}
// TanDomain and Tan in one, the cosine taken once.
[[gnu::always_inline]] inline bool TanChecked(double a, double& result) {
  long double sine, cosine;
  rtl::SinCos(a, sine, cosine);
  if (cosine == 0) return false;
  result = rtl::StoreDouble(sine / cosine);
  return true;
}
[[gnu::always_inline]] inline double Sqr(double a) {
  const long double x = a;
  return rtl::StoreDouble(x * x);
}
[[gnu::always_inline]] inline bool SqrtDomain(long double x) {
  return x >= 0;
}
[[gnu::always_inline]] inline double Sqrt(double a) {
  return rtl::StoreDouble(std::sqrt(static_cast<long double>(a)));
}
[[gnu::always_inline]] inline double Abs(double a) {
  return std::fabs(a);
}
[[gnu::always_inline]] inline bool UnitDomain(long double x) {
  return x >= -1 && x <= 1;
}
// Within (-1, 1): the arc tangent of x / sqrt(1 - x^2); the ends exactly.
[[gnu::always_inline]] inline double ArcSin(double a) {
  const long double x = a;
  if (x == -1) return -kHalfPi;
  if (x == 1) return kHalfPi;
  return rtl::ArcTanToDouble(x / std::sqrt(1 - x * x));
}
[[gnu::always_inline]] inline double ArcCos(double a) {
  const long double x = a;
  if (x == -1) return kPi;
  if (x == 1) return 0.0;
  return rtl::StoreDouble(kHalfPiL - rtl::ArcTanToDouble(x / std::sqrt(1 - x * x)));
}
[[gnu::always_inline]] inline bool FactDomain(long double x) {
  return x > 0 && x == rtl::Trunc(x);
}
[[gnu::always_inline]] inline double Fact(double a) {
  return Factorial(a);
}

}  // namespace functions

// In the order of their codes, from fcSin.
inline constexpr std::array<TFunction, 12> kFunctions{{
    {fcSin, "SIN", nullptr, nullptr, nullptr, functions::Sin, nullptr},
    {fcCos, "COS", nullptr, nullptr, nullptr, functions::Cos, nullptr},
    {fcExp, "EXP", nullptr, nullptr, nullptr, functions::Exp, nullptr},
    {fcLn, "LN", functions::LnDomain, msg::LogArg, "Logarithm of a number not greater than 1e-10",
     functions::Ln, nullptr},
    {fcArcTan, "ARCTAN", nullptr, nullptr, nullptr, functions::ArcTan, nullptr},
    {fcTan, "TAN", functions::TanDomain, msg::Tangent, "Tangent where the cosine is 0",
     functions::Tan, functions::TanChecked},
    {fcSqr, "SQR", nullptr, nullptr, nullptr, functions::Sqr, nullptr},
    {fcSqrt, "SQRT", functions::SqrtDomain, msg::SqrtArg, "Square root of a negative number",
     functions::Sqrt, nullptr},
    {fcAbs, "ABS", nullptr, nullptr, nullptr, functions::Abs, nullptr},
    {fcArcSin, "ARCSIN", functions::UnitDomain, msg::ArcSinArg,
     "Arc sine of a number outside -1 to 1", functions::ArcSin, nullptr},
    {fcArcCos, "ARCCOS", functions::UnitDomain, msg::ArcCosArg,
     "Arc cosine of a number outside -1 to 1", functions::ArcCos, nullptr},
    {fcFact, "FA", functions::FactDomain, msg::FactArg,
     "Factorial of a number that is not a whole number from 1", functions::Fact, nullptr},
}};

constexpr bool RowsInCodeOrder() {
  for (size_t k = 0; k < kFunctions.size(); ++k)
    if (kFunctions[k].code != fcSin + k) return false;
  return true;
}
static_assert(RowsInCodeOrder() && kFunctions.back().code == fcFact);

// The row of a function code; nullptr for any other byte.
constexpr const TFunction* FunctionOf(unsigned char code) {
  return code >= fcSin && code <= fcFact ? &kFunctions[code - fcSin] : nullptr;
}

struct TVariable {
  char letter;
  double TCalcul::*field;  // nullptr: N, the one whole variable (VarN)
};
inline constexpr std::array<TVariable, 9> kVariables{{
    {'X', &TCalcul::VarX},
    {'Y', &TCalcul::VarY},
    {'Z', &TCalcul::VarZ},
    {'T', &TCalcul::VarT},
    {'J', &TCalcul::VarJ},
    {'R', &TCalcul::VarR},
    {'S', &TCalcul::VarS},
    {'C', &TCalcul::VarC},
    {'N', nullptr},
}};

// The row of a variable's letter (a capital); nullptr for any other character.
constexpr const TVariable* VariableOf(char letter) {
  for (const TVariable& v : kVariables)
    if (v.letter == letter) return &v;
  return nullptr;
}

// A character that starts an operand in the scanned text: a digit, the point, a variable, or
// the P of PI.
constexpr bool IsOperandChar(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == 'P' || VariableOf(c) != nullptr;
}

}  // namespace calcul
