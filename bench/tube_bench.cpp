// Curves with body: the default helix as a tube, in the exact picture and in the smooth one a
// screen of ratio 2 shows, against the default plot of lines measured in the same run.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "bench/plotagain.h"
#include "graph3d/recording.h"
#include "platform/picture/painters.h"
#include "scene/scene.h"
#include "scene/sketch.h"

namespace {

// The default helix with the tube the View menu gives it: a fiftieth of the window's width.
scene::TSketch TubeSketch() {
  scene::TSketch sketch;
  sketch.tube = "0.28";
  return sketch;
}

void TubeScene(benchmark::State& state) {
  bench::PlotAgain(state, TubeSketch());
}
BENCHMARK(TubeScene);

// The plot with its patches, painted smooth into 1200 x 1200 device pixels.
void TubeSmoothScene(benchmark::State& state) {
  const scene::TSketch sketch = TubeSketch();
  graph3d::TView3D view;
  graph3d::TRecording recording;
  view.Destination = &recording;
  sampling::TExpressions e;
  bench::ReadScene(sketch, view, e);
  calcul::TCalcul calc;
  scene::TProgress progress;
  const scene::TPlotOptions options = scene::PlotOptionsOf(sketch);
  QImage screen(2 * scene::kPictureWidth, 2 * scene::kPictureHeight, QImage::Format_RGB32);
  screen.setDevicePixelRatio(2);
  for (auto _ : state) {
    scene::Plot(view, calc, e, progress, options);
    const picture::TVectorPicture paths =
        recording.Picture(scene::kPictureWidth, scene::kPictureHeight);
    QPainter painter(&screen);
    painter.setRenderHint(QPainter::Antialiasing);
    picture::PaintDrawing(painter, paths);
  }
}
BENCHMARK(TubeSmoothScene)->Unit(benchmark::kMillisecond);

}  // namespace
