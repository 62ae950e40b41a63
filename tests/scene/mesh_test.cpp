// The tubes' meshes: closed and oriented outward, of the true tube's volume and shape, capped or
// ringed as the curve is open or closed, one piece a stretch where the curve is defined.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "scene/meshcurves.h"

namespace {

using graph3d::TPoint3D;
constexpr double kPi = 3.141592653589793;

TPoint3D At(const picture::TMesh& m, std::uint32_t k) {
  return {m.vertices[k][0], m.vertices[k][1], m.vertices[k][2]};
}

// What the mesh is as a surface: whether every edge joins exactly two triangles that run along
// it opposite ways, its Euler characteristic, the volume it encloses (positive when its normals
// point out) and its connected pieces.
struct TSurface {
  bool closed = true;
  long euler = 0;
  double volume = 0;
  int pieces = 0;
};
TSurface SurfaceOf(const picture::TMesh& m) {
  TSurface s;
  std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
  std::vector<std::uint32_t> parent(m.vertices.size());
  std::iota(parent.begin(), parent.end(), 0u);
  const std::function<std::uint32_t(std::uint32_t)> root = [&](std::uint32_t k) {
    return parent[k] == k ? k : parent[k] = root(parent[k]);
  };
  std::vector<bool> used(m.vertices.size());
  for (const auto& t : m.triangles) {
    for (int k = 0; k < 3; ++k) {
      ++edges[{t[k], t[(k + 1) % 3]}];
      used[t[k]] = true;
      parent[root(t[k])] = root(t[(k + 1) % 3]);
    }
    const TPoint3D a = At(m, t[0]), b = At(m, t[1]), c = At(m, t[2]);
    s.volume += graph3d::Dot(a, graph3d::Cross(b, c)) / 6;
  }
  for (const auto& [edge, count] : edges) {
    const auto back = edges.find({edge.second, edge.first});
    if (count != 1 || back == edges.end() || back->second != 1) s.closed = false;
  }
  long vertices = 0;
  for (std::uint32_t k = 0; k < m.vertices.size(); ++k)
    if (used[k]) {
      ++vertices;
      if (root(k) == k) ++s.pieces;
    }
  s.euler = vertices - static_cast<long>(edges.size() / 2) + static_cast<long>(m.triangles.size());
  return s;
}

struct TTube {
  picture::TMesh mesh;
  std::vector<scene::TCentreLine> lines;
  double radius = 0;
  bool coarse = false;
};
TTube TubeOf(const char* x, const char* y, const char* z, double t1, double t2, double tube = 0) {
  calcul::TCalcul calc;
  const scene::TTubeLines lines = scene::TubeCentreLines(calc, {x, y, z}, t1, t2, tube, 1e6);
  TTube t{{}, lines.lines, lines.radius, lines.coarse};
  for (const scene::TCentreLine& line : t.lines) scene::AddTube(line, t.radius, t.mesh);
  return t;
}

// The length of (x, y, z)(t) from t1 to t2, from a million chords.
double LengthOf(const std::function<TPoint3D(double)>& curve, double t1, double t2) {
  constexpr int kChords = 1'000'000;
  double length = 0;
  TPoint3D last = curve(t1);
  for (int k = 1; k <= kChords; ++k) {
    const TPoint3D p = curve(t1 + (t2 - t1) * k / kChords);
    length += graph3d::Length(p - last);
    last = p;
  }
  return length;
}

// Each curve's tube: closed and outward, the Euler characteristic of a sphere (capped) or a
// torus (a ring), of volume pi r^2 L within 2 %.
TEST(Mesh, TubesAreClosedOrientedAndOfTheTrueVolume) {
  struct Case {
    const char *x, *y, *z;
    double t1, t2, tube;
    bool ring;
    std::function<TPoint3D(double)> curve;
  };
  const Case cases[] = {
      {"2.8*cos(t)", "2.8*sin(t)", "t", 0, 12.56, 0, false,
       [](double t) {
         return TPoint3D{2.8 * std::cos(t), 2.8 * std::sin(t), t};
       }},
      {"t", "2*t", "-t", -1, 3, 0.3, false,
       [](double t) {
         return TPoint3D{t, 2 * t, -t};
       }},
      // A circle to 6.28, short of its period, and a thick one to 6.29, past it.
      {"2*cos(t)", "2*sin(t)", "0", 0, 6.28, 0, true,
       [](double t) {
         return TPoint3D{2 * std::cos(t), 2 * std::sin(t), 0};
       }},
      {"2*cos(t)", "0", "2*sin(t)", 0, 6.29, 0.6, true,
       [](double t) {
         return TPoint3D{2 * std::cos(t), 0, 2 * std::sin(t)};
       }},
      // A knot twists its rings on the way round: they must still meet the first.
      {"sin(t)+2*sin(2*t)", "cos(t)-2*cos(2*t)", "-sin(3*t)", 0, 6.29, 0, true,
       [](double t) {
         return TPoint3D{std::sin(t) + 2 * std::sin(2 * t), std::cos(t) - 2 * std::cos(2 * t),
                         -std::sin(3 * t)};
       }},
      // Half a circle is open.
      {"2*cos(t)", "2*sin(t)", "0", 0, 3.14, 0, false,
       [](double t) {
         return TPoint3D{2 * std::cos(t), 2 * std::sin(t), 0};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.x) + ", " + c.y + ", " + c.z + " to " + std::to_string(c.t2));
    const TTube t = TubeOf(c.x, c.y, c.z, c.t1, c.t2, c.tube);
    ASSERT_EQ(t.lines.size(), 1u);
    EXPECT_EQ(t.lines[0].closed, c.ring);
    const TSurface s = SurfaceOf(t.mesh);
    EXPECT_TRUE(s.closed);
    EXPECT_EQ(s.pieces, 1);
    EXPECT_EQ(s.euler, c.ring ? 0 : 2);
    // A ring is as long as one period of its curve.
    const double length = LengthOf(c.curve, c.t1, c.ring ? 2 * kPi : c.t2);
    const double expected = kPi * t.radius * t.radius * length;
    EXPECT_NEAR(s.volume, expected, 0.02 * expected);
  }
}

// The radius: the sketch's when set, else 2 % of the curve's extent (the helix's box is 5.6 by
// 5.6 by 12.56).
TEST(Mesh, TheRadiusIsTheTubesOrAShareOfTheExtent) {
  EXPECT_DOUBLE_EQ(TubeOf("2.8*cos(t)", "2.8*sin(t)", "t", 0, 12.56, 0.5).radius, 0.5);
  const double extent = std::sqrt(5.6 * 5.6 * 2 + 12.56 * 12.56);
  EXPECT_NEAR(TubeOf("2.8*cos(t)", "2.8*sin(t)", "t", 0, 12.56).radius, 0.02 * extent,
              1e-3 * extent);
  // A negative radius is none; a curve that stays at one point has no extent and no tube.
  EXPECT_NEAR(TubeOf("t", "0", "0", 0, 10, -1).radius, 0.2, 1e-12);
  const TTube point = TubeOf("1", "2", "3", 0, 10);
  EXPECT_EQ(point.radius, 0);
  EXPECT_TRUE(point.mesh.triangles.empty());
}

// The mesh lies within 1 % of the radius of the true tube: the thick tube about a circle, whose
// distance is known in closed form, at every corner, edge's middle and triangle's centre.
TEST(Mesh, TheSurfaceLiesWithinAPercentOfTheTrueTube) {
  const double circle = 2.8;
  for (double tube : {0.9, 0.1}) {
    const TTube t = TubeOf("2.8*cos(t)", "2.8*sin(t)", "0", 0, 6.3, tube);
    ASSERT_TRUE(t.lines.at(0).closed);
    const auto distance = [circle](const TPoint3D& p) {
      return std::hypot(std::hypot(p.x, p.y) - circle, p.z);
    };
    double least = 1e9, most = 0;
    for (const auto& tri : t.mesh.triangles) {
      const TPoint3D a = At(t.mesh, tri[0]), b = At(t.mesh, tri[1]), c = At(t.mesh, tri[2]);
      for (const TPoint3D& p :
           {a, (a + b) * 0.5, (b + c) * 0.5, (a + c) * 0.5, (a + b + c) * (1.0 / 3)}) {
        least = std::min(least, distance(p));
        most = std::max(most, distance(p));
      }
    }
    EXPECT_GE(least, 0.99 * tube) << "tube " << tube;
    EXPECT_LE(most, 1.01 * tube) << "tube " << tube;
  }
}

// Where the curve is undefined (sqrt of a negative number for |t| < 1), or runs off toward a pole
// (1 / t), the tube ends with a cap: one closed piece a stretch, each ending where the curve does.
TEST(Mesh, EachDefinedStretchIsACappedPiece) {
  const TTube gap = TubeOf("t", "0", "sqrt(t*t-1)", -2, 2);
  ASSERT_EQ(gap.lines.size(), 2u);
  EXPECT_NEAR(gap.lines[0].points.back().x, -1, 1e-6);
  EXPECT_NEAR(gap.lines[1].points.front().x, 1, 1e-6);
  const TSurface s = SurfaceOf(gap.mesh);
  EXPECT_TRUE(s.closed);
  EXPECT_EQ(s.pieces, 2);
  EXPECT_EQ(s.euler, 4);  // two spheres
  EXPECT_GT(s.volume, 0);

  calcul::TCalcul calc;
  const auto pole = scene::TubeCentreLines(calc, {"t", "1/t", "0"}, -1, 1, 0.05, 100).lines;
  ASSERT_EQ(pole.size(), 2u);
  for (const scene::TCentreLine& line : pole)
    for (const TPoint3D& p : line.points) EXPECT_LE(graph3d::Length(p), 100);
  EXPECT_GT(std::fabs(pole[0].points.back().y), 99);
  EXPECT_GT(std::fabs(pole[1].points.front().y), 99);
}

// The sketch's shown curves, a mesh each in its colour; a sketch that is refused, or has nothing
// defined, makes none.
TEST(Mesh, TheSketchsShownCurvesAreAMeshEach) {
  calcul::TCalcul calc;
  std::vector<picture::TMesh> meshes;
  std::string problem;
  scene::TSketch sketch;
  ASSERT_TRUE(scene::SketchMeshes(sketch, calc, meshes, problem)) << problem;
  ASSERT_EQ(meshes.size(), 1u);
  EXPECT_EQ(meshes[0].name, "curve-1");
  EXPECT_EQ(meshes[0].colour, (raster::TColor{255, 0, 0}));

  sketch.curves[0].x = "cos(t)";
  sketch.curves[0].y = "sin(t)";
  sketch.curves[0].z = "0";
  sketch.curves[0].colour = "teal";
  sketch.curves[1].x = sketch.curves[1].y = sketch.curves[1].z = "t";
  sketch.curves[1].hidden = "on";
  sketch.family = "r";
  sketch.familySize = "3";
  ASSERT_TRUE(scene::SketchMeshes(sketch, calc, meshes, problem)) << problem;
  ASSERT_EQ(meshes.size(), 5u);
  EXPECT_EQ(meshes[1].name, "curve-2");
  EXPECT_EQ(meshes[1].colour, (raster::TColor{0, 128, 128}));
  EXPECT_EQ(meshes[4].name, "family-3");
  for (const picture::TMesh& m : meshes) {
    const TSurface s = SurfaceOf(m);
    EXPECT_TRUE(s.closed) << m.name;
    EXPECT_GT(s.volume, 0) << m.name;
  }
  // The tube's radius, in the curve's units, from the sketch.
  scene::TSketch thick;
  thick.tube = "1";
  ASSERT_TRUE(scene::SketchMeshes(thick, calc, meshes, problem));
  double farthest = 0;
  for (const auto& v : meshes[0].vertices) farthest = std::max(farthest, std::hypot(v[0], v[1]));
  EXPECT_NEAR(farthest, 3.8, 0.01);

  scene::TSketch refused;
  refused.n = "0.5";
  EXPECT_FALSE(scene::SketchMeshes(refused, calc, meshes, problem));
  EXPECT_NE(problem.find("n"), std::string::npos);
  scene::TSketch undefined;
  undefined.x = "ln(-1-t*t)";
  problem.clear();
  EXPECT_FALSE(scene::SketchMeshes(undefined, calc, meshes, problem));
  EXPECT_FALSE(problem.empty());
  EXPECT_TRUE(meshes.empty());
}

// A ring's corners run on to the corner of the same number on the next ring, the last ring's to
// the first's too: no band of a ring is twisted, however a knot twists its rings on the way.
TEST(Mesh, RingsMeetTheirNeighboursUntwisted) {
  const TTube knot = TubeOf("sin(t)+2*sin(2*t)", "cos(t)-2*cos(2*t)", "-sin(3*t)", 0, 6.29);
  ASSERT_TRUE(knot.lines.at(0).closed);
  const picture::TMesh& m = knot.mesh;
  const size_t rings = m.vertices.size() / scene::kTubeSides;
  const auto corner = [&](size_t ring, int k) {
    return At(m, static_cast<std::uint32_t>(ring * scene::kTubeSides + k));
  };
  const auto centre = [&](size_t ring) {
    TPoint3D sum;
    for (int k = 0; k < scene::kTubeSides; ++k) sum = sum + corner(ring, k);
    return sum * (1.0 / scene::kTubeSides);
  };
  double worst = 0;
  for (size_t a = 0; a < rings; ++a) {
    const size_t b = (a + 1) % rings;
    const double step = graph3d::Length(centre(b) - centre(a));
    for (int k = 0; k < scene::kTubeSides; ++k)
      worst = std::max(worst, graph3d::Length(corner(b, k) - corner(a, k)) - step);
  }
  EXPECT_LE(worst, 0.2 * knot.radius);
}

// A curve that turns too finely for its tube is meshed at a bounded number of points, coarser,
// and said to be; the sketch's curves share a bound, so that a family of them stays within it.
TEST(Mesh, ACurveTooFineForItsTubeIsBoundedAndTold) {
  const TTube wild = TubeOf("t", "sin(1000*t)", "0", 0, 12.56, 0.001);
  EXPECT_TRUE(wild.coarse);
  ASSERT_EQ(wild.lines.size(), 1u);
  EXPECT_LE(wild.lines[0].points.size(), size_t{scene::kMostPointsACurve} + 300);
  EXPECT_TRUE(SurfaceOf(wild.mesh).closed);
  EXPECT_FALSE(TubeOf("2.8*cos(t)", "2.8*sin(t)", "t", 0, 12.56).coarse);

  calcul::TCalcul calc;
  std::vector<picture::TMesh> meshes;
  std::string problem;
  std::vector<std::string> notes;
  scene::TSketch sketch;
  ASSERT_TRUE(scene::SketchMeshes(sketch, calc, meshes, problem, &notes));
  EXPECT_TRUE(notes.empty());
  sketch.y = "sin(1000*t)+r";
  sketch.tube = "0.001";
  sketch.family = "r";
  sketch.familySize = "8";
  ASSERT_TRUE(scene::SketchMeshes(sketch, calc, meshes, problem, &notes));
  EXPECT_EQ(meshes.size(), 9u);
  size_t corners = 0;
  for (const picture::TMesh& m : meshes) corners += m.vertices.size();
  EXPECT_LE(corners, size_t{scene::kTubeSides} * ((1 << 16) + 9 * 300));
  ASSERT_EQ(notes.size(), 9u);
  EXPECT_EQ(notes[0].rfind("curve 1 turns too finely", 0), 0u) << notes[0];
  EXPECT_NE(notes[8].find("curve 1, r = 5"), std::string::npos) << notes[8];
}

}  // namespace
