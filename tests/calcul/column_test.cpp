#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <exception>
#include <string>
#include <typeinfo>
#include <vector>

#include "calcul/calcul.h"
#include "platform/rtl/fpfault.h"

namespace {

using calcul::kColumnLanes;
using calcul::TCalcul;
using calcul::TColumn;

// What one evaluation gave: its value's bits and message, or the fault's kind and text.
struct TOutcome {
  std::uint64_t bits = 0;
  std::string message;
  std::string fault;
  bool operator==(const TOutcome&) const = default;
};

std::string FaultOf(const std::exception_ptr& fault) {
  try {
    std::rethrow_exception(fault);
  } catch (const std::exception& e) {
    return std::string(typeid(e).name()) + ": " + e.what();
  }
}

TOutcome One(const TCalcul& calc, const std::string& text) {
  TOutcome o;
  double value = -7;
  try {
    calc.Evaluate(text, value, o.message);
    o.bits = std::bit_cast<std::uint64_t>(value);
  } catch (...) {
    o.fault = FaultOf(std::current_exception());
  }
  return o;
}

TOutcome Lane(const TColumn& c, int i) {
  TOutcome o;
  const auto lane = static_cast<size_t>(i);
  switch (c.stopped[lane]) {
    case TColumn::kGoing:
      EXPECT_EQ(c.messages[lane], nullptr);
      EXPECT_FALSE(c.faults[lane]);
      o.bits = std::bit_cast<std::uint64_t>(c.values[lane]);
      break;
    case TColumn::kFailed:
      EXPECT_FALSE(c.faults[lane]);
      o.bits = std::bit_cast<std::uint64_t>(c.values[lane]);
      o.message = c.messages[lane];
      break;
    case TColumn::kFault:
      EXPECT_EQ(c.messages[lane], nullptr);
      o.fault = FaultOf(c.faults[lane]);
      break;
  }
  return o;
}

// Lanes across the texts' domains: their edges, the signs of zero, poles and overflow.
std::vector<double> Arguments() {
  std::vector<double> t = {0.0,
                           -0.0,
                           1.0,
                           -1.0,
                           0.5,
                           2.0,
                           -2.0,
                           1e-300,
                           710.0,
                           1000.0,
                           -1000.0,
                           3.141592653589793,
                           1.5707963267948966,
                           1e19,
                           170.0,
                           171.0};
  for (int k = -40; k <= 40; ++k) t.push_back(k * 0.173);
  return t;
}

// Every text's column, in columns of every length, lane for lane what Evaluate gives at
// that t: the same bits, the same message, the same fault.
TEST(EvaluateColumn, EachLaneIsWhatEvaluateGivesAtItsT) {
  const char* texts[] = {
      "t",
      "5",
      "-t",
      "2.8*cos(t)",
      "ln(t)",
      "sqrt(t-1)+1/(t-2)",
      "exp(t)*sin(t)",
      "t^300*t^300",
      "fa(t)",
      "arcsin(t)+arccos(t/2)",
      "tan(t)^2-abs(t)",
      "(t)^(1/3)",
      "0^(t-1)",
      "r*t+s",
      "(sin(t)+cos(t))*(exp(t/10)-ln(t+2))/(abs(t-3)+1)+sqr(t)-sqrt(t+1)+arctan(t)*tan(t/7)",
  };
  const std::vector<double> t = Arguments();
  TCalcul calc;
  calc.VarR = 1.25;
  calc.VarS = -3;
  TColumn column;
  for (const char* text : texts)
    for (int n : {kColumnLanes, 1, 7}) {
      for (size_t from = 0; from < t.size(); from += static_cast<size_t>(n)) {
        const int lanes =
            static_cast<int>(std::min<size_t>(static_cast<size_t>(n), t.size() - from));
        ASSERT_TRUE(calc.EvaluateColumn(text, &t[from], lanes, column)) << text;
        ASSERT_EQ(column.n, lanes);
        for (int i = 0; i < lanes; ++i) {
          calc.VarT = t[from + static_cast<size_t>(i)];
          EXPECT_EQ(Lane(column, i), One(calc, text)) << text << " at t = " << calc.VarT;
        }
      }
    }
}

// A lane that stopped in one column goes in the next: nothing of a failure or a fault stays.
TEST(EvaluateColumn, NothingOfOneColumnStaysInTheNext) {
  TCalcul calc;
  TColumn column;
  const double failing[] = {-1, 2000, -1, 2000};
  ASSERT_TRUE(calc.EvaluateColumn("exp(t)+ln(t)", failing, 4, column));
  EXPECT_EQ(column.stopped[0], TColumn::kFailed);
  EXPECT_EQ(column.stopped[1], TColumn::kFault);
  const double fine[] = {1, 2, 3, 4};
  ASSERT_TRUE(calc.EvaluateColumn("exp(t)+ln(t)", fine, 4, column));
  for (int i = 0; i < 4; ++i) {
    calc.VarT = fine[i];
    EXPECT_EQ(Lane(column, i), One(calc, "exp(t)+ln(t)"));
  }
}

// The other variables are read at each column, not kept from the first.
TEST(EvaluateColumn, ReadsTheVariablesAtEachColumn) {
  TCalcul calc;
  TColumn column;
  const double t[] = {1, 2};
  calc.VarR = 2;
  ASSERT_TRUE(calc.EvaluateColumn("r*t", t, 2, column));
  EXPECT_EQ(column.values[1], 4);
  calc.VarR = 3;
  calc.VarT = 99;
  ASSERT_TRUE(calc.EvaluateColumn("r*t", t, 2, column));
  EXPECT_EQ(column.values[1], 6);
  EXPECT_EQ(calc.VarT, 99);  // kept
}

// The texts that are not replayed are left to Evaluate, one t at a time.
TEST(EvaluateColumn, RefusesWhatIsNotReplayed) {
  TCalcul calc;
  TColumn column;
  const double t[] = {1};
  for (const std::string& text : {std::string("sin(t"), std::string("t+*2"), std::string(2000, 't'),
                                  std::string("\x01given")})
    EXPECT_FALSE(calc.EvaluateColumn(text, t, 1, column)) << text.substr(0, 10);
}

// Once the work is cancelled, a column throws as an evaluation does.
TEST(EvaluateColumn, ThrowsOnceCancelled) {
  TCalcul calc;
  std::atomic<bool> cancel = true;
  calc.Cancel = &cancel;
  TColumn column;
  const double t[] = {1};
  EXPECT_THROW(calc.EvaluateColumn("t", t, 1, column), calcul::TCancelled);
}

}  // namespace
