// The derivatives of an expression in t: its recorded reduction replayed on truncated Taylor
// numbers. Each register carries its value (computed by the operation itself, so that it is the
// plot's value bit for bit) and the coefficients of t^1, t^2 and t^3 of its Taylor series about
// the point, in extended precision.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "calcul/calcul.h"
#include "calcul/functions.h"
#include "calcul/given.h"
#include "calcul/stages.h"
#include "platform/rtl/mathfn.h"

namespace calcul {

namespace {

using L = long double;

// The coefficients c[1..3] of a register's series; c[0] is its value, kept apart as a double.
// m[k] is what c[k] would be with every term taken by its size (a running bound in the manner
// of error analysis): a coefficient far below its m[k] is what is left of terms that cancelled,
// and may be rounding alone.
struct TSeries {
  std::array<L, 4> c{};
  std::array<L, 4> m{};
  bool varies = false;  // depends on t at all (not: has a nonzero derivative here)
};

// f(u) for a series u, given f and its first three derivatives at u's value:
// f(u0 + h) = f + f'h + f''h^2/2 + f'''h^3/6 with h = c1 t + c2 t^2 + c3 t^3.
TSeries Compose(const TSeries& u, L f, L f1, L f2, L f3) {
  const std::array<L, 4>& c = u.c;
  TSeries r;
  r.c[0] = f;
  // Each factor is taken at a value that may be off by its size's rounding.
  const L off = u.m[0];
  const L g = std::fabs(f) + std::fabs(f1) * off, g1 = std::fabs(f1) + std::fabs(f2) * off,
          g2 = std::fabs(f2) + std::fabs(f3) * off, g3 = std::fabs(f3);
  r.m[0] = g;
  // A constant has no derivatives, even where f has none (SQRT(0)).
  if (!u.varies) return r;
  r.varies = true;
  r.c[1] = f1 * c[1];
  r.c[2] = f1 * c[2] + f2 / 2 * c[1] * c[1];
  r.c[3] = f1 * c[3] + f2 * c[1] * c[2] + f3 / 6 * c[1] * c[1] * c[1];
  const std::array<L, 4>& m = u.m;
  r.m[1] = g1 * m[1];
  r.m[2] = g1 * m[2] + g2 / 2 * m[1] * m[1];
  r.m[3] = g1 * m[3] + g2 * m[1] * m[2] + g3 / 6 * m[1] * m[1] * m[1];
  return r;
}

TSeries Product(const TSeries& a, const TSeries& b) {
  TSeries r;
  r.varies = a.varies || b.varies;
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i <= k; ++i) {
      r.c[k] += a.c[i] * b.c[k - i];
      r.m[k] += a.m[i] * b.m[k - i];
    }
  return r;
}

TSeries Quotient(const TSeries& a, const TSeries& b) {
  TSeries q;
  q.varies = a.varies || b.varies;
  q.c[0] = a.c[0] / b.c[0];
  const L divisor = std::fabs(b.c[0]);
  q.m[0] = a.m[0] / divisor + b.m[0] * std::fabs(q.c[0]) / divisor;
  for (int k = 1; k < 4; ++k) {
    L sum = a.c[k], size = a.m[k];
    for (int i = 1; i <= k; ++i) {
      sum -= b.c[i] * q.c[k - i];
      size += b.m[i] * q.m[k - i];
    }
    q.c[k] = sum / b.c[0];
    q.m[k] = size / divisor + b.m[0] * std::fabs(q.c[k]) / divisor;
  }
  return q;
}

// u^p for a real p with u's value above 0, or a whole p: the falling factorials of p times the
// lower powers. A factor that is 0 makes its term 0, even where the lower power is not finite.
TSeries PowerOf(const TSeries& u, L p) {
  const L x = u.c[0];
  std::array<L, 4> f{};
  // One power, the others by multiplying it (the library's power is slow in extended
  // precision); at 0 each one apart, as some are not finite.
  L lowest = x != 0 ? std::pow(static_cast<double>(x), static_cast<double>(p - 3)) : 0;
  // Beyond the double range (t^1 at t = 1e-160 needs t^-2) the extended one holds it.
  if (x != 0 && (lowest == 0 || !std::isfinite(static_cast<double>(lowest))))
    lowest = std::pow(x, p - 3);
  L falling = 1;
  for (int k = 0; k < 4; ++k) {
    const L power = x != 0 ? lowest * (k == 3   ? 1
                                       : k == 2 ? x
                                       : k == 1 ? x * x
                                                : x * x * x)
                           : std::pow(x, p - k);
    f[k] = falling == 0 ? 0 : falling * power;
    falling *= p - k;
  }
  return Compose(u, f[0], f[1], f[2], f[3]);
}

TSeries Exp(const TSeries& u) {
  const L e = std::exp(static_cast<double>(u.c[0]));
  return Compose(u, e, e, e, e);
}

TSeries Ln(const TSeries& u) {
  const L x = u.c[0];
  return Compose(u, std::log(static_cast<double>(x)), 1 / x, -1 / (x * x), 2 / (x * x * x));
}

// A register's series, or the kink that stops the derivatives.
class TJetReplay {
 public:
  // The registers are kept from one replay to the next: the readout replays a few hundred times
  // a frame, and would otherwise allocate each time.
  explicit TJetReplay(size_t registers) : s_(Kept()) { s_.assign(registers, TSeries{}); }

  TSeries& operator[](size_t r) { return s_[r]; }

  // The series of `op`'s result, whose value is `value`; false at a kink.
  bool Step(unsigned char code, const TSeries& a, const TSeries& b, double value, TSeries& out,
            TKink& kink) {
    const auto kinkAt = [&kink](unsigned char c, double at) {
      kink.code = c;
      kink.at = at;
      return false;
    };
    const L x = a.c[0];
    switch (code) {
      case '+':
      case '-': {
        out.varies = a.varies || b.varies;
        const L sign = code == '+' ? 1 : -1;
        for (int k = 1; k < 4; ++k) out.c[k] = a.c[k] + sign * b.c[k];
        for (int k = 0; k < 4; ++k) out.m[k] = a.m[k] + b.m[k];
        break;
      }
      case '*':
        out = Product(a, b);
        break;
      case '/':
        out = Quotient(a, b);
        break;
      case fcNeg:
        out.varies = a.varies;
        for (int k = 1; k < 4; ++k) out.c[k] = -a.c[k];
        out.m = a.m;
        break;
      case '^':
        if (!Power(a, b, out))
          return kinkAt(b.varies ? '^' : kFractionalPowerOfZero, static_cast<double>(x));
        break;
      case fcSin:
      case fcCos: {
        // The derivatives' factors need a double's precision, not the extended one's
        // (whose reduction of the argument costs ten times as much).
        const double d = static_cast<double>(x);
        const L sin = std::sin(d), cos = std::cos(d);
        if (code == fcSin)
          out = Compose(a, sin, cos, -sin, -cos);
        else
          out = Compose(a, cos, -sin, -cos, sin);
        break;
      }
      case fcExp:
        out = Exp(a);
        break;
      case fcLn:
        out = Ln(a);
        break;
      case fcArcTan: {
        const L q = 1 / (1 + x * x);  // (arctan x)' = 1 / (1 + x^2)
        out = Compose(a, 0, q, -2 * x * q * q, (6 * x * x - 2) * q * q * q);
        break;
      }
      case fcTan: {
        const L t = std::tan(static_cast<double>(x)), d = 1 + t * t;  // (tan x)' = 1 + tan^2 x
        out = Compose(a, t, d, 2 * t * d, (2 + 6 * t * t) * d);
        break;
      }
      case fcSqr:
        out = Compose(a, x * x, 2 * x, 2, 0);
        break;
      case fcSqrt:
        if (x == 0 && a.varies) return kinkAt(code, 0);
        out = PowerOf(a, 0.5L);
        break;
      case fcAbs:
        if (x == 0 && a.varies) return kinkAt(code, 0);
        out = Compose(a, 0, x < 0 ? -1 : x > 0 ? 1 : 0, 0, 0);
        break;
      case fcArcSin:
      case fcArcCos: {
        if (std::fabs(x) == 1 && a.varies) return kinkAt(code, static_cast<double>(x));
        const L w = 1 - x * x, root = std::sqrt(w);  // (arcsin x)' = 1 / sqrt(1 - x^2)
        const L sign = code == fcArcSin ? 1 : -1;
        out = Compose(a, 0, sign / root, sign * x / (w * root),
                      sign * (1 + 2 * x * x) / (w * w * root));
        break;
      }
      case fcFact:
        // Defined at whole numbers alone: a factorial of t has no neighbourhood to vary in.
        if (a.varies) return kinkAt(code, static_cast<double>(x));
        out = TSeries{};
        break;
      default:
        throw std::logic_error("no derivative of this code");
    }
    out.c[0] = value;
    // The value itself is rounded once more where it is stored.
    out.m[0] = std::max(out.m[0], std::fabs(static_cast<L>(value)));
    return true;
  }

 private:
  // base^exponent as the evaluator takes it: a whole exponent by steps, any other through the
  // logarithm of a base above 0; 0 to a fractional power above 0 is 0 (the other fractional
  // powers of a base not above 0 fail before this).
  static bool Power(const TSeries& base, const TSeries& exponent, TSeries& out) {
    const L e = exponent.c[0], x = base.c[0];
    if (!exponent.varies) {
      if (e == 0) {
        out = TSeries{};
        return true;
      }
      if (e == std::trunc(e) || x > 0) {
        out = PowerOf(base, e);
        return true;
      }
      if (x == 0 && base.varies) return false;  // undefined below 0 (and t^0.5 is steep)
      out = TSeries{};
      return true;
    }
    // An exponent of t: smooth for a base above 0; else defined at the whole powers alone (or
    // 0 for a base of 0), with no neighbourhood to vary in.
    if (x <= 0) return false;
    out = Exp(Product(exponent, Ln(base)));
    return true;
  }

  static std::vector<TSeries>& Kept() {
    thread_local std::vector<TSeries> kept;
    return kept;
  }
  std::vector<TSeries>& s_;
};

// The arguments of the program's ABS in the registers of an evaluation, after `arguments`.
void AppendAbsArguments(const TProgram& program, const std::vector<double>& registers,
                        std::vector<double>& arguments) {
  for (const TProgram::TInstruction& op : program.ops)
    if (op.code == fcAbs) arguments.push_back(registers[op.a]);
}

}  // namespace

bool TCalcul::EvaluateJet(const std::string& text, TJet& jet, std::string& errorMessage,
                          TKink& kink, std::vector<double>* kinkArguments) const {
  // A given curve's pieces are polynomials: no kinks, derivatives of their own.
  if (IsGiven(text)) return EvaluateGiven(text, jet, errorMessage);
  double value = 0;
  Evaluate(text, value, errorMessage);
  if (!errorMessage.empty()) return false;
  const TPrepared& prepared = Prepare(text);
  const TProgram& program = *prepared.program;
  // Evaluate left the registers holding this evaluation's values.
  const std::vector<double>& values = prepared.registers;
  if (kinkArguments) AppendAbsArguments(program, values, *kinkArguments);
  TJetReplay series(program.Registers());
  for (size_t r = 0; r < program.inputs.size(); ++r) {
    series[r].c[0] = values[r];
    series[r].m[0] = std::fabs(values[r]);
  }
  for (const auto& [reg, member] : prepared.variables)
    if (member == &TCalcul::VarT) {
      series[reg].c[1] = series[reg].m[1] = 1;
      series[reg].varies = true;
    }
  size_t out = program.inputs.size();
  for (const TProgram::TInstruction& op : program.ops) {
    if (!series.Step(op.code, series[op.a], series[op.b], values[out], series[out], kink))
      return false;
    ++out;
  }
  const TSeries& result = series[program.result];
  jet.d = {value, static_cast<double>(result.c[1]), static_cast<double>(2 * result.c[2]),
           static_cast<double>(6 * result.c[3])};
  // The values are rounded to doubles at every step; the coefficients' own rounding is far
  // below that.
  constexpr L kUnit = 0x1p-52L;
  jet.noise = {static_cast<double>(kUnit * result.m[0]), static_cast<double>(kUnit * result.m[1]),
               static_cast<double>(kUnit * 2 * result.m[2]),
               static_cast<double>(kUnit * 6 * result.m[3])};
  return true;
}

bool TCalcul::KinkArguments(const std::string& text, std::vector<double>& arguments) const {
  double value = 0;
  std::string message;
  Evaluate(text, value, message);
  if (!message.empty()) return false;
  if (IsGiven(text)) return true;
  const TPrepared& prepared = Prepare(text);
  AppendAbsArguments(*prepared.program, prepared.registers, arguments);
  return true;
}

}  // namespace calcul
