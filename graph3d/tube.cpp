#include "graph3d/tube.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace graph3d {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The light comes from the upper left, in front; a tenth of it reaches every side.
constexpr TPoint3D kLight{-0.42, 0.52, 0.74};
constexpr double kAmbient = 0.28, kDiffuse = 0.72, kHighlight = 0.45;
// Sides around the tube: never fewer than a hexagon, never more than the eye tells apart.
constexpr int kFewestSides = 6, kMostSides = 40;
// A side's chord strays at most this share of a pixel from the round.
constexpr double kStrayPixels = 0.25;
// How far a patch for the vector writers reaches beyond its edges.
constexpr double kOverlapPixels = 0.4;

TPoint3D Unit(const TPoint3D& p) {
  const double length = Length(p);
  return length > 0 ? p * (1 / length) : TPoint3D{0, 0, 0};
}

// Some unit vector across `t`.
TPoint3D Across(const TPoint3D& t) {
  const TPoint3D axis = std::fabs(t.x) < 0.6 ? TPoint3D{1, 0, 0} : TPoint3D{0, 1, 0};
  return Unit(Cross(t, axis));
}

std::uint8_t Channel(double value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
}

}  // namespace

raster::TColor Shade(raster::TColor colour, const TPoint3D& normal) {
  const TPoint3D light = Unit(kLight);
  const double diffuse = std::max(0.0, Dot(normal, light));
  // The highlight where the normal halves the way between the light and the eye (Blinn).
  const TPoint3D half = Unit(light + TPoint3D{0, 0, 1});
  double shine = std::max(0.0, Dot(normal, half));
  for (int k = 0; k < 5; ++k) shine *= shine;  // to the 32nd power
  const double lit = kAmbient + kDiffuse * diffuse, white = 255 * kHighlight * shine;
  return {Channel(colour.red * lit + white), Channel(colour.green * lit + white),
          Channel(colour.blue * lit + white)};
}

TTubeDrawing::TVertex TTubeDrawing::Vertex(const TPoint3D& p, const TPoint3D& worldNormal) const {
  TVertex v;
  TPoint3D near = p, same = p;
  v.seen = view_.InFront(near, same) && near == p;
  v.at = view_.Point(p);
  v.key = view_.DepthKey(p);
  const TPoint3D u{view_.XtoU, view_.YtoU, view_.ZtoU}, up{view_.XtoV, view_.YtoV, view_.ZtoV};
  v.normal = {Dot(worldNormal, u), Dot(worldNormal, up), Dot(worldNormal, Cross(u, up))};
  // How squarely it faces the eye: along the sight in parallel, toward the eye in perspective.
  const TPoint3D sight = Cross(u, up);
  v.facing = Dot(worldNormal, view_.Perspective ? Unit(sight * view_.Distance - p) : sight);
  v.seen = v.seen && std::isfinite(v.at.x) && std::isfinite(v.at.y) && std::isfinite(v.key);
  return v;
}

bool TTubeDrawing::FacesEye(const TPoint3D& p, const TPoint3D& worldNormal) const {
  const TPoint3D sight =
      Cross({view_.XtoU, view_.YtoU, view_.ZtoU}, {view_.XtoV, view_.YtoV, view_.ZtoV});
  // In parallel every point is seen along the sight; in perspective from the eye's place.
  return Dot(worldNormal, view_.Perspective ? sight * view_.Distance - p : sight) >= 0;
}

int TTubeDrawing::Sides() const {
  // The radius in pixels where the picture window is drawn, larger up close in perspective.
  double pixels = radius_ * std::fabs(view_.ScaleX);
  if (view_.Perspective) pixels *= 3;
  if (!(pixels > kStrayPixels)) return kFewestSides;
  // A chord of angle a strays r (1 - cos(a / 2)) from its arc.
  const double angle = 2 * std::acos(1 - kStrayPixels / pixels);
  const double sides = std::ceil(2 * kPi / angle);
  return static_cast<int>(std::clamp<double>(sides, kFewestSides, kMostSides));
}

void TTubeDrawing::Triangle(const TVertex& a, const TVertex& b, const TVertex& c,
                            raster::TColor colour) {
  if (!a.seen || !b.seen || !c.seen) return;
  // Facing away everywhere: the tube's near side covers it.
  if (a.facing < -0.2 && b.facing < -0.2 && c.facing < -0.2) return;
  const double area = (b.at.x - a.at.x) * (c.at.y - a.at.y) - (b.at.y - a.at.y) * (c.at.x - a.at.x);
  if (!(std::fabs(area) > 1e-12)) return;
  raster::TBitmap& bitmap = view_.Bitmap;
  raster::TDepthBuffer& depth = *view_.Depth;
  const double xLow = std::max(0.0, std::ceil(std::min({a.at.x, b.at.x, c.at.x})));
  const double xHigh =
      std::min(bitmap.Width() - 1.0, std::floor(std::max({a.at.x, b.at.x, c.at.x})));
  const double yLow = std::max(0.0, std::ceil(std::min({a.at.y, b.at.y, c.at.y})));
  const double yHigh =
      std::min(bitmap.Height() - 1.0, std::floor(std::max({a.at.y, b.at.y, c.at.y})));
  if (xLow > xHigh || yLow > yHigh) return;
  // Each pixel's centre in barycentric shares of the corners, the key and normal mixed by them.
  const double inverse = 1 / area;
  for (int y = static_cast<int>(yLow); y <= static_cast<int>(yHigh); ++y)
    for (int x = static_cast<int>(xLow); x <= static_cast<int>(xHigh); ++x) {
      const double wa = ((b.at.x - x) * (c.at.y - y) - (b.at.y - y) * (c.at.x - x)) * inverse;
      const double wb = ((c.at.x - x) * (a.at.y - y) - (c.at.y - y) * (a.at.x - x)) * inverse;
      const double wc = 1 - wa - wb;
      if (wa < 0 || wb < 0 || wc < 0) continue;
      const double key = wa * a.key + wb * b.key + wc * c.key;
      if (!depth.KeepBody(x, y, static_cast<float>(key))) continue;
      const TPoint3D n = Unit(a.normal * wa + b.normal * wb + c.normal * wc);
      bitmap.SetPixel(x, y, Shade(colour, n));
    }
}

void TTubeDrawing::Patch(std::initializer_list<const TVertex*> corners, const TPoint3D& centre,
                         const TPoint3D& worldNormal, raster::TColor colour) {
  TTubePatch patch;
  for (const TVertex* v : corners) {
    if (!v->seen) return;
    // Picture coordinates: a pixel's square [x, x + 1).
    patch.corners.push_back({v->at.x + 0.5, v->at.y + 0.5});
  }
  const TVertex middle = Vertex(centre, worldNormal);
  if (!middle.seen || !FacesEye(centre, worldNormal)) return;
  patch.colour = Shade(colour, Unit(middle.normal));
  patch.nearness = view_.Nearness(centre);
  Keep(std::move(patch));
}

void TTubeDrawing::Keep(TTubePatch patch) {
  // Smoothed edges of two patches side by side let the background through between them: each
  // patch reaches a little beyond its edges, under the nearer ones drawn after it.
  picture::TPointF centre{0, 0};
  for (const picture::TPointF& c : patch.corners) centre = {centre.x + c.x, centre.y + c.y};
  const double n = static_cast<double>(patch.corners.size());
  centre = {centre.x / n, centre.y / n};
  for (picture::TPointF& c : patch.corners) {
    const double dx = c.x - centre.x, dy = c.y - centre.y, length = std::hypot(dx, dy);
    if (length > 0) c = {c.x + kOverlapPixels * dx / length, c.y + kOverlapPixels * dy / length};
  }
  patches_.push_back(std::move(patch));
}

void TTubeDrawing::Tube(std::span<const TPoint3D> line, std::span<const raster::TColor> colours) {
  if (colours.empty() || !(radius_ > 0)) return;
  // The centre line without repeated points (they have no direction); each kept point's
  // segment colour is that of the segment leaving it.
  std::vector<TPoint3D> points;
  std::vector<raster::TColor> segmentColours;
  const auto colourOf = [&colours](size_t k) {
    return colours.size() == 1 ? colours[0] : colours[std::min(k, colours.size() - 1)];
  };
  for (size_t k = 0; k < line.size(); ++k) {
    const TPoint3D& p = line[k];
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
    if (!points.empty() && Length(p - points.back()) <= 1e-12 * (1 + Length(p))) continue;
    points.push_back(p);
    segmentColours.push_back(colourOf(k));
  }
  if (points.size() < 2) return;
  const size_t n = points.size();
  // Tangents as the chords either side make them; the frame carried along by the least turn
  // (parallel transport), so that the sides do not twist.
  std::vector<TPoint3D> tangent(n), across(n), third(n);
  for (size_t k = 0; k < n; ++k) {
    const TPoint3D& before = points[k == 0 ? 0 : k - 1];
    const TPoint3D& after = points[k + 1 < n ? k + 1 : n - 1];
    tangent[k] = Unit(Unit(points[k] - before) + Unit(after - points[k]));
    if (Length(tangent[k]) == 0) tangent[k] = Unit(after - points[k]);  // a turn back
    TPoint3D a = k == 0 ? Across(tangent[k])
                        : Unit(across[k - 1] - tangent[k] * Dot(across[k - 1], tangent[k]));
    if (Length(a) == 0) a = Across(tangent[k]);
    across[k] = a;
    third[k] = Cross(tangent[k], a);
  }
  const int sides = Sides();
  std::vector<double> cosines(sides + 1), sines(sides + 1);
  for (int j = 0; j <= sides; ++j) {
    cosines[j] = std::cos(2 * kPi * j / sides);
    sines[j] = std::sin(2 * kPi * j / sides);
  }
  const auto normalAt = [&](size_t k, int j) {
    return across[k] * cosines[j] + third[k] * sines[j];
  };
  std::vector<TVertex> ring(sides + 1), next(sides + 1);
  const auto makeRing = [&](size_t k, std::vector<TVertex>& out) {
    for (int j = 0; j <= sides; ++j) {
      const TPoint3D normal = normalAt(k, j);
      out[j] = Vertex(points[k] + normal * radius_, normal);
    }
  };
  // A cap: the disc across the end, facing out along the line.
  const auto cap = [&](size_t k, double outward) {
    const TPoint3D normal = tangent[k] * outward;
    const TVertex centre = Vertex(points[k], normal);
    std::vector<TVertex> flat(sides + 1);
    for (int j = 0; j <= sides; ++j) flat[j] = Vertex(points[k] + normalAt(k, j) * radius_, normal);
    const raster::TColor colour = segmentColours[outward < 0 ? 0 : n - 2];
    for (int j = 0; j < sides; ++j) Triangle(centre, flat[j], flat[j + 1], colour);
    TTubePatch patch;
    for (int j = 0; j < sides; ++j) {
      if (!flat[j].seen) return;
      patch.corners.push_back({flat[j].at.x + 0.5, flat[j].at.y + 0.5});
    }
    if (!FacesEye(points[k], normal)) return;
    patch.colour = Shade(colour, centre.normal);
    patch.nearness = view_.Nearness(points[k]);
    Keep(std::move(patch));
  };
  makeRing(0, ring);
  cap(0, -1);
  for (size_t k = 0; k + 1 < n; ++k) {
    makeRing(k + 1, next);
    const raster::TColor colour = segmentColours[k];
    for (int j = 0; j < sides; ++j) {
      Triangle(ring[j], next[j], next[j + 1], colour);
      Triangle(ring[j], next[j + 1], ring[j + 1], colour);
      const double middle = (j + 0.5) / sides * 2 * kPi;
      const TPoint3D normal = Unit((across[k] + across[k + 1]) * std::cos(middle) +
                                   (third[k] + third[k + 1]) * std::sin(middle));
      Patch({&ring[j], &next[j], &next[j + 1], &ring[j + 1]},
            (points[k] + points[k + 1]) * 0.5 + normal * radius_, normal, colour);
    }
    std::swap(ring, next);
  }
  cap(n - 1, 1);
  if (view_.PictureChanged) view_.PictureChanged();
}

void TTubeDrawing::Flush() {
  std::vector<size_t> order(patches_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
    return patches_[a].nearness < patches_[b].nearness;
  });
  if (view_.Destination)
    for (const size_t k : order) view_.Destination->Fill(patches_[k].corners, patches_[k].colour);
  patches_.clear();
}

}  // namespace graph3d
