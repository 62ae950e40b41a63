/*
 * Runs formula texts through the evaluator and checks values, messages and thrown faults, then
 * tests Power and VariablesRead directly. Failure shows in two ways: a refused operand or
 * malformed text gives a message and FailValue, while an arithmetic fault such as overflow is
 * thrown and leaves the caller's value alone. The table tests go through Eval, which builds a new
 * evaluator for each text, so no row depends on an earlier one. The tests of repeated texts keep
 * one evaluator instead and compare it with a fresh reduction.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "calcul/calcul.h"
#include "calcul/stages.h"
#include "platform/rtl/fpfault.h"

namespace {

using namespace calcul;

struct Outcome {
  double value;
  std::string message;
};

Outcome Eval(const std::string& text, double t = 0, std::int32_t n = 0) {
  TCalcul calc;
  calc.VarT = t;
  calc.VarN = n;
  // The message starts out filled, so a test that expects an empty one passes only if Evaluate
  // cleared it.
  Outcome out{0, "earlier message"};
  calc.Evaluate(text, out.value, out.message);
  return out;
}

struct ValueCase {
  const char* text;
  double t;
  double expected;
};

// The checks do not stop at a failure, so one run reports every wrong row. Values may differ by a
// few units in the last place, as EXPECT_DOUBLE_EQ allows.
void ExpectValues(const ValueCase* begin, const ValueCase* end) {
  for (const ValueCase* c = begin; c != end; ++c) {
    const Outcome o = Eval(c->text, c->t);
    EXPECT_EQ(o.message, "") << c->text;
    EXPECT_DOUBLE_EQ(o.value, c->expected) << c->text;
  }
}

// Powers group from the left: 2^3^2 is 8^2 = 64, not 2^9 = 512. A leading minus is applied after
// the power, so -2^2 is -4. A power after a function's parentheses goes to the argument first:
// SIN(T)^2 at t = 2 is sin(4), about -0.757, and only the extra parentheses give the square of
// sin(2). The byte \xC8 is 200, the code of sin, and works when it stands in the text itself.
TEST(Evaluate, PrecedenceAndOperators) {
  const ValueCase cases[] = {
      {"2^3^2", 0, 64},
      {"(2^3)^2", 0, 64},
      {"2^(3^2)", 0, 512},
      {"2^3*2", 0, 16},
      {"2*3^2", 0, 18},
      {"-2^2", 0, -4},
      {"-t^2", 3, -9},
      {"-2*3", 0, -6},
      {"-2-3", 0, -5},
      {"-3+5", 0, 2},
      {"-(-2)", 0, 2},
      {"1-2-3", 0, -4},
      {"8/2/2", 0, 2},
      {"2+3*4", 0, 14},
      {"(1+2)*(3+4)", 0, 21},
      {"((2))", 0, 2},
      {"5-(-2)", 0, 7},
      {"t*t", 2, 4},
      {"SIN(T)^2", 2, -0.7568024953079282},
      {"(SIN(T))^2", 2, 0.826821810431806},
      {"2.8*cos(t)", 0, 2.8},
      {"2.8*sin(t)", 0, 0},
      {"t", 0, 0},
      {"2T", 0, 2},
      {"2.5.3", 0, 25},
      {"x+y+z+j+r+s+c+n", 0, 0},
      {"pi", 0, 3.141592653589793},
      {"\xC8(1)", 0, 0.8414709848078965},
  };
  ExpectValues(std::begin(cases), std::end(cases));
  EXPECT_EQ(Eval("t*n", 2, 3).value, 6);
}

// Several rows sit just inside a limit whose other side is in the table of failing texts: LN takes
// 1e-10 but refuses 9e-11, and a divisor of 1.1e-12 passes where 1e-12 counts as zero. SIN of 1e19
// quietly gives 0, while TAN of the same number fails with a message.
TEST(Evaluate, FunctionsAtTheirLimits) {
  const ValueCase cases[] = {
      {"LN(0.0000000001)", 0, -23.025850929940457},
      {"1/0.0000000000011", 0, 909090909090.9092},
      {"SQRT(0)", 0, 0},
      {"ARCSIN(1)", 0, 1.5707963267948966},
      {"ARCSIN(-1)", 0, -1.5707963267948966},
      {"ARCCOS(-1)", 0, 3.141592653589793},
      {"ARCCOS(1)", 0, 0},
      {"ARCCOS(0.5)", 0, 1.0471975511965979},
      {"ARCSIN(0.5)", 0, 0.5235987755982989},
      {"TAN(0)", 0, 0},
      {"SIN(10000000000000000000)", 0, 0},
      {"FA(5)", 0, 120},
      {"FA(1)", 0, 1},
      {"FA(12)", 0, 479001600},
      {"FA(13)", 0, 6227020800},
      {"FA(20)", 0, 2432902008176640000},
      {"2^0", 0, 1},
      {"0^0", 0, 1},
      {"0^2", 0, 0},
      {"(-2)^3", 0, -8},
      {"2^(-1)", 0, 0.5},
      {"2^0.5", 0, 1.4142135623730951},
      {"0^0.5", 0, 0},
      {"0^2.5", 0, 0},
      {"(-8)^3", 0, -512},
      {"(-2)^(-2)", 0, 0.25},
      {"ABS(-3)", 0, 3},
      {"SQR(3)", 0, 9},
      {"EXP(1)", 0, 2.718281828459045},
      {"ARCTAN(1)", 0, 0.7853981633974483},
      {"TAN(1.5707963267948966)", 0, 1.633123935319537e16},
  };
  ExpectValues(std::begin(cases), std::end(cases));
  // 170! is the largest factorial a double can hold; FA(171) throws, as the test of faults shows.
  EXPECT_DOUBLE_EQ(Eval("FA(170)").value, 7.257415615307994e306);
}

// An empty text or a letter that names nothing counts as 1e-20 without any message, so 2*Q is
// 2e-20. The letter e is such a letter too, not the base of natural logarithms.
TEST(Evaluate, UnnamedThingsCountAsTinyOperands) {
  EXPECT_EQ(Eval("").value, 1e-20);
  EXPECT_EQ(Eval("").message, "");
  EXPECT_EQ(Eval("q").value, 1e-20);
  EXPECT_EQ(Eval("q").message, "");
  EXPECT_DOUBLE_EQ(Eval("2*Q").value, 2e-20);
  EXPECT_EQ(Eval("e").value, 1e-20);
}

// The first failure met decides the message: LN(0)+SQRT(-1) reports the logarithm, the reverse
// order reports the root, and in LN((1/0)) the inner division fails before LN is taken.
TEST(Evaluate, FailingTestsGiveTheirMessage) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"LN(0)", msg::LogArg},
      {"LN(0.00000000009)", msg::LogArg},
      {"1/0", msg::ZeroDiv},
      {"1/0.000000000001", msg::ZeroDiv},
      {"SQRT(-1)", msg::SqrtArg},
      {"(-8)^(1/3)", msg::NegPower},
      {"(-0.5)^0.5", msg::NegPower},
      {"(-2)^(-0.5)", msg::NegPower},
      {"0^(-0.5)", msg::ZeroDiv},
      {"ARCSIN(0-8)^(1/33)", msg::NegPower},  // the power fails before the function is taken
      {"ARCSIN(2)", msg::ArcSinArg},
      {"ARCCOS(-1.5)", msg::ArcCosArg},
      {"TAN(10000000000000000000)", msg::Tangent},
      {"FA(0)", msg::FactArg},
      {"FA(2.5)", msg::FactArg},
      {"LN(0)+SQRT(-1)", msg::LogArg},
      {"SQRT(-1)+LN(0)", msg::SqrtArg},
      {"LN((1/0))", msg::ZeroDiv},
  };
  for (const auto& c : cases) {
    const Outcome o = Eval(c.text);
    EXPECT_EQ(o.message, c.message) << c.text;
    EXPECT_EQ(o.value, FailValue) << c.text;
    // The reduction taken on the text stops at the same step as its recorded replay.
    TCalcul calc;
    double fresh = 0;
    std::string freshMessage;
    calc.EvaluateFresh(c.text, fresh, freshMessage);
    EXPECT_EQ(freshMessage, c.message) << c.text;
  }
  // A successful call empties the message it was given.
  EXPECT_EQ(Eval("1").message, "");
}

TEST(Evaluate, MalformedTextsFailWithAMessage) {
  const struct {
    // A std::string with an explicit length, since some rows hold zero bytes that would end a C
    // string early.
    std::string text;
    const char* message;
  } cases[] = {
      {"(2", msg::Parens},
      {"2)", msg::Parens},
      {"1)+(2", msg::Parens},
      {"F(5)", msg::Parens},
      {"2 + 3", msg::BadChar},
      {"2,5", msg::BadChar},
      {"(2)(3)", msg::NoOperator},
      {"2PI", msg::NoOperator},
      {"1E5", msg::NoOperator},
      {"2*-3", msg::NoOperand},
      {"2^-1", msg::NoOperand},
      {"SINCOS(T)", msg::NoArgument},
      {"SIN", msg::NoArgument},
      {"P", msg::Parens},
      {"A", msg::Parens},
      {"2*()", msg::EmptyGroup},
      {"()", msg::EmptyGroup},
      {"2+", msg::NoOperand},
      {"*2", msg::NoOperand},
      {"-", msg::NoOperand},
      {"2^SIN(T)", msg::NoOperand},
      {"t\xC7", msg::NoOperand},
      {"\xEC", msg::BadChar},
      {" t", msg::BadChar},
      {std::string("\0", 1), msg::BadChar},
      {std::string("1+\0", 3), msg::BadChar},
      {std::string("2*\0+1", 5), msg::BadChar},
      {std::string(300, '1'), msg::TooLong},
      {std::string(2000, '('), msg::TooLong},
  };
  for (const auto& c : cases) {
    const Outcome o = Eval(c.text);
    EXPECT_EQ(o.message, c.message) << c.text;
    EXPECT_EQ(o.value, FailValue) << c.text;
  }
  // The longest text the slots take still works: 254 characters inside the parentheses.
  EXPECT_EQ(Eval(std::string(254, '1')).message, "");
  // Long names shrink to their codes and fit.
  std::string names = "0";
  while (names.size() < 600) names += "+ARCTAN(1)";
  // The length limit applies after coding. The loop stops at 60 terms, 601 characters; each
  // "+ARCTAN(1)" codes to 5 bytes, which makes 301, still over 254.
  EXPECT_EQ(Eval(names).message, msg::TooLong);
  std::string fits = "0";
  for (int i = 0; i < 40; ++i) fits += "+ARCTAN(1)";
  // Forty terms are 401 characters as typed but only 201 once coded. The tolerance leaves room for
  // the rounding of forty additions.
  EXPECT_NEAR(Eval(fits).value, 40 * 0.7853981633974483, 1e-12);
}

// A whole exponent of -1 on zero throws, whereas 0^(-0.5) in the table above gives a message. The
// number 2147483648 is one more than a 32-bit signed integer holds, and both a power and a
// factorial of it raise the invalid-operation fault.
TEST(Evaluate, FaultsPassThroughAndLeaveTheValue) {
  TCalcul calc;
  double value = 42;
  std::string message = "kept";
  EXPECT_THROW(calc.Evaluate("EXP(1000)", value, message), rtl::EOverflow);
  EXPECT_THROW(calc.Evaluate("0^(-1)", value, message), rtl::EZeroDivide);
  EXPECT_THROW(calc.Evaluate("2^2147483648", value, message), rtl::EInvalidOp);
  EXPECT_THROW(calc.Evaluate("FA(2147483648)", value, message), rtl::EInvalidOp);
  EXPECT_THROW(calc.Evaluate("FA(171)", value, message), rtl::EOverflow);
  EXPECT_THROW(calc.Evaluate("2^2000", value, message), rtl::EOverflow);
  // Checked once after all the throws, so none of them may have stored a result.
  EXPECT_EQ(value, 42);
}

TEST(Evaluate, RepeatedTextsTakeTheVariablesOfEachCall) {
  TCalcul calc;
  const std::string texts[] = {"t*n", "2.8*cos(t)", "t", "LN(t)", "x+t"};
  for (int round = 0; round < 3; ++round)
    for (const std::string& text : texts) {
      calc.VarT = round + 1.5;
      calc.VarN = round;
      calc.VarX = round * 10;
      double value = 0, fresh = 0;
      std::string message, freshMessage;
      calc.Evaluate(text, value, message);
      // This evaluator has not seen the text before, so a value wrongly carried over from an
      // earlier round in calc would differ from its answer.
      TCalcul once;
      once.VarT = calc.VarT;
      once.VarN = calc.VarN;
      once.VarX = calc.VarX;
      once.Evaluate(text, fresh, freshMessage);
      EXPECT_EQ(value, fresh) << text << " round " << round;
      EXPECT_EQ(message, freshMessage);
    }
  double value = 0;
  std::string message;
  // LN(t) succeeded in each round above; with t at 0 the same text must now fail, so its checks
  // have to run again on every call.
  calc.VarT = 0;
  calc.Evaluate("LN(t)", value, message);
  EXPECT_EQ(message, msg::LogArg);
}

// Kept texts of one length are told apart by every byte, in and past the first eight; each
// variable reads its own value. Each call gives what a fresh reduction of its text gives.
TEST(Evaluate, KeptTextsAreToldApartByEveryByteAndVariable) {
  const std::string base = "1+2+3+4+5+6+7+8+9";  // 17 characters
  std::vector<std::string> texts = {base, "x", "y", "z", "t", "j", "r", "s", "c", "n", "x+y*z-t"};
  for (const size_t position : {0, 6, 7, 8, 9, 15, 16}) {
    std::string text = base;
    // Digits sit at even positions and plus signs at odd ones, so position 7 gives 4*5 and
    // position 8 puts T in place of the 5. In the first round t is 5 and that text still sums to
    // 45 like the base; from the second round on, with t at 6, the two differ.
    text[position] = text[position] == '+' ? '*' : 'T';
    texts.push_back(text);
  }
  TCalcul calc;
  for (int round = 0; round < 3; ++round)
    for (const std::string& text : texts) {
      // Within a round no two variables share a value, so reading the wrong one shows up in the
      // result.
      calc.VarX = 1.25 + round;
      calc.VarY = 2.5 + round;
      calc.VarZ = 3.75 + round;
      calc.VarT = 5 + round;
      calc.VarJ = 6.5 + round;
      calc.VarR = 7.25 + round;
      calc.VarS = 8.125 + round;
      calc.VarC = 9.0625 + round;
      calc.VarN = 11 + round;
      double value = 0, fresh = 0;
      std::string message, freshMessage;
      calc.Evaluate(text, value, message);
      calc.EvaluateFresh(text, fresh, freshMessage);
      EXPECT_EQ(value, fresh) << text << " round " << round;
      EXPECT_EQ(message, freshMessage) << text;
      if (text.size() == 1) {
        // Variable is asked by capital letter, while the texts use small ones.
        EXPECT_EQ(value, calc.Variable(static_cast<char>(std::toupper(text[0])))) << text;
      }
    }
}

// One multiplication per unit of the exponent would take some two billion steps here. The sign
// still follows the parity of the exponent: -1 stays -1 for 2147483647 and becomes 1 for
// 2147483646.
TEST(Power, LargeWholeExponentsFinishQuickly) {
  EXPECT_EQ(Power(1, 2147483647), 1);
  EXPECT_EQ(Power(-1, 2147483647), -1);
  EXPECT_EQ(Power(-1, 2147483646), 1);
  EXPECT_EQ(Power(-1, -2147483647), -1);
  EXPECT_EQ(Power(0, 2147483647), 0);
  EXPECT_EQ(Power(0.5, 2147483647), 0);
  EXPECT_EQ(Power(2, -2147483647), 0);
  EXPECT_THROW(Power(1.000001, 2147483647), rtl::EOverflow);
  EXPECT_THROW(Power(0, -2147483647), rtl::EZeroDivide);
  // Near magnitude 1 the rest is one extended power: close to the exact value.
  EXPECT_NEAR(Power(1.000001, 1000000), std::exp(1000000 * std::log1p(1e-6)), 1e-9);
  // The exact value is close to exp(-20), about 2e-9, so the tolerance must be far smaller than
  // that to mean anything.
  EXPECT_NEAR(Power(0.9999999, 200000000), std::exp(200000000 * std::log1p(-1e-7)), 1e-16);
  EXPECT_EQ(Power(-1.0000001, 4097), -Power(1.0000001, 4097));
}

// The product of one rounded step per unit of the exponent, written out the slow way.
double StepByStep(double base, int n) {
  double result = 1;
  // A negative exponent divides at each step rather than inverting a finished product, because the
  // two round differently: 1.1^-2 is 1/1.1, rounded, then divided by 1.1 and rounded again.
  for (int k = 0; k < std::abs(n); ++k)
    result = rtl::StoreDouble(n < 0 ? static_cast<long double>(result) / base
                                    : static_cast<long double>(result) * base);
  return result;
}

TEST(Power, StepByStepForTheExponentsPeopleType) {
  // Bases whose products round at every step, so that another method would show.
  const double bases[] = {1.1, -1.1, 0.7, 2.8, -0.3, 1.0000001, 3.14159};
  for (double b : bases)
    for (int n = -32; n <= 32; ++n) {
      if (n == 0) continue;
      // Exact equality on purpose: for exponents from -32 to 32 Power must match the stepwise
      // product to the last bit.
      EXPECT_EQ(Power(b, n), StepByStep(b, n)) << b << "^" << n;
    }
}

// The smallest exponent here is 33, the first one past the range that is compared bit for bit.
TEST(Power, BeyondTheStepsStaysCloseToTheExactPower) {
  const struct {
    double base;
    int n;
  } cases[] = {{1.1, 33},      {1.1, 100},  {-1.1, 101},   {0.99, 4095}, {0.99, 4096},
               {1.0001, 9999}, {1.7, -500}, {-0.9, -1001}, {1.5, 1000},  {1.00001, 70000}};
  for (const auto& c : cases) {
    const long double exact = std::pow(static_cast<long double>(c.base), c.n);
    const double got = Power(c.base, c.n);
    // The tolerance scales with the result; 1.7^-500 is near 1e-115, and a fixed one would accept
    // 0 in its place.
    EXPECT_NEAR(got, static_cast<double>(exact), std::fabs(static_cast<double>(exact)) * 1e-14)
        << c.base << "^" << c.n;
    EXPECT_EQ(std::signbit(got), std::signbit(static_cast<double>(exact))) << c.base << "^" << c.n;
  }
  // Overflow stays a fault and underflow 0, as each step would have made it.
  EXPECT_THROW(Power(2, 1100), rtl::EOverflow);
  // This is 2^1100, beyond the double range that ends just below 2^1024.
  EXPECT_THROW(Power(0.5, -1100), rtl::EOverflow);
  // 2^-1100 lies below the smallest subnormal double, 2^-1074.
  EXPECT_EQ(Power(0.5, 1100), 0);
  EXPECT_EQ(Power(-0.0, 3), 0);
  // Negative zero compares equal to 0, so only the sign bit tells them apart: three factors of
  // -0.0 leave it negative, four make it positive.
  EXPECT_TRUE(std::signbit(Power(-0.0, 3)));
  EXPECT_FALSE(std::signbit(Power(-0.0, 4)));
}

}  // namespace

namespace {

// The variables a text reads, as the evaluator reads it: a function's letters are none of them.
TEST(VariablesRead, AsTheEvaluatorReadsTheText) {
  const calcul::TCalcul calc{};
  const struct {
    const char *text, *letters;
  } cases[] = {
      {"r*cos(t)", "RT"}, {"cos(s)+sin(c)", "SC"}, {"sqrt(j)*n", "JN"},   {"2.8*cos(t)", "T"},
      {"", ""},           {"r+r+R", "R"},          {"exp(x)-y*z", "XYZ"}, {"pi*2", ""}};
  // Each letter comes back once and as a capital, in these rows in the order it is first met:
  // "r+r+R" gives R, and "cos(s)+sin(c)" gives SC, with nothing from the letters of cos and sin.
  for (const auto& c : cases) EXPECT_EQ(calc.VariablesRead(c.text), c.letters) << c.text;
}

}  // namespace
