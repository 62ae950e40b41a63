// Enclosures: the replay on intervals holds every value the evaluator gives over the stretch
// (and every derivative it finds there), narrows with the stretch, and says where a value may
// be undefined or run off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "calcul/calcul.h"
#include "calcul/functions.h"
#include "platform/rtl/fpfault.h"

namespace {

using calcul::TEnclosure;
using TState = calcul::TEnclosure::TState;

// Every operator and function, each over stretches where it is defined.
struct Smooth {
  const char* text;
  double from, to;  // a range of t to take stretches from
};
constexpr Smooth kSmooth[] = {
    {"t+2", -3, 3},
    {"t-3*t", -3, 3},
    {"t*t*t", -3, 3},
    {"1/(t-5)", -3, 3},
    {"(t+1)/(t*t+1)", -3, 3},
    {"-t", -3, 3},
    {"t^3", -3, 3},
    {"t^4", -3, 3},
    {"t^(-2)", 0.5, 3},
    {"t^0.5", 0.1, 9},
    {"2^t", -3, 3},
    {"t^t", 0.2, 3},
    {"sin(t)", -9, 9},
    {"cos(3*t)", -9, 9},
    {"exp(t)", -5, 5},
    {"ln(t)", 0.01, 9},
    {"arctan(t)", -9, 9},
    {"tan(t)", -1.5, 1.5},
    {"sqr(t-1)", -3, 3},
    {"sqrt(t)", 0.01, 9},
    {"abs(t-0.3)", -3, 3},
    {"arcsin(t)", -0.99, 0.99},
    {"arccos(t/2)", -1.98, 1.98},
    {"fa(5)+t", -3, 3},
    {"sin(t)^2+cos(t)^2", -9, 9},
    {"2.8*cos(t)*exp(-t/9)", 0, 20},
};

double ValueAt(calcul::TCalcul& calc, const std::string& text, double t, bool& ok) {
  calc.VarT = t;
  double v = 0;
  std::string message;
  calc.Evaluate(text, v, message);
  ok = message.empty();
  return v;
}

TEST(Enclosure, HoldsEveryValueAndSlopeAndNarrowsWithTheStretch) {
  for (const Smooth& c : kSmooth) {
    calcul::TCalcul calc;
    for (const double width : {1.0, 1e-2, 1e-4}) {
      for (int start = 0; start < 12; ++start) {
        const double a = c.from + (c.to - c.from - width) * start / 11, b = a + width;
        TEnclosure e;
        ASSERT_TRUE(calc.Enclose(c.text, a, b, e)) << c.text << " over " << a << ".." << b;
        ASSERT_LE(e.lo, e.hi);
        for (int k = 0; k <= 64; ++k) {
          const double t = k == 64 ? b : a + (b - a) * k / 64;
          bool ok = false;
          const double v = ValueAt(calc, c.text, t, ok);
          ASSERT_TRUE(ok);
          EXPECT_TRUE(v >= e.lo && v <= e.hi)
              << c.text << " at " << t << ": " << v << " not in " << e.lo << ".." << e.hi;
          calcul::TJet jet;
          calcul::TKink kink;
          std::string message;
          if (e.slopeKnown && calc.EvaluateJet(c.text, jet, message, kink)) {
            EXPECT_TRUE(jet.d[1] >= e.slopeLo - 1e-9 * std::fabs(jet.d[1]) &&
                        jet.d[1] <= e.slopeHi + 1e-9 * std::fabs(jet.d[1]))
                << c.text << " at " << t << ": slope " << jet.d[1] << " not in " << e.slopeLo
                << ".." << e.slopeHi;
          }
        }
      }
    }
    // A hundredth of the stretch, about a hundredth of the width (at most a tenth: no worse
    // than first order) once the stretch is small.
    TEnclosure wide, narrow;
    const double mid = (c.from + c.to) / 2;
    ASSERT_TRUE(calc.Enclose(c.text, mid, mid + 1e-3, wide));
    ASSERT_TRUE(calc.Enclose(c.text, mid, mid + 1e-5, narrow));
    if (wide.hi > wide.lo + 1e-12) {
      EXPECT_LT(narrow.hi - narrow.lo, (wide.hi - wide.lo) / 10) << c.text;
    }
  }
}

// Random expressions, each with one function of the table at its top, over random stretches:
// wherever the replay says bounded, the evaluator's value at a random t of the stretch is
// defined and inside, and so is its slope. The stretches gather near the points where the
// functions bend most (0, 1, -1, π/2) as well as anywhere.
class RandomExpression {
 public:
  explicit RandomExpression(unsigned seed) : random_(seed) {}

  std::string Of(const calcul::TFunction& f) {
    // A factorial of t is never bounded: of a whole constant, beside t.
    if (f.code == calcul::fcFact)
      return "(" + Lower(f.name) + "(" + std::to_string(Whole(1, 6)) + ")*" + Term(1) + ")";
    return Lower(f.name) + "(" + Term(2) + ")";
  }
  double Uniform(double a, double b) {
    return std::uniform_real_distribution<double>(a, b)(random_);
  }
  int Whole(int a, int b) { return std::uniform_int_distribution<int>(a, b)(random_); }

 private:
  static std::string Lower(std::string name) {
    for (char& c : name) c = static_cast<char>(c - 'A' + 'a');
    return name;
  }
  std::string Constant() {
    static const char* const kConstants[] = {"0.5", "2", "1.7", "3", "0.25", "(-1.3)", "0.9"};
    return kConstants[Whole(0, 6)];
  }
  std::string Term(int depth) {
    const int pick = Whole(0, depth == 0 ? 2 : 9);
    if (pick <= 1) return "t";
    if (pick == 2) return Constant();
    if (pick == 3) {
      const calcul::TFunction& g = calcul::kFunctions[static_cast<size_t>(Whole(0, 10))];
      return Lower(g.name) + "(" + Term(depth - 1) + ")";
    }
    if (pick == 4) return "(-" + Term(depth - 1) + ")";
    if (pick == 5) {
      static const char* const kExponents[] = {"2", "3", "(-1)", "0.5", "t"};
      return "(" + Term(depth - 1) + ")^" + kExponents[Whole(0, 4)];
    }
    static const char kOperators[] = "+-*/";
    return "(" + Term(depth - 1) + kOperators[Whole(0, 3)] + Term(depth - 1) + ")";
  }
  std::mt19937 random_;
};

TEST(Enclosure, HoldsTheEvaluatorForEveryFunctionOfTheTable) {
  RandomExpression random(20240517);
  calcul::TCalcul calc;
  for (const calcul::TFunction& f : calcul::kFunctions) {
    int bounded = 0;
    for (int k = 0; k < 3000; ++k) {
      const std::string text = random.Of(f);
      static const double kBends[] = {0, 1, -1, 1.5707963267948966};
      const double centre = random.Whole(0, 1)
                                ? random.Uniform(-3, 3)
                                : kBends[random.Whole(0, 3)] * (1 + random.Uniform(-1e-3, 1e-3));
      const double width = std::pow(10.0, random.Uniform(-9, 0));
      const double a = centre - width * random.Uniform(0, 1), b = a + width;
      TEnclosure e;
      if (!calc.Enclose(text, a, b, e)) continue;
      ++bounded;
      for (int sample = 0; sample < 4; ++sample) {
        const double t = sample == 0 ? a : sample == 1 ? b : random.Uniform(a, b);
        calc.VarT = t;
        double v = 0;
        std::string message;
        calcul::TJet jet;
        calcul::TKink kink;
        bool jetOk = false;
        try {
          calc.Evaluate(text, v, message);
          jetOk = message.empty() && e.slopeKnown && calc.EvaluateJet(text, jet, message, kink);
        } catch (const rtl::EMathError& fault) {
          message = fault.what();
        }
        ASSERT_TRUE(message.empty()) << text << " at " << t << ": " << message;
        ASSERT_TRUE(v >= e.lo && v <= e.hi)
            << text << " at " << t << ": " << v << " not in " << e.lo << ".." << e.hi << " (off by "
            << std::max(e.lo - v, v - e.hi) << ")";
        if (jetOk) {
          const double slope = jet.d[1], tolerance = 1e-9 * std::fabs(slope);
          ASSERT_TRUE(slope >= e.slopeLo - tolerance && slope <= e.slopeHi + tolerance)
              << text << " at " << t << ": slope " << slope << " not in " << e.slopeLo << ".."
              << e.slopeHi;
        }
      }
    }
    // Enough of the stretches are bounded for the test to mean something.
    EXPECT_GT(bounded, 300) << f.name;
  }
}

// Where some value in the stretch is undefined, the enclosure says it may fail; a pole of tan
// runs off without failing; a stretch where every value is defined is bounded.
TEST(Enclosure, TellsWhereAValueMayBeUndefinedOrRunOff) {
  const struct {
    const char* text;
    double a, b;
    TState state;
  } cases[] = {
      {"ln(t)", -1, 1, TState::MayFail},
      {"ln(t)", 0.5, 1, TState::Bounded},
      {"sqrt(t)", -1e-9, 1, TState::MayFail},
      {"sqrt(t)", 0, 1, TState::Bounded},
      {"1/t", -1, 1, TState::MayFail},
      {"1/(t-0.37)", 0.3, 0.4, TState::MayFail},
      {"arcsin(t)", 0.5, 1.5, TState::MayFail},
      {"arccos(t)", -1, 1, TState::Bounded},
      {"t^0.5", -1, 1, TState::MayFail},
      {"(t-2)^(-1)", 1, 3, TState::MayFail},
      {"(-2)^t", 0, 1, TState::MayFail},
      {"fa(t)", 1, 2, TState::MayFail},
      {"tan(t)", 1, 2, TState::Unbounded},
      {"tan(t)", -2, -1, TState::Unbounded},
      {"exp(t)", 700, 720, TState::MayFail},
      {"t*1e300*1e300", 0, 1, TState::MayFail},
      {"sqr(sqrt(sqr(t-1.74)-0.0001))", 1.7, 1.72, TState::Bounded},
      {"sqr(sqrt(sqr(t-1.74)-0.0001))", 1.73, 1.75, TState::MayFail},
  };
  calcul::TCalcul calc;
  for (const auto& c : cases) {
    TEnclosure e;
    const bool bounded = calc.Enclose(c.text, c.a, c.b, e);
    EXPECT_EQ(bounded, c.state == TState::Bounded) << c.text << " over " << c.a << ".." << c.b;
    EXPECT_EQ(e.state, c.state) << c.text << " over " << c.a << ".." << c.b;
  }
  // A root at 0 is steep: its slope is not bounded there, and is away from 0.
  TEnclosure root;
  ASSERT_TRUE(calc.Enclose("sqrt(t)", 0, 1, root));
  EXPECT_FALSE(root.slopeKnown);
  ASSERT_TRUE(calc.Enclose("sqrt(t)", 1, 4, root));
  EXPECT_TRUE(root.slopeKnown);
  EXPECT_LE(root.slopeLo, 0.25);
  EXPECT_GE(root.slopeHi, 0.5);
  // The variables other than t are the evaluator's values; t itself is kept.
  calc.VarR = 2;
  calc.VarT = 7;
  TEnclosure withR;
  ASSERT_TRUE(calc.Enclose("r*t", 1, 2, withR));
  EXPECT_LE(withR.lo, 2);
  EXPECT_GE(withR.hi, 4);
  EXPECT_LT(withR.hi - withR.lo, 2.001);
  EXPECT_EQ(calc.VarT, 7);
  // A text that cannot be read at all.
  EXPECT_FALSE(calc.Enclose("sin(", 0, 1, withR));
  EXPECT_EQ(withR.state, TState::MayFail);
}

}  // namespace
