// Enclosures of the derivatives: the recorded reduction replayed on Taylor series in t whose
// coefficients are intervals over a stretch. The recurrences are the usual ones of automatic
// differentiation; taken on intervals they hold every t of the stretch at once, so that what
// they say of a derivative (no zero in it, one sign) is proven there.
#include <cmath>
#include <cstdint>
#include <vector>

#include "calcul/calcul.h"
#include "calcul/functions.h"
#include "calcul/given.h"
#include "calcul/interval.h"
#include "calcul/stages.h"
#include "platform/rtl/fpfault.h"

namespace calcul {

namespace {

using L = long double;
using TS = TIntervalSeries;
namespace iv = interval;
namespace se = series;

constexpr double kDivThreshold = 1e-12;

struct TRegister {
  TS s;
  bool varies = false;
};

// exp(u): e' = u' e.
TS ExpOf(const TS& u) {
  TS e;
  e.order = u.order;
  e.c[0] = iv::Exp(u.c[0]);
  for (int k = 1; k <= u.order; ++k) {
    TInterval sum{0, 0};
    for (int j = 1; j <= k; ++j) sum = iv::Add(sum, iv::Scale(iv::Mul(u.c[j], e.c[k - j]), j));
    e.c[k] = iv::Div(sum, iv::Point(k));
  }
  return e;
}

// The series whose derivative is u' / w and whose value is `value` (ln, arctan, arcsin).
bool IntegralOf(const TS& u, const TS& w, const TInterval& value, TS& out) {
  TS q;
  if (!se::Div(se::Differentiate(u), w, q)) return false;
  out = se::Integrate(q, value);
  out.order = u.order;
  return true;
}

// sin u and cos u together: s' = u' c, c' = -u' s.
void SinCosOf(const TS& u, TS& s, TS& c) {
  s.order = c.order = u.order;
  s.c[0] = iv::Sin(u.c[0]);
  c.c[0] = iv::Cos(u.c[0]);
  for (int k = 1; k <= u.order; ++k) {
    TInterval ss{0, 0}, cs{0, 0};
    for (int j = 1; j <= k; ++j) {
      ss = iv::Add(ss, iv::Scale(iv::Mul(u.c[j], c.c[k - j]), j));
      cs = iv::Add(cs, iv::Scale(iv::Mul(u.c[j], s.c[k - j]), j));
    }
    s.c[k] = iv::Div(ss, iv::Point(k));
    c.c[k] = iv::Neg(iv::Div(cs, iv::Point(k)));
  }
}

// u^n for a whole n above 0, by squaring: defined across 0.
TS WholePowerOf(const TS& u, std::int64_t n) {
  TS result = se::Constant(1, u.order), square = u;
  for (; n > 0; n >>= 1) {
    if (n & 1) result = se::Mul(result, square);
    if (n > 1) square = se::Mul(square, square);
  }
  return result;
}

// u^p for u above 0: u y' = p u' y.
TS RealPowerOf(const TS& u, L p) {
  TS y;
  y.order = u.order;
  y.c[0] = iv::Exp(iv::Scale(iv::Log(u.c[0]), p));
  for (int k = 1; k <= u.order; ++k) {
    TInterval sum{0, 0};
    for (int j = 0; j < k; ++j)
      sum = iv::Add(sum, iv::Scale(iv::Mul(u.c[k - j], y.c[j]), p * (k - j) - j));
    y.c[k] = iv::Div(sum, iv::Scale(u.c[0], k));
  }
  return y;
}

class TSeriesReplay {
 public:
  enum class TStop { None, MayFail, Unbounded };
  TStop stop = TStop::None;
  bool surelyFails = false;
  int order = 0;

  TRegister Step(const TProgram::TInstruction& op, const TRegister& a, const TRegister& b) {
    const unsigned char code = op.code;
    const bool binary = code < fcNeg;
    TRegister r;
    r.varies = a.varies || (binary && b.varies);
    if (!r.varies) {
      // Of constants alone: the evaluator's own operation.
      double value = 0;
      const char* failed = nullptr;
      try {
        if (!op.apply(a.s.c[0].lo, b.s.c[0].lo, value, failed)) return Fail(true);
      } catch (const rtl::EMathError&) {
        return Fail(true);
      }
      r.s = se::Constant(value, order);
      return r;
    }
    const TS& u = a.s;
    const TInterval& x = u.c[0];
    switch (code) {
      case '+':
        r.s = se::Add(u, b.s);
        break;
      case '-':
        r.s = se::Sub(u, b.s);
        break;
      case '*':
        r.s = se::Mul(u, b.s);
        break;
      case '/': {
        const TInterval& d = b.s.c[0];
        if (d.lo > -kDivThreshold && d.hi < kDivThreshold) return Fail(true);
        if (d.lo <= kDivThreshold && d.hi >= -kDivThreshold) return Fail(false);
        se::Div(u, b.s, r.s);
        break;
      }
      case fcNeg:
        r.s = se::Neg(u);
        break;
      case '^':
        if (!Power(a, b, r.s)) return Fail(false);
        break;
      case fcSin:
      case fcCos: {
        TS s, c;
        SinCosOf(u, s, c);
        r.s = code == fcSin ? s : c;
        break;
      }
      case fcExp:
        r.s = ExpOf(u);
        break;
      case fcLn:
        if (x.hi <= functions::kLogThreshold) return Fail(true);
        if (!(x.lo > functions::kLogThreshold)) return Fail(false);
        if (!IntegralOf(u, u, iv::Log(x), r.s)) return Fail(false);
        break;
      case fcArcTan:
        IntegralOf(u, se::Add(se::Constant(1, order), se::Mul(u, u)), iv::ArcTan(x), r.s);
        break;
      case fcTan: {
        TS s, c;
        SinCosOf(u, s, c);
        if (iv::HoldsZero(c.c[0])) return Stop(TStop::Unbounded);
        se::Div(s, c, r.s);
        iv::Intersect(r.s.c[0], iv::Tan(x), r.s.c[0]);
        break;
      }
      case fcSqr:
        r.s = se::Mul(u, u);
        iv::Intersect(r.s.c[0], iv::Sqr(x), r.s.c[0]);
        break;
      case fcSqrt: {
        if (x.hi < 0) return Fail(true);
        if (!(x.lo > 0)) return Fail(false);  // steep at 0
        // s^2 = u: 2 s0 s_k = u_k - (the products of the lower terms).
        TS s;
        s.order = order;
        s.c[0] = iv::Sqrt(x);
        for (int k = 1; k <= order; ++k) {
          TInterval sum = u.c[k];
          for (int j = 1; j < k; ++j) sum = iv::Sub(sum, iv::Mul(s.c[j], s.c[k - j]));
          s.c[k] = iv::Div(sum, iv::Scale(s.c[0], 2));
        }
        r.s = s;
        break;
      }
      case fcAbs:
        if (iv::Positive(x))
          r.s = u;
        else if (iv::Negative(x))
          r.s = se::Neg(u);
        else
          return Fail(false);  // a kink, or none: not told here
        break;
      case fcArcSin:
      case fcArcCos: {
        if (x.lo > 1 || x.hi < -1) return Fail(true);
        if (!(x.lo > -1 && x.hi < 1)) return Fail(false);
        // (arcsin u)' = u' / sqrt(1 - u^2); arccos is π/2 less.
        TRegister root;
        root.varies = true;
        const TS w = se::Sub(se::Constant(1, order), se::Mul(u, u));
        TProgram::TInstruction sqrt{nullptr, nullptr, fcSqrt, 0, 0};
        root = Step(sqrt, TRegister{w, true}, TRegister{});
        if (stop != TStop::None) return {};
        IntegralOf(u, root.s, iv::ArcSin(x), r.s);
        if (code == fcArcCos) {
          r.s = se::Neg(r.s);
          r.s.c[0] = iv::Add(r.s.c[0], iv::Point(functions::kHalfPi));
          // kHalfPi is π/2 rounded: an ulp of it either way.
          r.s.c[0] = iv::Add(r.s.c[0], {-0x1p-52, 0x1p-52});
        }
        break;
      }
      case fcFact:
        // Defined at whole numbers alone: no stretch of t has derivatives.
        return Fail(false);
      default:
        return Fail(false);
    }
    for (int k = 0; k <= order; ++k)
      if (!iv::Finite(r.s.c[k])) return Fail(false);
    return r;
  }

 private:
  TRegister Stop(TStop why) {
    if (stop == TStop::None || why == TStop::MayFail) stop = why;
    return {};
  }
  TRegister Fail(bool surely) {
    surelyFails = surelyFails || surely;
    return Stop(TStop::MayFail);
  }

  // base^exponent as the evaluator takes it: a whole exponent across 0, any other of a base
  // above 0.
  bool Power(const TRegister& base, const TRegister& exponent, TS& out) {
    const TInterval& x = base.s.c[0];
    if (!exponent.varies) {
      const double e = exponent.s.c[0].lo;
      if (!(std::fabs(e) < 2147483648.0)) return false;
      if (e == 0) {
        out = se::Constant(1, order);
        return true;
      }
      if (e == std::trunc(e)) {
        const std::int64_t n = static_cast<std::int64_t>(std::fabs(e));
        out = WholePowerOf(base.s, n);
        if (e > 0) return true;
        return se::Div(se::Constant(1, order), out, out);
      }
      if (x.hi < 0) surelyFails = true;
      if (!(x.lo > 0)) return false;
      out = RealPowerOf(base.s, e);
      return true;
    }
    if (!(x.lo > 0)) return false;
    TS ln;
    if (!IntegralOf(base.s, base.s, iv::Log(x), ln)) return false;
    out = ExpOf(se::Mul(exponent.s, ln));
    return true;
  }
};

}  // namespace

bool TCalcul::EncloseSeries(const std::string& text, double tLow, double tHigh, int order,
                            TIntervalSeries& out, TEnclosure::TState& state, bool& surelyFails) {
  state = TEnclosure::TState::MayFail;
  surelyFails = false;
  out = TIntervalSeries{};
  if (order < 0 || order > kMostSeriesOrder) return false;
  // A curve through a table's points has no series enclosure here: not known, rather than a
  // curve that fails, unless its table could not be read.
  if (IsGiven(text)) {
    surelyFails = !ReadGiven(text).message.empty();
    return false;
  }
  if (text.size() + 2 > 6 * SlotCount) return false;
  const TPrepared& prepared = Prepare(text);
  if (!prepared.failure.empty()) {
    surelyFails = true;
    return false;
  }
  const TProgram& program = *prepared.program;
  thread_local std::vector<TRegister> r;
  r.assign(program.Registers(), TRegister{});
  for (size_t k = 0; k < program.inputs.size(); ++k)
    r[k].s = series::Constant(prepared.registers[k], order);
  for (const auto& [reg, member] : prepared.variables) {
    TRegister& v = r[static_cast<size_t>(reg)];
    if (member == &TCalcul::VarT) {
      v.s = series::Constant(0, order);
      v.s.c[0] = {tLow, tHigh};
      if (order > 0) v.s.c[1] = {1, 1};
      v.varies = true;
    } else {
      v.s = series::Constant(member ? this->*member : static_cast<double>(VarN), order);
    }
  }
  TSeriesReplay replay;
  replay.order = order;
  size_t next = program.inputs.size();
  for (const TProgram::TInstruction& op : program.ops) {
    r[next] = replay.Step(op, r[op.a], r[op.b]);
    if (replay.stop != TSeriesReplay::TStop::None) {
      state = replay.stop == TSeriesReplay::TStop::MayFail ? TEnclosure::TState::MayFail
                                                           : TEnclosure::TState::Unbounded;
      surelyFails = replay.surelyFails;
      return false;
    }
    ++next;
  }
  out = r[static_cast<size_t>(program.result)].s;
  out.order = order;
  state = TEnclosure::TState::Bounded;
  return true;
}

}  // namespace calcul
