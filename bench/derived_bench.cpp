// The curves made from the curve: all six of the default helix, as equal steps draw them and
// refined to the pixel, against the default plot (bench_main.cpp holds the targets).
#include <benchmark/benchmark.h>

#include "scene/scene.h"
#include "scene/sketch.h"

namespace {

void PlotDerived(benchmark::State& state, const char* adaptive) {
  scene::TSketch sketch;
  sketch.derived =
      "evolute,focal,involute,tangent-indicatrix,normal-indicatrix,binormal-indicatrix";
  sketch.adaptive = adaptive;
  graph3d::TView3D view;
  view.Bitmap.SetWidth(scene::kPictureWidth);
  view.Bitmap.SetHeight(scene::kPictureHeight);
  sampling::TExpressions e;
  scene::ReadSketch(sketch, view, e);
  calcul::TCalcul calc;
  scene::TProgress progress;
  const scene::TPlotOptions options = scene::PlotOptionsOf(sketch);
  for (auto _ : state) scene::Plot(view, calc, e, progress, options);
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
  graph3d::TView3D view;
  view.Bitmap.SetWidth(scene::kPictureWidth);
  view.Bitmap.SetHeight(scene::kPictureHeight);
  sampling::TExpressions e;
  scene::ReadSketch(sketch, view, e);
  calcul::TCalcul calc;
  scene::TProgress progress;
  const scene::TPlotOptions options = scene::PlotOptionsOf(sketch);
  for (auto _ : state) scene::Plot(view, calc, e, progress, options);
}
BENCHMARK(AdaptiveScene);

}  // namespace
