#include "scene/mesh.h"

#include <cmath>
#include <cstdint>

namespace scene {

namespace {

using graph3d::TPoint3D;

TPoint3D Unit(const TPoint3D& v) {
  const double length = graph3d::Length(v);
  return length > 0 ? v * (1 / length) : TPoint3D{};
}

// Some unit vector square to the unit vector `t`: the axis least along it, made square.
TPoint3D Across(const TPoint3D& t) {
  const double ax = std::fabs(t.x), ay = std::fabs(t.y), az = std::fabs(t.z);
  const TPoint3D axis = ax <= ay && ax <= az ? TPoint3D{1, 0, 0}
                        : ay <= az           ? TPoint3D{0, 1, 0}
                                             : TPoint3D{0, 0, 1};
  return Unit(axis - t * graph3d::Dot(axis, t));
}

// The line's points without repeats: two closer than this share of the radius are one.
constexpr double kSamePoint = 1e-7;

std::vector<TPoint3D> DistinctPoints(const TCentreLine& line, double radius) {
  std::vector<TPoint3D> points;
  for (const TPoint3D& p : line.points)
    if (points.empty() || graph3d::Length(p - points.back()) > kSamePoint * radius)
      points.push_back(p);
  if (line.closed && points.size() > 1 &&
      graph3d::Length(points.back() - points.front()) <= kSamePoint * radius)
    points.pop_back();
  return points;
}

// The direction of the line at each point: halfway between the chords either side, so that a
// ring leans evenly into a bend; at an open end, the one chord's.
std::vector<TPoint3D> Tangents(const std::vector<TPoint3D>& p, bool closed) {
  const size_t n = p.size();
  std::vector<TPoint3D> t(n);
  for (size_t i = 0; i < n; ++i) {
    const bool first = i == 0, last = i + 1 == n;
    const TPoint3D in = !first   ? Unit(p[i] - p[i - 1])
                        : closed ? Unit(p[0] - p[n - 1])
                                 : TPoint3D{};
    const TPoint3D out = !last ? Unit(p[i + 1] - p[i]) : closed ? Unit(p[0] - p[i]) : TPoint3D{};
    t[i] = Unit(in + out);
    // A cusp turns right back: the chord it comes in on stands for both.
    if (graph3d::Length(t[i]) == 0) t[i] = graph3d::Length(in) > 0 ? in : out;
  }
  return t;
}

// u carried onto the plane square to t, turned as little as it can be.
TPoint3D Carried(const TPoint3D& u, const TPoint3D& t) {
  const TPoint3D projected = Unit(u - t * graph3d::Dot(u, t));
  return graph3d::Length(projected) > 0 ? projected : Across(t);
}

}  // namespace

void AddTube(const TCentreLine& line, double radius, picture::TMesh& mesh) {
  if (!(radius > 0)) return;
  const std::vector<TPoint3D> p = DistinctPoints(line, radius);
  const size_t n = p.size();
  // A ring needs three points to enclose anything; an open tube two.
  const bool closed = line.closed && n >= 3;
  if (n < 2) return;
  const std::vector<TPoint3D> t = Tangents(p, closed);
  // Each ring's first corner, carried from ring to ring.
  std::vector<TPoint3D> u(n);
  u[0] = Across(t[0]);
  for (size_t i = 1; i < n; ++i) u[i] = Carried(u[i - 1], t[i]);
  // Carried once around, a closed ring's first corner comes back turned about the line by
  // `twist`; each ring gives back its share of it.
  double twist = 0;
  if (closed) {
    const TPoint3D back = Carried(u[n - 1], t[0]);
    twist = std::atan2(graph3d::Dot(graph3d::Cross(u[0], back), t[0]), graph3d::Dot(u[0], back));
  }
  const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  constexpr double kTurn = 6.283185307179586 / kTubeSides;
  for (size_t i = 0; i < n; ++i) {
    const TPoint3D v = graph3d::Cross(t[i], u[i]);
    // u, v, t turn as x, y, z: the corners go round counter-clockwise seen from ahead.
    const double back = -twist * static_cast<double>(i) / static_cast<double>(n);
    for (int k = 0; k < kTubeSides; ++k) {
      const double phi = k * kTurn + back;
      const TPoint3D c = p[i] + (u[i] * std::cos(phi) + v * std::sin(phi)) * radius;
      mesh.vertices.push_back({c.x, c.y, c.z});
    }
  }
  const auto corner = [first](size_t ring, int k) {
    return first +
           static_cast<std::uint32_t>(ring * kTubeSides + static_cast<size_t>(k % kTubeSides));
  };
  // Between rings a and b: two triangles a square, their normals outward.
  const size_t bands = closed ? n : n - 1;
  for (size_t a = 0; a < bands; ++a) {
    const size_t b = (a + 1) % n;
    for (int k = 0; k < kTubeSides; ++k) {
      mesh.triangles.push_back({corner(a, k), corner(a, k + 1), corner(b, k + 1)});
      mesh.triangles.push_back({corner(a, k), corner(b, k + 1), corner(b, k)});
    }
  }
  if (closed) return;
  // The caps: a fan about each end's point, facing back at the start and ahead at the end.
  const auto centre = [&mesh](const TPoint3D& c) {
    mesh.vertices.push_back({c.x, c.y, c.z});
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
  };
  const std::uint32_t start = centre(p[0]), end = centre(p[n - 1]);
  for (int k = 0; k < kTubeSides; ++k) {
    mesh.triangles.push_back({start, corner(0, k + 1), corner(0, k)});
    mesh.triangles.push_back({end, corner(n - 1, k), corner(n - 1, k + 1)});
  }
}

}  // namespace scene
