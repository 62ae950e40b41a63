#include "graph3d/tube.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace graph3d {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The light comes from the upper left, in front; a share of it reaches every side alike.
constexpr TPoint3D kLight{-0.42, 0.52, 0.74};
constexpr double kAmbient = 0.28, kDiffuse = 0.72, kHighlight = 0.45;
// Sides around the tube: never fewer than a hexagon, never more than the eye tells apart.
constexpr int kFewestSides = 6, kMostSides = 40;
// A side's chord strays at most this share of a pixel from the round.
constexpr double kStrayPixels = 0.25;
// A swept segment's shades across it, at most; a joint's mitre closes turns up to this angle.
constexpr int kMostShades = 256;
constexpr double kMostTurn = 2.0;
// How far a patch for the vector writers reaches beyond its edges.
constexpr double kOverlapPixels = 0.4;

// The plain root of the squares: these lengths are of a curve's steps and unit vectors, far
// from where squaring could overflow.
double Norm(const TPoint3D& p) {
  return std::sqrt(Dot(p, p));
}

TPoint3D Unit(const TPoint3D& p) {
  const double length = Norm(p);
  return length > 0 ? p * (1 / length) : TPoint3D{0, 0, 0};
}

// Some unit vector across `t`.
TPoint3D Across(const TPoint3D& t) {
  const TPoint3D axis = std::fabs(t.x) < 0.6 ? TPoint3D{1, 0, 0} : TPoint3D{0, 1, 0};
  return Unit(Cross(t, axis));
}

std::uint8_t Channel(double value) {
  return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0) + 0.5);
}

const TPoint3D kToLight = Unit(kLight);
// The highlight where the normal halves the way between the light and the eye (Blinn).
const TPoint3D kHalfway = Unit(kToLight + TPoint3D{0, 0, 1});

// The shade of a normal whose cosines toward the light and toward the halfway are given.
raster::TColor ShadeBy(raster::TColor colour, double towardLight, double towardHalfway) {
  double shine = std::max(0.0, towardHalfway);
  for (int k = 0; k < 5; ++k) shine *= shine;  // to the 32nd power
  const double lit = kAmbient + kDiffuse * std::max(0.0, towardLight);
  const double white = 255 * kHighlight * shine;
  return {Channel(colour.red * lit + white), Channel(colour.green * lit + white),
          Channel(colour.blue * lit + white)};
}

}  // namespace

raster::TColor Shade(raster::TColor colour, const TPoint3D& normal) {
  return ShadeBy(colour, Dot(normal, kToLight), Dot(normal, kHalfway));
}

TTubeDrawing::TVertex TTubeDrawing::Vertex(const TPoint3D& p, const TPoint3D& worldNormal) const {
  TVertex v;
  v.at = view_.Point(p);  // none at the eye or behind it
  v.key = view_.DepthKey(p);
  const TPoint3D u{view_.XtoU, view_.YtoU, view_.ZtoU}, up{view_.XtoV, view_.YtoV, view_.ZtoV};
  v.normal = {Dot(worldNormal, u), Dot(worldNormal, up), Dot(worldNormal, Cross(u, up))};
  // How squarely it faces the eye: along the sight in parallel, toward the eye in perspective.
  const TPoint3D sight = Cross(u, up);
  v.facing = Dot(worldNormal, view_.Perspective ? Unit(sight * view_.Distance - p) : sight);
  v.seen = std::isfinite(v.at.x) && std::isfinite(v.at.y) && std::isfinite(v.key);
  return v;
}

raster::TColor TTubeDrawing::Snapped(raster::TColor colour) const {
  if (!fewShades_) return colour;
  // Five levels a channel: 125 colours at most, whatever the tube's colours.
  const auto level = [](std::uint8_t c) {
    return static_cast<std::uint8_t>((c * 4 + 127) / 255 * 255 / 4);
  };
  return {level(colour.red), level(colour.green), level(colour.blue)};
}

raster::TColor TTubeDrawing::Shaded(raster::TColor colour, const TPoint3D& normal) const {
  return Snapped(Shade(colour, normal));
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
      bitmap.SetPixel(x, y, Shaded(colour, n));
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
    if (!points.empty() && Norm(p - points.back()) <= 1e-12 * (1 + Norm(p))) continue;
    points.push_back(p);
    segmentColours.push_back(colourOf(k));
  }
  if (points.size() < 2) return;
  const size_t n = points.size();
  // What the tube covers, for fitting the picture window to it: each centre point's place
  // widened by the radius as it is seen there.
  for (const TPoint3D& p : points) {
    if (!std::isfinite(view_.Point(p).x)) continue;  // at the eye or behind it
    double uv[2];
    view_.ProjectPoint(p, uv);
    const double w = view_.Nearness(p);
    const double seen = view_.Perspective && view_.Distance - w > radius_
                            ? radius_ * view_.Distance / (view_.Distance - w - radius_)
                            : radius_;
    view_.Drawn.Add(uv[0] - seen, uv[1] - seen);
    view_.Drawn.Add(uv[0] + seen, uv[1] + seen);
  }
  // In parallel the exact picture is swept pixel by pixel from the tube's true shape; in
  // perspective (or a picture window scaled unequally) it is the mesh of the sides, drawn
  // triangle by triangle. The vector writers take the mesh's patches.
  const bool swept = !view_.Perspective && std::fabs(view_.ScaleX) == std::fabs(view_.ScaleY);
  const bool patches = view_.Destination != nullptr;
  if (swept) Sweep(points, segmentColours);
  if (swept && !patches) {
    if (view_.PictureChanged) view_.PictureChanged();
    return;
  }
  // Tangents as the chords either side make them; the frame carried along by the least turn
  // (parallel transport), so that the sides do not twist.
  std::vector<TPoint3D> tangent(n), across(n), third(n);
  for (size_t k = 0; k < n; ++k) {
    const TPoint3D& before = points[k == 0 ? 0 : k - 1];
    const TPoint3D& after = points[k + 1 < n ? k + 1 : n - 1];
    tangent[k] = Unit(Unit(points[k] - before) + Unit(after - points[k]));
    if (Norm(tangent[k]) == 0) tangent[k] = Unit(after - points[k]);  // a turn back
    TPoint3D a = k == 0 ? Across(tangent[k])
                        : Unit(across[k - 1] - tangent[k] * Dot(across[k - 1], tangent[k]));
    if (Norm(a) == 0) a = Across(tangent[k]);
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
    if (!swept)
      for (int j = 0; j < sides; ++j) Triangle(centre, flat[j], flat[j + 1], colour);
    if (!patches) return;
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
      if (!swept) {
        Triangle(ring[j], next[j], next[j + 1], colour);
        Triangle(ring[j], next[j + 1], ring[j + 1], colour);
      }
      if (!patches) continue;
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

void TTubeDrawing::Sweep(const std::vector<TPoint3D>& points,
                         const std::vector<raster::TColor>& colours) {
  const TPoint3D u{view_.XtoU, view_.YtoU, view_.ZtoU}, up{view_.XtoV, view_.YtoV, view_.ZtoV};
  const TPoint3D sight = Cross(u, up);
  const double pixels = radius_ * std::fabs(view_.ScaleX);  // the radius on the picture
  if (!(pixels > 0) || !std::isfinite(pixels)) return;
  // Where a world vector goes on the picture, in pixels (y downward).
  const auto onPicture = [this](const TPoint3D& vector, const TPoint3D& u, const TPoint3D& up) {
    return picture::TPointF{view_.ScaleX * Dot(vector, u), -view_.ScaleY * Dot(vector, up)};
  };
  const size_t n = points.size();
  std::vector<picture::TPointF> at(n);
  std::vector<double> keys(n);
  for (size_t k = 0; k < n; ++k) {
    at[k] = view_.Point(points[k]);
    keys[k] = view_.DepthKey(points[k]);
  }
  raster::TBitmap& bitmap = view_.Bitmap;
  raster::TDepthBuffer& depth = *view_.Depth;
  const int width = bitmap.Width(), height = bitmap.Height();
  // The shades across a segment, from one silhouette to the other.
  const int shades = std::clamp(static_cast<int>(std::ceil(2 * pixels)) + 1, 3, kMostShades);
  std::vector<raster::TColor> shade(static_cast<size_t>(shades));
  // The rows of a convex polygon, each with its first and last column whose centres lie inside.
  const auto rows = [&](const picture::TPointF* corners, int count, const auto& span) {
    double top = corners[0].y, bottom = corners[0].y;
    for (int k = 1; k < count; ++k) {
      top = std::min(top, corners[k].y);
      bottom = std::max(bottom, corners[k].y);
    }
    if (!(top <= bottom)) return;  // not a number
    const int yLow = static_cast<int>(std::ceil(std::clamp(top, 0.0, double(height))));
    const int yHigh = static_cast<int>(std::floor(std::clamp(bottom, -1.0, height - 1.0)));
    for (int y = yLow; y <= yHigh; ++y) {
      double left = 1e300, right = -1e300;
      for (int k = 0; k < count; ++k) {
        const picture::TPointF& a = corners[k];
        const picture::TPointF& b = corners[(k + 1) % count];
        if ((a.y <= y && y <= b.y) || (b.y <= y && y <= a.y)) {
          const double x = a.y == b.y ? a.x : a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
          left = std::min({left, x, a.y == b.y ? b.x : x});
          right = std::max({right, x, a.y == b.y ? b.x : x});
        }
      }
      // Clamped first: a segment may reach far beyond the picture.
      const int xLow = static_cast<int>(std::ceil(std::clamp(left, -1.0, double(width))));
      const int xHigh = static_cast<int>(std::floor(std::clamp(right, -1.0, double(width))));
      if (std::max(xLow, 0) <= std::min(xHigh, width - 1))
        span(y, std::max(xLow, 0), std::min(xHigh, width - 1));
    }
  };
  for (size_t k = 0; k + 1 < n; ++k) {
    const TPoint3D& a = points[k];
    const TPoint3D& b = points[k + 1];
    const double length = Norm(b - a);
    const TPoint3D t = (b - a) * (1 / length);
    const picture::TPointF pa = at[k], pb = at[k + 1];
    const double dx = pb.x - pa.x, dy = pb.y - pa.y, along = std::hypot(dx, dy);
    // Seen end on, a segment shows only through its neighbours and caps.
    if (!(along > 1e-6) || !std::isfinite(along)) continue;
    // The normal that faces the eye squarely, and the one at the silhouette, square to both the
    // line and the sight: the visible side's normal at a share s of the way across is
    // s * silhouette + sqrt(1 - s^2) * front.
    const TPoint3D front = Unit(sight - t * Dot(sight, t));
    const TPoint3D silhouette = Unit(Cross(t, sight));
    if (Norm(front) == 0 || Norm(silhouette) == 0) continue;
    const picture::TPointF e = onPicture(silhouette, u, up);
    const double eLength = std::hypot(e.x, e.y);
    const picture::TPointF across{e.x / eLength, e.y / eLength};
    const picture::TPointF d{dx / along, dy / along};
    // The front's offset along the segment on the picture, and its gain in depth.
    const picture::TPointF f = onPicture(front, u, up);
    const double lean = radius_ * (f.x * d.x + f.y * d.y), rise = radius_ * Dot(front, sight);
    // Past each end by as much as the neighbour's turn needs to close the joint (a mitre).
    const auto reach = [&](size_t other, bool before) {
      if (before ? other == 0 && k == 0 : other + 1 >= n) return 0.0;
      const TPoint3D o = before ? points[k] - points[k - 1] : points[k + 2] - points[k + 1];
      const double cosine = std::clamp(Dot(Unit(o), t), -1.0, 1.0);
      const double turn = std::min(std::acos(cosine), kMostTurn);
      return radius_ * std::tan(turn / 2) / length;
    };
    const double from = -reach(k, true), to = 1 + reach(k + 1, false);
    const raster::TColor colour = colours[k];
    // The two normals in the picture's axes, and their cosines toward the light and halfway.
    const TPoint3D sc{Dot(silhouette, u), Dot(silhouette, up), Dot(silhouette, sight)};
    const TPoint3D fc{Dot(front, u), Dot(front, up), Dot(front, sight)};
    const double sl = Dot(sc, kToLight), fl = Dot(fc, kToLight);
    const double sh = Dot(sc, kHalfway), fh = Dot(fc, kHalfway);
    for (int j = 0; j < shades; ++j) {
      const double s = -1 + 2.0 * j / (shades - 1), c = std::sqrt(std::max(0.0, 1 - s * s));
      shade[static_cast<size_t>(j)] = Snapped(ShadeBy(colour, s * sl + c * fl, s * sh + c * fh));
    }
    const double keyA = keys[k], keyStep = keys[k + 1] - keys[k];
    // The visible side lies from its ends' places on the picture to them moved by the lean.
    const double first = from * along + std::min(0.0, lean),
                 last = to * along + std::max(0.0, lean);
    const picture::TPointF corners[4] = {
        {pa.x + first * d.x - pixels * across.x, pa.y + first * d.y - pixels * across.y},
        {pa.x + last * d.x - pixels * across.x, pa.y + last * d.y - pixels * across.y},
        {pa.x + last * d.x + pixels * across.x, pa.y + last * d.y + pixels * across.y},
        {pa.x + first * d.x + pixels * across.x, pa.y + first * d.y + pixels * across.y},
    };
    const double inverseRadius = 1 / pixels, inverseAlong = 1 / along;
    const double scaleShades = 0.5 * (shades - 1);
    rows(corners, 4, [&](int y, int xLow, int xHigh) {
      const double ry = y - pa.y;
      const double sStep = across.x * inverseRadius, aStep = d.x * inverseAlong;
      // Only the columns within the radius: s runs evenly along the row.
      const double s0 = ((xLow - pa.x) * across.x + ry * across.y) * inverseRadius;
      if (sStep != 0) {
        const double k1 = (-1 - s0) / sStep, k2 = (1 - s0) / sStep;
        const double kLow = std::clamp(std::ceil(std::min(k1, k2)), 0.0, 1e6);
        const double kHigh = std::clamp(std::floor(std::max(k1, k2)), -1.0, 1e6);
        const int x0 = xLow;
        xLow = x0 + static_cast<int>(kLow);
        xHigh = std::min(xHigh, x0 + static_cast<int>(kHigh));
        if (xLow > xHigh) return;
      }
      const double rx = xLow - pa.x;
      double s = (rx * across.x + ry * across.y) * inverseRadius;
      double a = (rx * d.x + ry * d.y) * inverseAlong;
      const double leanShare = lean * inverseAlong;
      std::uint8_t* row = bitmap.Span(y, xLow, xHigh) + 3 * xLow;
      const raster::TDepthBuffer::TRow depths = depth.Row(y, xLow, xHigh);
      for (int x = xLow; x <= xHigh; ++x, s += sStep, a += aStep, row += 3) {
        if (s < -1 || s > 1) continue;
        const double c = std::sqrt(1 - s * s);
        // Where along the line the visible point lies: its picture's offset less the front's.
        const double share = a - c * leanShare;
        if (share < from || share > to) continue;
        const double key = keyA + share * keyStep + c * rise;
        if (!depth.KeepBodyAt(depths, x, static_cast<float>(key))) continue;
        const raster::TColor& colour = shade[static_cast<size_t>((s + 1) * scaleShades + 0.5)];
        row[0] = colour.blue;
        row[1] = colour.green;
        row[2] = colour.red;
      }
    });
  }
  // The caps: a disc across each end that faces the eye, where the line of sight through a
  // pixel meets the disc's plane within the radius.
  for (const bool atStart : {true, false}) {
    const size_t k = atStart ? 0 : n - 1;
    const TPoint3D t = Unit(atStart ? points[1] - points[0] : points[n - 1] - points[n - 2]);
    const TPoint3D outward = atStart ? t * -1 : t;
    const double facing = Dot(outward, sight);
    if (!(facing > 1e-6)) continue;
    const raster::TColor colour =
        Shaded(colours[atStart ? 0 : n - 2], {Dot(outward, u), Dot(outward, up), facing});
    const double tu = Dot(t, u), tv = Dot(t, up), tw = Dot(t, sight);
    const picture::TPointF c = at[k];
    const picture::TPointF box[4] = {{c.x - pixels, c.y - pixels},
                                     {c.x + pixels, c.y - pixels},
                                     {c.x + pixels, c.y + pixels},
                                     {c.x - pixels, c.y + pixels}};
    const double r2 = radius_ * radius_;
    rows(box, 4, [&](int y, int xLow, int xHigh) {
      for (int x = xLow; x <= xHigh; ++x) {
        // The pixel's offset in the picture plane, in the curve's units, then along the sight
        // to the disc's plane.
        const double ou = (x - c.x) / view_.ScaleX, ov = -(y - c.y) / view_.ScaleY;
        const double mu = -(ou * tu + ov * tv) / tw;
        if (ou * ou + ov * ov + mu * mu > r2) continue;
        if (!depth.KeepBody(x, y, static_cast<float>(keys[k] + mu))) continue;
        bitmap.SetPixel(x, y, colour);
      }
    });
  }
}

TTubeDrawing::TTubeDrawing(TView3D& view, double radius, bool fewShades)
    : view_(view), radius_(radius), fewShades_(fewShades) {
  if (!view_.Destination) return;
  watch_.next = view_.Destination;
  view_.Destination = &watch_;
}

TTubeDrawing::~TTubeDrawing() {
  if (view_.Destination == &watch_) view_.Destination = watch_.next;
}

namespace {

// Follows a line's pixels step by step, gathering the runs of steps where it shows over a body.
class TOverBody : public raster::TPixelFilter {
 public:
  TOverBody(const raster::TBitmap& bitmap, const raster::TDepthBuffer& depth, raster::TColor colour)
      : bitmap_(bitmap), depth_(depth), colour_(colour) {}
  bool Keep(int x, int y, double share) override {
    if (share != share_) Step(share);
    shows_ = shows_ || (depth_.Reached(x, y) && bitmap_.Pixel(x, y) == colour_);
    return false;
  }
  // The runs of shares [from, to) where it shows, the last closed by `end`.
  std::vector<std::pair<double, double>> Runs(double end) {
    Step(end);
    return runs_;
  }

 private:
  void Step(double share) {
    if (shows_ && !open_) {
      runs_.push_back({share_, share});
      open_ = true;
    } else if (shows_) {
      runs_.back().second = share;
    } else {
      open_ = false;
    }
    share_ = share;
    shows_ = false;
  }
  const raster::TBitmap& bitmap_;
  const raster::TDepthBuffer& depth_;
  raster::TColor colour_;
  double share_ = -1;
  bool shows_ = false, open_ = false;
  std::vector<std::pair<double, double>> runs_;
};

}  // namespace

void TTubeDrawing::LinesInFront() {
  if (!view_.Depth) return;
  for (const TSegment& s : watch_.lines) {
    TOverBody over(view_.Bitmap, *view_.Depth, s.colour);
    view_.Canvas.Line({s.x1, s.y1}, {s.x2, s.y2}, s.colour, s.penWidth, over);
    const double major = std::max(std::abs(double(s.x2) - s.x1), std::abs(double(s.y2) - s.y1));
    if (major == 0) continue;
    // A share of the way as the line's own pixel there.
    const auto at = [&s](double share) {
      return raster::TPixel{static_cast<std::int32_t>(std::lround(s.x1 + share * (s.x2 - s.x1))),
                            static_cast<std::int32_t>(std::lround(s.y1 + share * (s.y2 - s.y1)))};
    };
    for (const auto& [from, to] : over.Runs(1)) {
      const raster::TPixel a = at(from), b = at(to);
      watch_.next->Segment({a.x, a.y, b.x, b.y, s.colour, s.penWidth});
    }
  }
}

void TTubeDrawing::Flush() {
  if (view_.Destination == &watch_) view_.Destination = watch_.next;
  std::vector<size_t> order(patches_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
    return patches_[a].nearness < patches_[b].nearness;
  });
  if (view_.Destination)
    for (const size_t k : order) view_.Destination->Fill(patches_[k].corners, patches_[k].colour);
  patches_.clear();
  if (view_.Destination) LinesInFront();
  watch_.lines.clear();
}

}  // namespace graph3d
