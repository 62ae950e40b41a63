/*
 * Walks t through the calculator's own VarT and leaves it where the loop stopped, so callers can
 * read a failing t there.
 */
#include "scene/sampling.h"

#include "platform/rtl/fpfault.h"

namespace sampling {

using L = long double;

double Step(double t1, double t2) {
  // From 0 to 50 the step is 0.5: 101 samples with both ends, if they fit.
  return rtl::StoreDouble((L{t2} - t1) * 0.01L);
}

TSampleRun Sample(calcul::TCalcul& calc, graph3d::TPointArray& points, const TExpressions& e,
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
    // Leaving before the step keeps VarT at the failing t and the half-filled point out of n.
    if (!run.error.empty()) break;
    // Callers rebuild each sample's t by repeating this sum, so its rounding must match theirs.
    calc.VarT = rtl::StoreDouble(L{calc.VarT} + dt);
    ++run.n;
  } while (calc.VarT <= bound && run.n < graph3d::PointCapacity);
  run.next = calc.VarT;
  return run;
}

}  // namespace sampling
