// The whole scene without a window: what it draws, in which order and colours, and where an
// error or a fault ends it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "calcul/stages.h"
#include "platform/rtl/fpfault.h"
#include "scene/cues.h"
#include "scene/scene.h"

namespace {

using raster::TColor;

class TRecorder : public graph3d::TSegmentDestination {
 public:
  void Clear(TColor colour) override { clears.push_back(colour); }
  void Segment(const graph3d::TSegment& s) override { segments.push_back(s); }
  void BeginPolyline() override { ++polylines; }
  void EndPolyline() override { ++ended; }
  int Count(TColor c, int width) const {
    int n = 0;
    for (const auto& s : segments) n += s.colour == c && s.penWidth == width;
    return n;
  }
  std::vector<TColor> clears;
  std::vector<graph3d::TSegment> segments;
  int polylines = 0, ended = 0;
};

class SceneTest : public ::testing::Test {
 protected:
  SceneTest() {
    view.Bitmap.SetWidth(600);
    view.Bitmap.SetHeight(600);
    view.X1 = -7, view.X2 = 7, view.Y1 = -4.2, view.Y2 = 9.8;
    view.T1 = 0, view.T2 = 12.56, view.Alpha = 30, view.Beta = 30;
    view.Destination = &recorder;
  }
  std::string Plot(const char* x, const char* y, const char* z) {
    recorder = TRecorder{};
    result = scene::Plot(view, calc, {x, y, z}, progress);
    return result.message;
  }
  scene::TPlotResult result;
  scene::TProgress progress;
  graph3d::TView3D view;
  calcul::TCalcul calc;
  TRecorder recorder;
  static constexpr TColor kBlack{0, 0, 0}, kBlue{0, 0, 255}, kMagenta{255, 0, 255},
      kGreen{0, 200, 0}, kRed{255, 0, 0};
};

TEST_F(SceneTest, DefaultSceneInItsOrder) {
  EXPECT_EQ(Plot("2.8*cos(t)", "2.8*sin(t)", "t"), "");
  ASSERT_EQ(recorder.clears.size(), 1u);
  EXPECT_EQ(recorder.clears[0], (TColor{255, 255, 255}));
  // 3 axes, 50 floor segments, 7 of the arc, the radius, the vertical line, 99 of the curve.
  ASSERT_EQ(recorder.segments.size(), 161u);
  EXPECT_EQ(recorder.Count(kBlack, 1), 3);
  EXPECT_EQ(recorder.Count(kBlue, 1), 50);
  EXPECT_EQ(recorder.Count(kMagenta, 2), 7);
  EXPECT_EQ(recorder.Count(kGreen, 2), 1);
  EXPECT_EQ(recorder.Count(kBlack, 2), 1);
  EXPECT_EQ(recorder.Count(kRed, 1), 99);
  EXPECT_EQ(recorder.segments[53].colour, kMagenta);
  EXPECT_EQ(recorder.segments.back().colour, kRed);
  EXPECT_EQ(recorder.polylines, 3);
  EXPECT_EQ(recorder.ended, 3);
  // The axes' pixels, as the projection puts them; each polyline is a chain.
  EXPECT_EQ(recorder.segments[0].x2, 193);
  EXPECT_EQ(recorder.segments[0].y2, 513);
  for (size_t k = 4; k < 53; ++k) {
    EXPECT_EQ(recorder.segments[k].x1, recorder.segments[k - 1].x2);
    EXPECT_EQ(recorder.segments[k].y1, recorder.segments[k - 1].y2);
  }
  // The view state the scene leaves, and the same picture again.
  EXPECT_EQ(sampling::Step(view.T1, view.T2), 0.12560000000000002);
  EXPECT_EQ(calc.VarT, 12.560000000000024);
  const std::vector<std::uint8_t> first(view.Bitmap.Bits(),
                                        view.Bitmap.Bits() + view.Bitmap.Stride() * 600);
  Plot("2.8*cos(t)", "2.8*sin(t)", "t");
  EXPECT_TRUE(std::equal(first.begin(), first.end(), view.Bitmap.Bits()));
}

TEST_F(SceneTest, AnErrorEndsThePlotWhereItHappens) {
  const struct {
    const char *x, *z;
    const char* message;
    size_t segments;  // drawn before the error
  } cases[] = {
      {"LN(t)", "t", calcul::msg::LogArg, 3},            // at t1: the axes only
      {"2.8*cos(t)", "LN(0)", calcul::msg::LogArg, 61},  // z: up to the radius line
      {"2.8*cos(t)", "LN(t)", calcul::msg::LogArg, 62},  // z at t1 only: up to the vertical
      {"2.8*cos(t)", "1/(t-t)", calcul::msg::ZeroDiv, 61},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Plot(c.x, "2.8*sin(t)", c.z), c.message) << c.x << " " << c.z;
    EXPECT_EQ(recorder.segments.size(), c.segments) << c.x << " " << c.z;
  }
  // Where: the expression and its t.
  Plot("2.8*cos(t)", "1/(t-0.5024000000000001)", "t");
  EXPECT_EQ(result.expression, 'y');
  EXPECT_EQ(result.t, 0.5024000000000001);
  Plot("LN(t)", "2.8*sin(t)", "LN(t-1)");
  EXPECT_EQ(result.expression, 'x');
  EXPECT_EQ(result.t, 0);
  // An error at the vertical line leaves the arc's pen width for the next plot's axes.
  Plot("2.8*cos(t)", "2.8*sin(t)", "LN(0)");
  EXPECT_EQ(Plot("2.8*cos(t)", "2.8*sin(t)", "t"), "");
  EXPECT_EQ(recorder.segments[0].penWidth, 2);
}

TEST_F(SceneTest, FaultsPassThroughAfterTheClear) {
  view.X2 = view.X1;
  EXPECT_THROW(Plot("t", "t", "t"), rtl::EZeroDivide);
  EXPECT_EQ(recorder.clears.size(), 1u);
  EXPECT_TRUE(recorder.segments.empty());
  EXPECT_EQ(progress.step, scene::TProgress::TStep::Window);
  view.X2 = 7;
  EXPECT_THROW(Plot("t", "EXP(1000)", "t"), rtl::EOverflow);
  EXPECT_EQ(recorder.segments.size(), 3u);
  EXPECT_EQ(progress.step, scene::TProgress::TStep::Evaluating);
  EXPECT_EQ(progress.expression, 'y');
}

}  // namespace

namespace {

// The sketch's picture at `width` x `height`, as a plot draws it.
scene::TPlotResult PlotSketch(const scene::TSketch& sketch, graph3d::TView3D& view, int width,
                              int height) {
  view.Bitmap.SetWidth(width);
  view.Bitmap.SetHeight(height);
  sampling::TExpressions e;
  scene::ReadSketch(sketch, view, e);
  calcul::TCalcul calc;
  scene::TProgress progress;
  return scene::Plot(view, calc, e, progress, scene::PlotOptionsOf(sketch));
}

}  // namespace

namespace {

// A picture of any size draws the true curve: every point of it, projected exactly, lies
// within a pixel of a pixel in the curve's red; and a picture of any size shows the text's
// square window whole and centred at one scale, so that all of the helix the 600 x 600 picture
// shows is in it.
TEST(SceneSizes, TheCurveLiesWithinAPixelOfTheTrueOneAtEverySize) {
  const struct {
    int width, height;
  } sizes[] = {{600, 600}, {300, 200}, {1000, 600}, {150, 900}, {800, 450}, {1200, 1200}};
  // The helix's points the text's picture shows, a little in from its edges.
  const auto helix = [](int k) {
    const double t = 12.56 * 0.99 * k / 2000;
    return graph3d::TPoint3D{2.8 * std::cos(t), 2.8 * std::sin(t), t};
  };
  std::vector<bool> shown(2001);
  {
    graph3d::TView3D text;
    text.Bitmap.SetWidth(600);
    text.Bitmap.SetHeight(600);
    text.SetWindow(-7, 7, -4.2, 9.8);
    text.SetView(30, 30);
    for (int k = 0; k <= 2000; ++k) {
      const picture::TPointF at = text.Camera().Point(helix(k));
      shown[k] = at.x >= 6 && at.y >= 6 && at.x < 594 && at.y < 594;
    }
  }
  for (const auto& size : sizes) {
    graph3d::TView3D view;
    view.Bitmap.SetWidth(size.width);
    view.Bitmap.SetHeight(size.height);
    scene::TSketch sketch;
    ASSERT_TRUE(scene::FollowY2(sketch, size.width, view));
    EXPECT_NEAR(view.Y2, 9.8, 1e-12);
    sketch.y2 = std::to_string(view.Y2);
    sampling::TExpressions e;
    scene::ReadSketch(sketch, view, e);
    view.Y2 = 9.8;
    calcul::TCalcul calc;
    scene::TProgress progress;
    ASSERT_TRUE(scene::Plot(view, calc, e, progress).message.empty());
    const raster::TBitmap& bitmap = view.Bitmap;
    int inside = 0, missed = 0, lost = 0;
    // Up to the last sample: the steps of a hundredth, added up, pass t2 before reaching it,
    // and the curve ends there.
    for (int k = 0; k <= 2000; ++k) {
      const graph3d::TPoint3D p = helix(k);
      double uv[2];
      view.ProjectPoint(p, uv);
      const double x = view.ScaleX * uv[0] + view.OriginX, y = view.OriginY - view.ScaleY * uv[1];
      if (x < 1 || y < 1 || x >= size.width - 1 || y >= size.height - 1) {
        lost += shown[k];
        continue;
      }
      ++inside;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx)
          found = bitmap.Pixel(static_cast<int>(std::lround(x)) + dx,
                               static_cast<int>(std::lround(y)) + dy) == TColor{255, 0, 0};
      missed += !found;
    }
    EXPECT_GT(inside, 1500) << size.width << "x" << size.height;
    EXPECT_EQ(lost, 0) << "of what the text's picture shows, at " << size.width << "x"
                       << size.height;
    EXPECT_EQ(missed, 0) << size.width << "x" << size.height;
    // One scale both ways, the shorter side's, and the window's middle at the picture's.
    const double scale = std::min(size.width, size.height) / 14.0;
    EXPECT_NEAR(view.ScaleX, scale, 1e-9 * scale) << size.width << "x" << size.height;
    EXPECT_NEAR(view.ScaleY, scale, 1e-9 * scale) << size.width << "x" << size.height;
    EXPECT_NEAR(view.OriginX, size.width / 2.0, 1e-9 * size.width);  // x's middle is 0
    EXPECT_NEAR(view.OriginY - view.ScaleY * 2.8, size.height / 2.0, 1e-9 * size.height);
  }
}

}  // namespace

namespace {

// A parameter draws what its value typed in draws, pixel for pixel, and n must be whole.
TEST(SceneParameters, AParameterDrawsWhatItsValueTypedInDraws) {
  const struct {
    const char *x, *y, *z, *field, *value, *typedX, *typedY, *typedZ;
  } cases[] = {
      {"r*cos(t)", "r*sin(t)", "t", "r", "2", "2*cos(t)", "2*sin(t)", "t"},
      {"2.8*cos(t)", "2.8*sin(t)", "s*t", "s", "0.25", "2.8*cos(t)", "2.8*sin(t)", "0.25*t"},
      {"c+cos(t)", "sin(t)", "j*t", "c", "-1.5", "-1.5+cos(t)", "sin(t)", "0*t"},
      {"cos(t)", "sin(t)", "j*t", "j", "0.4", "cos(t)", "sin(t)", "0.4*t"},
      {"cos(n*t)", "sin(n*t)", "t", "n", "3", "cos(3*t)", "sin(3*t)", "t"},
  };
  const auto draw = [](const scene::TSketch& sketch) {
    graph3d::TView3D view;
    view.Bitmap.SetWidth(300);
    view.Bitmap.SetHeight(300);
    sampling::TExpressions e;
    scene::ReadSketch(sketch, view, e);
    calcul::TCalcul calc;
    scene::TProgress progress;
    EXPECT_TRUE(scene::Plot(view, calc, e, progress, scene::PlotOptionsOf(sketch)).message.empty());
    std::vector<raster::TColor> pixels;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 300; ++x) pixels.push_back(view.Bitmap.Pixel(x, y));
    return pixels;
  };
  for (const auto& c : cases) {
    scene::TSketch withParameter, typed;
    withParameter.x = c.x, withParameter.y = c.y, withParameter.z = c.z;
    scene::FindSketchField(c.field)->text.Of(withParameter) = c.value;
    typed.x = c.typedX, typed.y = c.typedY, typed.z = c.typedZ;
    EXPECT_TRUE(draw(withParameter) == draw(typed)) << c.field << " = " << c.value;
  }
  // Unset, each parameter is 0: every existing picture stays as it was.
  scene::TSketch zero, typedZero;
  zero.x = "r+s+c+j+n+2.8*cos(t)";
  typedZero.x = "2.8*cos(t)";
  EXPECT_TRUE(draw(zero) == draw(typedZero));
  // n is whole and within the evaluator's range, else the plot is told so and draws nothing.
  for (const char* n : {"3.5", "2147483648", "x"}) {
    scene::TSketch sketch;
    sketch.n = n;
    const scene::TPlotOptions options = scene::PlotOptionsOf(sketch);
    EXPECT_NE(options.parameterProblem.find(n), std::string::npos) << options.parameterProblem;
    graph3d::TView3D view;
    calcul::TCalcul calc;
    scene::TProgress progress;
    sampling::TExpressions e;
    EXPECT_EQ(scene::Plot(view, calc, e, progress, options).expression, 'p');
  }
}

}  // namespace

namespace {

// The family lies beneath the axes and the point's lines: a member on the z axis (r = 0) leaves
// the axis black, as the picture without the family has it.
TEST(SceneFamily, TheMembersLieBeneathTheAxes) {
  scene::TSketch sketch;
  sketch.x = "r*cos(t)";
  sketch.y = "r*sin(t)";
  sketch.r = "2.5";
  sketch.rMin = "-1";
  sketch.rMax = "1";
  for (const char* adaptive : {"off", "on"}) {
    sketch.adaptive = adaptive;
    sketch.family = "off";
    graph3d::TView3D without, with;
    ASSERT_TRUE(PlotSketch(sketch, without, 400, 400).message.empty());
    sketch.family = "r";
    sketch.familySize = "3";  // -1, 0 and 1
    ASSERT_TRUE(PlotSketch(sketch, with, 400, 400).message.empty());
    int black = 0, covered = 0;
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 400; ++x) {
        if (!(without.Bitmap.Pixel(x, y) == TColor{0, 0, 0})) continue;
        ++black;
        covered += !(with.Bitmap.Pixel(x, y) == TColor{0, 0, 0});
      }
    EXPECT_GT(black, 300) << adaptive;
    EXPECT_EQ(covered, 0) << adaptive;
  }
}

// A family: each member's curve is where its own picture has it, in the tint (or under the
// current curve's red); a member whose evaluation fails is left out, told by its value.
TEST(SceneFamily, EachMemberIsWhereItsOwnPictureHasIt) {
  const auto plot = [](const scene::TSketch& sketch, graph3d::TView3D& view) {
    return PlotSketch(sketch, view, 400, 400);
  };
  // The family of r*cos(t), r*sin(t) at r = 1, 2 and 3, the curve at 2.5.
  scene::TSketch circles;
  circles.x = "r*cos(t)";
  circles.y = "r*sin(t)";
  circles.r = "2.5";
  circles.rMin = "1";
  circles.rMax = "3";
  circles.family = "r";
  circles.familySize = "3";
  for (const char* adaptive : {"off", "on"}) {
    scene::TSketch sketch = circles;
    sketch.adaptive = adaptive;
    graph3d::TView3D family;
    const scene::TPlotResult result = plot(sketch, family);
    EXPECT_TRUE(result.message.empty()) << adaptive;
    EXPECT_TRUE(result.membersLeftOut.empty()) << adaptive;
    int tinted = 0;
    for (const char* value : {"1", "2", "3"}) {
      scene::TSketch member = sketch;
      member.family = "off";
      member.r = value;
      graph3d::TView3D alone;
      plot(member, alone);
      int curve = 0, missed = 0;
      for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
          if (!(alone.Bitmap.Pixel(x, y) == TColor{255, 0, 0})) continue;
          ++curve;
          const TColor there = family.Bitmap.Pixel(x, y);
          tinted += there == TColor{255, 190, 190};
          // The scene's own lines (axes, floor, arc, radius, guide) are drawn over the family.
          const bool line = there == TColor{0, 0, 0} || there == TColor{0, 0, 255} ||
                            there == TColor{255, 0, 255} || there == TColor{0, 200, 0};
          missed += !(there == TColor{255, 190, 190} || there == TColor{255, 0, 0} || line);
        }
      EXPECT_GT(curve, 100) << value;
      EXPECT_LE(missed, curve / 50) << adaptive << " r = " << value;
    }
    EXPECT_GT(tinted, 300) << adaptive;
  }
  // Coloured by depth, the members are sorted with the curve, each in a tint of its depth's
  // colour: light shades of the depth scale, and nowhere the plain tint.
  {
    scene::TSketch sketch = circles;
    sketch.colourBy = "depth";
    graph3d::TView3D view;
    EXPECT_TRUE(plot(sketch, view).message.empty());
    std::vector<TColor> shades;
    for (int k = 0; k <= cues::kScaleSteps; ++k)
      shades.push_back(cues::Tint(cues::ByDepth(static_cast<double>(k) / cues::kScaleSteps)));
    int tints = 0, plain = 0;
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 400; ++x) {
        const TColor c = view.Bitmap.Pixel(x, y);
        plain += c == TColor{255, 190, 190};
        tints += c.red > 200 && std::find(shades.begin(), shades.end(), c) != shades.end();
      }
    EXPECT_GT(tints, 300);
    EXPECT_EQ(plain, 0);
  }
  // Members where the curve is undefined are left out and named.
  scene::TSketch failing;
  failing.x = "ln(r)*cos(t)";
  failing.r = "2";
  failing.rMin = "-1";
  failing.rMax = "3";
  failing.family = "r";
  failing.familySize = "5";
  graph3d::TView3D view;
  const scene::TPlotResult result = plot(failing, view);
  EXPECT_TRUE(result.message.empty());
  ASSERT_EQ(result.membersLeftOut.size(), 2u);
  EXPECT_EQ(result.membersLeftOut[0].value, -1);
  EXPECT_EQ(result.membersLeftOut[1].value, 0);
  EXPECT_EQ(result.family, 'r');
  // The size is read as typed, 2 to 50, or the plot is refused with why; never another number.
  for (const auto& [size, members] :
       {std::pair{"2", 2u}, std::pair{"50", 50u}, std::pair{"7", 7u}}) {
    scene::TSketch s = failing;
    s.familySize = size;
    const scene::TPlotOptions options = scene::PlotOptionsOf(s);
    EXPECT_EQ(options.familyValues.size(), members) << size;
    EXPECT_EQ(options.parameterProblem, "") << size;
  }
  for (const char* size : {"1", "99", "x", "20.5", "1000", "abc", ""}) {
    scene::TSketch s = failing;
    s.familySize = size;
    const scene::TPlotOptions options = scene::PlotOptionsOf(s);
    EXPECT_TRUE(options.familyValues.empty()) << size;
    EXPECT_EQ(options.parameterProblem, std::string("A family has 2 to 50 curves, not ") + size);
  }
  // A family of n whose range leaves 32 bits is refused as n itself is, not wrapped.
  scene::TSketch whole;
  whole.z = "n*t";
  whole.family = "n";
  whole.nMin = "-3e9";
  const scene::TPlotOptions options = scene::PlotOptionsOf(whole);
  EXPECT_TRUE(options.familyValues.empty());
  EXPECT_EQ(options.parameterProblem,
            "The parameter n takes a whole number from -2147483648 to 2147483647, not -3000000000");
}

}  // namespace

namespace {

// Further curves: each true point on the picture lies within a pixel of a pixel in its curve's
// colour; one with two expressions of three, or a colour that is none, is told and nothing is
// drawn; an expression that fails names its curve.
TEST(SceneCurves, EachCurveIsWhereItIsInItsColour) {
  struct TTrue {
    std::function<graph3d::TPoint3D(double)> at;
    double t1, t2;
    TColor colour;
  };
  const auto helix = [](double t) {
    return graph3d::TPoint3D{2.8 * std::cos(t), 2.8 * std::sin(t), t};
  };
  const struct {
    std::vector<std::array<const char*, 6>> curves;  // x, y, z, t1, t2, colour
    std::vector<TTrue> truth;
  } cases[] = {
      {{{"cos(t)", "sin(t)", "t/2", "", "", ""}},
       {{helix, 0, 12.56, {255, 0, 0}},
        {[](double t) {
           return graph3d::TPoint3D{std::cos(t), std::sin(t), t / 2};
         },
         0,
         12.56,
         {0xE6, 0x9F, 0x00}}}},
      {{{"2*cos(2*t)", "0", "t", "1", "6", "teal"}, {"t-3", "1", "2", "0", "6", "#123456"}},
       {{helix, 0, 12.56, {255, 0, 0}},
        {[](double t) {
           return graph3d::TPoint3D{2 * std::cos(2 * t), 0, t};
         },
         1,
         6,
         {0, 128, 128}},
        {[](double t) {
           return graph3d::TPoint3D{t - 3, 1, 2};
         },
         0,
         6,
         {0x12, 0x34, 0x56}}}},
  };
  for (const auto& c : cases) {
    scene::TSketch sketch;
    for (size_t k = 0; k < c.curves.size(); ++k) {
      scene::TCurveFields& f = sketch.curves[k];
      for (const auto& [field, text] :
           {std::pair{&f.x, c.curves[k][0]}, std::pair{&f.y, c.curves[k][1]},
            std::pair{&f.z, c.curves[k][2]}, std::pair{&f.t1, c.curves[k][3]},
            std::pair{&f.t2, c.curves[k][4]}, std::pair{&f.colour, c.curves[k][5]}})
        field->assign(text);
    }
    graph3d::TView3D view;
    ASSERT_TRUE(PlotSketch(sketch, view, 600, 600).message.empty());
    for (const TTrue& curve : c.truth) {
      int inside = 0, missed = 0;
      for (int k = 0; k <= 1000; ++k) {
        // Up to the last sample: the hundredth steps add up past t2 before reaching it.
        const double t = curve.t1 + (curve.t2 - curve.t1) * 0.99 * k / 1000;
        const picture::TPointF at = view.Camera().Point(curve.at(t));
        if (at.x < 1 || at.y < 1 || at.x >= 599 || at.y >= 599) continue;
        ++inside;
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy)
          for (int dx = -1; dx <= 1 && !found; ++dx)
            found = view.Bitmap.Pixel(static_cast<int>(std::lround(at.x)) + dx,
                                      static_cast<int>(std::lround(at.y)) + dy) == curve.colour;
        missed += !found;
      }
      EXPECT_GT(inside, 300);
      // Crossings with the curves drawn later, and the point's lines, may cover a few.
      EXPECT_LE(missed, inside / 40);
    }
  }
  // Told, and nothing drawn.
  const struct {
    const char *x, *y, *z, *colour, *said;
  } wrong[] = {{"cos(t)", "sin(t)", "", "", "curve 2 has no z"},
               {"cos(t)", "", "", "", "curve 2 has no y, z"},
               {"cos(t)", "sin(t)", "t", "bluish", "curve 2's colour bluish"}};
  for (const auto& w : wrong) {
    scene::TSketch sketch;
    sketch.curves[0].x = w.x, sketch.curves[0].y = w.y, sketch.curves[0].z = w.z,
    sketch.curves[0].colour = w.colour;
    const scene::TPlotOptions options = scene::PlotOptionsOf(sketch);
    EXPECT_EQ(options.curvesProblem.rfind(w.said, 0), 0u) << options.curvesProblem;
  }
  // A failing expression of curve 3 names its curve; what was drawn stays.
  scene::TSketch failing;
  failing.curves[0].x = "cos(t)", failing.curves[0].y = "sin(t)", failing.curves[0].z = "t";
  failing.curves[1].x = "cos(t)", failing.curves[1].y = "ln(t-3)", failing.curves[1].z = "t";
  graph3d::TView3D view;
  const scene::TPlotResult result = PlotSketch(failing, view, 300, 300);
  EXPECT_EQ(result.curve, 3);
  EXPECT_EQ(result.expression, 'y');
  EXPECT_FALSE(result.message.empty());
  EXPECT_EQ(scene::ExpressionText(failing, 'y', 3), "ln(t-3)");
  // Hidden, the failing curve and a half-typed one are drawn nowhere and wrong in nothing: the
  // picture is that of the curves shown.
  scene::TSketch hidden = failing, shown = failing;
  hidden.curves[1].hidden = "on";
  hidden.curves[2].x = "cos(t)", hidden.curves[2].hidden = "on";
  shown.curves[1].x = shown.curves[1].y = shown.curves[1].z = "";
  const scene::TPlotOptions options = scene::PlotOptionsOf(hidden);
  EXPECT_EQ(options.curvesProblem, "");
  ASSERT_EQ(options.furtherCurves.size(), 1u);
  graph3d::TView3D hiddenView, shownView;
  const scene::TPlotResult drawn = PlotSketch(hidden, hiddenView, 300, 300);
  EXPECT_TRUE(drawn.message.empty()) << drawn.message;
  PlotSketch(shown, shownView, 300, 300);
  const size_t bytes = static_cast<size_t>(shownView.Bitmap.Stride()) * 300;
  EXPECT_TRUE(std::equal(shownView.Bitmap.Bits(), shownView.Bitmap.Bits() + bytes,
                         hiddenView.Bitmap.Bits()));
}

}  // namespace

namespace {

// Coloured by depth, the segments of every curve are drawn together far to near: where two
// curves lie over each other on the picture, the nearer one shows, whichever curve it is.
TEST(SceneCurves, WhereCurvesOverlapTheNearerShows) {
  const auto plot = [](const scene::TSketch& sketch, graph3d::TView3D& view) {
    EXPECT_TRUE(PlotSketch(sketch, view, 600, 600).message.empty());
  };
  // A line, and the same line moved along the line of sight: the same pixels, another depth.
  graph3d::TView3D probe;
  plot(scene::TSketch{}, probe);
  const graph3d::TPoint3D sight =
      graph3d::Cross({probe.XtoU, probe.YtoU, probe.ZtoU}, {probe.XtoV, probe.YtoV, probe.ZtoV});
  const graph3d::TPoint3D near =
      sight * (cues::Nearness(probe, sight) > cues::Nearness(probe, {}) ? 2 : -2);
  char moved[3][64];
  std::snprintf(moved[0], sizeof moved[0], "t+%.17g", near.x);
  std::snprintf(moved[1], sizeof moved[1], "%.17g", near.y);
  std::snprintf(moved[2], sizeof moved[2], "2+%.17g", near.z);
  const char* lines[2][3] = {{"t", "0", "2"}, {moved[0], moved[1], moved[2]}};  // far, near
  const TColor orange{255, 165, 0}, teal{0, 128, 128};
  for (const auto& [nearFirst, adaptive] : {std::pair{false, "off"}, std::pair{true, "off"},
                                            std::pair{false, "on"}, std::pair{true, "on"}}) {
    scene::TSketch sketch;
    sketch.colourBy = "depth";
    sketch.adaptive = adaptive;
    sketch.t1 = "-3";
    sketch.t2 = "3";
    for (size_t k = 0; k < 2; ++k) {
      const int which = nearFirst ? 1 - static_cast<int>(k) : static_cast<int>(k);
      scene::TCurveFields& f = sketch.curves[k];
      f.x = lines[which][0], f.y = lines[which][1], f.z = lines[which][2];
      f.colour = which == 1 ? "orange" : "teal";
    }
    graph3d::TView3D view;
    plot(sketch, view);
    int orangePixels = 0, tealPixels = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 600; ++x) {
        orangePixels += view.Bitmap.Pixel(x, y) == orange;
        tealPixels += view.Bitmap.Pixel(x, y) == teal;
      }
    EXPECT_GT(orangePixels, 100) << nearFirst << adaptive;
    // The far one hidden but at its ends.
    EXPECT_LE(tealPixels, orangePixels / 20) << nearFirst << adaptive;
  }
}

}  // namespace
