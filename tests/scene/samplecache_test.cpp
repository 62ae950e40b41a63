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

// The same picture, paths and result.
void ExpectSamePicture(const TPlotted& kept, const TPlotted& fresh) {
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
  // A fault is told of the same curve and expression.
  EXPECT_EQ(kept.outcome.fault != nullptr, fresh.outcome.fault != nullptr);
  EXPECT_EQ(kept.outcome.progress.expression, fresh.outcome.progress.expression);
  EXPECT_EQ(kept.outcome.progress.curve, fresh.outcome.progress.curve);
}

// And the evaluator left where sampling would have left it.
void ExpectSame(const TPlotted& kept, const TPlotted& fresh) {
  ExpectSamePicture(kept, fresh);
  EXPECT_EQ(kept.varT, fresh.varT);
}

// The sketch plotted with what `samples` keeps, into `kept`, and from nothing, which must draw
// and tell the same.
void PlotKeptAndFresh(const scene::TSketch& sketch, int width, int height,
                      const scene::TCarried& carried,
                      const std::shared_ptr<scene::TSampleCache>& samples, TPlotted& kept) {
  TPlotted fresh;
  PlotInto(sketch, width, height, carried, samples, kept);
  PlotInto(sketch, width, height, carried, nullptr, fresh);
  ExpectSame(kept, fresh);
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
    TPlotted kept;
    PlotKeptAndFresh(sketch, step.width, step.height, carried, samples, kept);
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

// Equal steps: every picture and every message is the one drawn from nothing, a turn of the
// view or a new size samples nothing, and a fault keeps nothing.
TEST(SampleCache, EqualStepsAreKeptApartFromTheCamera) {
  struct TStep {
    const char* what;
    scene::TFieldRef field;
    std::string text;
    int width = 600, height = 600;
    size_t hits;  // runs found kept; with none sampled anew where above 0
  };
  const TStep steps[] = {
      // Floor, arc and curve, 4 members, and curves 2 and 3 (which fails).
      {"first plot", &S::adaptive, "off", 600, 600, 0},
      {"the same again", &S::adaptive, "off", 600, 600, 9},
      {"the view turns", &S::alpha, "40", 600, 600, 9},
      {"another size", &S::beta, "30", 500, 400, 9},
      {"r steps", &S::r, "2.02", 500, 400, 0},
      {"the point moves", &S::t0, "2.5", 500, 400, 0},
      // The floor fails: the members and the floor.
      {"x fails part-way", &S::x, "ln(3-t)", 500, 400, 0},
      {"and again", &S::alpha, "30", 500, 400, 5},
      {"x back", &S::x, "r*cos(t)", 500, 400, 0},
      // The family's first member faults in z: told of z.
      {"z faults", &S::z, "exp(t*100)", 500, 400, 0},
      {"z back", &S::z, "t/2", 500, 400, 0},
      // Curve 2 faults, which ends the plot, and is not kept: what comes before it is found.
      {"curve 2 faults", scene::TFieldRef{2, &C::x}, "exp(t*200)", 500, 400, 0},
      {"and again", &S::beta, "40", 500, 400, 7},
      {"t1 below zero", &S::t1, "-0", 500, 400, 0},
  };
  scene::TSketch sketch = Lesson();
  auto samples = std::make_shared<scene::TSampleCache>();
  scene::TCarried carried;
  size_t hits = 0;
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.what);
    step.field.Of(sketch) = step.text;
    const size_t kept = samples->EqualSize();
    TPlotted withKept;
    PlotKeptAndFresh(sketch, step.width, step.height, carried, samples, withKept);
    if (step.hits > 0) {
      EXPECT_EQ(samples->EqualSize(), kept);
      EXPECT_EQ(samples->EqualHits() - hits, step.hits);
    }
    hits = samples->EqualHits();
    carried = scene::CarriedBy(withKept.outcome.view);
  }
  EXPECT_LE(samples->EqualSize(), 64u);
}

// One picture drawn over another, as the window draws each plot into the picture it showed: the
// clear sets only what the last plot wrote, and the picture is the one drawn on a new one, after
// scenes that write their pixels every way the program has (lines of every pen, polygons, text,
// tubes, a plot that fails or faults part-way).
TEST(SampleCache, APictureDrawnOverAnotherIsTheOneDrawnOnANewOne) {
  struct TScene {
    const char* what;
    std::function<void(S&)> change;
    int width = 600, height = 600;
  };
  const TScene scenes[] = {
      {"the default", [](S&) {}},
      {"labels and arrows", [](S& s) { s.labels = s.arrows = "on"; }},
      {"the point's frame, circle and sphere",
       [](S& s) { s.frame = s.circle = s.sphere = "on", s.t0 = "4"; }},
      {"a tube", [](S& s) { s.tube = "0.4"; }},
      {"derived curves and special points",
       [](S& s) { s.derived = "evolute,involute,tangent-indicatrix", s.specialMarks = "on"; }},
      {"coloured by depth, in perspective",
       [](S& s) { s.colourBy = "depth", s.projection = "perspective", s.distance = "12"; }},
      {"a lesson", [](S& s) { s = Lesson(); }},
      {"x fails part-way", [](S& s) { s.x = "ln(9-t)"; }},
      {"x faults part-way", [](S& s) { s.x = "exp(t*80)"; }},
      {"another size", [](S&) {}, 500, 400},
      {"the default again", [](S&) {}},
      {"a small window", [](S& s) { s.x1 = "-1", s.x2 = "1", s.y1 = "-1", s.y2 = "1"; }},
  };
  TPlotted reused;
  for (const TScene& scene : scenes) {
    SCOPED_TRACE(scene.what);
    scene::TSketch sketch;
    scene.change(sketch);
    calcul::TCalcul calc;
    scene::TPlotRequest request;
    request.sketch = sketch;
    request.width = scene.width;
    request.height = scene.height;
    request.textPainter = picture::DrawTextOnBitmap;
    request.leaveOutBadCurves = true;
    scene::RunPlot(request, calc, reused.outcome);
    TPlotted fresh;
    PlotInto(sketch, scene.width, scene.height, {}, nullptr, fresh);
    ExpectSamePicture(reused, fresh);
  }
}
