#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <iterator>
#include <numeric>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "calcul/functions.h"
#include "calcul/stages.h"
#include "platform/rtl/fpfault.h"
#include "platform/rtl/mathfn.h"
#include "platform/rtl/rounding.h"

namespace calcul {

namespace {

constexpr int kFirstResult = SlotCount + 1;
constexpr long double kDivThreshold = 1e-12L;

// Whole-exponent powers take one rounded step per unit of the exponent, as far as people type
// them. Past this many steps the rest is one extended power, within a few ulps of the
// step-by-step product, so that no text of powers costs milliseconds.
constexpr std::int32_t kMaxPowerSteps = 32;

// base^m by squaring in extended precision: a few ulps of a double from the exact power while
// m is below a few thousand, and a tenth of the library's time. Beyond, the library's power.
long double WholePower(long double base, std::int64_t m) {
  if (m >= 4096) return std::pow(base, static_cast<long double>(m));
  long double result = 1;
  for (; m > 0; m >>= 1) {
    if (m & 1) result *= base;
    base *= base;
  }
  return result;
}

// One binary operation as a group's pass takes it: the operands widened to extended
// precision, the result rounded where it is stored. False, with the message, when a test fails.
// Inline everywhere, so that a replayed operation, whose code is known, is only its own case.
[[gnu::always_inline]] inline bool Binary(char op, double left, double right, double& result,
                                          const char*& failed) {
  const long double a = left, b = right;
  long double r = 0;
  switch (op) {
    case '^':
      if (const char* why = PowerFailure(left, right)) {
        failed = why;
        return false;
      }
      r = Power(left, right);
      break;
    case '*':
      r = a * b;
      break;
    case '+':
      r = a + b;
      break;
    case '-':
      r = a - b;
      break;
    case '/':
      if (std::fabs(b) <= kDivThreshold) {
        failed = msg::ZeroDiv;
        return false;
      }
      r = a / b;
      break;
  }
  result = rtl::StoreDouble(r);
  return true;
}

// One function as the function pass takes it: its row's domain test, the message when the
// argument lies outside, and its value. Inline everywhere: where the row is known (a replayed
// operation), its test and value are called directly and inlined.
[[gnu::always_inline]] inline bool Function(const TFunction& f, double argument, double& result,
                                            const char*& failed) {
  if (f.checkedValue) {
    if (f.checkedValue(argument, result)) return true;
    failed = f.message;
    return false;
  }
  if (f.inDomain && !f.inDomain(argument)) {
    failed = f.message;
    return false;
  }
  result = f.value(argument);
  return true;
}

// The replay's operations, one function for each code.
template <unsigned char kCode>
bool Apply(const double& a, const double& b, double& result, const char*& failed) {
  if constexpr (kCode == fcNeg) {
    result = NegateOp(a);
    return true;
  } else if constexpr (kCode > fcNeg) {
    constexpr const TFunction& f = *FunctionOf(kCode);
    return Function(f, a, result, failed);
  } else {
    return Binary(static_cast<char>(kCode), a, b, result, failed);
  }
}

// Apply on each lane still going. A lane's fault stops that lane alone and is kept for it.
template <unsigned char kCode>
void ApplyColumn(const double* a, const double* b, double* result, TColumn& c) {
  for (int i = 0; i < c.n;) {
    try {
      for (; i < c.n; ++i) {
        if (c.stops != 0 && c.stopped[i]) continue;
        const char* failed = nullptr;
        if (!Apply<kCode>(a[i], b[i], result[i], failed)) [[unlikely]] {
          c.messages[i] = failed;
          c.stopped[i] = TColumn::kFailed;
          ++c.stops;
        }
      }
    } catch (...) {
      c.faults[i] = std::current_exception();
      c.stopped[i] = TColumn::kFault;
      ++c.stops;
      ++i;
    }
  }
}

struct TApplies {
  TProgram::TApply one;
  TProgram::TApplyColumn column;
};

template <size_t... k>
constexpr std::array<TApplies, sizeof...(k)> FunctionApplies(std::index_sequence<k...>) {
  return {TApplies{Apply<static_cast<unsigned char>(fcSin + k)>,
                   ApplyColumn<static_cast<unsigned char>(fcSin + k)>}...};
}
// Apply of each function, in the rows' order.
constexpr auto kFunctionApplies = FunctionApplies(std::make_index_sequence<kFunctions.size()>());

template <unsigned char kCode>
constexpr TApplies AppliesOf() {
  return {Apply<kCode>, ApplyColumn<kCode>};
}

TApplies ApplyOf(unsigned char code) {
  switch (code) {
    case '^':
      return AppliesOf<'^'>();
    case '*':
      return AppliesOf<'*'>();
    case '/':
      return AppliesOf<'/'>();
    case '+':
      return AppliesOf<'+'>();
    case '-':
      return AppliesOf<'-'>();
    case fcNeg:
      return AppliesOf<fcNeg>();
  }
  if (FunctionOf(code)) return kFunctionApplies[code - fcSin];
  throw std::logic_error("no operation of this code");
}

}  // namespace

bool BinaryOp(char op, double left, double right, double& result, const char*& failed) {
  return Binary(op, left, right, result, failed);
}

bool FunctionOp(unsigned char code, double x, double& result, const char*& failed) {
  const TFunction* f = FunctionOf(code);
  if (!f) throw std::logic_error("not a function code");
  return Function(*f, x, result, failed);
}

double NegateOp(double x) {
  return rtl::StoreDouble(-static_cast<long double>(x));
}

namespace {

// One group of the working text, reduced on its slots. The passes depend on the text alone,
// never on the values: recording a group (TProgram) takes the same steps with value names in
// place of values, and computes nothing.
template <bool kRecord>
class TGroup {
 public:
  using TCell = std::conditional_t<kRecord, int, double>;  // a value, or its name
  using TCells = std::array<TCell, SlotCount + 1>;

  TGroup(std::string& text, TCells& cells, int left, int right, std::string& error,
         TProgram* program)
      : t_(text), s_(cells), left_(left), r_(right), error_(error), program_(program) {}

  void Reduce() {
    if (left_ + 1 < r_) {
      if (!BinaryPass("^")) return;
      if (!FunctionPass()) return;
      if (!BinaryPass("*/")) return;
      if (static_cast<unsigned char>(At(left_ + 1)) == fcNeg) {
        if constexpr (kRecord)
          s_[left_ + 1] = Emit(fcNeg, s_[left_ + 2], 0);
        else
          s_[left_ + 1] = NegateOp(s_[left_ + 2]);
        Replace(left_ + 1, left_ + 2);
      }
      BinaryPass("+-");
    }
    s_[left_] = s_[left_ + 1];
    Replace(left_, left_ + 2);
  }

 private:
  char At(int k) const { return t_[k - 1]; }

  // Names up to SlotCount are the scanned slots; kFirstResult on, the operations' results.
  int Emit(unsigned char code, int a, int b) {
    const TApplies applies = ApplyOf(code);
    program_->ops.push_back({applies.one, applies.column, code, static_cast<std::uint16_t>(a),
                             static_cast<std::uint16_t>(b)});
    return kFirstResult + static_cast<int>(program_->ops.size()) - 1;
  }

  // Positions k to m become one "h" at k; what follows moves up with its slots.
  void Replace(int k, int m) {
    const int len = static_cast<int>(t_.size());
    m = std::min(m, len);  // the empty group "()" closes into one "h" as well
    t_[k - 1] = 'h';
    t_.erase(k, m - k);
    std::copy(s_.begin() + m + 1, s_.begin() + len + 1, s_.begin() + k + 1);
    r_ -= m - k;
  }

  // One left-to-right pass over the binary operators in `ops`; false when a test failed.
  bool BinaryPass(const char* ops) {
    for (int pos = left_ + 1; pos < r_;) {
      const char op = At(pos);
      if (!std::strchr(ops, op) || op == '\0') {
        ++pos;
        continue;
      }
      if constexpr (kRecord) {
        s_[pos - 1] = Emit(static_cast<unsigned char>(op), s_[pos - 1], s_[pos + 1]);
      } else {
        const char* failed = nullptr;
        if (!BinaryOp(op, s_[pos - 1], s_[pos + 1], s_[pos - 1], failed)) {
          error_ = failed;
          return false;
        }
      }
      Replace(pos - 1, pos + 1);
    }
    return true;
  }

  bool FunctionPass() {
    for (int pos = left_ + 1; pos < r_;) {
      const unsigned char code = static_cast<unsigned char>(At(pos));
      if (code < fcSin || code > fcFact) {
        ++pos;
        continue;
      }
      if constexpr (kRecord) {
        s_[pos] = Emit(code, s_[pos + 1], 0);
      } else {
        const char* failed = nullptr;
        if (!FunctionOp(code, s_[pos + 1], s_[pos], failed)) {
          error_ = failed;
          return false;
        }
      }
      Replace(pos, pos + 1);
    }
    return true;
  }

  std::string& t_;
  TCells& s_;
  int left_;
  int r_;
  std::string& error_;
  TProgram* program_;
};

}  // namespace

void ReduceGroup(std::string& text, TSlots& slots, int left, int right, std::string& errorMessage) {
  TGroup<false>(text, slots, left, right, errorMessage, nullptr).Reduce();
}

TProgram Record(std::string text) {
  TProgram program;
  std::array<int, SlotCount + 1> names;
  std::iota(names.begin(), names.end(), 0);  // at first, each slot its own value
  std::string unused;
  while (text.size() > 1) {
    const size_t right = text.find(')');
    const size_t left = text.rfind('(', right);
    TGroup<true>(text, names, static_cast<int>(left) + 1, static_cast<int>(right) + 1, unused,
                 &program)
        .Reduce();
  }
  // Registers instead of names: first the slots read, in the order first read, then the
  // operations' results.
  const auto binary = [](const TProgram::TInstruction& op) { return op.code < fcNeg; };
  std::array<int, SlotCount + 1> inputOf;
  inputOf.fill(-1);
  const auto addInput = [&](int name) {
    if (name < kFirstResult && inputOf[name] < 0) {
      inputOf[name] = static_cast<int>(program.inputs.size());
      program.inputs.push_back(name);
    }
  };
  for (const TProgram::TInstruction& op : program.ops) {
    addInput(op.a);
    if (binary(op)) addInput(op.b);
  }
  addInput(names[1]);
  const int firstResult = static_cast<int>(program.inputs.size());
  const auto reg = [&](int name) {
    return static_cast<std::uint16_t>(name < kFirstResult ? inputOf[name]
                                                          : firstResult + name - kFirstResult);
  };
  for (TProgram::TInstruction& op : program.ops) {
    op.a = reg(op.a);
    op.b = binary(op) ? reg(op.b) : 0;
  }
  program.result = reg(names[1]);
  return program;
}

const char* PowerFailure(double base, double exponent) {
  // Beyond the whole numbers of 32 bits Power's conversion faults before any of this.
  if (!(std::fabs(exponent) < 2147483648.0) || exponent == std::trunc(exponent) || base > 0)
    return nullptr;
  if (base < 0) return msg::NegPower;
  return exponent < 0 ? msg::ZeroDiv : nullptr;
}

double Power(double base, double exponent) {
  if (exponent == 0) return 1;
  const std::int32_t n = rtl::Trunc(exponent);
  if (n != exponent) {
    if (base > 0)
      return rtl::StoreDouble(
          std::exp(static_cast<long double>(exponent) * std::log(static_cast<long double>(base))));
    // 0 to a fractional power above 0; the others have no value (PowerFailure).
    return 0;
  }
  const bool divide = n < 0;
  // |n| as a wider type: -2^31 has no 32-bit opposite.
  const std::int64_t steps = divide ? -std::int64_t{n} : std::int64_t{n};
  // Every step of these is exact: the product is known without taking them. (0 to a negative
  // power still divides by 0 at the first step.)
  const bool odd = steps % 2 == 1;
  if (std::fabs(base) == 1) return odd ? base : 1.0;
  if (base == 0 && !divide) return odd ? base : 0.0;
  if (base == 0) throw rtl::EZeroDivide();  // the first step's 1 / 0
  // Once a step overflows, the infinity stays through every later step, and 0 stays 0: one
  // check after the loop says what a check after each step would.
  const std::int64_t byStep = std::min<std::int64_t>(steps, kMaxPowerSteps);
  double result = 1;
  if (divide)
    for (std::int64_t k = 0; k < byStep; ++k) result = static_cast<long double>(result) / base;
  else
    for (std::int64_t k = 0; k < byStep; ++k) result = static_cast<long double>(result) * base;
  result = rtl::StoreDouble(result);
  if (steps == byStep) return result;
  // Past that, the rest is one extended power: the product has reached 0, the overflow fault
  // or a value near magnitude 1 by then, and the power gets there the same way.
  const std::int64_t rest = steps - byStep;
  if (result == 0) return rest % 2 == 1 && base < 0 ? -result : result;
  const long double power = WholePower(base, rest);
  return rtl::StoreDouble(divide ? result / power : result * power);
}

double Factorial(double x) {
  const std::int32_t n = rtl::Trunc(x);
  if (!(x > 1 && n >= 2)) return 1;
  // 171! is beyond the double range; say so without multiplying up to n.
  if (n > 170) throw rtl::EOverflow();
  // The same extended products, taken once: a text of factorials costs no more than a sum.
  static const std::array<double, 171> table = [] {
    std::array<double, 171> t{};
    long double product = 1;
    t[0] = t[1] = 1;
    for (std::int32_t k = 2; k <= 170; ++k) {
      product *= k;
      t[k] = rtl::StoreDouble(product);
    }
    return t;
  }();
  return table[n];
}

}  // namespace calcul
