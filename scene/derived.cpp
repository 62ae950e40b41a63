#include "scene/derived.h"

#include <algorithm>
#include <cmath>

#include "platform/rtl/fpfault.h"
#include "scene/sketch.h"

namespace scene {

namespace {

using graph3d::TPoint3D;
using L = long double;

// A step is halved while the derived curve strays from its chord by more than this on the
// picture; halving stops this many times below a starting step.
constexpr double kStrayPixels = 0.5;
constexpr int kMostHalvings = 30;
// A chord still this long once halving has stopped is a jump, or a run off to infinity.
constexpr double kBreakPixels = 2;

bool Finite(const TPoint3D& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Picture distance of p from the segment a-b.
double Stray(const picture::TPointF& p, const picture::TPointF& a, const picture::TPointF& b) {
  const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
  double k = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  k = std::clamp(k, 0.0, 1.0);
  return std::hypot(p.x - (a.x + k * dx), p.y - (a.y + k * dy));
}

// The middle sample strays from the chord, or lies far from the chord's middle: a curve that
// runs off to infinity and back can pass through its chord there.
bool Bends(const picture::TPointF& a, const picture::TPointF& m, const picture::TPointF& b) {
  if (Stray(m, a, b) > kStrayPixels) return true;
  const double off = std::hypot(m.x - (a.x + b.x) / 2, m.y - (a.y + b.y) / 2);
  return off > kStrayPixels && off > 0.25 * std::hypot(b.x - a.x, b.y - a.y);
}

struct TNode {
  L t = 0;
  double s = 0;  // the arc length from t0, where `lengthWhy` is defined
  TWhy lengthWhy;
  // The speed and its rate in t, where the tangent is defined (`smooth`).
  double speed = 0, speedRate = 0;
  bool smooth = false;
  std::array<bool, kDerivedCount> defined{};
  std::array<TPoint3D, kDerivedCount> point{};
  std::array<picture::TPointF, kDerivedCount> pixel{};
  std::array<TWhy, kDerivedCount> why{};
  // The chord from this node to the next stayed long when halving stopped.
  std::array<bool, kDerivedCount> brokenAfter{};
};

class TDerivedSampler {
 public:
  TDerivedSampler(calcul::TCalcul& calc, const sampling::TExpressions& e,
                  const graph3d::TView3D& view, const std::vector<TDerived>& derived)
      : calc_(calc), e_(e), view_(view), derived_(derived) {
    involute_ = std::find(derived.begin(), derived.end(), TDerived::Involute) != derived.end();
  }

  TDerivedSampling Run(double t1, double t2, double t0, int steps, bool refine) {
    gapTolerance_ = adaptive::kGapTolerance * std::fabs(L{t2} - t1);
    t0_ = t0;
    std::vector<TNode> equal(static_cast<size_t>(steps) + 1);
    for (int k = 0; k <= steps; ++k) {
      const L t = k == steps ? L{t2} : L{t1} + (L{t2} - t1) * k / steps;
      Evaluate(equal[static_cast<size_t>(k)], t,
               k == 0 ? nullptr : &equal[static_cast<size_t>(k - 1)]);
    }
    if (!refine) {
      nodes_ = std::move(equal);
      return Collect();
    }
    for (size_t k = 0; k < equal.size(); ++k) {
      if (k > 0) Refine(equal[k - 1], equal[k], 0);
      nodes_.push_back(equal[k]);
    }
    return Collect();
  }

 private:
  // The arc length at `node` (its speed known) from t0: the whole integral at the first
  // sample; after that, from the one before, the trapezoid corrected by the speed's rates at
  // both ends (exact to the fourth power of the step, and at no further evaluation), or the
  // whole integral between them where the tangent fails at either (a stop, a kink).
  void Length(TNode& node, const TNode* before) {
    double error = 0;
    if (!before) {
      if (!ArcLength(calc_, e_, t0_, static_cast<double>(node.t), node.s, error, node.lengthWhy))
        node.s = 0;
      return;
    }
    node.lengthWhy = before->lengthWhy;
    if (!before->lengthWhy.Defined()) return;
    if (before->smooth && node.smooth) {
      const L h = node.t - before->t;
      node.s = static_cast<double>(before->s + h / 2 * (L{before->speed} + node.speed) +
                                   h * h / 12 * (L{before->speedRate} - node.speedRate));
      return;
    }
    double length = 0;
    if (ArcLength(calc_, e_, static_cast<double>(before->t), static_cast<double>(node.t), length,
                  error, node.lengthWhy))
      node.s = before->s + length;
  }

  // The node at `t`, after `before` (none: the first).
  void Evaluate(TNode& node, L t, const TNode* before) {
    node.t = t;
    ++samples_;
    const TGeometry g = Geometry(calc_, e_, static_cast<double>(t), static_cast<double>(t), false);
    node.smooth = g.tangentWhy.Defined();
    node.speed = g.speed;
    node.speedRate = g.speedRate;
    if (involute_) Length(node, before);
    for (const TDerived d : derived_) {
      const size_t i = static_cast<size_t>(d);
      if (d == TDerived::Involute && !node.lengthWhy.Defined()) {
        node.why[i] = node.lengthWhy;
        continue;
      }
      node.defined[i] = DerivedPoint(d, g, node.s, node.point[i], node.why[i]);
      if (node.defined[i]) node.pixel[i] = view_.Camera().Point(node.point[i]);
    }
  }

  // The samples between `a` and `b` (not they), appended in order: halved where a derived curve
  // strays from its chord, and toward where one starts or stops being defined. `a` is the last
  // node kept, taken by value: keeping more moves the kept ones.
  void Refine(const TNode a, const TNode& b, int halvings) {
    bool worth = false;
    for (const TDerived d : derived_) {
      const size_t i = static_cast<size_t>(d);
      if (a.defined[i] != b.defined[i]) worth |= b.t - a.t > gapTolerance_;
      if (a.defined[i] && b.defined[i])
        worth |=
            std::hypot(b.pixel[i].x - a.pixel[i].x, b.pixel[i].y - a.pixel[i].y) > kStrayPixels;
    }
    if (!worth) return;
    const L t = a.t + (b.t - a.t) / 2;
    if (halvings >= kMostHalvings || samples_ >= adaptive::kMaxSamples || t <= a.t || t >= b.t) {
      MarkBreaks(nodes_.back(), a, b);
      return;
    }
    TNode m;
    Evaluate(m, t, &a);
    bool halve = false;
    for (const TDerived d : derived_) {
      const size_t i = static_cast<size_t>(d);
      if (a.defined[i] != b.defined[i] || a.defined[i] != m.defined[i])
        halve |= b.t - a.t > gapTolerance_;
      else if (a.defined[i] && !Beyond(a.pixel[i], m.pixel[i], b.pixel[i]))
        halve |= Bends(a.pixel[i], m.pixel[i], b.pixel[i]);
    }
    if (!halve) {
      nodes_.push_back(std::move(m));
      return;
    }
    Refine(a, m, halvings + 1);
    nodes_.push_back(m);
    Refine(m, b, halvings + 1);
  }

  // Three points a picture's width or height beyond the same edge of it: what runs off there
  // is not refined for a picture that cannot show it.
  bool Beyond(const picture::TPointF& a, const picture::TPointF& m,
              const picture::TPointF& b) const {
    const double w = view_.Bitmap.Width(), h = view_.Bitmap.Height();
    const auto all = [&](auto beyond) { return beyond(a) && beyond(m) && beyond(b); };
    return all([w](const picture::TPointF& p) { return p.x < -w; }) ||
           all([w](const picture::TPointF& p) { return p.x > 2 * w; }) ||
           all([h](const picture::TPointF& p) { return p.y < -h; }) ||
           all([h](const picture::TPointF& p) { return p.y > 2 * h; });
  }

  // Halving stopped between a (the last node kept) and b: a chord still long there is no part
  // of the curve.
  void MarkBreaks(TNode& kept, const TNode& a, const TNode& b) {
    for (const TDerived d : derived_) {
      const size_t i = static_cast<size_t>(d);
      if (a.defined[i] && b.defined[i] &&
          std::hypot(b.pixel[i].x - a.pixel[i].x, b.pixel[i].y - a.pixel[i].y) > kBreakPixels)
        kept.brokenAfter[i] = true;
    }
    if (samples_ >= adaptive::kMaxSamples) unproven_ = true;
  }

  static TDerivedGap Gap(TDerived d, L t, const TWhy& why, bool broken) {
    TDerivedGap gap;
    gap.curve = d;
    gap.from = gap.to = t;
    gap.why = why;
    gap.broken = broken;
    return gap;
  }

  TDerivedSampling Collect() {
    TDerivedSampling out;
    out.samples = samples_;
    for (const TDerived d : derived_) {
      const size_t i = static_cast<size_t>(d);
      TDerivedCurve curve{d, {}};
      curve.sampled.unproven = unproven_;
      bool open = false;   // a piece is being added to
      bool inGap = false;  // the last gap is being widened
      for (const TNode& n : nodes_) {
        if (!n.defined[i]) {
          open = false;
          if (!inGap) out.gaps.push_back(Gap(d, n.t, n.why[i], false));
          inGap = true;
          out.gaps.back().to = n.t;
          continue;
        }
        inGap = false;
        if (!open) {
          curve.sampled.pieces.emplace_back();
          curve.sampled.times.emplace_back();
          open = true;
        }
        curve.sampled.pieces.back().push_back(n.point[i]);
        curve.sampled.times.back().push_back(n.t);
        if (n.brokenAfter[i]) {
          open = false;
          // Halving meets a pole from both sides: one break.
          const bool told = !out.gaps.empty() && out.gaps.back().curve == d &&
                            out.gaps.back().broken &&
                            n.t - out.gaps.back().to <= 1e3L * gapTolerance_;
          if (!told) {
            out.gaps.push_back(Gap(d, n.t, {}, true));
          } else if (curve.sampled.pieces.back().size() == 1) {  // the one sample at the pole
            curve.sampled.pieces.pop_back();
            curve.sampled.times.pop_back();
          }
        }
      }
      out.curves.push_back(std::move(curve));
    }
    return out;
  }

  calcul::TCalcul& calc_;
  const sampling::TExpressions& e_;
  const graph3d::TView3D& view_;
  const std::vector<TDerived>& derived_;
  bool involute_ = false;
  double t0_ = 0;
  L gapTolerance_ = 0;
  std::vector<TNode> nodes_;
  int samples_ = 0;
  bool unproven_ = false;
};

}  // namespace

bool ReadDerived(const std::string& text, std::vector<TDerived>& derived, std::string& problem) {
  derived.clear();
  // An empty list is none; an empty word inside one (a doubled comma) is nothing more.
  for (const std::string& word : ListWords(text)) {
    const auto it = std::find(kDerivedNames.begin(), kDerivedNames.end(), word);
    if (it == kDerivedNames.end()) {
      problem = word;
      return false;
    }
    const TDerived d = static_cast<TDerived>(it - kDerivedNames.begin());
    if (std::find(derived.begin(), derived.end(), d) == derived.end()) derived.push_back(d);
  }
  return true;
}

bool ListsDerived(const std::string& text, TDerived d) {
  const std::vector<std::string> words = ListWords(text);
  return std::find(words.begin(), words.end(), DerivedName(d)) != words.end();
}

std::string ToggledDerived(const std::string& text, TDerived d) {
  std::vector<std::string> words = ListWords(text);
  if (std::erase(words, DerivedName(d)) == 0) words.emplace_back(DerivedName(d));
  std::string out;
  for (const std::string& word : words) out += (out.empty() ? "" : ",") + word;
  return out;
}

bool DerivedPoint(TDerived d, const TGeometry& g, double s, TPoint3D& point, TWhy& why) {
  const auto take = [&](const TWhy& w, const TPoint3D& p) {
    why = w;
    if (!w.Defined()) return false;
    point = p;
    if (Finite(p)) return true;
    why = {TWhy::TKind::Overflow, {}, 0, g.t, {}};
    return false;
  };
  switch (d) {
    case TDerived::Evolute:
      return take(g.normalWhy, g.curvatureCentre);
    case TDerived::Focal:
      return take(g.sphereWhy, g.sphereCentre);
    case TDerived::Involute:
      return take(g.tangentWhy, g.point + g.tangent * -s);
    case TDerived::TangentIndicatrix:
      return take(g.tangentWhy, g.tangent);
    case TDerived::NormalIndicatrix:
      return take(g.normalWhy, g.normal);
    case TDerived::BinormalIndicatrix:
      return take(g.normalWhy, g.binormal);
  }
  return false;
}

TDerivedSampling SampleDerived(calcul::TCalcul& calc, const sampling::TExpressions& e,
                               const graph3d::TView3D& view, const std::vector<TDerived>& derived,
                               double t1, double t2, double t0, int steps, bool refine) {
  if (derived.empty() || steps < 1) return {};
  TDerivedSampler sampler(calc, e, view, derived);
  return sampler.Run(t1, t2, t0, steps, refine);
}

}  // namespace scene
