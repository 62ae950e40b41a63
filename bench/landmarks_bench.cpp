// The special points of the default helix and of each example, the whole search (crossings
// included) as the render tool runs it: each within an absolute limit, printed by the main.
#include <benchmark/benchmark.h>

#include <string>

#include "scene/curvefile.h"
#include "scene/landmarks.h"
#include "scene/scene.h"
#include "scene/sketch.h"

namespace {

const char* const kExamples[] = {"default",   "conical-spiral", "helix",
                                 "lissajous", "loxodrome",      "torus-knot",
                                 "trefoil",   "twisted-cubic",  "viviani"};

// The sketch of an example, read when the benchmark runs (the field table is not made before
// the benchmarks are registered); the panel's defaults for "default".
void SpecialPointsOf(benchmark::State& state, std::string name) {
  scene::TSketch sketch;
  if (name != "default") {
    scene::TCurve curve;
    std::string why;
    if (!scene::ReadCurveFile(std::string(SPACECURVE_SOURCE_DIR) + "/examples/" + name + ".curve",
                              curve, why)) {
      state.SkipWithError(why.c_str());
      return;
    }
    sketch = curve.sketch;
  }
  graph3d::TView3D view;
  sampling::TExpressions e;
  calcul::TCalcul calc;
  scene::ReadSketch(sketch, view, e);
  scene::SetParameters(scene::PlotOptionsOf(sketch).parameters, calc);
  view.SetViewAnyAngle(view.Alpha, view.Beta);
  size_t points = 0;
  for (auto _ : state) {
    points = scene::SpecialPoints(calc, e, view.T1, view.T2, &view).size();
    benchmark::DoNotOptimize(points);
  }
  state.counters["points"] = static_cast<double>(points);
}

const bool registered = [] {
  for (const char* name : kExamples)
    benchmark::RegisterBenchmark(("SpecialPoints/" + std::string(name)).c_str(), SpecialPointsOf,
                                 std::string(name))
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
