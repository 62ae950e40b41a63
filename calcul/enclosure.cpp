// Enclosures: an expression's recorded reduction replayed on intervals of t, each bound rounded
// outward, with the derivative in t alongside. What a replay over [ta, tb] gives holds every
// value the evaluator can return there (its own rounding included), or says that it may fail.
#include <algorithm>
#include <cmath>
#include <limits>

#include "calcul/calcul.h"
#include "calcul/functions.h"
#include "calcul/given.h"
#include "calcul/stages.h"
#include "platform/rtl/fpfault.h"

namespace calcul {

namespace {

using L = long double;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr L kPiL = 3.14159265358979323846264338327950288L;
// The reducer's own thresholds: a divisor this near 0 fails, a logarithm's argument must exceed
// its threshold.
constexpr double kDivThreshold = 1e-12;

// [lo, hi]; empty of meaning once the replay has said it may fail.
struct TI {
  double lo = 0, hi = 0;
};

// Moved outward by at least `ulps` units in the last place (and past 0 by the least double):
// the evaluator rounds each value once where it stores it (twice, through the extended
// precision), and the library's functions are within an ulp.
double Down(double x, int ulps = 2) {
  if (!std::isfinite(x)) return x;
  return x - (std::fabs(x) * (ulps * 0x1p-52) + std::numeric_limits<double>::denorm_min());
}
double Up(double x, int ulps = 2) {
  if (!std::isfinite(x)) return x;
  return x + (std::fabs(x) * (ulps * 0x1p-52) + std::numeric_limits<double>::denorm_min());
}
TI Out(L lo, L hi, int ulps = 2) {
  return {Down(static_cast<double>(lo), ulps), Up(static_cast<double>(hi), ulps)};
}
TI Point(double x) {
  return {x, x};
}
bool Finite(const TI& a) {
  return std::isfinite(a.lo) && std::isfinite(a.hi);
}
TI Hull(const TI& a, const TI& b) {
  return {std::min(a.lo, b.lo), std::max(a.hi, b.hi)};
}

TI Add(const TI& a, const TI& b) {
  return Out(static_cast<L>(a.lo) + b.lo, static_cast<L>(a.hi) + b.hi);
}
TI Sub(const TI& a, const TI& b) {
  return Out(static_cast<L>(a.lo) - b.hi, static_cast<L>(a.hi) - b.lo);
}
TI Neg(const TI& a) {
  return {-a.hi, -a.lo};
}
TI Mul(const TI& a, const TI& b) {
  const L p[] = {static_cast<L>(a.lo) * b.lo, static_cast<L>(a.lo) * b.hi,
                 static_cast<L>(a.hi) * b.lo, static_cast<L>(a.hi) * b.hi};
  return Out(*std::min_element(p, p + 4), *std::max_element(p, p + 4));
}
bool HoldsZero(const TI& a) {
  return a.lo <= 0 && a.hi >= 0;
}
// a / b for b without 0.
TI Div(const TI& a, const TI& b) {
  const L p[] = {static_cast<L>(a.lo) / b.lo, static_cast<L>(a.lo) / b.hi,
                 static_cast<L>(a.hi) / b.lo, static_cast<L>(a.hi) / b.hi};
  return Out(*std::min_element(p, p + 4), *std::max_element(p, p + 4));
}
TI Scale(const TI& a, L k) {
  return Mul(a, Out(k, k, 0));
}
TI Sqr(const TI& a) {
  const L l = std::fabs(static_cast<L>(a.lo)), h = std::fabs(static_cast<L>(a.hi));
  const L low = HoldsZero(a) ? 0 : std::min(l, h);
  return Out(low * low, std::max(l, h) * std::max(l, h));
}
// A monotone function of the interval, increasing or decreasing, with a margin for the
// library's accuracy and an absolute one (`slack`) for a reduction of its argument.
template <class F>
TI Monotone(const TI& a, F f, bool increasing, L slack = 0) {
  const L x = f(static_cast<L>(a.lo)), y = f(static_cast<L>(a.hi));
  const L lo = increasing ? x : y, hi = increasing ? y : x;
  return Out(lo - slack, hi + slack, 3);
}

// Whether some c + 2kπ lies in [lo, hi] (a little widened: the argument is rounded).
bool Reaches(L lo, L hi, L c) {
  const L fudge = 1e-15L * (std::fabs(lo) + std::fabs(hi) + 1);
  const L k = std::ceil((lo - fudge - c) / (2 * kPiL));
  return c + k * 2 * kPiL <= hi + fudge;
}
// sin (shift 0) or cos (shift π/2: cos x = sin(x + π/2)) over the interval.
TI SinOver(const TI& a, L shift) {
  const L lo = a.lo, hi = a.hi;
  // The x87's sine reduces its argument by a 66-bit π: off by that much of the argument.
  const L slack = (std::fabs(lo) + std::fabs(hi)) * 0x1p-62L;
  if (hi - lo >= 2 * kPiL || std::fabs(lo) > 1e15L || std::fabs(hi) > 1e15L) return {-1, 1};
  const auto f = [shift](L x) { return shift == 0 ? std::sin(x) : std::cos(x); };
  L bottom = std::min(f(lo), f(hi)), top = std::max(f(lo), f(hi));
  if (Reaches(lo + shift, hi + shift, kPiL / 2)) top = 1;
  if (Reaches(lo + shift, hi + shift, -kPiL / 2)) bottom = -1;
  const TI r = Out(bottom - slack, top + slack, 3);
  return {std::max(r.lo, -1.0), std::min(r.hi, 1.0)};
}

// A register: its values over the interval, and the derivative in t (when known there).
struct TR {
  TI v, d;
  bool varies = false;
  bool slope = true;  // d holds every derivative (false: it may be unbounded, or none there)
};

class TReplay {
 public:
  enum class TStop { None, MayFail, Unbounded };
  TStop stop = TStop::None;

  TR Step(const TProgram::TInstruction& op, const TR& a, const TR& b) {
    const unsigned char code = op.code;
    TR r;
    // A function's or a negation's b is no operand.
    const bool binary = code < fcNeg;
    r.varies = a.varies || (binary && b.varies);
    r.slope = a.slope && (!binary || b.slope);
    if (!r.varies) {
      // Of constants alone: the evaluator's own operation, the same double (a whole exponent
      // stays whole).
      double value = 0;
      const char* failed = nullptr;
      try {
        if (!op.apply(a.v.lo, b.v.lo, value, failed)) return Fail();
      } catch (const rtl::EMathError&) {
        return Fail();
      }
      r.v = Point(value);
      r.d = {0, 0};
      return r;
    }
    switch (code) {
      case '+':
        r.v = Add(a.v, b.v);
        r.d = Add(a.d, b.d);
        break;
      case '-':
        r.v = Sub(a.v, b.v);
        r.d = Sub(a.d, b.d);
        break;
      case '*':
        r.v = Mul(a.v, b.v);
        r.d = Add(Mul(a.d, b.v), Mul(a.v, b.d));
        break;
      case '/':
        if (b.v.lo <= kDivThreshold && b.v.hi >= -kDivThreshold) return Fail();
        r.v = Div(a.v, b.v);
        r.d = Div(Sub(a.d, Mul(r.v, b.d)), b.v);
        break;
      case fcNeg:
        r.v = Neg(a.v);
        r.d = Neg(a.d);
        break;
      case '^':
        if (!Power(a, b, r)) return Fail();
        break;
      case fcSin:
        r.v = SinOver(a.v, 0);
        r.d = Mul(SinOver(a.v, kPiL / 2), a.d);
        break;
      case fcCos:
        r.v = SinOver(a.v, kPiL / 2);
        r.d = Mul(Neg(SinOver(a.v, 0)), a.d);
        break;
      case fcExp:
        r.v = Monotone(
            a.v, [](L x) { return std::exp(x); }, true);
        r.d = Mul(r.v, a.d);
        break;
      case fcLn:
        if (!(a.v.lo > functions::kLogThreshold)) return Fail();
        r.v = Monotone(
            a.v, [](L x) { return std::log(x); }, true);
        r.d = Div(a.d, a.v);
        break;
      case fcArcTan:
        r.v = Monotone(
            a.v, [](L x) { return std::atan(x); }, true);
        r.d = Div(a.d, Add(Point(1), Sqr(a.v)));
        break;
      case fcTan: {
        // Between two poles it rises; a pole inside runs off to infinity.
        if (a.v.hi - a.v.lo >= kPiL || Reaches(a.v.lo, a.v.hi, kPiL / 2) ||
            Reaches(a.v.lo, a.v.hi, -kPiL / 2))
          return Stop(TStop::Unbounded);
        const L slack = (std::fabs(static_cast<L>(a.v.lo)) + std::fabs(a.v.hi)) * 0x1p-62L;
        r.v = Monotone(
            a.v, [](L x) { return std::sin(x) / std::cos(x); }, true, slack);
        r.d = Mul(Add(Point(1), Sqr(r.v)), a.d);
        break;
      }
      case fcSqr:
        r.v = Sqr(a.v);
        r.d = Mul(Scale(a.v, 2), a.d);
        break;
      case fcSqrt:
        if (a.v.lo < 0) return Fail();
        r.v = Monotone(
            a.v, [](L x) { return std::sqrt(x); }, true);
        if (a.v.lo > 0)
          r.d = Div(a.d, Scale(r.v, 2));
        else
          r.slope = !a.varies;  // steep at 0
        break;
      case fcAbs:
        if (a.v.lo >= 0) {
          r.v = a.v, r.d = a.d;
        } else if (a.v.hi <= 0) {
          r.v = Neg(a.v), r.d = Neg(a.d);
        } else {
          // Lipschitz across its kink: the one-sided slopes bound the change.
          r.v = {0, std::max(-a.v.lo, a.v.hi)};
          r.d = Hull(a.d, Neg(a.d));
        }
        break;
      case fcArcSin:
      case fcArcCos: {
        if (a.v.lo < -1 || a.v.hi > 1) return Fail();
        const bool sine = code == fcArcSin;
        // The arc cosine is π/2 less an arc tangent stored as a double first: near 1, where
        // it is small, that rounding (half an ulp of π/2) is no longer relative to it.
        const L slack = sine ? 0 : 0x1p-52L;
        r.v = Monotone(
            a.v, [sine](L x) { return sine ? std::asin(x) : std::acos(x); }, sine, slack);
        if (a.v.lo > -1 && a.v.hi < 1) {
          const TI root = Monotone(
              Sub(Point(1), Sqr(a.v)), [](L x) { return std::sqrt(x); }, true);
          r.d = Div(sine ? a.d : Neg(a.d), root);
        } else {
          r.slope = !a.varies;
        }
        break;
      }
      case fcFact:
        // Defined at whole numbers alone: over any stretch of t, it may fail.
        return Fail();
      default:
        return Fail();
    }
    if (!r.varies) r.d = {0, 0};
    // A value beyond the double range faults in the evaluator.
    if (!Finite(r.v)) return Fail();
    if (!Finite(r.d)) r.slope = false;
    if (!r.slope) r.d = {-kInf, kInf};
    return r;
  }

 private:
  TR Stop(TStop why) {
    if (stop == TStop::None || why == TStop::MayFail) stop = why;
    return {};
  }
  TR Fail() { return Stop(TStop::MayFail); }

  // x^n for a whole n (x without 0 when n is below 0), by steps, each rounded: a few ulps a
  // step, as far as the steps go.
  static TI WholePower(const TI& x, double e) {
    const int ulps = 4 + static_cast<int>(std::min(std::fabs(e), 64.0));
    const L n = e;
    const L a = std::pow(static_cast<L>(x.lo), n), b = std::pow(static_cast<L>(x.hi), n);
    // Monotone on either side of 0; an even power across 0 (above 0 here) is least there.
    const bool odd = std::fmod(std::fabs(e), 2.0) == 1;
    const L bottom = !odd && HoldsZero(x) ? 0 : std::min(a, b), top = std::max(a, b);
    const L margin = (std::fabs(bottom) + std::fabs(top)) * ulps * 0x1p-53L;
    return Out(bottom - margin, top + margin);
  }

  // base^exponent as the evaluator takes it (Power, PowerFailure).
  static bool Power(const TR& base, const TR& exponent, TR& r) {
    const TI& x = base.v;
    if (!exponent.varies) {
      const double e = exponent.v.lo;
      if (!(std::fabs(e) < 2147483648.0)) return false;  // faults in the conversion
      if (e == 0) {
        r.v = Point(1);
        r.d = {0, 0};
        return true;
      }
      if (e == std::trunc(e)) {
        if (e < 0 && HoldsZero(x)) return false;
        r.v = WholePower(x, e);
        if (!Finite(r.v)) return false;
        // n x^(n-1): x^(n-1) is finite where x^n is, away from 0 for n below 0.
        if (base.varies) r.d = Mul(Scale(e == 1 ? Point(1) : WholePower(x, e - 1), e), base.d);
        return true;
      }
      // A fractional power: of a base above 0 through its logarithm; 0 to a power above 0 is 0;
      // a base below 0 fails, and so does 0 to a power below 0.
      if (x.lo < 0 || (x.lo <= 0 && e < 0)) return false;
      const L n = e;
      const auto p = [n](L v) { return v == 0 ? 0 : std::exp(n * std::log(v)); };
      r.v = Monotone(x, p, e > 0);
      if (x.lo > 0) {
        r.d = Mul(Scale(Div(r.v, x), n), base.d);
      } else if (base.varies) {
        r.slope = false;  // steep at 0
      }
      return Finite(r.v);
    }
    // An exponent of t: smooth for a base above 0 (where a fractional power is taken through the
    // logarithm); anything else is defined at whole exponents alone. An exponent beyond the
    // whole numbers of 32 bits faults in its conversion.
    if (!(x.lo > 0)) return false;
    const TI& e = exponent.v;
    if (!(e.lo > -2147483648.0 && e.hi < 2147483648.0)) return false;
    const TI lnx = Monotone(
        x, [](L v) { return std::log(v); }, true);
    const TI product = Mul(e, lnx);
    if (!Finite(product)) return false;
    // A whole exponent on the way is taken by steps: a few ulps a step.
    const double steps = std::min(std::max(std::fabs(e.lo), std::fabs(e.hi)), 64.0);
    const TI power = Monotone(
        product, [](L v) { return std::exp(v); }, true);
    const L margin =
        (std::fabs(static_cast<L>(power.lo)) + std::fabs(power.hi)) * (4 + steps) * 0x1p-53L;
    r.v = Out(power.lo - margin, power.hi + margin);
    r.d = Mul(r.v, Add(Mul(exponent.d, lnx), Div(Mul(e, base.d), x)));
    return Finite(r.v);
  }
};

}  // namespace

bool TCalcul::Enclose(const std::string& text, double tLow, double tHigh, TEnclosure& out) {
  out = TEnclosure{};
  if (IsGiven(text)) {
    int coordinate = 0;
    std::string message;
    const TGivenCurve* curve = GivenCurve(text, coordinate, message);
    if (curve) curve->Enclose(coordinate, tLow, tHigh, out);
    return out.state == TEnclosure::TState::Bounded;
  }
  // As Evaluate refuses it: too long to prepare, or failing whatever the variables.
  if (text.size() + 2 > 6 * SlotCount) return false;
  const TPrepared& prepared = Prepare(text);
  if (!prepared.failure.empty()) return false;
  const TProgram& program = *prepared.program;
  // Kept from one replay to the next: a refined curve replays thousands of times.
  thread_local std::vector<TR> r;
  r.assign(program.Registers(), TR{});
  for (size_t k = 0; k < program.inputs.size(); ++k) r[k].v = Point(prepared.registers[k]);
  for (const auto& [reg, member] : prepared.variables)
    r[static_cast<size_t>(reg)] =
        member == &TCalcul::VarT
            ? TR{{tLow, tHigh}, {1, 1}, true, true}
            : TR{Point(member ? this->*member : static_cast<double>(VarN)), {0, 0}, false, true};
  TReplay replay;
  size_t next = program.inputs.size();
  for (const TProgram::TInstruction& op : program.ops) {
    r[next] = replay.Step(op, r[op.a], r[op.b]);
    if (replay.stop != TReplay::TStop::None) {
      out.state = replay.stop == TReplay::TStop::MayFail ? TEnclosure::TState::MayFail
                                                         : TEnclosure::TState::Unbounded;
      return false;
    }
    ++next;
  }
  const TR& result = r[static_cast<size_t>(program.result)];
  out.state = TEnclosure::TState::Bounded;
  out.lo = result.v.lo;
  out.hi = result.v.hi;
  out.slopeKnown = result.slope;
  out.slopeLo = result.d.lo;
  out.slopeHi = result.d.hi;
  return true;
}

}  // namespace calcul
