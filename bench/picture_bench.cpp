#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "controlpanel/calculform.h"
#include "controlpanel/controlpanel.h"
#include "controlpanel/draw3d.h"
#include "controlpanel/startup.h"
#include "platform/forms/application.h"
#include "scene/sampling.h"

namespace {

graph3d::TView3D& Picture() {
  static graph3d::TView3D view;
  if (view.Bitmap.Width() == 0) {
    view.Bitmap.SetWidth(600);
    view.Bitmap.SetHeight(600);
    view.SetWindow(-7, 7, -4.2, 9.8);
    view.SetView(30, 30);
  }
  return view;
}

void MemsetPicture(benchmark::State& state) {
  raster::TBitmap& bm = Picture().Bitmap;
  for (auto _ : state) {
    std::memset(bm.ScanLine(0), 255, static_cast<size_t>(bm.Stride()) * bm.Height());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(MemsetPicture);

void ClearImage(benchmark::State& state) {
  for (auto _ : state) {
    Picture().ClearImage(255, 255, 255);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ClearImage);

void DrawPolyline801(benchmark::State& state) {
  graph3d::TView3D& v = Picture();
  graph3d::TPointArray points{};
  for (int k = 0; k < 801; ++k)
    points[k] = {2.8 * std::cos(k * 0.0157), 2.8 * std::sin(k * 0.0157), k * 0.0157};
  for (auto _ : state) v.DrawPolyline(points, 801, 255, 0, 0);
}
BENCHMARK(DrawPolyline801);

// The floor loop and its polyline with 51 to 801 samples.
void FloorSamples(benchmark::State& state) {
  graph3d::TView3D& v = Picture();
  calcul::TCalcul calc;
  const sampling::TExpressions e{"2.8*cos(t)", "2.8*sin(t)", "t"};
  const double dt = 6.283185307179586 / static_cast<double>(state.range(0) - 1) * 0.99999;
  for (auto _ : state) {
    const auto run = sampling::Sample(calc, v.Points, e, 0, dt, sampling::TwoPi, false);
    v.DrawPolyline(v.Points, static_cast<std::uint16_t>(run.n), 0, 0, 255);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(FloorSamples)->Arg(51)->Arg(101)->Arg(201)->Arg(401)->Arg(801)->Complexity(benchmark::oN);

// A whole default plot on the offscreen platform; no screen repaint happens in between.
void KrivkaDefaultScene(benchmark::State& state) {
  forms::TApplication app;
  app.MessageSink = [](forms::TBoxKind, const std::string&, const std::string&) {};
  StartUp();
  for (auto _ : state) Control_Panel->Krivka(nullptr);
}
BENCHMARK(KrivkaDefaultScene);

}  // namespace
