#include "scene/sampling.h"

#include <array>
#include <exception>
#include <stdexcept>

#include "platform/rtl/fpfault.h"

namespace sampling {

using L = long double;

double Step(double t1, double t2) {
  // From 0 to 50 the step is 0.5: 101 samples with both ends, if they fit.
  return rtl::StoreDouble((L{t2} - t1) * 0.01L);
}

TSampleRun SampleEach(calcul::TCalcul& calc, graph3d::TPointArray& points, const TExpressions& e,
                      double t1, double dt, long double bound, bool withZ, char* evaluating) {
  TSampleRun run;
  calc.VarT = t1;
  do {
    graph3d::TPoint3D& p = points[run.n];
    std::string message;
    // Every coordinate is evaluated; the last message of the sample is the one shown.
    char ignored = 0;
    char& now = evaluating ? *evaluating : ignored;
    now = 'x';
    calc.Evaluate(e.x, p.x, message);
    if (!message.empty()) run.error = message, run.failed = 'x';
    now = 'y';
    calc.Evaluate(e.y, p.y, message);
    if (!message.empty()) run.error = message, run.failed = 'y';
    if (withZ) {
      now = 'z';
      calc.Evaluate(e.z, p.z, message);
      if (!message.empty()) run.error = message, run.failed = 'z';
    } else {
      p.z = 0;
    }
    if (!run.error.empty()) break;
    calc.VarT = rtl::StoreDouble(L{calc.VarT} + dt);
    ++run.n;
  } while (calc.VarT <= bound && run.n < graph3d::PointCapacity);
  run.next = calc.VarT;
  return run;
}

// A column of t at a time, each coordinate's column at once; then the samples are taken from
// the columns in the loop's own order, so that the run stops, fails or faults exactly where
// one t at a time would, with VarT and `evaluating` where it leaves them.
TSampleRun Sample(calcul::TCalcul& calc, graph3d::TPointArray& points, const TExpressions& e,
                  double t1, double dt, long double bound, bool withZ, char* evaluating) {
  constexpr int kLanes = calcul::kColumnLanes;
  char ignored = 0;
  char& now = evaluating ? *evaluating : ignored;
  const std::string* texts[] = {&e.x, &e.y, &e.z};
  constexpr char kNames[] = {'x', 'y', 'z'};
  const int coordinates = withZ ? 3 : 2;
  TSampleRun run;
  calc.VarT = t1;
  std::array<double, kLanes> t;
  std::array<calcul::TColumn, 3> columns;
  double next = t1;
  for (;;) {
    // The column's t as the loop steps them. A step that faults does so once the samples
    // before it are taken, and one beyond the bound or the points ends the run.
    int m = 0;
    bool last = false;
    std::exception_ptr stepFault;
    while (m < kLanes) {
      t[static_cast<size_t>(m++)] = next;
      try {
        next = rtl::StoreDouble(L{next} + dt);
      } catch (...) {
        stepFault = std::current_exception();
        last = true;
        break;
      }
      if (!(next <= bound && run.n + m < graph3d::PointCapacity)) {
        last = true;
        break;
      }
    }
    for (int c = 0; c < coordinates; ++c) {
      now = kNames[c];
      if (calc.EvaluateColumn(*texts[c], t.data(), m, columns[static_cast<size_t>(c)])) continue;
      // Whether a text replays depends on the text alone: known at the first column.
      if (run.n != 0) throw std::logic_error("a text stopped replaying part-way");
      return SampleEach(calc, points, e, t1, dt, bound, withZ, evaluating);
    }
    for (int k = 0; k < m; ++k) {
      calc.VarT = t[static_cast<size_t>(k)];
      graph3d::TPoint3D& p = points[static_cast<size_t>(run.n)];
      double* const values[] = {&p.x, &p.y, &p.z};
      for (int c = 0; c < coordinates; ++c) {
        now = kNames[c];
        const calcul::TColumn& column = columns[static_cast<size_t>(c)];
        const auto lane = static_cast<size_t>(k);
        if (column.stopped[lane] == calcul::TColumn::kFault)
          std::rethrow_exception(column.faults[lane]);
        *values[c] = column.values[lane];
        if (column.stopped[lane] == calcul::TColumn::kFailed)
          run.error = column.messages[lane], run.failed = kNames[c];
      }
      if (!withZ) p.z = 0;
      if (!run.error.empty()) {
        run.next = calc.VarT;
        return run;
      }
      ++run.n;
    }
    if (stepFault) std::rethrow_exception(stepFault);
    if (last) {
      calc.VarT = next;
      run.next = next;
      return run;
    }
  }
}

}  // namespace sampling
