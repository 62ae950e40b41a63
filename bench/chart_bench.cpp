// The curve window's chart while t0 is dragged: its picture made again with the line at the
// new t0 and drawn into the pane's bitmap with its texts, the samples kept. Each within a frame
// of the drag (the main's limit); the sampling itself, done once a curve, as it falls.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "calcul/stages.h"
#include "platform/picture/bitmaptext.h"
#include "scene/charts.h"

namespace {

struct TChartCase {
  const char *key, *x, *y, *z;
  double t1, t2;
  scene::TChartQuantity quantity;
  scene::TChartAxis axis;
};

// The default helix and the examples, each its liveliest quantity, against t and against s.
std::vector<TChartCase> Cases() {
  using Q = scene::TChartQuantity;
  using A = scene::TChartAxis;
  return {
      {"helix", "2.8*cos(t)", "2.8*sin(t)", "t", 0, 12.56, Q::Curvature, A::T},
      {"trefoil", "sin(t)+2*sin(2*t)", "cos(t)-2*cos(2*t)", "-sin(3*t)", 0, 6.29, Q::Torsion, A::T},
      {"trefoil_s", "sin(t)+2*sin(2*t)", "cos(t)-2*cos(2*t)", "-sin(3*t)", 0, 6.29, Q::Curvature,
       A::ArcLength},
      {"torus_knot", "(2+cos(7*t))*cos(3*t)", "(2+cos(7*t))*sin(3*t)", "sin(7*t)", 0, 6.29,
       Q::Torsion, A::ArcLength},
      {"viviani", "1+cos(t)", "sin(t)", "2*sin(t/2)", 0, 12.57, Q::Torsion, A::T},
      {"conical_spiral", "t*cos(3*t)/2", "t*sin(3*t)/2", "t", 0, 8, Q::Curvature, A::T},
      {"twisted_cubic", "t", "t^2", "t^3", -2, 2, Q::Torsion, A::ArcLength},
  };
}

constexpr int kWidth = 324, kHeight = 170;  // the pane's

scene::TChart Sampled(const TChartCase& c) {
  calcul::TCalcul calc;
  return scene::SampleChart(calc, {c.x, c.y, c.z}, c.t1, c.t2, c.quantity, c.axis);
}

void ChartRedraw(benchmark::State& state, TChartCase c) {
  const scene::TChart chart = Sampled(c);
  picture::PrepareBitmapTexts();
  raster::TBitmap bitmap;
  int step = 0;
  for (auto _ : state) {
    // t0 walks across the range as under a dragging hand.
    const double t0 = c.t1 + (c.t2 - c.t1) * (step++ % 100) / 100.0;
    scene::DrawPicture(scene::ChartPicture(chart, t0, kWidth, kHeight, {}), bitmap,
                       picture::DrawTextOnBitmap);
    benchmark::DoNotOptimize(bitmap.Bits());
  }
}

void ChartSample(benchmark::State& state, TChartCase c) {
  for (auto _ : state) benchmark::DoNotOptimize(Sampled(c).stretches.size());
}

const bool registered = [] {
  for (const TChartCase& c : Cases()) {
    benchmark::RegisterBenchmark(("ChartRedraw/" + std::string(c.key)).c_str(), ChartRedraw, c)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("ChartSample/" + std::string(c.key)).c_str(), ChartSample, c)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
