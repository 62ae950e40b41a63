// A sketch's plot, again and again, at the window's size: the loop of the benchmarks of whole
// scenes.
#pragma once

#include <benchmark/benchmark.h>

#include "graph3d/view3d.h"
#include "scene/scene.h"
#include "scene/sketch.h"

namespace bench {

// A picture of `width` x `height`, read from `sketch` as a plot reads it.
inline void ReadScene(const scene::TSketch& sketch, graph3d::TView3D& view,
                      sampling::TExpressions& e, int width = scene::kPictureWidth,
                      int height = scene::kPictureHeight) {
  view.Bitmap.SetWidth(width);
  view.Bitmap.SetHeight(height);
  scene::ReadSketch(sketch, view, e);
}

inline void PlotAgain(benchmark::State& state, const scene::TSketch& sketch) {
  graph3d::TView3D view;
  sampling::TExpressions e;
  ReadScene(sketch, view, e);
  calcul::TCalcul calc;
  scene::TProgress progress;
  const scene::TPlotOptions options = scene::PlotOptionsOf(sketch);
  for (auto _ : state) scene::Plot(view, calc, e, progress, options);
}

}  // namespace bench
