// The search: the range cut into pieces until each one either holds no special point of a kind
// (the quantity's enclosure has no 0), or exactly one (Krawczyk), or is too short to cut
// (unresolved). Every quantity is a polynomial in the derivatives of x, y and z, taken on the
// enclosures' series, so that its own derivative comes with it.
#include "scene/landmarks.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <optional>

#include "calcul/interval.h"
#include "platform/rtl/fpfault.h"
#include "platform/rtl/numformat.h"

namespace scene {

namespace {

using calcul::TInterval;
using calcul::TIntervalSeries;
using TS = TIntervalSeries;
using TKind = TSpecialPoint::TKind;
namespace iv = calcul::interval;
namespace se = calcul::series;

// Torsion's extrema need the fifth derivatives: torsion has the third, its derivative's
// derivative two more. Over a stretch, the higher terms narrow what cancels.
constexpr int kLeastOrder = 5;
constexpr int kOrder = 10;
// Pieces of the range, and pairs of pieces for the crossings, before the rest is unresolved.
constexpr int kMostPieces = 40000;
constexpr int kMostPairs = 60000;
// Steps of narrowing a bracket already proven.
constexpr int kMostNarrowing = 40;
// Cuts a little off the middle, so that the round numbers where special points like to lie (0,
// the multiples of π/2 of a symmetric range) do not fall on a cut.
constexpr double kCut = 0.5 - 0x1p-9;

struct TVec {
  TS x, y, z;
};
TVec D(const TVec& v) {
  return {se::Differentiate(v.x), se::Differentiate(v.y), se::Differentiate(v.z)};
}
TS Dot(const TVec& a, const TVec& b) {
  return se::Add(se::Add(se::Mul(a.x, b.x), se::Mul(a.y, b.y)), se::Mul(a.z, b.z));
}
TVec Cross(const TVec& a, const TVec& b) {
  return {se::Sub(se::Mul(a.y, b.z), se::Mul(a.z, b.y)),
          se::Sub(se::Mul(a.z, b.x), se::Mul(a.x, b.z)),
          se::Sub(se::Mul(a.x, b.y), se::Mul(a.y, b.x))};
}
TS Times(const TS& a, double k) {
  TS r = a;
  for (int i = 0; i <= a.order; ++i) r.c[i] = iv::Scale(a.c[i], k);
  return r;
}

// The quantities whose zeros are the special points, over one stretch (or at one t).
struct TQuantities {
  TVec d1;           // r': 0 at a stationary point
  TVec bend;         // r' x r'': 0 at an inflection
  TS speed2, bend2;  // |r'|^2, |r' x r''|^2
  TS twist;          // det(r', r'', r'''): 0 where the torsion is
  TS vertex;         // (|c|^2)' |r'|^2 - 3 |c|^2 (|r'|^2)': curvature^2' times |r'|^8
  TS torsionTurn;    // twist' |c|^2 - twist (|c|^2)': torsion' times |c|^4
};
TQuantities QuantitiesOf(const TVec& r) {
  TQuantities q;
  q.d1 = D(r);
  const TVec d2 = D(q.d1), d3 = D(d2);
  q.bend = Cross(q.d1, d2);
  q.speed2 = Dot(q.d1, q.d1);
  q.bend2 = Dot(q.bend, q.bend);
  q.twist = Dot(q.bend, d3);
  q.vertex = se::Sub(se::Mul(se::Differentiate(q.bend2), q.speed2),
                     Times(se::Mul(q.bend2, se::Differentiate(q.speed2)), 3));
  q.torsionTurn = se::Sub(se::Mul(se::Differentiate(q.twist), q.bend2),
                          se::Mul(q.twist, se::Differentiate(q.bend2)));
  return q;
}

// The searches that share the cutting, one bit each.
enum : unsigned {
  kStationary = 1,
  kInflection = 2,
  kZeroTorsion = 4,
  kVertex = 8,
  kTorsionTurn = 16,
  kAllSearches = 31,
};
TKind KindOfSearch(unsigned search) {
  switch (search) {
    case kStationary:
      return TKind::Stationary;
    case kInflection:
      return TKind::Inflection;
    case kZeroTorsion:
      return TKind::ZeroTorsion;
    case kVertex:
      return TKind::Vertex;
    default:
      return TKind::TorsionMax;
  }
}

struct TStretch {
  double lo, hi;
  unsigned search;  // for the crossings: 0
};

class TSearch {
 public:
  TSearch(calcul::TCalcul& calc, const sampling::TExpressions& e, double t1, double t2)
      : calc_(calc), e_(e), t1_(t1), t2_(t2) {
    const double width = t2 - t1;
    least_ = std::max(width * 1e-6, (std::fabs(t1) + std::fabs(t2)) * 0x1p-40);
    near_ = std::max(width * 1e-3, least_);
  }

  std::vector<TSpecialPoint> Run(const graph3d::TCamera* camera) {
    // Just beyond the ends, where the curve goes on, so that a point at an end lies inside.
    const double margin = (t2_ - t1_) * 1e-9;
    double lo = t1_, hi = t2_;
    TVec r;
    bool surely = false;
    if (Curve({t1_ - margin, t1_}, 0, r, surely)) lo = t1_ - margin;
    if (Curve({t2_, t2_ + margin}, 0, r, surely)) hi = t2_ + margin;
    unsigned searches = kAllSearches;
    searches &= ~Constants();
    Search({lo, hi}, searches);
    if (camera) Crossings(*camera, {lo, hi});
    return Finish();
  }

 private:
  // x, y and z over `t` to `order`; false where one may fail (`surely`: fails at every t).
  bool Curve(const TInterval& t, int order, TVec& r, bool& surely) {
    TS* parts[] = {&r.x, &r.y, &r.z};
    const std::string* texts[] = {&e_.x, &e_.y, &e_.z};
    surely = false;
    for (int k = 0; k < 3; ++k) {
      calcul::TEnclosure::TState state;
      bool fails = false;
      if (!calc_.EncloseSeries(*texts[k], t.lo, t.hi, order, *parts[k], state, fails)) {
        surely = fails;
        return false;
      }
    }
    return true;
  }
  // The quantities over t; over a stretch narrowed by their series at its middle, without
  // which what is left where large terms cancel (near a stop) would hold 0 far around.
  bool Quantities(const TInterval& t, TQuantities& q, bool& surely, TQuantities* middle = nullptr,
                  int order = kLeastOrder) {
    TVec r;
    if (!Curve(t, order, r, surely)) return false;
    q = QuantitiesOf(r);
    if (t.lo == t.hi) {
      if (middle) *middle = q;
      return true;
    }
    const double m = iv::Mid(t);
    if (!Curve(iv::Point(m), order, r, surely)) return false;
    TQuantities kept;
    TQuantities& at = middle ? *middle : kept;
    at = QuantitiesOf(r);
    for (auto part : {&TQuantities::speed2, &TQuantities::bend2, &TQuantities::twist,
                      &TQuantities::vertex, &TQuantities::torsionTurn})
      q.*part = se::Centred(q.*part, at.*part, t, m);
    for (auto vec : {&TQuantities::d1, &TQuantities::bend})
      for (auto part : {&TVec::x, &TVec::y, &TVec::z})
        (q.*vec).*part = se::Centred((q.*vec).*part, (at.*vec).*part, t, m);
    return true;
  }

  // Curvature and torsion at `samples` points spread evenly over lo to hi (where defined, but
  // half of them at least): which of them does not move from its first value by more than
  // rounding, and whether the curve is straight there.
  struct TUnchanging {
    bool curvature = false, torsion = false, straight = false;
  };
  TUnchanging Unchanging(double lo, double hi, int samples) {
    std::vector<double> curvature, torsion;
    double scale = 0;
    for (int k = 0; k < samples; ++k) {
      const double t = lo + (hi - lo) * k / (samples - 1);
      TQuantities q;
      bool surely = false;
      // A point where the curve is undefined, or has no derivatives, tells nothing.
      if (!Quantities(iv::Point(t), q, surely)) continue;
      const double speed2 = iv::Mid(q.speed2.c[0]), bend2 = iv::Mid(q.bend2.c[0]);
      if (!(speed2 > 0)) return {};
      curvature.push_back(std::sqrt(bend2) / std::pow(speed2, 1.5));
      torsion.push_back(bend2 > 0 ? iv::Mid(q.twist.c[0]) / bend2 : NAN);
      // A curvature of one turn along the whole range is large: what is far below that is
      // rounding (a straight line's).
      scale = std::max({scale, curvature.back(), 1 / (std::sqrt(speed2) * (t2_ - t1_))});
    }
    if (static_cast<int>(curvature.size()) * 2 < samples) return {};
    const auto constant = [scale](const std::vector<double>& v) {
      for (double x : v)
        if (!(std::fabs(x - v[0]) <= 1e-9 * std::max(scale, std::fabs(v[0])))) return false;
      return true;
    };
    TUnchanging u;
    u.curvature = constant(curvature);
    u.straight = u.curvature && curvature[0] <= 1e-9 * scale;
    u.torsion = !u.straight && constant(torsion);
    return u;
  }

  // Over the whole range: the searches it leaves out.
  unsigned Constants() {
    const TUnchanging u = Unchanging(t1_, t2_, 33);
    unsigned skipped = 0;
    if (u.curvature) {
      constants_.push_back({t1_, t2_, kVertex});
      skipped |= kVertex;
      // Straight throughout: no plane, no torsion.
      if (u.straight) skipped |= kInflection | kZeroTorsion | kTorsionTurn;
    }
    if (u.torsion) {
      constants_.push_back({t1_, t2_, kTorsionTurn});
      skipped |= kTorsionTurn | kZeroTorsion;
    }
    return skipped;
  }

  // Over a piece still undecided, no longer short: the searches that a constant there closes,
  // told as a constant stretch.
  unsigned ConstantsOver(const TInterval& x, unsigned open) {
    constexpr unsigned bending = kInflection | kZeroTorsion | kVertex | kTorsionTurn;
    if (!(open & bending) || iv::Width(x) > (t2_ - t1_) / 32) return 0;
    const TUnchanging u = Unchanging(x.lo, x.hi, 5);
    unsigned closed = 0;
    if (u.straight) {
      constants_.push_back({x.lo, x.hi, kVertex});
      return open & bending;
    }
    if (u.curvature && (open & kVertex)) {
      constants_.push_back({x.lo, x.hi, kVertex});
      closed |= kVertex;
    }
    if (u.torsion && (open & (kZeroTorsion | kTorsionTurn))) {
      constants_.push_back({x.lo, x.hi, kTorsionTurn});
      closed |= open & (kZeroTorsion | kTorsionTurn);
    }
    return closed;
  }

  enum class TTest { None, One, Open };

  // Krawczyk's operator for f over x, with f and f' at its middle: None when x holds no zero,
  // One when exactly one (and `narrowed`, holding it, is within x), else Open.
  static TTest Krawczyk(const TInterval& x, const TS& fx, const TS& fm, double m,
                        TInterval& narrowed) {
    const TInterval slope = fx.c[1];
    const double dm = iv::Mid(fm.c[1]);
    if (!(dm != 0) || !std::isfinite(dm)) return TTest::Open;
    const double y = 1 / dm;
    // K = m - y f(m) + (1 - y f'(x)) (x - m)
    const TInterval k =
        iv::Add(iv::Sub(iv::Point(m), iv::Scale(fm.c[0], y)),
                iv::Mul(iv::Sub(iv::Point(1), iv::Scale(slope, y)), iv::Sub(x, iv::Point(m))));
    if (!iv::Finite(k)) return TTest::Open;
    if (!iv::Intersect(x, k, narrowed)) return TTest::None;
    if (k.lo > x.lo && k.hi < x.hi) return TTest::One;
    return TTest::Open;
  }

  // The one zero of f (a quantity of `pick`'s) in x, proven there, narrowed as far as rounding
  // lets; false when the narrowing found it gone (rounding in the first test).
  // `qx` receives the quantities over the bracket as narrowed; false where they may fail there.
  bool Narrow(const std::function<const TS&(const TQuantities&)>& pick, TInterval& x,
              TQuantities& qx, bool& gone) {
    gone = false;
    for (int step = 0; step < kMostNarrowing; ++step) {
      TQuantities qm;
      bool surely = false;
      if (!Quantities(x, qx, surely, &qm, kOrder)) return false;
      TInterval next;
      const TTest test = Krawczyk(x, pick(qx), pick(qm), iv::Mid(x), next);
      if (test == TTest::None) {
        gone = true;
        return false;
      }
      // Quadratic until rounding holds it.
      if (!(iv::Width(next) < iv::Width(x) / 2) || next.lo == next.hi) break;
      x = next;
    }
    return true;
  }

  // One search over one piece: whether the piece is done with it.
  TTest Test(unsigned search, const TInterval& x, const TQuantities& q, const TQuantities& qm) {
    if (search == kStationary || search == kInflection) {
      const TVec& v = search == kStationary ? q.d1 : q.bend;
      const TS* parts[] = {&v.x, &v.y, &v.z};
      for (const TS* p : parts)
        if (!iv::HoldsZero(p->c[0])) return TTest::None;
      // The part that moves most steadily leads: its zero, if the others share it.
      int lead = -1;
      double best = 0;
      for (int k = 0; k < 3; ++k)
        if (const TInterval& s = parts[k]->c[1]; !iv::HoldsZero(s)) {
          const double size = std::min(std::fabs(s.lo), std::fabs(s.hi));
          if (size > best) best = size, lead = k;
        }
      if (lead < 0) return TTest::Open;
      const auto pick = [search, lead](const TQuantities& qq) -> const TS& {
        const TVec& w = search == kStationary ? qq.d1 : qq.bend;
        return lead == 0 ? w.x : lead == 1 ? w.y : w.z;
      };
      return Prove(search, x, q, qm, pick);
    }
    const auto pick = [search](const TQuantities& qq) -> const TS& {
      return search == kZeroTorsion ? qq.twist : search == kVertex ? qq.vertex : qq.torsionTurn;
    };
    if (!iv::HoldsZero(pick(q).c[0])) return TTest::None;
    return Prove(search, x, q, qm, pick);
  }

  TTest Prove(unsigned search, const TInterval& x, const TQuantities& qx, const TQuantities& qm,
              const std::function<const TS&(const TQuantities&)>& pick) {
    TInterval bracket;
    const TTest test = Krawczyk(x, pick(qx), pick(qm), iv::Mid(x), bracket);
    if (test != TTest::One) return test;
    TQuantities qb;
    if (bool gone = false; !Narrow(pick, bracket, qb, gone)) {
      if (gone) return TTest::None;
      Undecided(bracket, search);
      return TTest::One;
    }
    // A bracket the narrowing could not bring within a millionth of the range (or rounding's
    // floor) proves nothing of the other parts, whose enclosures there hold 0 anyway: undecided.
    if (iv::Width(bracket) > least_) {
      Undecided(bracket, search);
      return TTest::One;
    }
    if (search == kStationary || search == kInflection) {
      // The others' zeros must be this one: where one of them has none here, there is none.
      const TVec& v = search == kStationary ? qb.d1 : qb.bend;
      for (const TS* p : {&v.x, &v.y, &v.z})
        if (!iv::HoldsZero(p->c[0])) return TTest::None;
      if (search == kInflection && iv::HoldsZero(qb.speed2.c[0])) {
        Undecided(bracket, search);
        return TTest::One;
      }
      Found(search == kStationary ? TKind::Stationary : TKind::Inflection, bracket);
      return TTest::One;
    }
    // Curvature not 0 here, or torsion and its turns have no meaning.
    if (iv::HoldsZero(qb.bend2.c[0])) {
      Undecided(bracket, search);
      return TTest::One;
    }
    if (search == kZeroTorsion) {
      Found(TKind::ZeroTorsion, bracket);
    } else {
      const TInterval turn = pick(qb).c[1];
      const bool max = iv::Negative(turn), min = iv::Positive(turn);
      if (search == kVertex)
        Found(max ? TKind::CurvatureMax : min ? TKind::CurvatureMin : TKind::Vertex, bracket);
      else if (max || min)
        Found(max ? TKind::TorsionMax : TKind::TorsionMin, bracket);
      else
        Undecided(bracket, search);
    }
    return TTest::One;
  }

  void Search(const TInterval& x, unsigned searches) {
    const bool shortest = iv::Width(x) <= least_;
    if (++pieces_ > kMostPieces) {
      Undecided(x, searches);
      return;
    }
    TQuantities q, qm;
    bool surely = false;
    // The torsion's turns are the hardest to tell from 0: the higher terms narrow them most.
    if (!Quantities(x, q, surely, &qm, searches & kTorsionTurn ? kOrder : kOrder - 3)) {
      if (surely) return;  // no curve here: nothing to find
      if (shortest)
        Undecided(x, searches);
      else
        Halves(x, searches);
      return;
    }
    searches = Standing(x, q, searches);
    unsigned open = 0;
    for (unsigned s = 1; s <= kTorsionTurn; s <<= 1)
      if ((searches & s) && Test(s, x, q, qm) == TTest::Open) open |= s;
    if (!open) return;
    open &= ~ConstantsOver(x, open);
    if (!open) return;
    // Beside a stop (or an inflection) the quantities of the bending vanish with r' (or with
    // r' x r'') to a high order, and hold 0 far around in any enclosure: that neighbourhood is
    // left to the point, and a wider one is cut more coarsely, rather than into countless
    // pieces.
    if (const unsigned bending = open & (kInflection | kZeroTorsion | kVertex | kTorsionTurn)) {
      const auto beside = [&](double distance) {
        return (Near(stops_, x, distance) ? bending : 0) |
               (Near(straight_, x, distance) ? bending & ~kInflection : 0);
      };
      const double w = iv::Width(x);
      const unsigned left =
          (w <= near_ ? beside(near_) : 0) | (w <= near_ / 16 ? beside(16 * near_) : 0);
      Undecided(x, left);
      open &= ~left;
      if (!open) return;
    }
    if (shortest)
      Undecided(x, open);
    else
      Halves(x, open);
  }
  // What does not change over x at all (its enclosure is 0 exactly, as where a part of r is 0
  // or a polynomial of low degree): told as constant there, and not sought further.
  unsigned Standing(const TInterval& x, const TQuantities& q, unsigned searches) {
    const auto zero = [](const TS& f) { return f.c[0].lo == 0 && f.c[0].hi == 0; };
    if (zero(q.d1.x) && zero(q.d1.y) && zero(q.d1.z)) {
      // Standing still: stationary throughout, which no bracket can hold.
      Undecided(x, kStationary);
      return 0;
    }
    if ((searches & kInflection) && zero(q.bend.x) && zero(q.bend.y) && zero(q.bend.z)) {
      constants_.push_back({x.lo, x.hi, kVertex});
      return searches & kStationary;
    }
    if ((searches & kZeroTorsion) && zero(q.twist)) {
      constants_.push_back({x.lo, x.hi, kTorsionTurn});
      searches &= ~(kZeroTorsion | kTorsionTurn);
    }
    if ((searches & kVertex) && zero(q.vertex)) {
      constants_.push_back({x.lo, x.hi, kVertex});
      searches &= ~kVertex;
    }
    if ((searches & kTorsionTurn) && zero(q.torsionTurn)) {
      constants_.push_back({x.lo, x.hi, kTorsionTurn});
      searches &= ~kTorsionTurn;
    }
    return searches;
  }

  void Halves(const TInterval& x, unsigned searches) {
    const double cut = x.lo + (x.hi - x.lo) * kCut;
    if (!(cut > x.lo && cut < x.hi)) {
      Undecided(x, searches);
      return;
    }
    Search({x.lo, cut}, searches);
    Search({cut, x.hi}, searches);
  }

  static bool Near(const std::vector<TInterval>& points, const TInterval& x, double distance) {
    for (const TInterval& p : points)
      if (p.lo - distance <= x.hi && p.hi + distance >= x.lo) return true;
    return false;
  }

  void Found(TKind kind, const TInterval& bracket) {
    if (kind == TKind::Stationary) stops_.push_back(bracket);
    if (kind == TKind::Inflection) straight_.push_back(bracket);
    TSpecialPoint p;
    p.kind = kind;
    p.lo = bracket.lo;
    p.hi = bracket.hi;
    points_.push_back(p);
  }
  void Undecided(const TInterval& x, unsigned searches) {
    for (unsigned s = 1; s <= kTorsionTurn; s <<= 1)
      if (searches & s) undecided_.push_back({x.lo, x.hi, s});
  }

  // The projection's two coordinates of r, as series.
  struct TPlane {
    TS u, v;
  };
  static TPlane Project(const graph3d::TCamera& c, const TVec& r) {
    return {se::Add(se::Add(Times(r.x, c.XtoU), Times(r.y, c.YtoU)), Times(r.z, c.ZtoU)),
            se::Add(se::Add(Times(r.x, c.XtoV), Times(r.y, c.YtoV)), Times(r.z, c.ZtoV))};
  }
  // Toward the eye: u x v.
  static TInterval Nearness(const graph3d::TCamera& c, const TVec& r) {
    const long double wx = static_cast<long double>(c.YtoU) * c.ZtoV -
                           static_cast<long double>(c.ZtoU) * c.YtoV,
                      wy = static_cast<long double>(c.ZtoU) * c.XtoV -
                           static_cast<long double>(c.XtoU) * c.ZtoV,
                      wz = static_cast<long double>(c.XtoU) * c.YtoV -
                           static_cast<long double>(c.YtoU) * c.XtoV;
    return se::Add(
               se::Add(Times(r.x, static_cast<double>(wx)), Times(r.y, static_cast<double>(wy))),
               Times(r.z, static_cast<double>(wz)))
        .c[0];
  }

  void Crossings(const graph3d::TCamera& camera, const TInterval& range) {
    camera_ = &camera;
    Pair(range, range);
  }

  // The crossings of the strands over a and b (a before b, or the same piece).
  void Pair(const TInterval& a, const TInterval& b) {
    const bool same = a.lo == b.lo && a.hi == b.hi;
    const bool touching = !same && a.hi >= b.lo;
    const bool shortest = iv::Width(a) <= least_ && iv::Width(b) <= least_;
    if (++pairs_ > kMostPairs) {
      UndecidedPair(a, b);
      return;
    }
    TVec ra, rb;
    bool surelyA = false, surelyB = false;
    const bool inA = Strand(a, ra, surelyA), inB = same || Strand(b, rb, surelyB);
    if (!inA || !inB) {
      if (surelyA || surelyB) return;
      // Only the strand that may fail is cut: the other one's crossings are sought with its
      // pieces that do not.
      const TInterval& failing = inA ? b : a;
      if (iv::Width(failing) <= least_) {
        undecided_.push_back({failing.lo, failing.hi, 0});
        return;
      }
      TInterval l, r;
      if (same || !Halves(failing, l, r)) return SplitPair(a, b, same);
      if (inA) {
        Pair(a, l);
        Pair(a, r);
      } else {
        Pair(l, b);
        Pair(r, b);
      }
      return;
    }
    if (same) rb = ra;
    const TPlane pa = Project(*camera_, ra), pb = Project(*camera_, rb);
    if (same || touching) {
      // One strand: no crossing where its picture keeps moving one way.
      const TInterval hull = iv::Hull(a, b);
      TVec rh, rm;
      bool surely = false;
      if (Strand(hull, rh, surely) && Strand(iv::Point(iv::Mid(hull)), rm, surely)) {
        const TPlane ph = Project(*camera_, rh), pm = Project(*camera_, rm);
        const double du = iv::Mid(pm.u.c[1]), dv = iv::Mid(pm.v.c[1]);
        const TInterval along = iv::Add(iv::Scale(ph.u.c[1], du), iv::Scale(ph.v.c[1], dv));
        if (!iv::HoldsZero(along)) return;
      }
    } else {
      TInterval common;
      if (!iv::Intersect(pa.u.c[0], pb.u.c[0], common) ||
          !iv::Intersect(pa.v.c[0], pb.v.c[0], common))
        return;
      TInterval na = a, nb = b;
      const TTest test = Krawczyk2(na, nb);
      if (test == TTest::None) return;
      if (test == TTest::One) {
        Crossing(na, nb);
        return;
      }
      // Strands that meet in space have no front to tell: a coarser stretch will do.
      if (iv::Width(a) <= 100 * least_ && iv::Width(b) <= 100 * least_) {
        TInterval meet;
        if (iv::Intersect(ra.x.c[0], rb.x.c[0], meet) &&
            iv::Intersect(ra.y.c[0], rb.y.c[0], meet) &&
            iv::Intersect(ra.z.c[0], rb.z.c[0], meet)) {
          UndecidedPair(a, b);
          return;
        }
      }
    }
    if (shortest)
      UndecidedPair(a, b);
    else
      SplitPair(a, b, same);
  }
  // The curve over x to the first derivative, as Curve, kept: a piece of the range meets many
  // others.
  bool Strand(const TInterval& x, TVec& r, bool& surely) {
    const auto [it, added] = strands_.try_emplace({x.lo, x.hi});
    TKeptStrand& kept = it->second;
    if (added) kept.in = Curve(x, 1, kept.r, kept.surely);
    r = kept.r;
    surely = kept.surely;
    return kept.in;
  }

  static bool Halves(const TInterval& x, TInterval& l, TInterval& r) {
    const double cut = x.lo + (x.hi - x.lo) * kCut;
    l = {x.lo, cut};
    r = {cut, x.hi};
    return cut > x.lo && cut < x.hi;
  }
  void SplitPair(const TInterval& a, const TInterval& b, bool same) {
    TInterval l, r;
    if (same) {
      if (!Halves(a, l, r)) return UndecidedPair(a, b);
      Pair(l, l);
      Pair(l, r);
      Pair(r, r);
    } else if (iv::Width(a) >= iv::Width(b) && iv::Width(a) > least_) {
      if (!Halves(a, l, r)) return UndecidedPair(a, b);
      Pair(l, b);
      Pair(r, b);
    } else {
      if (!Halves(b, l, r)) return UndecidedPair(a, b);
      Pair(a, l);
      Pair(a, r);
    }
  }
  void UndecidedPair(const TInterval& a, const TInterval& b) {
    undecided_.push_back({a.lo, a.hi, 0});
    undecided_.push_back({b.lo, b.hi, 0});
  }

  // Krawczyk's operator for P r(t) - P r(u) over a x b: narrowed in place while it proves one.
  TTest Krawczyk2(TInterval& a, TInterval& b) {
    TTest result = TTest::Open;
    for (int step = 0; step < kMostNarrowing; ++step) {
      TVec ra, rb, ma, mb;
      bool surely = false;
      const double ta = iv::Mid(a), tb = iv::Mid(b);
      if (!Strand(a, ra, surely) || !Strand(b, rb, surely) || !Strand(iv::Point(ta), ma, surely) ||
          !Strand(iv::Point(tb), mb, surely))
        return result;
      const TPlane pa = Project(*camera_, ra), pb = Project(*camera_, rb),
                   qa = Project(*camera_, ma), qb = Project(*camera_, mb);
      // F(m) and the Jacobian over the box, [[ua', -ub'], [va', -vb']].
      const TInterval f[2] = {iv::Sub(qa.u.c[0], qb.u.c[0]), iv::Sub(qa.v.c[0], qb.v.c[0])};
      const TInterval j[2][2] = {{pa.u.c[1], iv::Neg(pb.u.c[1])}, {pa.v.c[1], iv::Neg(pb.v.c[1])}};
      const double m00 = iv::Mid(qa.u.c[1]), m01 = -iv::Mid(qb.u.c[1]), m10 = iv::Mid(qa.v.c[1]),
                   m11 = -iv::Mid(qb.v.c[1]);
      const double det = m00 * m11 - m01 * m10;
      if (!(std::fabs(det) > 1e-300) || !std::isfinite(det)) return result;
      const double y[2][2] = {{m11 / det, -m01 / det}, {-m10 / det, m00 / det}};
      const TInterval dx[2] = {iv::Sub(a, iv::Point(ta)), iv::Sub(b, iv::Point(tb))};
      const double mid[2] = {ta, tb};
      const TInterval box[2] = {a, b};
      TInterval k[2];
      for (int i = 0; i < 2; ++i) {
        TInterval sum =
            iv::Sub(iv::Point(mid[i]), iv::Add(iv::Scale(f[0], y[i][0]), iv::Scale(f[1], y[i][1])));
        for (int c = 0; c < 2; ++c) {
          // (I - Y J)[i][c]
          TInterval e = iv::Neg(iv::Add(iv::Scale(j[0][c], y[i][0]), iv::Scale(j[1][c], y[i][1])));
          if (i == c) e = iv::Add(e, iv::Point(1));
          sum = iv::Add(sum, iv::Mul(e, dx[c]));
        }
        k[i] = sum;
      }
      if (!iv::Finite(k[0]) || !iv::Finite(k[1])) return result;
      TInterval na, nb;
      if (!iv::Intersect(box[0], k[0], na) || !iv::Intersect(box[1], k[1], nb)) return TTest::None;
      const bool inside = k[0].lo > a.lo && k[0].hi < a.hi && k[1].lo > b.lo && k[1].hi < b.hi;
      if (result == TTest::Open && !inside) return TTest::Open;
      result = TTest::One;
      if (!(iv::Width(na) < iv::Width(a) || iv::Width(nb) < iv::Width(b))) return result;
      a = na;
      b = nb;
    }
    return result;
  }

  void Crossing(const TInterval& a, const TInterval& b) {
    TVec ra, rb;
    bool surely = false;
    if (!Curve(a, 0, ra, surely) || !Curve(b, 0, rb, surely)) return UndecidedPair(a, b);
    const TInterval na = Nearness(*camera_, ra), nb = Nearness(*camera_, rb);
    if (!(na.lo > nb.hi) && !(na.hi < nb.lo)) return UndecidedPair(a, b);
    TSpecialPoint p;
    p.kind = TKind::Crossing;
    p.lo = a.lo;
    p.hi = a.hi;
    p.uLo = b.lo;
    p.uHi = b.hi;
    p.over = na.lo > nb.hi;
    points_.push_back(p);
  }

  // Into the told order: brackets within the range at their shortest numbers, the undecided
  // pieces joined into stretches, those around a stop or an inflection (where the quantity
  // has no meaning) left to it.
  std::vector<TSpecialPoint> Finish() {
    std::vector<TSpecialPoint> told;
    std::vector<TInterval> stops, straight;
    for (TSpecialPoint& p : points_) {
      const bool stretch = p.kind == TKind::ConstantCurvature || p.kind == TKind::ConstantTorsion;
      if (!stretch) {
        if (p.hi < t1_ || p.lo > t2_) continue;
        p.t = ShortestIn(std::max(p.lo, t1_), std::min(p.hi, t2_));
        if (p.kind == TKind::Crossing) {
          if (p.uHi < t1_ || p.uLo > t2_) continue;
          p.u = ShortestIn(std::max(p.uLo, t1_), std::min(p.uHi, t2_));
        }
        if (p.kind == TKind::Stationary) stops.push_back({p.lo, p.hi});
        if (p.kind == TKind::Inflection) straight.push_back({p.lo, p.hi});
      }
      told.push_back(p);
    }
    // Each search's pieces left to a stop or an inflection go; the others are joined, whatever
    // they could not decide.
    std::vector<TStretch> open;
    for (const TStretch& s : undecided_) {
      const TInterval x{s.lo, s.hi};
      if (s.search != kStationary && Near(stops, x, near_)) continue;
      if ((s.search & (kZeroTorsion | kVertex | kTorsionTurn)) && Near(straight, x, near_))
        continue;
      open.push_back(s);
    }
    for (const TStretch& s : Joined(open, false)) {
      TSpecialPoint p;
      p.kind = TKind::Unresolved;
      p.lo = s.lo;
      p.hi = s.hi;
      p.undecided = s.search ? KindOfSearch(s.search) : TKind::Crossing;
      told.push_back(p);
    }
    for (const TStretch& s : Joined(constants_, true)) {
      TSpecialPoint p;
      p.kind = s.search == kVertex ? TKind::ConstantCurvature : TKind::ConstantTorsion;
      p.lo = s.lo;
      p.hi = s.hi;
      TQuantities q;
      bool surely = false;
      if (Quantities(iv::Point((s.lo + s.hi) / 2), q, surely)) {
        const double speed2 = iv::Mid(q.speed2.c[0]), bend2 = iv::Mid(q.bend2.c[0]);
        p.value = p.kind == TKind::ConstantCurvature ? std::sqrt(bend2) / std::pow(speed2, 1.5)
                  : bend2 > 0                        ? iv::Mid(q.twist.c[0]) / bend2
                                                     : 0;
      }
      told.push_back(p);
    }
    for (TSpecialPoint& p : told) {
      const bool stretch = p.kind == TKind::Unresolved || p.kind == TKind::ConstantCurvature ||
                           p.kind == TKind::ConstantTorsion;
      // A stretch is shown at its middle, or at an end where the curve is undefined there.
      const double candidates[] = {stretch ? (p.lo + p.hi) / 2 : p.t, p.lo, p.hi};
      for (double t : candidates) {
        p.t = t;
        if (PointAt(t, p.point) || !stretch) break;
      }
      if (stretch && !std::isfinite(p.point.x)) PointAt(p.t = candidates[0], p.point);
    }
    // In the order of t: a stretch where it starts.
    const auto at = [](const TSpecialPoint& p) {
      return p.kind == TKind::Unresolved || p.kind == TKind::ConstantCurvature ||
                     p.kind == TKind::ConstantTorsion
                 ? p.lo
                 : p.t;
    };
    std::stable_sort(
        told.begin(), told.end(),
        [&at](const TSpecialPoint& a, const TSpecialPoint& b) { return at(a) < at(b); });
    return told;
  }

  // The pieces of each search (or of all, `bySearch` false) joined where they touch, within
  // the range.
  std::vector<TStretch> Joined(std::vector<TStretch> pieces, bool bySearch) const {
    std::sort(pieces.begin(), pieces.end(), [bySearch](const TStretch& a, const TStretch& b) {
      return bySearch && a.search != b.search ? a.search < b.search : a.lo < b.lo;
    });
    std::vector<TStretch> joined;
    for (const TStretch& s : pieces) {
      if (!joined.empty() && s.lo <= joined.back().hi &&
          (!bySearch || s.search == joined.back().search))
        joined.back().hi = std::max(joined.back().hi, s.hi);
      else
        joined.push_back(s);
    }
    std::vector<TStretch> within;
    for (TStretch s : joined) {
      s.lo = std::max(s.lo, t1_);
      s.hi = std::min(s.hi, t2_);
      if (s.lo <= s.hi) within.push_back(s);
    }
    return within;
  }

  // The curve's point at t, as the evaluator gives it; false (and NaNs) where it fails.
  bool PointAt(double t, graph3d::TPoint3D& point) {
    calc_.VarT = t;
    double xyz[3] = {NAN, NAN, NAN};
    const std::string* texts[] = {&e_.x, &e_.y, &e_.z};
    bool defined = true;
    for (int k = 0; k < 3; ++k) {
      std::string message;
      try {
        calc_.Evaluate(*texts[k], xyz[k], message);
      } catch (const rtl::EMathError&) {
        message = "fault";
      }
      if (!message.empty()) xyz[k] = NAN, defined = false;
    }
    point = {xyz[0], xyz[1], xyz[2]};
    return defined;
  }

  calcul::TCalcul& calc_;
  const sampling::TExpressions& e_;
  double t1_, t2_;
  double least_ = 0;  // the shortest piece cut
  double near_ = 0;   // how far around a stop or an inflection is left to it
  std::vector<TInterval> stops_, straight_;
  const graph3d::TCamera* camera_ = nullptr;
  int pieces_ = 0, pairs_ = 0;
  std::vector<TSpecialPoint> points_;
  std::vector<TStretch> undecided_;
  std::vector<TStretch> constants_;  // kVertex: the curvature's, kTorsionTurn: the torsion's
  struct TKeptStrand {
    bool in = false, surely = false;
    TVec r;
  };
  std::map<std::pair<double, double>, TKeptStrand> strands_;
};

// The shortest text that reads back as x.
std::string Number(double x) {
  return rtl::ShortestText(x);
}

}  // namespace

double ShortestIn(double lo, double hi) {
  if (lo <= 0 && hi >= 0) return 0;
  const double mid = lo + (hi - lo) / 2;
  // Of the numbers of d digits, the one nearest the middle is in the bracket if any is.
  for (int digits = 1; digits <= 17; ++digits) {
    char text[40];
#if defined(__cpp_lib_to_chars)
    const auto r =
        std::to_chars(text, text + sizeof text, mid, std::chars_format::scientific, digits - 1);
    double back = 0;
    std::from_chars(text, r.ptr, back);
#else
    // Where <charconv> has no doubles, the C library's (in the C locale there).
    std::snprintf(text, sizeof text, "%.*e", digits - 1, mid);
    const double back = std::strtod(text, nullptr);
#endif
    if (back >= lo && back <= hi) return back;
  }
  return mid;
}

std::vector<TSpecialPoint> SpecialPoints(calcul::TCalcul& calc, const sampling::TExpressions& e,
                                         double t1, double t2, const graph3d::TCamera* camera) {
  if (!(t2 > t1) || !std::isfinite(t1) || !std::isfinite(t2)) return {};
  return TSearch(calc, e, t1, t2).Run(camera);
}

const std::vector<TSpecialPoint>& KeptSpecialPoints(calcul::TCalcul& calc,
                                                    const sampling::TExpressions& e, double t1,
                                                    double t2, const graph3d::TCamera* camera) {
  struct TKey {
    std::string x, y, z;
    std::array<double, 13> numbers;
    bool projected;
    bool operator==(const TKey&) const = default;
  };
  const graph3d::TCamera none;
  const graph3d::TCamera& c = camera ? *camera : none;
  const TKey key{e.x,
                 e.y,
                 e.z,
                 {t1, t2, calc.VarR, calc.VarS, calc.VarC, calc.VarJ,
                  static_cast<double>(calc.VarN), c.XtoU, c.YtoU, c.ZtoU, c.XtoV, c.YtoV, c.ZtoV},
                 camera != nullptr};
  thread_local std::optional<TKey> keptKey;
  thread_local std::vector<TSpecialPoint> kept;
  if (!keptKey || !(*keptKey == key)) {
    kept = SpecialPoints(calc, e, t1, t2, camera);
    keptKey = key;
  }
  return kept;
}

const char* SpecialKindName(TKind kind) {
  switch (kind) {
    case TKind::Stationary:
      return "stationary";
    case TKind::Inflection:
      return "inflection";
    case TKind::ZeroTorsion:
      return "zero-torsion";
    case TKind::Vertex:
      return "vertex";
    case TKind::CurvatureMax:
      return "curvature-max";
    case TKind::CurvatureMin:
      return "curvature-min";
    case TKind::TorsionMax:
      return "torsion-max";
    case TKind::TorsionMin:
      return "torsion-min";
    case TKind::Crossing:
      return "crossing";
    case TKind::Unresolved:
      return "unresolved";
    case TKind::ConstantCurvature:
      return "constant-curvature";
    case TKind::ConstantTorsion:
      return "constant-torsion";
  }
  return "";
}

std::string SpecialPointLine(const TSpecialPoint& p) {
  const bool stretch = p.kind == TKind::Unresolved || p.kind == TKind::ConstantCurvature ||
                       p.kind == TKind::ConstantTorsion;
  std::string line = SpecialKindName(p.kind);
  line += '\t';
  line += stretch ? "-" : Number(p.t);
  line += '\t' + Number(p.lo) + '\t' + Number(p.hi) + '\t' + Number(p.point.x) + ' ' +
          Number(p.point.y) + ' ' + Number(p.point.z);
  if (p.kind == TKind::Crossing) line += '\t' + Number(p.u) + '\t' + (p.over ? "over" : "under");
  return line;
}

}  // namespace scene
