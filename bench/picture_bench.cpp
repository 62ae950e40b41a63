#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/plotagain.h"
#include "controlpanel/calculform.h"
#include "controlpanel/controlpanel.h"
#include "controlpanel/curvewindow.h"
#include "controlpanel/draw3d.h"
#include "controlpanel/startup.h"
#include "graph3d/recording.h"
#include "platform/forms/application.h"
#include "platform/picture/painters.h"
#include "report/explain.h"
#include "scene/geometry.h"
#include "scene/samplecache.h"
#include "scene/sampling.h"
#include "scene/scene.h"
#include "scene/sketch.h"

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
    Picture().ClearImage({255, 255, 255});
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ClearImage);

void DrawPolyline801(benchmark::State& state) {
  graph3d::TView3D& v = Picture();
  graph3d::TPointArray points{};
  for (int k = 0; k < 801; ++k)
    points[k] = {2.8 * std::cos(k * 0.0157), 2.8 * std::sin(k * 0.0157), k * 0.0157};
  for (auto _ : state) v.DrawPolyline(points, 801, {255, 0, 0}, 1);
}
BENCHMARK(DrawPolyline801);

// The floor loop and its polyline with 51 to 801 samples.
void FloorSamples(benchmark::State& state) {
  graph3d::TView3D& v = Picture();
  calcul::TCalcul calc;
  const sampling::TExpressions e{"2.8*cos(t)", "2.8*sin(t)", "t"};
  const double dt = 6.283185307179586 / static_cast<double>(state.range(0) - 1) * 0.99999;
  graph3d::TPointArray points{};
  for (auto _ : state) {
    const auto run = sampling::Sample(calc, points, e, 0, dt, sampling::TwoPi, false);
    v.DrawPolyline(points, static_cast<std::uint16_t>(run.n), {0, 0, 255}, 1);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(FloorSamples)->Arg(51)->Arg(101)->Arg(201)->Arg(401)->Arg(801)->Complexity(benchmark::oN);

// A whole default plot on the offscreen platform; no screen repaint happens in between.
void KrivkaDefaultScene(benchmark::State& state) {
  TProgram program;
  forms::TApplication app;
  app.MessageSink = [](forms::TBoxKind, const std::string&, const std::string&) {};
  StartUp(program);
  for (auto _ : state) Control_Panel->Krivka(nullptr);
}
BENCHMARK(KrivkaDefaultScene);

using bench::PlotAgain;
using bench::ReadScene;

// The default scene without a window, as a frame of the point is drawn.
void DefaultScene(benchmark::State& state) {
  graph3d::TView3D view;
  sampling::TExpressions e;
  ReadScene(scene::TSketch{}, view, e);
  calcul::TCalcul calc;
  scene::TProgress progress;
  for (auto _ : state) scene::Plot(view, calc, e, progress);
}
BENCHMARK(DefaultScene);

// The default scene at any size: the exact picture, and the smooth one painted from the plot's
// paths as the window shows it on a screen of ratio 2 (a 600 x 600 window, 1200 x 1200 pixels).
void DefaultSceneAt(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  graph3d::TView3D view;
  sampling::TExpressions e;
  ReadScene(scene::TSketch{}, view, e, side, side);
  calcul::TCalcul calc;
  scene::TProgress progress;
  for (auto _ : state) scene::Plot(view, calc, e, progress);
}
BENCHMARK(DefaultSceneAt)->Arg(600)->Arg(1200);

// A slider's step: the default scene with r*cos(t), r*sin(t) at a new r each time.
void ParameterScene(benchmark::State& state) {
  scene::TSketch sketch;
  sketch.x = "r*cos(t)";
  sketch.y = "r*sin(t)";
  graph3d::TView3D view;
  sampling::TExpressions e;
  ReadScene(sketch, view, e);
  calcul::TCalcul calc;
  scene::TProgress progress;
  scene::TPlotOptions options = scene::PlotOptionsOf(sketch);
  double r = 2;
  for (auto _ : state) {
    options.parameters.r = r = r > 3.5 ? 2 : r + 0.01;
    scene::Plot(view, calc, e, progress, options);
  }
}
BENCHMARK(ParameterScene);

// A family of 7 behind the curve.
void FamilyScene(benchmark::State& state) {
  scene::TSketch sketch;
  for (const auto& [field, text] :
       {std::pair{&scene::TSketch::x, "r*cos(t)"}, std::pair{&scene::TSketch::y, "r*sin(t)"},
        std::pair{&scene::TSketch::r, "2.8"}, std::pair{&scene::TSketch::family, "r"}})
    (sketch.*field).assign(text);
  PlotAgain(state, sketch);
}
BENCHMARK(FamilyScene);

// Eight curves of the default helix's size: the panel's and seven more.
void EightCurvesScene(benchmark::State& state) {
  scene::TSketch sketch;
  for (size_t k = 0; k < sketch.curves.size(); ++k) {
    char x[32], y[32];
    std::snprintf(x, sizeof x, "2.8*cos(t+%zu)", k + 2);
    std::snprintf(y, sizeof y, "2.8*sin(t+%zu)", k + 2);
    sketch.curves[k].x = x;
    sketch.curves[k].y = y;
    sketch.curves[k].z = sketch.z;
  }
  PlotAgain(state, sketch);
}
BENCHMARK(EightCurvesScene);

void SmoothDefaultScene(benchmark::State& state) {
  graph3d::TView3D view;
  view.Bitmap.SetWidth(scene::kPictureWidth);
  view.Bitmap.SetHeight(scene::kPictureHeight);
  graph3d::TRecording recording;
  view.Destination = &recording;
  calcul::TCalcul calc;
  sampling::TExpressions e;
  scene::ReadSketch(scene::TSketch{}, view, e);
  scene::TProgress progress;
  QImage screen(2 * scene::kPictureWidth, 2 * scene::kPictureHeight, QImage::Format_RGB32);
  screen.setDevicePixelRatio(2);
  for (auto _ : state) {
    scene::Plot(view, calc, e, progress);
    const picture::TVectorPicture paths =
        recording.Picture(scene::kPictureWidth, scene::kPictureHeight);
    QPainter painter(&screen);
    painter.setRenderHint(QPainter::Antialiasing);
    picture::PaintDrawing(painter, paths);
  }
}
BENCHMARK(SmoothDefaultScene)->Unit(benchmark::kMillisecond);

// One frame of the playing point on the default helix: the scene with the frame and the
// osculating circle at a new t0, and the readout (its numbers, arc length included, as text).
// With the curves kept from frame to frame, as the window and an animation keep them; and
// drawn from nothing each time, shown beside it.
void PointFrameOf(benchmark::State& state, bool kept) {
  graph3d::TView3D view;
  view.Bitmap.SetWidth(scene::kPictureWidth);
  view.Bitmap.SetHeight(scene::kPictureHeight);
  calcul::TCalcul calc, readout;
  sampling::TExpressions e;
  scene::ReadSketch(scene::TSketch{}, view, e);
  scene::TProgress progress;
  scene::TPlotOptions options;
  options.frame = options.circle = true;
  scene::TSampleCache samples;
  if (kept) options.samples = &samples;
  for (auto _ : state) {
    options.t0 = options.t0 > 12 ? 0 : options.t0 + 0.0419;
    scene::Plot(view, calc, e, progress, options);
    const scene::TGeometry g = scene::Geometry(readout, e, options.t0, view.T1, true);
    benchmark::DoNotOptimize(GeometryReadout(g, "%.10g"));
  }
}
void PointFrameScene(benchmark::State& state) {
  PointFrameOf(state, true);
}
BENCHMARK(PointFrameScene);
void PointFrameSceneFromNothing(benchmark::State& state) {
  PointFrameOf(state, false);
}
BENCHMARK(PointFrameSceneFromNothing);

// The same in the window: the point moved, the picture and the readout shown.
void PointFrame(benchmark::State& state) {
  TProgram program;
  forms::TApplication app;
  app.MessageSink = [](forms::TBoxKind, const std::string&, const std::string&) {};
  StartUp(program);
  program.document.Set(&scene::TSketch::frame, "on");
  program.document.Set(&scene::TSketch::circle, "on");
  double t0 = 0;
  for (auto _ : state) {
    t0 = t0 > 12 ? 0 : t0 + 0.0419;
    program.curveWindow->MoveTo(std::to_string(t0));
    program.document.Flush();
  }
}
BENCHMARK(PointFrame);

}  // namespace

namespace {

// The physical limit of a default plot: the same samples, segments and pixels in plain double
// arithmetic and a plain line loop, with none of the program's rules. The program's plot is
// measured against it.
void PlainCodePlot(benchmark::State& state) {
  constexpr int kSize = 600;
  std::vector<std::uint8_t> picture(kSize * kSize * 3);
  const double ca = std::cos(30 * M_PI / 180), sa = std::sin(30 * M_PI / 180);
  const double cb = std::cos(30 * M_PI / 180), sb = std::sin(30 * M_PI / 180);
  const double scale = kSize / 14.0, originX = 7 * scale, originY = 9.8 * scale;
  struct TPixel {
    int x, y;
  };
  const auto project = [&](double x, double y, double z) {
    const double u = -x * sa + y * ca, v = -x * ca * sb - y * sa * sb + z * cb;
    return TPixel{static_cast<int>(std::lround(scale * u + originX)),
                  static_cast<int>(std::lround(originY - scale * v))};
  };
  const auto line = [&](TPixel a, TPixel b, std::uint8_t r, std::uint8_t g, std::uint8_t bl) {
    const int dx = b.x - a.x, dy = b.y - a.y, n = std::max(std::abs(dx), std::abs(dy));
    for (int i = 0; i < n; ++i) {
      const int x = a.x + (dx * i + (dx > 0 ? n / 2 : -n / 2)) / n;
      const int y = a.y + (dy * i + (dy > 0 ? n / 2 : -n / 2)) / n;
      if (x < 0 || y < 0 || x >= kSize || y >= kSize) continue;
      std::uint8_t* p = &picture[(static_cast<size_t>(y) * kSize + x) * 3];
      p[0] = bl, p[1] = g, p[2] = r;
    }
  };
  const auto curve = [&](double t1, double dt, double bound, bool withZ, std::uint8_t r,
                         std::uint8_t g, std::uint8_t b) {
    TPixel last{};
    int n = 0;
    for (double t = t1; t <= bound && n < 801; t += dt, ++n) {
      const TPixel p = project(2.8 * std::cos(t), 2.8 * std::sin(t), withZ ? t : 0);
      if (n > 0) line(last, p, r, g, b);
      last = p;
    }
    return last;
  };
  for (auto _ : state) {
    std::memset(picture.data(), 255, picture.size());
    const TPixel o = project(0, 0, 0);
    line(o, project(5, 0, 0), 0, 0, 0);
    line(o, project(0, 5, 0), 0, 0, 0);
    line(o, project(0, 0, 10), 0, 0, 0);
    const double dt = 12.56 * 0.01;
    curve(0, dt, 2 * M_PI, false, 0, 0, 255);
    const TPixel arcEnd = curve(0, dt, 1, false, 255, 0, 255);
    line(o, arcEnd, 0, 200, 0);
    line(project(2.8 * std::cos(0.8792), 2.8 * std::sin(0.8792), 0.8792), arcEnd, 0, 0, 0);
    curve(0, dt, 12.56, true, 255, 0, 0);
    benchmark::DoNotOptimize(picture.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(PlainCodePlot);

}  // namespace
