// A full lesson: the eight examples as curves 1 to 8, each in its own range, refined to the
// pixel, with a family of 7 behind the first, labels and arrows; plotted whole, and again after
// one step of the slider of r, which the first curve reads. Each exact at 600 x 600 and smooth
// at 1200 x 1200 (a 600 x 600 window on a screen of ratio 2), plotted as the windows plot, on
// every core (so timed by the clock on the wall). And in the windows: r's slider dragged for a
// second, and the pictures shown counted.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "controlpanel/controlpanel.h"
#include "controlpanel/curvewindow.h"
#include "controlpanel/startup.h"
#include "controlpanel/workers.h"
#include "platform/forms/application.h"
#include "platform/picture/bitmaptext.h"
#include "platform/picture/painters.h"
#include "scene/plotrun.h"
#include "scene/samplecache.h"
#include "scene/sketch.h"

namespace {

struct TExample {
  std::string x, y, z, t1, t2;
};
// The examples' curves and ranges; the helix's radius is r.
const TExample kExamples[] = {
    {"r*cos(t)", "r*sin(t)", "t/2", "0", "12.56"},
    {"t*cos(3*t)/2", "t*sin(3*t)/2", "t", "0", "8"},
    {"3*sin(3*t)", "3*sin(4*t)", "3*sin(5*t+1)", "0", "6.29"},
    {"8*cos(t)/(exp(0.1*t)+exp(-0.1*t))", "8*sin(t)/(exp(0.1*t)+exp(-0.1*t))",
     "4*(exp(0.1*t)-exp(-0.1*t))/(exp(0.1*t)+exp(-0.1*t))", "-30", "30"},
    {"(2+cos(7*t))*cos(3*t)", "(2+cos(7*t))*sin(3*t)", "sin(7*t)", "0", "6.29"},
    {"sin(t)+2*sin(2*t)", "cos(t)-2*cos(2*t)", "-sin(3*t)", "0", "6.29"},
    {"3*sin(t)", "4.5*sin(t)*sin(t)", "3.375*sin(t)*sin(t)*sin(t)", "-1.5708", "1.5708"},
    {"2*(1+cos(t))", "2*sin(t)", "4*sin(t/2)", "0", "12.57"},
};

// The lesson's sketch; `curves` of the examples, the family on r when `family`.
scene::TSketch Classroom(size_t curves, bool family) {
  scene::TSketch s;
  s.x = kExamples[0].x, s.y = kExamples[0].y, s.z = kExamples[0].z;
  s.t1 = kExamples[0].t1, s.t2 = kExamples[0].t2;
  using S = scene::TSketch;
  using TField = std::pair<std::string S::*, std::string>;
  const TField fields[] = {{&S::x1, "-8"},     {&S::x2, "8"},      {&S::y1, "-5.5"},
                           {&S::y2, "10.5"},   {&S::beta, "25"},   {&S::adaptive, "on"},
                           {&S::labels, "on"}, {&S::arrows, "on"}, {&S::r, "2"},
                           {&S::rMin, "1"},    {&S::rMax, "3"},    {&S::family, "r"}};
  for (const auto& [field, text] : fields)
    if (family || field != &S::family) s.*field = text;
  for (size_t k = 1; k < curves; ++k) {
    scene::TCurveFields& c = s.curves[k - 1];
    c.x = kExamples[k].x, c.y = kExamples[k].y, c.z = kExamples[k].z;
    c.t1 = kExamples[k].t1, c.t2 = kExamples[k].t2;
  }
  return s;
}

enum class TPicture { Exact, Smooth };

// Plots the sketch as the windows do, from the outcome of the last plot, and paints it smooth
// as the picture's window would.
class TLesson {
 public:
  explicit TLesson(TPicture picture) : picture_(picture) {
    screen_.setDevicePixelRatio(2);
    picture::PrepareBitmapTexts();
  }

  void Plot(const scene::TSketch& sketch) {
    scene::TPlotRequest request;
    request.sketch = sketch;
    request.carried = scene::CarriedBy(outcome_.view);
    request.textPainter = picture::DrawTextOnBitmap;
    request.leaveOutBadCurves = true;
    request.samples = samples_;
    request.workers = OnEveryCore;
    scene::RunPlot(request, calc_, outcome_);
    // Every curve drawn, or the lesson measured is not the one meant.
    if (!outcome_.result.message.empty() || outcome_.fault ||
        !outcome_.result.curvesLeftOut.empty())
      std::abort();
    if (picture_ == TPicture::Smooth) {
      const picture::TVectorPicture paths =
          outcome_.recording.Picture(scene::kPictureWidth, scene::kPictureHeight);
      QPainter painter(&screen_);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setRenderHint(QPainter::TextAntialiasing);
      picture::PaintDrawing(painter, paths);
    }
  }

 private:
  TPicture picture_;
  calcul::TCalcul calc_;
  // The window's curves kept from plot to plot: a new lesson starts with none.
  std::shared_ptr<scene::TSampleCache> samples_ = std::make_shared<scene::TSampleCache>();
  scene::TPlotOutcome outcome_;
  QImage screen_{2 * scene::kPictureWidth, 2 * scene::kPictureHeight, QImage::Format_RGB32};
};

// The whole scene, from nothing: every curve sampled.
void ClassroomScene(benchmark::State& state, TPicture picture) {
  const scene::TSketch sketch = Classroom(8, true);
  for (auto _ : state) {
    TLesson lesson(picture);
    lesson.Plot(sketch);
  }
}

// One step of r's slider after another, as a drag plots them: r runs over its range and back.
void Steps(benchmark::State& state, TPicture picture, scene::TSketch sketch) {
  TLesson lesson(picture);
  lesson.Plot(sketch);
  int step = 0;
  for (auto _ : state) {
    step = (step + 1) % 200;
    const int at = step < 100 ? step : 200 - step;
    sketch.r = std::to_string(1 + at / 50.0);
    lesson.Plot(sketch);
  }
}

void ClassroomStep(benchmark::State& state, TPicture picture) {
  Steps(state, picture, Classroom(8, true));
}

// The first curve alone, no family: what one curve's step costs.
void OneCurveStep(benchmark::State& state, TPicture picture) {
  Steps(state, picture, Classroom(1, false));
}

// The lesson in the windows, r's slider dragged to and fro a step at a time while events are
// taken as they come, for a second: the pictures shown in it. A plot slower than a frame goes to
// the worker, and steps that come while it runs are taken together.
void ClassroomDrag(benchmark::State& state) {
  TProgram program;
  forms::TApplication app;
  app.MessageSink = [](forms::TBoxKind, const std::string&, const std::string&) {};
  StartUp(program);
  program.document.Load(Classroom(8, true));
  program.document.Flush();
  QCoreApplication::processEvents();
  int shown = 0;
  const std::function<void()> changed = Control_Panel->View->PictureChanged;
  Control_Panel->View->PictureChanged = [&] {
    ++shown;
    if (changed) changed();
  };
  for (auto _ : state) {
    shown = 0;
    int step = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < end) {
      step = (step + 1) % 200;
      const int at = step < 100 ? step : 200 - step;
      program.curveWindow->SlideParameter('r', 0.55 + at / 1000.0);
      QCoreApplication::processEvents();
    }
    state.counters["pictures"] = shown;
  }
  Control_Panel->View->PictureChanged = changed;
}

const bool registered = [] {
  benchmark::RegisterBenchmark("ClassroomDrag", ClassroomDrag)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1);
  for (const auto& [name, picture] :
       {std::pair{"exact", TPicture::Exact}, std::pair{"smooth", TPicture::Smooth}}) {
    benchmark::RegisterBenchmark((std::string("ClassroomScene/") + name).c_str(), ClassroomScene,
                                 picture)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark((std::string("ClassroomStep/") + name).c_str(), ClassroomStep,
                                 picture)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark((std::string("OneCurveStep/") + name).c_str(), OneCurveStep,
                                 picture)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  return true;
}();

}  // namespace
