// Curves through the points of a table: the table's reading and its refusals, the spline and
// what the plot, the moving point and the curve file make of it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "scene/curvefile.h"
#include "scene/geometry.h"
#include "scene/landmarks.h"
#include "scene/plotrun.h"
#include "scene/points.h"
#include "scene/pointtable.h"
#include "scene/spline.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, gone after it.
class PointsTest : public ::testing::Test {
 protected:
  PointsTest()
      : folder_(fs::temp_directory_path() /
                ("spacecurve_points_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::create_directories(folder_);
  }
  ~PointsTest() override { fs::remove_all(folder_); }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // The default helix, 2.8 cos t, 2.8 sin t, t, at `n` points over its t1 to t2.
  std::string Helix(int n = 400, const std::string& name = "helix.csv") {
    std::string text = "t,x,y,z\n";
    char row[128];
    for (int k = 0; k < n; ++k) {
      const double t = 12.56 * k / (n - 1);
      std::snprintf(row, sizeof row, "%.17g,%.17g,%.17g,%.17g\n", t, 2.8 * std::cos(t),
                    2.8 * std::sin(t), t);
      text += row;
    }
    return Write(name, text);
  }
  fs::path folder_;
};

std::unique_ptr<scene::TPlotOutcome> PlotOf(const scene::TSketch& sketch) {
  scene::TPlotRequest request;
  request.sketch = sketch;
  calcul::TCalcul calc;
  auto outcome = std::make_unique<scene::TPlotOutcome>();
  scene::RunPlot(request, calc, *outcome);
  return outcome;
}

int DifferentPixels(const raster::TBitmap& a, const raster::TBitmap& b) {
  int n = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) n += !(a.Pixel(x, y) == b.Pixel(x, y));
  return n;
}

TEST_F(PointsTest, HelixPointsAreDrawnWhereTheHelixLies) {
  scene::TSketch typed, measured;
  measured.points = Helix();
  for (const char* adaptive : {"off", "on"}) {
    typed.adaptive = measured.adaptive = adaptive;
    const auto a = PlotOf(typed), b = PlotOf(measured);
    ASSERT_TRUE(b->Drawn() && !b->fault) << adaptive;
    EXPECT_EQ(b->result.message, "") << adaptive;
    EXPECT_TRUE(b->result.undefined.empty() && b->result.leftOut.empty()) << adaptive;
    // The same picture: the spline strays from the helix by far less than a pixel.
    EXPECT_LE(DifferentPixels(a->view.Bitmap, b->view.Bitmap), 12) << adaptive;
  }
  // And along the whole curve, on the picture.
  const auto a = PlotOf(typed);
  calcul::TCalcul calc;
  graph3d::TView3D view;
  sampling::TExpressions e, p;
  scene::ReadSketch(typed, view, e);
  scene::ReadSketch(measured, view, p);
  double worst = 0;
  for (int k = 0; k <= 1000; ++k) {
    calc.VarT = 12.56 * k / 1000;
    graph3d::TPoint3D q, r;
    std::string m;
    calc.Evaluate(e.x, q.x, m), calc.Evaluate(e.y, q.y, m), calc.Evaluate(e.z, q.z, m);
    calc.Evaluate(p.x, r.x, m), calc.Evaluate(p.y, r.y, m), calc.Evaluate(p.z, r.z, m);
    ASSERT_EQ(m, "");
    const picture::TPointF u = a->view.Camera().Point(q), v = a->view.Camera().Point(r);
    worst = std::max(worst, std::hypot(u.x - v.x, u.y - v.y));
  }
  EXPECT_LT(worst, 0.01);
}

TEST_F(PointsTest, ThePointsGeometryIsTheHelixs) {
  scene::TSketch measured;
  measured.points = Helix();
  calcul::TCalcul calc;
  graph3d::TView3D view;
  sampling::TExpressions e;
  scene::ReadSketch(measured, view, e);
  const scene::TGeometry g = scene::Geometry(calc, e, 5, 0, true);
  // 2.8 cos t, 2.8 sin t, t: curvature 2.8 / (2.8^2 + 1), torsion 1 / (2.8^2 + 1), speed and
  // arc length per t sqrt(2.8^2 + 1).
  const double a = 2.8, kappa = a / (a * a + 1), tau = 1 / (a * a + 1);
  ASSERT_TRUE(g.normalWhy.Defined());
  EXPECT_NEAR(g.curvature, kappa, 1e-3 * kappa);
  EXPECT_NEAR(g.torsion, tau, 1e-3 * tau);
  EXPECT_NEAR(g.speed, std::sqrt(a * a + 1), 1e-5);
  EXPECT_NEAR(g.arcLength, 5 * std::sqrt(a * a + 1), 1e-5);
  EXPECT_NEAR(g.point.x, a * std::cos(5.0), 1e-6);
  EXPECT_NEAR(g.tangent.z, 1 / std::sqrt(a * a + 1), 1e-5);
  // Along a thousand pieces, the length to the last but a bit, to the spline's precision and
  // with no error left to tell.
  scene::TSketch dense;
  dense.points = Helix(1000, "dense.csv");
  scene::ReadSketch(dense, view, e);
  const scene::TGeometry far = scene::Geometry(calc, e, 12, 0, true);
  ASSERT_TRUE(far.arcLengthWhy.Defined());
  EXPECT_NEAR(far.arcLength, 12 * std::sqrt(a * a + 1), 1e-8);
  EXPECT_EQ(far.arcLengthError, 0);
  // Backwards it is the same length, negative; beyond the ends the curve rests.
  EXPECT_NEAR(scene::Geometry(calc, e, 0, 12, true).arcLength, -far.arcLength, 1e-12);
  EXPECT_NEAR(scene::Geometry(calc, e, 20, -3, true).arcLength, 12.56 * std::sqrt(a * a + 1), 1e-8);
}

// A not-a-knot spline through the points of a cubic is that cubic: its derivatives, all three,
// whatever the knots' spacing. (A spline with its ends' bend set to 0 is not.)
TEST(Spline, ThroughACubicIsThatCubic) {
  scene::TPointTable table;
  std::mt19937 random(7);
  std::uniform_real_distribution<double> gap(0.05, 0.6);
  const auto cubic = [](double t, int k) {
    return k == 0 ? t * t * t - 2 * t + 1 : k == 1 ? 3 * t * t - 2 : k == 2 ? 6 * t : 6.0;
  };
  for (double t = -1; t < 2; t += gap(random)) {
    table.t.push_back(t);
    table.x.push_back(cubic(t, 0));
    table.y.push_back(2 * t - 1);
    table.z.push_back(-0.5 * cubic(t, 0));
  }
  const scene::TSplineCurve spline(table);
  for (double t = -1; t <= table.t.back(); t += 0.013) {
    calcul::TJet x, y, z;
    spline.Jet(0, t, x);
    spline.Jet(1, t, y);
    spline.Jet(2, t, z);
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(x.d[k], cubic(t, k), 1e-9) << t << " " << k;
      EXPECT_NEAR(z.d[k], -0.5 * cubic(t, k), 1e-9) << t << " " << k;
    }
    EXPECT_NEAR(y.d[1], 2, 1e-9);
    EXPECT_NEAR(y.d[2], 0, 1e-9);
  }
  // Beyond the ends it rests at its end points.
  calcul::TJet before, after;
  spline.Jet(0, -5, before);
  spline.Jet(0, 9, after);
  EXPECT_EQ(before.d[0], table.x.front());
  EXPECT_EQ(after.d[0], table.x.back());
  EXPECT_EQ(before.d[1], 0);
}

// Through its points whatever the size of t's unit, and its derivatives in that unit.
TEST(Spline, ThroughItsPointsInAnyUnitOfT) {
  for (const double unit : {1e-100, 1.0, 1e120}) {
    scene::TPointTable table;
    for (int k = 0; k < 12; ++k) {
      table.t.push_back(unit * (k + 0.3 * (k % 2)));
      table.x.push_back(std::sin(k));
      table.y.push_back(k * k);
      table.z.push_back(1e-3 * (k + 0.3 * (k % 2)));
    }
    const scene::TSplineCurve spline(table);
    ASSERT_TRUE(spline.Bounded()) << unit;
    for (size_t k = 0; k < table.t.size(); ++k) {
      calcul::TJet x, y, z;
      spline.Jet(0, table.t[k], x);
      spline.Jet(1, table.t[k], y);
      spline.Jet(2, table.t[k], z);
      EXPECT_NEAR(x.d[0], table.x[k], 1e-12) << unit << " " << k;
      EXPECT_NEAR(y.d[0], table.y[k], 1e-12) << unit << " " << k;
      // z is a line, and the spline keeps it one.
      EXPECT_NEAR(z.d[1] * unit, 1e-3, 1e-15) << unit << " " << k;
      EXPECT_NEAR(z.d[2] * unit * unit, 0, 1e-15) << unit << " " << k;
    }
  }
}

// The enclosures hold every value and slope the jets give inside them.
TEST(Spline, EnclosuresHoldTheJets) {
  scene::TPointTable table;
  std::string error;
  for (int k = 0; k < 30; ++k) {
    const double t = k * 0.3 + 0.05 * std::sin(k);
    table.t.push_back(t);
    table.x.push_back(std::sin(3 * t) * 1e3);
    table.y.push_back(std::cos(t) + (k % 3 == 0 ? 0.5 : 0));
    table.z.push_back(0);
  }
  // And one whose pieces are nearly parabolas, where a cubic's slope has a far-off root.
  scene::TPointTable square;
  ASSERT_TRUE(scene::ParsePointTable("0,1,0\n1,0,0\n1,1,0\n0,0,0\n", "s", square, error));
  const scene::TSplineCurve spline(table), nearlyParabolas(square);
  std::mt19937 random(3);
  std::uniform_real_distribution<double> at(-1, 10);
  for (int trial = 0; trial < 300; ++trial) {
    double lo = at(random), hi = at(random);
    if (lo > hi) std::swap(lo, hi);
    // First, the whole of the square's, whose middle is where its x is largest.
    if (trial == 0) lo = nearlyParabolas.First() - 1, hi = nearlyParabolas.Last() + 1;
    for (int c = 0; c < 6; ++c) {
      const scene::TSplineCurve& curve = c < 3 ? spline : nearlyParabolas;
      calcul::TEnclosure box;
      curve.Enclose(c % 3, lo, hi, box);
      ASSERT_EQ(box.state, calcul::TEnclosure::TState::Bounded);
      for (int k = 0; k <= 40; ++k) {
        const double t = lo + (hi - lo) * k / 40;
        calcul::TJet j;
        curve.Jet(c % 3, t, j);
        EXPECT_TRUE(j.d[0] >= box.lo && j.d[0] <= box.hi) << lo << " " << hi << " " << t;
        EXPECT_TRUE(j.d[1] >= box.slopeLo && j.d[1] <= box.slopeHi) << lo << " " << hi;
      }
    }
  }
}

// The special points of a curve through points cannot be proven (the table has no series
// enclosure): the whole range is told as unresolved, never left out in silence.
TEST_F(PointsTest, ItsSpecialPointsAreToldUnresolved) {
  std::string error;
  const auto table = scene::LoadPoints(Helix(), error);
  ASSERT_TRUE(table) << error;
  calcul::TCalcul calc;
  const std::vector<scene::TSpecialPoint> points = scene::SpecialPoints(
      calc, scene::ExpressionsOf(table), table->First(), table->Last(), nullptr);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].kind, scene::TSpecialPoint::TKind::Unresolved);
  EXPECT_LE(points[0].lo, table->First());
  EXPECT_GE(points[0].hi, table->Last());
}

TEST_F(PointsTest, TablesAsSpreadsheetsWriteThem) {
  struct TCase {
    const char* name;
    const char* text;
    std::vector<double> t, x;
    bool chords;
  } cases[] = {
      {"commas, a header",
       "t,x,y,z\n0,1,0,0\n1,2,0,0\n2,3,0,0\n3,5,0,0\n",
       {0, 1, 2, 3},
       {1, 2, 3, 5},
       false},
      {"semicolons, decimal commas, CRLF",
       "0;1,5;0;0\r\n1;2,5;0;0\r\n2;3;0;0\r\n3;4;0;0\r\n",
       {0, 1, 2, 3},
       {1.5, 2.5, 3, 4},
       false},
      {"tabs, blanks and blank rows, a BOM",
       "\xEF\xBB\xBFx\ty\tz\n\n 0\t0\t0\n3\t4\t0\n\n3\t4\t2\n"
       "3\t4\t3\n",
       {0, 5, 7, 8},
       {0, 3, 3, 3},
       true},
      {"no newline at the end, exponents",
       "x,y,z\n0,0,0\n+1e0,0,0\n1,1e0,0\n1,1,-1.0E0",
       {0, 1, 2, 3},
       {0, 1, 1, 1},
       true},
  };
  for (const TCase& c : cases) {
    const std::string path = Write("table.csv", c.text);
    scene::TPointTable table;
    std::string error;
    ASSERT_TRUE(scene::ReadPointTable(path, table, error)) << c.name << ": " << error;
    EXPECT_EQ(table.t, c.t) << c.name;
    EXPECT_EQ(table.x, c.x) << c.name;
    EXPECT_EQ(table.chords, c.chords) << c.name;
    // A text read whole reads the same.
    scene::TPointTable whole;
    ASSERT_TRUE(scene::ParsePointTable(c.text, "t", whole, error)) << c.name;
    EXPECT_EQ(whole.x, table.x) << c.name;
  }
}

TEST_F(PointsTest, BadTablesAreRefusedWithTheirLine) {
  const std::string four = "0,0,0,0\n1,1,0,0\n2,2,0,0\n3,3,0,0\n";
  struct TCase {
    std::string text;
    std::string error;  // after "NAME:"
  } cases[] = {
      {"t,x,y,z\n0,0,0,0\n1,one,0,0\n", "3: \"one\" where a number should be"},
      {"0,0,0,0\n1,1,0\n", "2: a row of 3 values where the first has 4"},
      {"t,x,y,z,w\n0,0,0,0,0\n",
       "2: a row of 5 values: a table's columns are t, x, y, z or x, y, z"},
      {"0,0\n", "1: a row of 2 values: a table's columns are t, x, y, z or x, y, z"},
      {"0,0,0,0\n1,0,0,0\n0.5,0,0,0\n",
       "3: t is 0.5, not more than the row before's: t must increase from row to row"},
      {"0,0,0,0\n1,0,0,0\n1,0,0,0\n",
       "3: t is 1, not more than the row before's: t must increase from row to row"},
      {"x,y,z\n0,0,0\n1,0,0\n1,0,0\n",
       "4: the same point as the row before: t, the length along the points, does not grow"},
      {"0,0,0,0\n1,1,0,0\n2,2,0,0\n", "3: only 3 points: a curve through points needs at least 4"},
      {"", "1: only 0 points: a curve through points needs at least 4"},
      {"t,x,y,z\n", "1: only 0 points: a curve through points needs at least 4"},
      {four + "4,,0,0\n", "5: an empty value where a number should be"},
      {four + "4,inf,0,0\n", "5: \"inf\" where a number should be"},
      {four + "4,nan,0,0\n", "5: \"nan\" where a number should be"},
      {four + "4,1e999,0,0\n", "5: \"1e999\" is beyond the numbers a double holds"},
      {four + "4,0x10,0,0\n", "5: \"0x10\" where a number should be"},
      {four + "4,1,5,0 0\n", "5: \"0 0\" where a number should be"},
      {four + "4,1,5," + std::string(2000, '1') + "\n", "5: a row longer than 1024 characters"},
      {"0,1,2,3\n1;2;3;4\n", "2: a row of 1 values where the first has 4"},
  };
  for (const TCase& c : cases) {
    const std::string path = Write("bad.csv", c.text);
    scene::TPointTable table;
    table.x = {42};
    std::string error;
    EXPECT_FALSE(scene::ReadPointTable(path, table, error)) << c.text;
    EXPECT_EQ(error, path + ":" + c.error) << c.text;
    EXPECT_EQ(table.x, std::vector<double>{42}) << "left as it was: " << c.text;
  }
  // What is no table at all.
  scene::TPointTable table;
  std::string error;
  EXPECT_FALSE(scene::ReadPointTable((folder_ / "none.csv").string(), table, error));
  EXPECT_EQ(error, (folder_ / "none.csv").string() + ": No such file or directory");
  EXPECT_FALSE(scene::ReadPointTable(folder_.string(), table, error));
  EXPECT_EQ(error, folder_.string() + ": a folder, not a table of points");
}

// A file of any size costs no more than the most points: it is refused where it passes them,
// and a row with no end is refused at its limit, without reading on.
TEST_F(PointsTest, LargeFilesAreRefusedInBoundedMemory) {
  {
    std::ofstream out(folder_ / "many.csv");
    out << "t,x,y,z\n";
    for (size_t k = 0; k <= scene::kMostPoints; ++k) out << k << ",1,2,3\n";
  }
  scene::TPointTable table;
  std::string error;
  const std::string many = (folder_ / "many.csv").string();
  EXPECT_FALSE(scene::ReadPointTable(many, table, error));
  EXPECT_EQ(error, many + ":" + std::to_string(scene::kMostPoints + 2) + ": more than " +
                       std::to_string(scene::kMostPoints) + " points");
  // 100 MB with no row's end (a file of holes: no disk is spent on it).
  const std::string holes = (folder_ / "holes.csv").string();
  ASSERT_EQ(::truncate(Write("holes.csv", "0,1,2,3,").c_str(), 100'000'000), 0);
  EXPECT_FALSE(scene::ReadPointTable(holes, table, error));
  EXPECT_EQ(error, holes + ":1: a row longer than 1024 characters");
}

TEST_F(PointsTest, CurveFilesKeepTheTablesPath) {
  const std::string helix = Helix(40);
  fs::create_directories(folder_ / "lessons");
  const std::string beside = Helix(40, "lessons/beside.csv");
  scene::TCurve curve;
  curve.sketch.points = beside;
  curve.sketch.curves[1].points = helix;  // curve 3, outside the curve file's folder
  const std::string file = (folder_ / "lessons" / "measured.curve").string();
  std::string text, error;
  ASSERT_TRUE(scene::CurveFileText(curve, text, error, file)) << error;
  EXPECT_NE(text.find("\npoints = beside.csv\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\npoints.3 = " + helix + "\n"), std::string::npos) << text;
  Write("lessons/measured.curve", text);
  scene::TCurve back;
  ASSERT_TRUE(scene::ReadCurveFile(file, back, error)) << error;
  EXPECT_EQ(back, curve);
  // Moved with its folder, the file still finds the table beside it.
  fs::rename(folder_ / "lessons", folder_ / "moved");
  ASSERT_TRUE(scene::ReadCurveFile((folder_ / "moved" / "measured.curve").string(), back, error));
  EXPECT_EQ(back.sketch.points, (folder_ / "moved" / "beside.csv").string());
  EXPECT_TRUE(PlotOf(back.sketch)->Drawn());
  // A table gone since: the file still opens, and the plot says what is missing.
  fs::remove(folder_ / "moved" / "beside.csv");
  ASSERT_TRUE(scene::ReadCurveFile((folder_ / "moved" / "measured.curve").string(), back, error));
  const auto gone = PlotOf(back.sketch);
  EXPECT_FALSE(gone->Drawn());
  EXPECT_EQ(gone->result.message,
            (folder_ / "moved" / "beside.csv").string() + ": No such file or directory");
}

TEST_F(PointsTest, FurtherCurvesFromPoints) {
  scene::TSketch sketch;
  sketch.curves[0].points = Write("short.csv", "t,x,y,z\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,1,1,1\n");
  std::vector<scene::TFurtherCurve> curves;
  std::string problem;
  ASSERT_TRUE(scene::ReadFurtherCurves(sketch, curves, problem)) << problem;
  ASSERT_EQ(curves.size(), 1u);
  // Its own table's t unless set.
  EXPECT_EQ(curves[0].t1, 1);
  EXPECT_EQ(curves[0].t2, 4);
  EXPECT_TRUE(PlotOf(sketch)->Drawn());
  // A bad table refuses the plot, or leaves its curve out, with the table's message.
  sketch.curves[0].points = Write("bad.csv", "0,0,0,0\n1,0,0,0\n");
  const std::string why =
      (folder_ / "bad.csv").string() + ":2: only 2 points: a curve through points needs at least 4";
  EXPECT_FALSE(scene::ReadFurtherCurves(sketch, curves, problem));
  EXPECT_EQ(problem, why);
  std::vector<scene::TCurveLeftOut> leftOut;
  EXPECT_TRUE(scene::ReadFurtherCurves(sketch, curves, problem, &leftOut));
  EXPECT_EQ(leftOut, (std::vector<scene::TCurveLeftOut>{{2, why}}));
}

// A table whose curve would pass the double range is refused whole, not drawn as infinities.
TEST_F(PointsTest, ATableBeyondTheDoubleRangeIsRefused) {
  std::string error;
  for (const char* text : {"0,1e300,0,0\n1,-1e300,0,0\n2,1e300,0,0\n3,-1e300,0,0\n",
                           "0,0,0,0\n1e-300,1,0,0\n2e-300,0,0,0\n3e-300,1,0,0\n"}) {
    const std::string path = Write("huge.csv", text);
    EXPECT_EQ(scene::LoadPoints(path, error), nullptr) << text;
    EXPECT_EQ(error, path +
                         ": the curve through these points goes beyond the numbers a double "
                         "holds (values too large, or too far apart for points so close in t)");
  }
}

// Opening a table sets t1 and t2 to its ends: as they are when short, else a little beyond
// them in a few digits (the curve rests past its ends, so nothing of it is lost).
TEST_F(PointsTest, OpeningATableSetsItsT) {
  scene::TSketch sketch;
  sketch.points = Write("xyz.csv", "0,0,0\n1,0,0\n1,1,0\n1,1,1\n2,2,2\n");
  sketch.curves[2].points = Helix(10);
  std::string error;
  ASSERT_TRUE(scene::TakeTableRange(sketch, 1, error)) << error;
  ASSERT_TRUE(scene::TakeTableRange(sketch, 4, error)) << error;
  // The ends exactly as the tables have them: an end rounded outward would lie past the table,
  // where the curve rests and the point at t2 has no tangent.
  std::string why;
  const auto xyz = scene::LoadPoints(sketch.points, why);
  const auto helix = scene::LoadPoints(sketch.curves[2].points, why);
  ASSERT_TRUE(xyz && helix) << why;
  EXPECT_EQ(sketch.t1, "0");
  EXPECT_EQ(std::strtod(sketch.t2.c_str(), nullptr), xyz->Last());  // 3 + sqrt(3)
  EXPECT_NEAR(xyz->Last(), 3 + std::sqrt(3.0), 1e-12);
  EXPECT_EQ(sketch.curves[2].t1, "0");
  EXPECT_EQ(std::strtod(sketch.curves[2].t2.c_str(), nullptr), helix->Last());
  EXPECT_EQ(scene::TText(-4.7320508075688772, -1), "-4.73206");
  EXPECT_EQ(scene::TText(0.1 + 0.2), "0.30000000000000004");
  sketch.points = (folder_ / "none.csv").string();
  const std::string before = sketch.t2;
  EXPECT_FALSE(scene::TakeTableRange(sketch, 1, error));
  EXPECT_EQ(sketch.t2, before);
}

// A table changed on disk is read again; the same one is not.
TEST_F(PointsTest, ATableIsReadAgainWhenItChanges) {
  const std::string path = Write("t.csv", "0,0,0,0\n1,1,0,0\n2,2,0,0\n3,3,0,0\n");
  std::string error;
  const auto first = scene::LoadPoints(path, error);
  ASSERT_TRUE(first);
  EXPECT_EQ(scene::LoadPoints(path, error), first);
  Write("t.csv", "0,0,0,0\n1,1,0,0\n2,2,0,0\n3,3,0,0\n4,4,0,0\n");
  const auto second = scene::LoadPoints(path, error);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->Points(), 5u);
}

}  // namespace
