// Curves with body through the whole plot: the tube lies around the true curve and is shaded,
// a nearer tube hides a farther one and the lines behind it in the exact picture and in the
// patches the vector writers draw, and perspective sizes things as the eye sees them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "calcul/calcul.h"
#include "graph3d/recording.h"
#include "scene/scene.h"

namespace {

using graph3d::TPoint3D;
using raster::TColor;

struct TPicture {
  graph3d::TView3D view;
  graph3d::TRecording recording;
  scene::TPlotResult result;
};

std::unique_ptr<TPicture> Draw(const scene::TSketch& sketch) {
  auto picture = std::make_unique<TPicture>();
  graph3d::TView3D& view = picture->view;
  view.Bitmap.SetWidth(600);
  view.Bitmap.SetHeight(600);
  view.Destination = &picture->recording;
  sampling::TExpressions e;
  scene::ReadSketch(sketch, view, e);
  calcul::TCalcul calc;
  scene::TProgress progress;
  picture->result = scene::Plot(view, calc, e, progress, scene::PlotOptionsOf(sketch));
  view.Destination = nullptr;
  return picture;
}

// The shades of the curve's red (green and blue alike, red above them), and of blue.
bool Reddish(TColor c) {
  return c.green == c.blue && c.red >= c.green + 30;
}
bool Bluish(TColor c) {
  return c.red == c.green && c.blue >= c.red + 30;
}

// The direction toward the eye of the default angles.
TPoint3D Sight() {
  graph3d::TView3D v;
  v.SetView(30, 30);
  return graph3d::Cross({v.XtoU, v.YtoU, v.ZtoU}, {v.XtoV, v.YtoV, v.ZtoV});
}

std::string Number(double x) {
  char text[40];
  std::snprintf(text, sizeof text, "(%.17g)", x);
  return text;
}

// The expressions of the line through `at` along `d`, t from -3 to 3.
void Line(std::string& x, std::string& y, std::string& z, const TPoint3D& at, const TPoint3D& d) {
  x = Number(at.x) + "+t*" + Number(d.x);
  y = Number(at.y) + "+t*" + Number(d.y);
  z = Number(at.z) + "+t*" + Number(d.z);
}

// Inside the convex polygon (either way round).
bool Inside(const std::vector<picture::TPointF>& polygon, picture::TPointF p) {
  int sign = 0;
  for (size_t k = 0; k < polygon.size(); ++k) {
    const picture::TPointF a = polygon[k], b = polygon[(k + 1) % polygon.size()];
    const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
    if (s != 0 && sign != 0 && s != sign) return false;
    if (s != 0) sign = s;
  }
  return true;
}

// The colour of the last filled patch over picture point `p`: what the vector writers show.
bool PatchOver(const TPicture& picture, picture::TPointF p, TColor& colour) {
  bool found = false;
  for (const picture::TPath& path : picture.recording.Picture(600, 600).paths)
    if (path.filled && Inside(path.points, p)) {
      colour = path.colour;
      found = true;
    }
  return found;
}

// The colour of the last path over picture point `p`, a patch or a line's stroke: what the
// vector writers show there on top.
bool TopOver(const TPicture& picture, picture::TPointF p, TColor& colour) {
  bool found = false;
  for (const picture::TPath& path : picture.recording.Picture(600, 600).paths) {
    bool over = path.filled && Inside(path.points, p);
    for (size_t k = 0; !path.filled && k + 1 < path.points.size(); ++k) {
      const picture::TPointF a = path.points[k], b = path.points[k + 1];
      const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
      const double s =
          length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0;
      over =
          over || std::hypot(a.x + s * dx - p.x, a.y + s * dy - p.y) <= path.penWidth / 2.0 + 0.5;
    }
    if (over) {
      colour = path.colour;
      found = true;
    }
  }
  return found;
}

// Every pixel of the helix's tube lies within the tube's radius on the picture of the true
// helix (its radius enlarged as the eye sees it up close), the true centre line is covered by
// the tube wherever nothing lies in front of it, and the tube is shaded: darker and lighter
// than its colour.
TEST(Tube, LiesAroundTheTrueCurveWithinItsRadiusAndIsShaded) {
  const struct {
    const char* name;
    bool adaptive, perspective;
  } cases[] = {
      {"equal steps", false, false}, {"adaptive", true, false}, {"perspective", false, true}};
  for (const auto& c : cases) {
    scene::TSketch sketch;
    sketch.tube = "0.3";
    sketch.adaptive = c.adaptive ? "on" : "off";
    sketch.projection = c.perspective ? "perspective" : "parallel";
    sketch.distance = "16";
    const std::unique_ptr<TPicture> p = Draw(sketch);
    ASSERT_TRUE(p->result.message.empty()) << c.name;
    const graph3d::TView3D& v = p->view;
    const raster::TBitmap& bitmap = v.Bitmap;
    const TPoint3D sight = Sight();
    std::vector<bool> near(600 * 600, false);
    int centres = 0, covered = 0;
    for (int k = 0; k <= 40000; ++k) {
      const double t = 12.56 * k / 40000;
      const TPoint3D point{2.8 * std::cos(t), 2.8 * std::sin(t), t};
      const picture::TPointF at = v.Point(point);
      // Up close, as large as its nearest side shows, and drawn out across the sight off the
      // picture's middle (a ball seen aslant is an ellipse).
      const double w = v.Nearness(point);
      const double aslant = graph3d::Length(sight * 16 - point) / (16 - w);
      const double grown = c.perspective ? 16 / (16 - w - 0.3) * aslant : 1;
      const double reach = 0.3 * v.ScaleX * grown * 1.02 + 1;
      for (int y = static_cast<int>(at.y - reach) - 1; y <= at.y + reach + 1; ++y)
        for (int x = static_cast<int>(at.x - reach) - 1; x <= at.x + reach + 1; ++x)
          if (x >= 0 && y >= 0 && x < 600 && y < 600 && std::hypot(x - at.x, y - at.y) <= reach)
            near[static_cast<size_t>(y) * 600 + x] = true;
      const int cx = static_cast<int>(std::lround(at.x)), cy = static_cast<int>(std::lround(at.y));
      if (cx < 0 || cy < 0 || cx >= 600 || cy >= 600) continue;
      ++centres;
      covered += Reddish(bitmap.Pixel(cx, cy));
    }
    int tube = 0, astray = 0, darker = 0, lighter = 0;
    std::set<int> shades;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 600; ++x) {
        const TColor colour = bitmap.Pixel(x, y);
        if (!Reddish(colour)) continue;
        ++tube;
        astray += !near[static_cast<size_t>(y) * 600 + x];
        shades.insert(colour.red * 256 + colour.green);
        darker += colour.red < 160;
        lighter += colour.green > 60;
      }
    EXPECT_GT(tube, 20000) << c.name;
    EXPECT_EQ(astray, 0) << c.name;
    // The axes pass in front of the tube's far side here and there.
    EXPECT_GT(covered, centres * 97 / 100) << c.name;
    EXPECT_GT(shades.size(), 40u) << c.name;
    EXPECT_GT(darker, 500) << c.name;
    EXPECT_GT(lighter, 50) << c.name;
  }
}

// Two straight tubes cross on the picture, one 3 nearer along the sight: the nearer shows at
// the crossing in the exact picture and is the last patch there for the vector writers,
// whichever of the two is drawn first.
TEST(Tube, ANearerTubeHidesAFartherOneInEveryOutput) {
  const TPoint3D sight = Sight();
  const TPoint3D crossing{0, 0, 4};
  for (const bool firstNearer : {true, false}) {
    for (const bool perspective : {false, true}) {
      scene::TSketch sketch;
      sketch.tube = "0.25";
      sketch.t1 = "-3";
      sketch.t2 = "3";
      sketch.projection = perspective ? "perspective" : "parallel";
      const TPoint3D a = crossing + sight * (firstNearer ? 3 : 0);
      const TPoint3D b = crossing + sight * (firstNearer ? 0 : 3);
      // The lines square to each other across the sight, so that they cross on the picture.
      const TPoint3D across1 = graph3d::Cross(sight, {0, 0, 1});
      const TPoint3D across2 = graph3d::Cross(sight, across1);
      Line(sketch.x, sketch.y, sketch.z, a, across1 * (1 / graph3d::Length(across1)));
      scene::TCurveFields& second = sketch.curves[0];
      Line(second.x, second.y, second.z, b, across2 * (1 / graph3d::Length(across2)));
      second.colour = "#0000ff";
      const std::unique_ptr<TPicture> p = Draw(sketch);
      ASSERT_EQ(p->result.message, "");
      // In perspective the two cross where the eye's ray through the crossing meets them.
      const picture::TPointF at = p->view.Point(crossing + sight * 3);
      const TColor exact = p->view.Bitmap.Pixel(static_cast<int>(std::lround(at.x)),
                                                static_cast<int>(std::lround(at.y)));
      EXPECT_TRUE(firstNearer ? Reddish(exact) : Bluish(exact))
          << firstNearer << perspective << " " << int(exact.red) << "," << int(exact.green) << ","
          << int(exact.blue);
      TColor patch;
      ASSERT_TRUE(PatchOver(*p, {at.x + 0.5, at.y + 0.5}, patch));
      EXPECT_TRUE(firstNearer ? Reddish(patch) : Bluish(patch)) << firstNearer << perspective;
    }
  }
}

// The z axis runs behind a tube in front of it, and over a tube behind it; a family's tube,
// drawn before the axes, hides them as well.
TEST(Tube, HidesTheLinesBehindItAndNotThoseInFront) {
  const TPoint3D sight = Sight();
  const TPoint3D onAxis{0, 0, 5};
  const TPoint3D across = graph3d::Cross(sight, {0, 0, 1});
  for (const double offset : {3.0, -3.0}) {
    scene::TSketch sketch;
    sketch.tube = "0.3";
    sketch.t1 = "-2";
    sketch.t2 = "2";
    Line(sketch.x, sketch.y, sketch.z, onAxis + sight * offset,
         across * (1 / graph3d::Length(across)));
    const std::unique_ptr<TPicture> p = Draw(sketch);
    const picture::TPointF at = p->view.Point(onAxis);
    const TColor colour = p->view.Bitmap.Pixel(static_cast<int>(std::lround(at.x)),
                                               static_cast<int>(std::lround(at.y)));
    // The vector writers' paths show the same on top.
    TColor top;
    ASSERT_TRUE(TopOver(*p, {at.x + 0.5, at.y + 0.5}, top));
    if (offset > 0) {
      EXPECT_TRUE(Reddish(colour)) << int(colour.red) << "," << int(colour.green);
      EXPECT_TRUE(Reddish(top));
    } else {
      EXPECT_EQ(colour, (TColor{0, 0, 0}));
      EXPECT_EQ(top, (TColor{0, 0, 0}));
    }
  }
  // The family's members at r = -5 ... 5 lie one above another, the one at 10/3 crossing the
  // axis at 5 + 10/3, in front of it.
  scene::TSketch family;
  family.tube = "0.3";
  family.t1 = "-2";
  family.t2 = "2";
  Line(family.x, family.y, family.z, onAxis + sight * 3, across * (1 / graph3d::Length(across)));
  family.z += "+r";
  family.family = "r";
  family.r = "0";
  const std::unique_ptr<TPicture> p = Draw(family);
  ASSERT_EQ(p->result.message, "");
  const picture::TPointF at = p->view.Point(onAxis + TPoint3D{0, 0, 10.0 / 3});
  const TColor tint = p->view.Bitmap.Pixel(static_cast<int>(std::lround(at.x)),
                                           static_cast<int>(std::lround(at.y)));
  EXPECT_TRUE(Reddish(tint)) << int(tint.red) << "," << int(tint.green) << "," << int(tint.blue);
  TColor top;
  ASSERT_TRUE(TopOver(*p, {at.x + 0.5, at.y + 0.5}, top));
  EXPECT_TRUE(Reddish(top));
}

// Seen from 10, circles of one radius about points 3 nearer and 3 farther than the origin are
// 13/7 times as large the one as the other, on the picture as plotted.
TEST(Perspective, EqualCirclesNearAndFarDifferByThirteenSeventhsInThePicture) {
  const TPoint3D sight = Sight();
  graph3d::TView3D v;
  v.SetView(30, 30);
  const TPoint3D u{v.XtoU, v.YtoU, v.ZtoU}, up{v.XtoV, v.YtoV, v.ZtoV};
  scene::TSketch sketch;
  sketch.projection = "perspective";
  sketch.distance = "10";
  sketch.t1 = "0";
  sketch.t2 = "6.3";
  sketch.x1 = "-3";
  sketch.x2 = "3";
  sketch.y1 = "-3";
  sketch.y2 = "3";
  const auto circle = [&](std::string& x, std::string& y, std::string& z, double depth) {
    const TPoint3D c = sight * depth;
    const auto one = [&](double centre, double a, double b) {
      return Number(centre) + "+2*cos(t)*" + Number(a) + "+2*sin(t)*" + Number(b);
    };
    x = one(c.x, u.x, up.x);
    y = one(c.y, u.y, up.y);
    z = one(c.z, u.z, up.z);
  };
  circle(sketch.x, sketch.y, sketch.z, 3);
  circle(sketch.curves[0].x, sketch.curves[0].y, sketch.curves[0].z, -3);
  sketch.curves[0].colour = "#00ff00";
  const std::unique_ptr<TPicture> p = Draw(sketch);
  ASSERT_EQ(p->result.message, "");
  int redLow = 600, redHigh = -1, greenLow = 600, greenHigh = -1;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 600; ++x) {
      const TColor c = p->view.Bitmap.Pixel(x, y);
      if (c == TColor{255, 0, 0}) redLow = std::min(redLow, x), redHigh = std::max(redHigh, x);
      if (c == TColor{0, 255, 0})
        greenLow = std::min(greenLow, x), greenHigh = std::max(greenHigh, x);
    }
  // Each width to a pixel either side.
  const double near = redHigh - redLow, far = greenHigh - greenLow;
  EXPECT_NEAR(near, 100 * 10.0 / 7 * 4, 2);
  EXPECT_NEAR(far, 100 * 10.0 / 13 * 4, 2);
  EXPECT_NEAR(near / far, 13.0 / 7, 2 * (near + far) / (far * far));
}

// What Fit fits to: the extent of what was drawn, in perspective as the eye sees it, and with
// tubes their whole width (no line of the curve is drawn then).
TEST(Body, TheDrawnExtentIsWhatThePictureShows) {
  for (const bool perspective : {false, true})
    for (const bool tube : {false, true}) {
      scene::TSketch sketch;
      sketch.x = "20+cos(t)";
      sketch.tube = tube ? "1" : "0";
      sketch.projection = perspective ? "perspective" : "parallel";
      sketch.distance = "40";
      const std::unique_ptr<TPicture> p = Draw(sketch);
      ASSERT_EQ(p->result.message, "");
      const graph3d::TView3D& v = p->view;
      // The curve lies where x is large: left of the axes on the picture. A tube reaches a
      // ball's width beyond its centre line: as the eye sees a ball of radius r at distance d,
      // D r / sqrt(d^2 - r^2) at the origin's depth, and no more than D r / (d - r).
      double least = 1e300, most = 1e300;
      for (int k = 0; k <= 1000; ++k) {
        const double t = 12.56 * k / 1000;
        const TPoint3D point{20 + std::cos(t), 2.8 * std::sin(t), t};
        double uv[2];
        v.ProjectPoint(point, uv);
        const double d = 40 - v.Nearness(point), r = tube ? 1 : 0;
        least = std::min(least, uv[0] - (perspective ? 40 * r / std::sqrt(d * d - r * r) : r));
        most = std::min(most, uv[0] - (perspective ? 40 * r / (d - r) : r));
      }
      // The samples' extent within a step's chord of the true one.
      EXPECT_LT(v.Drawn.uMin, least + 0.05) << perspective << tube;
      EXPECT_GT(v.Drawn.uMin, most - 0.05) << perspective << tube;
    }
}

// A GIF's frame holds 255 colours: there the tube's shades are snapped to a few levels, so that
// a tube coloured along t still fits, with the scene's own colours beside it.
TEST(Tube, FewShadesFitAPictureOfFewColours) {
  scene::TSketch sketch;
  sketch.tube = "0.4";
  sketch.colourBy = "t";
  for (const bool few : {false, true}) {
    graph3d::TView3D view;
    view.Bitmap.SetWidth(600);
    view.Bitmap.SetHeight(600);
    sampling::TExpressions e;
    scene::ReadSketch(sketch, view, e);
    calcul::TCalcul calc;
    scene::TProgress progress;
    scene::TPlotOptions options = scene::PlotOptionsOf(sketch);
    options.fewShades = few;
    ASSERT_EQ(scene::Plot(view, calc, e, progress, options).message, "");
    std::set<int> colours;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 600; ++x) {
        const TColor c = view.Bitmap.Pixel(x, y);
        colours.insert(c.red << 16 | c.green << 8 | c.blue);
      }
    if (few)
      EXPECT_LE(colours.size(), 200u);
    else
      EXPECT_GT(colours.size(), 255u);
  }
}

TEST(BodyOptions, AWrongRadiusOrDistanceIsSaidAndTheDefaultsAreLines) {
  const struct {
    const char *tube, *projection, *distance, *message;
  } cases[] = {
      {"-1", "parallel", "20", "A tube's radius is 0 or more, not -1"},
      {"0.2", "perspective", "0", "The eye's distance is a number above 0, not 0"},
      {"0", "perspective", "-4", "The eye's distance is a number above 0, not -4"},
      // A distance is read in perspective only.
      {"0", "parallel", "-4", ""},
  };
  for (const auto& c : cases) {
    scene::TSketch sketch;
    sketch.tube = c.tube;
    sketch.projection = c.projection;
    sketch.distance = c.distance;
    EXPECT_EQ(Draw(sketch)->result.message, c.message) << c.tube << " " << c.distance;
  }
  const scene::TPlotOptions defaults = scene::PlotOptionsOf(scene::TSketch{});
  EXPECT_EQ(defaults.tube, 0);
  EXPECT_FALSE(defaults.perspective);
  EXPECT_EQ(defaults.distance, 20);
}

}  // namespace
