#include "scene/meshcurves.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/rtl/fpfault.h"
#include "platform/rtl/numconv.h"
#include "platform/rtl/words.h"
#include "scene/scene.h"

namespace scene {

namespace {

using graph3d::TPoint3D;
using L = long double;

// The curves' colours as the picture draws them: the panel's curve red, the family's in a
// light tint of it.
constexpr raster::TColor kCurveColour{255, 0, 0};
constexpr raster::TColor kFamilyColour{255, 190, 190};

// The first look at a curve, before its radius is known: this many equal steps; an end of a
// stretch where the curve is undefined is found to the step's share 2^-kEdgeHalvings.
constexpr int kFirstSteps = 256;
constexpr int kEdgeHalvings = 40;
// A segment is halved until its middle strays at most this share of the radius from its chord
// and the curve turns there by at most kMostTurn radians: a ring then strays under a percent of
// the radius from the true tube (its chord's sagitta a quarter of the stray, the turn's
// r * turn^2 / 8 under 0.3 %, and the polygon's 0.5 % around).
constexpr double kMostStray = 0.008;
constexpr double kMostTurn = 0.15;
constexpr int kMostHalvings = 14;
// All the sketch's curves are sampled at this many points at most.
constexpr int kMostPointsASketch = 1 << 16;
// Ends of the one line from t1 to t2 within this share of the radius, or of the extent: a closed
// ring (t2 typed as 6.28 or 6.3 for a period of 2 pi).
constexpr double kClosingShare = 0.25, kClosingExtent = 0.01;
// Where a curve runs off toward a pole, its tube stops this many picture windows out.
constexpr double kFarWindows = 100;

struct TStretch {
  std::vector<double> t;
  std::vector<TPoint3D> p;
};

class TSampler {
 public:
  TSampler(calcul::TCalcul& calc, const sampling::TExpressions& e, double far)
      : calc_(calc), e_(e), far_(far) {}

  // The curve at t; false where it is undefined (a message or a fault) or beyond far.
  bool At(double t, TPoint3D& p) {
    calc_.VarT = t;
    std::string message;
    try {
      for (auto [text, c] : {std::pair{&e_.x, &p.x}, {&e_.y, &p.y}, {&e_.z, &p.z}}) {
        calc_.Evaluate(*text, *c, message);
        if (!message.empty()) return false;
      }
    } catch (const rtl::EMathError&) {
      return false;
    }
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) &&
           graph3d::Length(p) <= far_;
  }

  // The stretches where the curve is defined, from equal steps, each end found by halving
  // toward the undefined neighbour.
  std::vector<TStretch> Stretches(double t1, double t2) {
    std::vector<TStretch> stretches;
    if (!(t2 > t1)) return stretches;
    const L step = (L{t2} - t1) / kFirstSteps;
    bool inside = false;
    double lastT = t1;
    for (int k = 0; k <= kFirstSteps; ++k) {
      const double t = k == kFirstSteps ? t2 : static_cast<double>(t1 + step * k);
      TPoint3D p;
      const bool defined = At(t, p);
      if (defined && !inside) {
        stretches.emplace_back();
        if (k > 0) Edge(t, lastT, stretches.back());  // from where it starts
      }
      if (defined) {
        stretches.back().t.push_back(t);
        stretches.back().p.push_back(p);
      } else if (inside) {
        Edge(lastT, t, stretches.back());  // up to where it ends
      }
      inside = defined;
      lastT = t;
    }
    return stretches;
  }

  // Halves the segments of `s` as kMostStray and kMostTurn ask for a tube of `radius`, all of
  // them once before any twice, with at most `budget` new points; false when some segment was
  // left unsettled (the budget spent, or halved kMostHalvings times).
  bool Refine(TStretch& s, double radius, int& budget) {
    // Whether each segment (from point k to k + 1) is near enough as it is.
    std::vector<bool> settled(s.t.empty() ? 0 : s.t.size() - 1, false);
    for (int pass = 0; pass < kMostHalvings; ++pass) {
      if (std::find(settled.begin(), settled.end(), false) == settled.end()) return true;
      TStretch fine;
      std::vector<bool> fineSettled;
      for (size_t k = 0; k + 1 < s.t.size(); ++k) {
        fine.t.push_back(s.t[k]);
        fine.p.push_back(s.p[k]);
        const double tm = static_cast<double>((L{s.t[k]} + s.t[k + 1]) / 2);
        if (settled[k] || budget <= 0) {
          fineSettled.push_back(settled[k]);
          continue;
        }
        // Where there is no middle to take, or it is undefined, the segment stays as it is.
        TPoint3D m;
        const bool middle = tm > s.t[k] && tm < s.t[k + 1];
        if (middle) --budget;
        if (!middle || !At(tm, m)) {
          fineSettled.push_back(true);
          continue;
        }
        const bool near = NearEnough(s.p[k], m, s.p[k + 1], radius);
        fine.t.push_back(tm);
        fine.p.push_back(m);
        fineSettled.insert(fineSettled.end(), {near, near});
      }
      fine.t.push_back(s.t.back());
      fine.p.push_back(s.p.back());
      s = std::move(fine);
      settled = std::move(fineSettled);
    }
    return std::find(settled.begin(), settled.end(), false) == settled.end();
  }

 private:
  // Adds the last defined point between `defined` and `undefined` to `s`, in order of t.
  void Edge(double defined, double undefined, TStretch& s) {
    TPoint3D p, edge;
    bool found = false;
    double inner = defined, outer = undefined;
    for (int k = 0; k < kEdgeHalvings; ++k) {
      const double middle = static_cast<double>((L{inner} + outer) / 2);
      if (middle == inner || middle == outer) break;
      if (At(middle, p)) {
        inner = middle;
        edge = p;
        found = true;
      } else {
        outer = middle;
      }
    }
    if (!found) return;
    if (defined > undefined) {  // the stretch starts here
      s.t.insert(s.t.begin(), inner);
      s.p.insert(s.p.begin(), edge);
    } else {
      s.t.push_back(inner);
      s.p.push_back(edge);
    }
  }

  // The middle `m` of a segment from a to b lies near enough to its chord, and the curve turns
  // there little enough, for the two halves to stand for the curve in a tube of `radius`.
  static bool NearEnough(const TPoint3D& a, const TPoint3D& m, const TPoint3D& b, double radius) {
    const TPoint3D chord = b - a;
    const double length = graph3d::Length(chord);
    const TPoint3D off =
        length > 0 ? (m - a) - chord * (graph3d::Dot(m - a, chord) / (length * length)) : m - a;
    const TPoint3D in = m - a, ahead = b - m;
    const double turn =
        graph3d::Length(in) * graph3d::Length(ahead) > 0
            ? std::atan2(graph3d::Length(graph3d::Cross(in, ahead)), graph3d::Dot(in, ahead))
            : 0;
    return graph3d::Length(off) <= kMostStray * radius && turn <= kMostTurn;
  }

  calcul::TCalcul& calc_;
  const sampling::TExpressions& e_;
  double far_;
};

// The diagonal of the box around every point of the stretches.
double Extent(const std::vector<TStretch>& stretches) {
  constexpr double kBig = std::numeric_limits<double>::max();
  TPoint3D low{kBig, kBig, kBig}, high{-kBig, -kBig, -kBig};
  bool any = false;
  for (const TStretch& s : stretches)
    for (const TPoint3D& p : s.p) {
      low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
      high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
      any = true;
    }
  return any ? graph3d::Length(high - low) : 0;
}

// A parameter's value as a person reads it.
std::string Short(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

}  // namespace

TTubeLines TubeCentreLines(calcul::TCalcul& calc, const sampling::TExpressions& e, double t1,
                           double t2, double tube, double far, int most) {
  TSampler sampler(calc, e, far);
  std::vector<TStretch> stretches = sampler.Stretches(t1, t2);
  const double extent = Extent(stretches);
  TTubeLines tubes;
  tubes.radius = tube > 0 ? tube : kTubeShareOfExtent * extent;
  if (!(tubes.radius > 0) || !std::isfinite(tubes.radius)) {
    tubes.radius = 0;
    return tubes;
  }
  int budget = most;
  for (TStretch& s : stretches) {
    tubes.coarse |= !sampler.Refine(s, tubes.radius, budget);
    tubes.lines.push_back({std::move(s.p), false});
  }
  // The whole range in one stretch whose ends meet is a ring; points that run on past its start
  // (t2 a little beyond the period) are left to the start's.
  if (tubes.lines.size() == 1 && stretches[0].t.front() == t1 && stretches[0].t.back() == t2) {
    std::vector<TPoint3D>& p = tubes.lines[0].points;
    const double reach = std::max(kClosingShare * tubes.radius, kClosingExtent * extent);
    const auto meets = [&p, reach] {
      return p.size() > 3 && graph3d::Length(p.back() - p.front()) <= reach;
    };
    tubes.lines[0].closed = meets();
    while (meets() && graph3d::Dot(p.back() - p.front(), p[1] - p[0]) > 0) p.pop_back();
  }
  return tubes;
}

bool SketchMeshes(const TSketch& sketch, calcul::TCalcul& calc, std::vector<picture::TMesh>& meshes,
                  std::string& problem, std::vector<std::string>* notes) {
  meshes.clear();
  if (notes) notes->clear();
  graph3d::TView3D view;
  sampling::TExpressions e;
  ReadSketch(sketch, view, e);
  const TPlotOptions options = PlotOptionsOf(sketch);
  for (const std::string* refused : {&options.parameterProblem, &options.curvesProblem})
    if (!refused->empty()) {
      problem = *refused;
      return false;
    }
  const double tube = rtl::TextToReal(sketch.tube);
  const double window = std::max(std::fabs(view.X2 - view.X1), std::fabs(view.Y2 - view.Y1));
  const double far = kFarWindows * (std::isfinite(window) && window > 0 ? window : 1);
  int budget = kMostPointsASketch;
  // `what` names the curve where its tube is told of.
  const auto add = [&](const std::string& name, const std::string& what, raster::TColor colour,
                       const sampling::TExpressions& expressions, double t1, double t2) {
    const TTubeLines tubes =
        TubeCentreLines(calc, expressions, t1, t2, tube, far, std::min(budget, kMostPointsACurve));
    picture::TMesh mesh;
    mesh.name = name;
    mesh.colour = colour;
    for (const TCentreLine& line : tubes.lines) {
      AddTube(line, tubes.radius, mesh);
      budget -= static_cast<int>(line.points.size());
    }
    if (mesh.triangles.empty()) return;
    meshes.push_back(std::move(mesh));
    if (tubes.coarse && notes)
      notes->push_back(rtl::Tr(
          "%1 turns too finely for its tube to follow it within 1 % of the radius everywhere",
          {what}));
  };
  const auto curve = [](const std::string& number) { return rtl::Tr("curve %1", {number}); };
  SetParameters(options.parameters, calc);
  add("curve-1", curve("1"), kCurveColour, e, view.T1, view.T2);
  for (const TFurtherCurve& c : options.furtherCurves) {
    const std::string number = std::to_string(c.number);
    add("curve-" + number, curve(number), c.colour, c.e, c.t1, c.t2);
  }
  for (size_t k = 0; k < options.familyValues.size(); ++k) {
    TParameters member = options.parameters;
    const double value = options.familyValues[k];
    SetParameter(member, options.family, value);
    SetParameters(member, calc);
    add("family-" + std::to_string(k + 1),
        curve("1") + ", " + std::string(1, options.family) + " = " + Short(value), kFamilyColour, e,
        view.T1, view.T2);
  }
  SetParameters(options.parameters, calc);
  if (meshes.empty()) {
    problem = rtl::Tr("No curve is defined anywhere from t1 to t2: there is no tube to make");
    return false;
  }
  return true;
}

}  // namespace scene
