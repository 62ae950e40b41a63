// Any bytes as a typed expression: the UTF-8 a box or the command line gives, turned into
// Windows-1250 as the program turns it, and the bytes as they stand. Evaluate must end with a
// value, a message or a fault, and must never read or write outside its working text and slots.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "calcul/calcul.h"
#include "calcul/given.h"
#include "platform/rtl/fpfault.h"
#include "platform/rtl/text.h"

namespace {

// One evaluation's outcome: a value and a message, or a fault's text.
struct TOutcome {
  double value = 0;
  std::string message, fault;
  bool operator==(const TOutcome& o) const {
    return std::memcmp(&value, &o.value, sizeof value) == 0 && message == o.message &&
           fault == o.fault;
  }
};

template <class F>
TOutcome Outcome(F evaluate) {
  TOutcome o;
  try {
    evaluate(o.value, o.message);
  } catch (const rtl::EMathError& fault) {
    o.value = 0;
    o.message.clear();
    o.fault = fault.what();
  }
  return o;
}

void Check(const std::string& text) {
  calcul::TCalcul calc;
  calc.VarT = 0.8792000000000001;
  calc.VarN = 3;
  const TOutcome first = Outcome([&](double& v, std::string& m) { calc.Evaluate(text, v, m); });
  // A message always comes with the failure value, and success never with it.
  if (first.fault.empty() && !first.message.empty() && first.value != calcul::FailValue)
    std::abort();
  // The recorded reduction replays exactly what the reduction on the text does, every bit, the
  // same message at the same step and the same fault; and the second time, from the kept text.
  const TOutcome fresh =
      Outcome([&](double& v, std::string& m) { calc.EvaluateFresh(text, v, m); });
  const TOutcome again = Outcome([&](double& v, std::string& m) { calc.Evaluate(text, v, m); });
  if (!(first == fresh) || !(first == again)) std::abort();
  // A column of t, lane for lane what Evaluate gives at each: t itself, and values about it
  // that cross the usual edges of a domain.
  const double lanes[] = {calc.VarT, 0.0, -0.0, -1.5, 2.5, 700.5, 1e-300, -1e19};
  calcul::TColumn column;
  const double kept = calc.VarT;
  if (calc.EvaluateColumn(text, lanes, 8, column)) {
    for (int i = 0; i < 8; ++i) {
      calc.VarT = lanes[i];
      const TOutcome one = Outcome([&](double& v, std::string& m) { calc.Evaluate(text, v, m); });
      TOutcome lane;
      switch (column.stopped[static_cast<size_t>(i)]) {
        case calcul::TColumn::kFault:
          lane = Outcome([&](double&, std::string&) {
            std::rethrow_exception(column.faults[static_cast<size_t>(i)]);
          });
          break;
        case calcul::TColumn::kFailed:
          lane.message = column.messages[static_cast<size_t>(i)];
          [[fallthrough]];
        case calcul::TColumn::kGoing:
          lane.value = column.values[static_cast<size_t>(i)];
          break;
      }
      if (!(lane == one)) std::abort();
    }
  } else if (!calcul::IsGiven(text) && first.fault.empty() && first.message.empty()) {
    std::abort();  // a text that evaluates is replayed
  }
  calc.VarT = kept;
  // An enclosure about t holds what the evaluator gives there, and at the stretch's ends; one
  // that says bounded promises no failure and no fault there. It never faults itself.
  const double low = calc.VarT - 1e-3, high = calc.VarT + 1e-3;
  calcul::TEnclosure box;
  if (!calc.Enclose(text, low, high, box)) return;
  for (const double t : {low, calc.VarT, high}) {
    calc.VarT = t;
    const TOutcome at = Outcome([&](double& v, std::string& m) { calc.Evaluate(text, v, m); });
    if (!at.fault.empty() || !at.message.empty() || !(at.value >= box.lo && at.value <= box.hi))
      std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string typed(reinterpret_cast<const char*>(data), size);
  Check(rtl::Utf8ToCp1250(typed));
  Check(typed);
  return 0;
}
