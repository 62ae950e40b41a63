// Adaptive sampling on a suite of stiff curves: each whole plot (three curves refined) within an
// absolute limit, and the samples it needs against the fewest equal steps that stay within half
// a pixel of the true curve, counted once and printed by the main.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/adaptive_suite.h"
#include "scene/adaptive.h"
#include "scene/scene.h"

namespace {

using graph3d::TPoint3D;

graph3d::TView3D& PreparedView(const bench::TStiffCurve& c) {
  static graph3d::TView3D view;
  view.Bitmap.SetWidth(600);
  view.Bitmap.SetHeight(600);
  view.X1 = -7, view.X2 = 7, view.Y1 = -4.2, view.Y2 = 9.8;
  view.T1 = c.t1, view.T2 = c.t2, view.Alpha = 30, view.Beta = 30;
  view.SetWindow(view.X1, view.X2, view.Y1, view.Y2);
  view.SetView(view.Alpha, view.Beta);
  return view;
}

void AdaptivePlot(benchmark::State& state, bench::TStiffCurve c) {
  graph3d::TView3D& view = PreparedView(c);
  calcul::TCalcul calc;
  scene::TProgress progress;
  for (auto _ : state) {
    const scene::TPlotResult r = scene::Plot(view, calc, {c.x, c.y, c.z}, progress, {true});
    benchmark::DoNotOptimize(r.undefined.size());
  }
}

const bool registered = [] {
  for (const bench::TStiffCurve& c : bench::StiffCurves())
    benchmark::RegisterBenchmark(("AdaptivePlot/" + std::string(c.key)).c_str(), AdaptivePlot, c)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

// A point's pixel on the prepared view.
struct TPixel {
  double x, y;
};
TPixel Pixel(const graph3d::TView3D& v, const TPoint3D& p) {
  double uv[2];
  v.ProjectPoint(p, uv);
  return {v.ScaleX * uv[0] + v.OriginX, v.OriginY - v.ScaleY * uv[1]};
}

double SegmentDistance(TPixel p, TPixel a, TPixel b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  const double s = l2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0);
  return std::hypot(p.x - (a.x + s * dx), p.y - (a.y + s * dy));
}

// The largest distance, on the picture, of the true curve between consecutive samples from the
// chord that joins them: how far the drawing strays.
double LargestDeviation(const graph3d::TView3D& v, calcul::TCalcul& calc,
                        const sampling::TExpressions& e, const std::vector<long double>& times) {
  double worst = 0;
  for (size_t k = 0; k + 1 < times.size(); ++k) {
    TPoint3D pa, pb;
    std::string m;
    const auto at = [&](long double t, TPoint3D& p) {
      calc.VarT = static_cast<double>(t);
      calc.Evaluate(e.x, p.x, m);
      calc.Evaluate(e.y, p.y, m);
      calc.Evaluate(e.z, p.z, m);
    };
    at(times[k], pa);
    at(times[k + 1], pb);
    const TPixel a = Pixel(v, pa), b = Pixel(v, pb);
    for (int j = 1; j < 8; ++j) {
      TPoint3D p;
      at(times[k] + (times[k + 1] - times[k]) * j / 8, p);
      worst = std::max(worst, SegmentDistance(Pixel(v, p), a, b));
    }
  }
  return worst;
}

}  // namespace

namespace bench {

std::vector<TSampleCount> CountSamples() {
  constexpr double kEqualStepsPixels = 0.5;
  std::vector<TSampleCount> counts;
  for (const TStiffCurve& c : StiffCurves()) {
    if (!c.smooth) continue;  // equal steps join across a pole or stop at an undefined value
    graph3d::TView3D& view = PreparedView(c);
    calcul::TCalcul calc;
    const sampling::TExpressions e{c.x, c.y, c.z};
    const adaptive::TSampled s = adaptive::Sample(calc, e, view, c.t1, c.t2, 100, true);
    std::vector<long double> times;
    for (const auto& piece : s.times) times.insert(times.end(), piece.begin(), piece.end());
    const double deviation = LargestDeviation(view, calc, e, times);
    // The fewest equal steps that stray no farther than half a pixel, found by halving the
    // search.
    int lo = 1, hi = 1 << 20;
    while (lo < hi) {
      const int n = lo + (hi - lo) / 2;
      std::vector<long double> equal;
      for (int k = 0; k <= n; ++k) equal.push_back(c.t1 + (L{c.t2} - c.t1) * k / n);
      if (LargestDeviation(view, calc, e, equal) <= kEqualStepsPixels)
        hi = n;
      else
        lo = n + 1;
    }
    counts.push_back({c.key, s.evaluations, lo + 1, deviation});
  }
  return counts;
}

}  // namespace bench
