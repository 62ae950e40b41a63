// The curves made from a curve: where its centres of curvature and of its osculating spheres lie,
// the string unwound from it, and the paths its tangent, normal and binormal trace on the unit
// sphere. Each point comes from the curve's exact jets at one t (Geometry), never from
// differences of samples. Pure code, no window.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "calcul/calcul.h"
#include "graph3d/view3d.h"
#include "scene/adaptive.h"
#include "scene/geometry.h"
#include "scene/sampling.h"

namespace scene {

enum class TDerived {
  Evolute,             // r + N / kappa
  Focal,               // the osculating spheres' centres
  Involute,            // r - s T, s the arc length from t0
  TangentIndicatrix,   // T on the unit sphere
  NormalIndicatrix,    // N
  BinormalIndicatrix,  // B
};
inline constexpr int kDerivedCount = 6;
// Their names, as the field `derived` lists them and the legend shows them, in this order.
inline constexpr std::array<std::string_view, kDerivedCount> kDerivedNames = {
    "evolute",           "focal",
    "involute",          "tangent-indicatrix",
    "normal-indicatrix", "binormal-indicatrix"};
inline std::string_view DerivedName(TDerived d) {
  return kDerivedNames[static_cast<size_t>(d)];
}
// The ones on the unit sphere, drawn with its outline.
inline bool OnUnitSphere(TDerived d) {
  return d >= TDerived::TangentIndicatrix;
}

// The derived curves a list of names asks for ("evolute,involute", blanks allowed around the
// names; empty: none), each once, in the order listed. False, with `problem` naming the word that
// is none of them.
bool ReadDerived(const std::string& text, std::vector<TDerived>& derived, std::string& problem);

// Whether a list names `d`, and the list with `d` added at its end or taken out (the other
// words as they were, a word that names none of them too: the plot tells that).
bool ListsDerived(const std::string& text, TDerived d);
std::string ToggledDerived(const std::string& text, TDerived d);

// The point of derived curve `d` where the curve's geometry is `g` (its arc length from t0 `s`,
// for the involute); false with `why` where it has none there.
bool DerivedPoint(TDerived d, const TGeometry& g, double s, graph3d::TPoint3D& point, TWhy& why);

// Where a derived curve has no point: a stretch of t and why (the first undefined sample's), or,
// `broken`, a place where it jumps or runs off to infinity between two samples as near as the
// numbers go (from and to both the place).
struct TDerivedGap {
  TDerived curve = TDerived::Evolute;
  int number = 1;  // the curve it is made from, 1 to 8
  long double from = 0, to = 0;
  TWhy why;
  bool broken = false;
};

// One derived curve as sampled: its runs to draw, in order of t.
struct TDerivedCurve {
  TDerived curve;
  adaptive::TSampled sampled;  // its pieces and times only
};

struct TDerivedSampling {
  std::vector<TDerivedCurve> curves;  // in the order asked
  std::vector<TDerivedGap> gaps;      // by curve, then t
  int samples = 0;                    // the curve's geometry, evaluated this many times
};

// The derived curves `derived` of the curve `e` for t from t1 to t2, in `steps` equal steps, and
// with `refine`, each step halved until every derived curve lies within half a pixel of its
// chords on `view`'s picture (its window and angles set). The samples are shared: one geometry
// of the curve at a t serves every derived curve. The involute's arc length is measured from t0.
// The evaluator's VarT is left changed.
TDerivedSampling SampleDerived(calcul::TCalcul& calc, const sampling::TExpressions& e,
                               const graph3d::TView3D& view, const std::vector<TDerived>& derived,
                               double t1, double t2, double t0, int steps, bool refine);

}  // namespace scene
