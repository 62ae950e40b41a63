// The curves made from the curve: all six of the default helix, as equal steps draw them and
// refined to the pixel, against the default plot (bench_main.cpp holds the targets).
#include <benchmark/benchmark.h>

#include "bench/plotagain.h"

namespace {

void PlotDerived(benchmark::State& state, const char* adaptive) {
  scene::TSketch sketch;
  sketch.derived =
      "evolute,focal,involute,tangent-indicatrix,normal-indicatrix,binormal-indicatrix";
  sketch.adaptive = adaptive;
  bench::PlotAgain(state, sketch);
}

void DerivedScene(benchmark::State& state) {
  PlotDerived(state, "off");
}
BENCHMARK(DerivedScene);

void DerivedAdaptiveScene(benchmark::State& state) {
  PlotDerived(state, "on");
}
BENCHMARK(DerivedAdaptiveScene);

// The refined plot of the curve alone, which the refined derived curves are held to.
void AdaptiveScene(benchmark::State& state) {
  scene::TSketch sketch;
  sketch.adaptive = "on";
  bench::PlotAgain(state, sketch);
}
BENCHMARK(AdaptiveScene);

}  // namespace
