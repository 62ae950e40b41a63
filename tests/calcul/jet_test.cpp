// Derivatives from the recorded reduction: each row's closed form, written out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calcul/calcul.h"
#include "calcul/stages.h"

namespace {

using calcul::TJet;
using calcul::TKink;

struct JetCase {
  const char* text;
  double t;
  double d0, d1, d2, d3;  // the value and the first three derivatives in t
};

// Gives each case a new calculator, so only t is set. A failed ASSERT leaves this helper at once,
// and the cases after it are not run.
void ExpectJets(std::initializer_list<JetCase> cases) {
  for (const JetCase& c : cases) {
    calcul::TCalcul calc;
    calc.VarT = c.t;
    TJet jet;
    // Starts non-empty, so the check for an empty message below proves that a successful call
    // clears what was there.
    std::string message = "earlier";
    TKink kink;
    ASSERT_TRUE(calc.EvaluateJet(c.text, jet, message, kink)) << c.text << ": " << message;
    EXPECT_EQ(message, "") << c.text;
    const double expected[] = {c.d0, c.d1, c.d2, c.d3};
    for (int k = 0; k < 4; ++k) {
      // Relative above 1 and absolute below: an expected -24 allows 9.6e-14, an expected 0 allows
      // 4e-15.
      const double tolerance = 4e-15 * std::max(1.0, std::fabs(expected[k]));
      EXPECT_NEAR(jet.d[k], expected[k], tolerance) << c.text << " at t=" << c.t << ", d" << k;
    }
  }
}

// The t^t row follows from u = t ln t, whose derivatives at 1 are 1, 1 and -1: the second is 1 + 1
// = 2, the third 1 + 3 - 1 = 3. Whole powers have rows at t = 0, where t^2 and t^3 still have all
// their derivatives.
TEST(Jet, OperatorsAndPowers) {
  ExpectJets({
      {"t", 2, 2, 1, 0, 0},
      {"5", 2, 5, 0, 0, 0},
      {"3*t+1", 2, 7, 3, 0, 0},
      {"t*t*t", 2, 8, 12, 12, 6},
      {"t^3", 2, 8, 12, 12, 6},
      {"-t^2", 3, -9, -6, -2, 0},
      {"1/t", 2, 0.5, -0.25, 0.25, -0.375},
      {"(t+1)/(t-1)", 3, 2, -0.5, 0.5, -0.75},  // 1 + 2/(t-1)
      {"t^(-2)", 1, 1, -2, 6, -24},
      {"t^0.5", 4, 2, 0.25, -1.0 / 32, 3.0 / 256},
      {"2^t", 1, 2, 2 * std::log(2.0), 2 * std::pow(std::log(2.0), 2),
       2 * std::pow(std::log(2.0), 3)},
      {"t^t", 1, 1, 1, 2, 3},  // t^t = exp(t ln t)
      {"t^2", 0, 0, 0, 2, 0},
      {"t^3", 0, 0, 0, 0, 6},
      {"0^0.5", 1, 0, 0, 0, 0},
      {"t^1", 1e-160, 1e-160, 1, 0, 0},  // t^-2 is beyond a double there
  });
}

TEST(Jet, Functions) {
  // The sines and cosines are taken at 1 because sin(2*t) is tested at t = 0.5. Each derivative
  // there brings another factor 2, which gives 2, -4 and -8.
  const double s1 = std::sin(1.0), c1 = std::cos(1.0), e2 = std::exp(2.0);
  ExpectJets({
      {"sin(t)", 1, s1, c1, -s1, -c1},
      {"cos(t)", 1, c1, -s1, -c1, s1},
      {"sin(2*t)", 0.5, s1, 2 * c1, -4 * s1, -8 * c1},
      {"exp(2*t)", 1, e2, 2 * e2, 4 * e2, 8 * e2},
      {"ln(t)", 2, std::log(2.0), 0.5, -0.25, 0.25},
      {"arctan(t)", 1, std::atan(1.0), 0.5, -0.5, 0.5},
      {"tan(t)", 0, 0, 1, 0, 2},
      {"sqr(t+1)", 1, 4, 4, 2, 0},
      {"sqrt(t)", 4, 2, 0.25, -1.0 / 32, 3.0 / 256},
      {"abs(t)", -2, 2, -1, 0, 0},
      {"abs(t)", 2, 2, 1, 0, 0},
      {"arcsin(t)", 0, 0, 1, 0, 1},
      {"arccos(t)", 0, std::acos(0.0), -1, 0, -1},
      {"arcsin(t)", 0.5, std::asin(0.5), 1 / std::sqrt(0.75), 0.5 / std::pow(0.75, 1.5),
       1.5 / std::pow(0.75, 2.5)},
      {"fa(3)*t", 2, 12, 6, 0, 0},
      {"sin(t)*cos(t)", 0.5, s1 / 2, std::cos(1.0), -2 * s1, -4 * c1},  // sin(2t)/2
  });
}

// The value is the plot's own, bit for bit, and other variables stay constants.
TEST(Jet, ValueIsEvaluatesAndOnlyTVaries) {
  calcul::TCalcul calc;
  calc.VarT = 0.7;
  calc.VarX = 3;
  for (const char* text : {"2.8*cos(t)", "t^1.3+sin(t)/3", "x*t", "exp(-t)*t^2/7"}) {
    double value = 0;
    std::string message;
    calc.Evaluate(text, value, message);
    TJet jet;
    TKink kink;
    ASSERT_TRUE(calc.EvaluateJet(text, jet, message, kink)) << text;
    // No tolerance here: the jet's value has to come from the same operations in the same order as
    // Evaluate's.
    EXPECT_EQ(jet.d[0], value) << text;
  }
  TJet jet;
  TKink kink;
  std::string message;
  ASSERT_TRUE(calc.EvaluateJet("x*t", jet, message, kink));
  EXPECT_DOUBLE_EQ(jet.d[1], 3);
}

// A false return has two meanings, told apart by the message: empty when the value exists but its
// derivatives do not, and then kink says where; filled when evaluation itself failed.
TEST(Jet, KinksAndFailures) {
  struct Case {
    const char* text;
    double t;
    unsigned char code;
    double at;
  };
  // The last number is the operand at the kink, not t: abs(t-1) at t = 1 gives 0, and (-2)^t gives
  // its base, -2.
  const Case kinks[] = {
      {"abs(t)", 0, calcul::fcAbs, 0},
      {"abs(t-1)*2", 1, calcul::fcAbs, 0},
      {"sqrt(t)", 0, calcul::fcSqrt, 0},
      {"arcsin(t)", 1, calcul::fcArcSin, 1},
      {"arccos(t)", -1, calcul::fcArcCos, -1},
      {"fa(t)", 3, calcul::fcFact, 3},
      {"(-2)^t", 2, '^', -2},  // 4 at whole t, 1 between them
      {"t^0.5", 0, calcul::kFractionalPowerOfZero, 0},
      {"t^2.5", 0, calcul::kFractionalPowerOfZero, 0},
  };
  for (const Case& c : kinks) {
    calcul::TCalcul calc;
    calc.VarT = c.t;
    TJet jet;
    std::string message;
    TKink kink;
    EXPECT_FALSE(calc.EvaluateJet(c.text, jet, message, kink)) << c.text;
    EXPECT_EQ(message, "") << c.text;
    EXPECT_EQ(kink.code, c.code) << c.text;
    EXPECT_EQ(kink.at, c.at) << c.text;
  }
  // A constant at the same points has its derivatives (0).
  calcul::TCalcul calc;
  TJet jet;
  std::string message;
  TKink kink;
  EXPECT_TRUE(calc.EvaluateJet("abs(0)+sqrt(0)*t", jet, message, kink));
  // A failing evaluation is its message.
  calc.VarT = -1;
  EXPECT_FALSE(calc.EvaluateJet("ln(t)", jet, message, kink));
  EXPECT_EQ(message, "Záporný argument logaritmu");
  calc.VarT = -1;
  // At t = 0 this same text is a kink; below 0 the value itself does not exist, so a message comes
  // instead.
  EXPECT_FALSE(calc.EvaluateJet("t^0.5", jet, message, kink));
  EXPECT_EQ(message, calcul::msg::NegPower);
}

// What rounding leaves of terms that cancel is within the bound the jet gives for it, and a
// true derivative is far above its bound.
TEST(Jet, NoiseBoundsWhatCancellingTermsLeave) {
  struct Case {
    const char* text;
    double t;
  };
  // Each text equals t or 1 in exact arithmetic, so its second and third derivatives are 0 and
  // whatever the jet holds there is rounding.
  const Case lines[] = {{"(t*t)/t", 0.3},       {"(t*t)/t", 7.1},
                        {"sqrt(sqr(t))", 0.7},  {"sqrt(sqr(t))", 3.3},
                        {"ln(exp(t))", 0.3},    {"ln(exp(t))", 5.5},
                        {"(t+1000)-1000", 0.1}, {"sqr(sin(t))+sqr(cos(t))", 1.2}};
  for (const Case& c : lines) {
    calcul::TCalcul calc;
    calc.VarT = c.t;
    TJet jet;
    std::string message;
    TKink kink;
    ASSERT_TRUE(calc.EvaluateJet(c.text, jet, message, kink)) << c.text;
    for (int k = 2; k < 4; ++k) {
      EXPECT_LE(std::fabs(jet.d[k]), jet.noise[k]) << c.text << " d" << k << " at " << c.t;
      // A ceiling on the bound itself, without which an enormous noise value would pass the line
      // above.
      EXPECT_LT(jet.noise[k], 1e-12) << c.text << " d" << k;
    }
  }
  calcul::TCalcul calc;
  calc.VarT = 0.3;
  TJet jet;
  std::string message;
  TKink kink;
  ASSERT_TRUE(calc.EvaluateJet("2.8*cos(t)", jet, message, kink));
  // The second derivative is -2.8*cos(0.3), about -2.67, so the bound must stay under about
  // 2.7e-14.
  EXPECT_LT(jet.noise[2], 1e-14 * std::fabs(jet.d[2]));
}

}  // namespace
