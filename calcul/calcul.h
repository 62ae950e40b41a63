// The expression evaluator: its variables and Evaluate. No Qt here; the window that holds the
// variables (TCalculForm) only adds itself as a form around this.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calcul/interval.h"

namespace calcul {

struct TProgram;
class TGivenCurve;

// Returned as the value of a failed evaluation.
inline constexpr double FailValue = 1e20;

// A value and its first three derivatives with respect to t: d[0] is the value.
struct TJet {
  std::array<double, 4> d{};
  // How far rounding may have moved each d[k]: a bound of the size of the terms that made it,
  // so that what is left when large terms cancel (r'' of a straight line written as (t*t)/t)
  // can be told from a value.
  std::array<double, 4> noise{};
};
// Where a function has no derivative: its code (stages.h), or '^' for a power, and its
// argument there (a power's base).
struct TKink {
  unsigned char code = 0;
  double at = 0;
};
// TKink's code for a fractional power of 0 (t^0.5 at 0: undefined below, steep above); '^' is
// a power whose exponent depends on t.
inline constexpr unsigned char kFractionalPowerOfZero = 'r';

// What an expression does over a stretch of t, from one replay on intervals rounded outward:
// Bounded, with bounds on its value and (where known) on its derivative in t that hold every
// value the evaluator returns there; MayFail where some value in it may be undefined (or
// fault); Unbounded where it may run off to infinity (a pole of tan) without failing.
struct TEnclosure {
  enum class TState : unsigned char { Bounded, MayFail, Unbounded };
  TState state = TState::MayFail;
  double lo = 0, hi = 0;
  bool slopeKnown = false;  // false: steep somewhere (a root at 0), or a kink of no bound
  double slopeLo = 0, slopeHi = 0;
};

// Thrown by an evaluation once the work it is part of is cancelled (a plot superseded).
struct TCancelled {};

// One text evaluated at up to kColumnLanes values of t at once (EvaluateColumn): each lane is
// what Evaluate gives at its t. The operations take every lane in turn, so that their dispatch
// is paid once a column and the lanes' arithmetic overlaps.
inline constexpr int kColumnLanes = 32;
struct TColumn {
  int n = 0;
  std::array<double, kColumnLanes> values;
  // Per lane, where its evaluation stopped: the message of a failed test (its value is then
  // FailValue), or the fault Evaluate would have thrown (its value is unwritten).
  std::array<const char*, kColumnLanes> messages;
  std::array<std::exception_ptr, kColumnLanes> faults;
  enum TStop : unsigned char { kGoing, kFailed, kFault };
  std::array<TStop, kColumnLanes> stopped;
  int stops = 0;  // lanes stopped so far
};

class TCalcul {
 public:
  double VarX = 0, VarY = 0, VarZ = 0, VarT = 0, VarJ = 0, VarR = 0, VarS = 0, VarC = 0;
  std::int32_t VarN = 0;
  // Once this is set, every evaluation throws TCancelled: a plot on a worker stops within one
  // point when a newer one is asked for.
  const std::atomic<bool>* Cancel = nullptr;

  // Evaluates `text` (Windows-1250 bytes). On success `value` receives the result and
  // `errorMessage` is empty; on failure `value` is FailValue and `errorMessage` holds a Czech
  // message (UTF-8). A floating-point fault (rtl::EMathError) leaves `value` unwritten.
  void Evaluate(const std::string& text, double& value, std::string& errorMessage) const;

  // `text` at VarT = t[i] for each of the n <= kColumnLanes lanes, each as Evaluate gives it;
  // VarT is kept. False, with nothing evaluated, for a text Evaluate does not replay (a table's
  // coordinate, or a text that always fails): it is evaluated one t at a time.
  bool EvaluateColumn(const std::string& text, const double* t, int n, TColumn& out) const;

  // The value of the variable that `letter` reads.
  double Variable(char letter) const;
  // The variables `text` reads, by their letters (capitals), each once, in the order they first
  // come; as the evaluator reads the text, so that a function's name is no variable.
  std::string VariablesRead(const std::string& text) const;

  // Evaluate at VarT with the derivatives in t, from the same recorded reduction replayed on
  // truncated Taylor numbers: exact to rounding, the value Evaluate's bit for bit. False with
  // `errorMessage` when the evaluation fails; false with an empty message and `kink` set where
  // a function of t on the way has no derivative (ABS or SQRT at 0, ARCSIN at 1, FA, a power
  // of a number not above 0 whose exponent depends on t). Faults pass through.
  // `kinkArguments`, when given, receives what KinkArguments would append, from the same
  // evaluation.
  bool EvaluateJet(const std::string& text, TJet& jet, std::string& errorMessage, TKink& kink,
                   std::vector<double>* kinkArguments = nullptr) const;

  // The enclosure of `text` for t from tLow to tHigh; true when Bounded. VarT is kept.
  bool Enclose(const std::string& text, double tLow, double tHigh, TEnclosure& out);

  // The enclosures of `text` and its derivatives in t up to `order` (kMostSeriesOrder at most)
  // for t from tLow to tHigh, of the function the text defines: true when Bounded. `state`
  // says why not; `surelyFails` that the evaluator fails at every t there. VarT is kept.
  bool EncloseSeries(const std::string& text, double tLow, double tHigh, int order,
                     TIntervalSeries& out, TEnclosure::TState& state, bool& surelyFails);

  // The arguments of the text's ABS at VarT, in the order the reduction takes them: where one
  // changes sign between two values of t, the curve has a kink between them. False where the
  // evaluation fails. Faults pass through.
  bool KinkArguments(const std::string& text, std::vector<double>& arguments) const;

  // Evaluate taking every step of the reduction on the text itself, as the recorded one
  // replays them: the same value and message, bit for bit (the fuzz target holds them to it).
  void EvaluateFresh(const std::string& text, double& value, std::string& errorMessage) const;

 private:
  // A text made ready for reduction: encoded, scanned and checked. None of it depends on the
  // variables, whose positions are kept to fill in at each evaluation.
  struct TPrepared {
    bool used = false;
    std::string text;
    std::string failure;  // a message the text always fails with
    std::string scanned;
    std::array<double, 257> slotValues;
    std::shared_ptr<const TProgram> program;  // the reduction, recorded
    // The program's registers with its inputs' values; the variables' registers (with the
    // variable each reads) are written again at each evaluation.
    std::vector<double> registers;
    std::vector<std::pair<int, double TCalcul::*>> variables;  // none: VarN
    // The registers of EvaluateColumn, kColumnLanes each, the inputs' values in every lane:
    // made at its first column.
    std::vector<double> columns;
  };
  static double TCalcul::*MemberOf(char letter);
  // A curve given by its points (calcul/given.h): coordinate `text` at VarT into `jet`, false
  // with `errorMessage` where it cannot be read; its curve, or null with the message.
  bool EvaluateGiven(const std::string& text, TJet& jet, std::string& errorMessage) const;
  const TGivenCurve* GivenCurve(const std::string& text, int& coordinate,
                                std::string& errorMessage) const;
  TPrepared MakePrepared(const std::string& text) const;
  // The kept preparation of `text`, made when it is not kept.
  TPrepared& Prepare(const std::string& text) const {
    for (TPrepared& p : prepared_)
      if (p.used && Same(p.text, text)) return p;
    return PrepareAnew(text);
  }
  TPrepared& PrepareAnew(const std::string& text) const;
  // Compared here rather than by the library's memcmp: the texts are short, and the call
  // would cost more than the comparison.
  static bool Same(const std::string& a, const std::string& b) {
    const size_t n = a.size();
    if (b.size() != n) return false;
    size_t k = 0;
    for (; k + 8 <= n; k += 8) {  // eight bytes at a time, as two words
      std::uint64_t u, v;
      std::memcpy(&u, a.data() + k, 8);
      std::memcpy(&v, b.data() + k, 8);
      if (u != v) return false;
    }
    for (; k < n; ++k)
      if (a[k] != b[k]) return false;
    return true;
  }

  // A plot evaluates the same three texts hundreds of times.
  mutable std::array<TPrepared, 4> prepared_;
  mutable size_t nextPrepared_ = 0;
  // The given curves this evaluator has read, by their texts: kept while it may read them.
  mutable std::array<std::pair<std::string, std::shared_ptr<const TGivenCurve>>, 3> given_;
  mutable size_t nextGiven_ = 0;
};

}  // namespace calcul
