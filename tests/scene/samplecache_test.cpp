// Curves kept from plot to plot: every picture is the one a plot from nothing draws, byte for
// byte, whatever was kept; a step of a parameter samples again only what reads it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/picture/bitmaptext.h"
#include "scene/plotrun.h"
#include "scene/samplecache.h"

namespace {

using S = scene::TSketch;
using C = scene::TCurveFields;

// Curve 1 reads r, with a family on r behind it; curve 2 reads nothing; curve 3 reads s and is
// undefined for t up to 0.
scene::TSketch Lesson() {
  scene::TSketch s;
  s.x = "r*cos(t)", s.y = "r*sin(t)", s.z = "t/2";
  s.x1 = "-8", s.x2 = "8", s.y1 = "-5.5", s.y2 = "10.5";
  s.adaptive = "on", s.labels = "on", s.arrows = "on";
  s.r = "2", s.rMin = "1", s.rMax = "3", s.family = "r", s.familySize = "4";
  const std::string further[2][5] = {
      {"(2+cos(7*t))*cos(3*t)", "(2+cos(7*t))*sin(3*t)", "sin(7*t)", "0", "6.29"},
      {"s*sin(3*t)", "cos(t)", "ln(t)", "-1", "3"}};
  for (size_t k = 0; k < 2; ++k) {
    C& c = s.curves[k];
    c.x = further[k][0], c.y = further[k][1], c.z = further[k][2];
    c.t1 = further[k][3], c.t2 = further[k][4];
  }
  return s;
}

struct TPlotted {
  scene::TPlotOutcome outcome;
  double varT = 0;
};

using TWorkers = std::function<void(int count, const std::function<void(int)>& task)>;

void PlotInto(const scene::TSketch& sketch, int width, int height, const scene::TCarried& carried,
              std::shared_ptr<scene::TSampleCache> samples, TPlotted& plotted,
              const TWorkers& workers = nullptr, const std::atomic<bool>* cancel = nullptr) {
  scene::TPlotRequest request;
  request.sketch = sketch;
  request.width = width;
  request.height = height;
  request.carried = carried;
  request.textPainter = picture::DrawTextOnBitmap;
  request.leaveOutBadCurves = true;
  request.samples = std::move(samples);
  request.workers = workers;
  request.cancel = cancel;
  calcul::TCalcul calc;
  scene::RunPlot(request, calc, plotted.outcome);
  plotted.varT = calc.VarT;
}

void ExpectSame(const TPlotted& kept, const TPlotted& fresh) {
  const raster::TBitmap &a = kept.outcome.view.Bitmap, &b = fresh.outcome.view.Bitmap;
  ASSERT_EQ(a.Width(), b.Width());
  ASSERT_EQ(a.Height(), b.Height());
  for (int y = 0; y < a.Height(); ++y)
    ASSERT_EQ(std::memcmp(a.ScanLine(y), b.ScanLine(y), static_cast<size_t>(a.Width()) * 3), 0)
        << "row " << y;
  const scene::TPlotResult &r = kept.outcome.result, &q = fresh.outcome.result;
  EXPECT_EQ(r.message, q.message);
  EXPECT_EQ(r.unproven, q.unproven);
  ASSERT_EQ(r.undefined.size(), q.undefined.size());
  for (size_t k = 0; k < r.undefined.size(); ++k) {
    EXPECT_EQ(r.undefined[k].from, q.undefined[k].from);
    EXPECT_EQ(r.undefined[k].to, q.undefined[k].to);
    EXPECT_EQ(r.undefined[k].message, q.undefined[k].message);
  }
  ASSERT_EQ(r.furtherUndefined.size(), q.furtherUndefined.size());
  for (size_t k = 0; k < r.furtherUndefined.size(); ++k) {
    EXPECT_EQ(r.furtherUndefined[k].curve, q.furtherUndefined[k].curve);
    EXPECT_EQ(r.furtherUndefined[k].undefined.from, q.furtherUndefined[k].undefined.from);
  }
  EXPECT_EQ(kept.outcome.recording.Picture(a.Width(), a.Height()).paths.size(),
            fresh.outcome.recording.Picture(b.Width(), b.Height()).paths.size());
  // The evaluator is left where sampling would have left it.
  EXPECT_EQ(kept.varT, fresh.varT);
}

TEST(SampleCache, EveryPictureIsTheOneDrawnFromNothing) {
  struct TStep {
    const char* what;
    scene::TFieldRef field;
    std::string text;
    int width = 600, height = 600;
    size_t fewestHits;  // at least the curves that do not move
  };
  const TStep steps[] = {
      {"first plot", &S::r, "2", 600, 600, 0},
      // The family's members and curves 2 and 3 stay; curve 1's floor, arc and curve move.
      {"r steps", &S::r, "2.02", 600, 600, 6},
      {"r back", &S::r, "2", 600, 600, 10},
      {"s moves", &S::s, "0.5", 600, 600, 9},
      {"the view turns", &S::alpha, "40", 600, 600, 0},
      {"back again", &S::alpha, "30", 600, 600, 9},
      {"curve 2's range", scene::TFieldRef{2, &C::t2}, "3", 600, 600, 8},
      {"another size", &S::r, "2", 500, 400, 0},
      {"equal steps", &S::adaptive, "off", 500, 400, 0},
      {"refined again", &S::adaptive, "on", 500, 400, 10},
      {"t1 below zero", &S::t1, "-0", 500, 400, 2},
  };
  scene::TSketch sketch = Lesson();
  auto samples = std::make_shared<scene::TSampleCache>();
  scene::TCarried carried;
  size_t hits = 0;
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.what);
    step.field.Of(sketch) = step.text;
    TPlotted kept, fresh;
    PlotInto(sketch, step.width, step.height, carried, samples, kept);
    PlotInto(sketch, step.width, step.height, carried, nullptr, fresh);
    ExpectSame(kept, fresh);
    EXPECT_GE(samples->Hits() - hits, step.fewestHits);
    hits = samples->Hits();
    carried = scene::CarriedBy(kept.outcome.view);
  }
  EXPECT_LE(samples->Size(), 64u);
}

// A curve that reads a parameter is sampled again when it moves, even by the least step: the
// kept one is never taken for it.
TEST(SampleCache, TheLeastStepOfAParameterSamplesAgain) {
  graph3d::TView3D view;
  view.Bitmap.SetWidth(600);
  view.Bitmap.SetHeight(600);
  view.SetWindow(-7, 7, -4.2, 9.8);
  view.SetView(30, 30);
  const sampling::TExpressions e{"1/(t-r)", "t", "t"};
  scene::TSampleCache samples;
  calcul::TCalcul calc;
  calc.VarR = 0.5;
  const adaptive::TSampled a = samples.Sample(calc, e, view, 0, 1, 100, true);
  calc.VarR = std::nextafter(0.5, 1.0);
  const adaptive::TSampled b = samples.Sample(calc, e, view, 0, 1, 100, true);
  const adaptive::TSampled c = adaptive::Sample(calc, e, view, 0, 1, 100, true);
  EXPECT_EQ(samples.Hits(), 0u);
  ASSERT_EQ(b.undefined.size(), c.undefined.size());
  ASSERT_FALSE(a.undefined.empty());
  EXPECT_EQ(b.evaluations, c.evaluations);
  // A variable none of the texts reads changes nothing.
  calc.VarS = 3;
  samples.Sample(calc, e, view, 0, 1, 100, true);
  EXPECT_EQ(samples.Hits(), 1u);
}

// Every task at once on a thread of its own, the last started first: whatever order the curves
// come back in, the picture is the one drawn without workers.
void AllAtOnceBackwards(int count, const std::function<void(int)>& task) {
  std::vector<std::jthread> threads;
  for (int k = count - 1; k >= 0; --k) threads.emplace_back([&task, k] { task(k); });
}

TEST(SampleCache, CurvesSampledAheadOnWorkersDrawTheSamePicture) {
  struct TCase {
    const char* what;
    std::string S::*field;
    std::string text;
  };
  const TCase cases[] = {
      {"the lesson", &S::r, "2"},
      {"coloured by depth, sorted with the further curves", &S::colourBy, "depth"},
      {"coloured along t", &S::colourBy, "t"},
      {"with the point's frame", &S::frame, "on"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    scene::TSketch sketch = Lesson();
    sketch.*c.field = c.text;
    auto samples = std::make_shared<scene::TSampleCache>();
    TPlotted ahead, fresh;
    PlotInto(sketch, 600, 600, {}, samples, ahead, AllAtOnceBackwards);
    PlotInto(sketch, 600, 600, {}, nullptr, fresh);
    ExpectSame(ahead, fresh);
    // The first plot found its refined curves ready: the family's 4, the floor, the arc, the
    // curve and curves 2 and 3.
    EXPECT_GE(samples->Hits(), 9u);
  }
}

// Cancelled, the workers' curves are not kept, and the plot is cancelled as without them.
TEST(SampleCache, ACancelledPlotIsCancelledWithWorkersToo) {
  const std::atomic<bool> cancel = true;
  auto samples = std::make_shared<scene::TSampleCache>();
  TPlotted plotted;
  PlotInto(Lesson(), 600, 600, {}, samples, plotted, AllAtOnceBackwards, &cancel);
  EXPECT_TRUE(plotted.outcome.cancelled);
  EXPECT_EQ(samples->Size(), 0u);
}

}  // namespace
