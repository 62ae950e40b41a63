#include "scene/adaptive.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "graph3d/clip.h"
#include "platform/rtl/fpfault.h"
#include "platform/rtl/numformat.h"

namespace adaptive {

namespace {

using L = long double;
using graph3d::TPoint3D;

// Beyond this many pixels from the picture a point is as good as at infinity: segments are cut
// there before they are drawn.
constexpr double kFarPixels = 1e6;
// A stretch between two samples that is still this long on the picture when the samples are
// as close as the refinement goes is a jump, not a line; one whose end lies this far beyond the
// picture runs off to infinity (a pole).
constexpr double kJumpPixels = 4;
constexpr double kPolePixels = 1e5;
// Intervals are halved at most this many times below the equal steps.
constexpr int kMaxDepth = 40;
// Undefined between two samples: the middle is tried this many times for a defined island.
constexpr int kIslandDepth = 2;

// The picture's pixel of a point is affine in it: an origin and a column for each coordinate.
struct TProjection {
  double x0 = 0, y0 = 0;
  double jx[3] = {}, jy[3] = {};
  explicit TProjection(const graph3d::TView3D& v) {
    const picture::TPointF o = v.Camera().Point({0, 0, 0});
    x0 = o.x;
    y0 = o.y;
    const TPoint3D units[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int k = 0; k < 3; ++k) {
      const picture::TPointF u = v.Camera().Point(units[k]);
      jx[k] = u.x - o.x;
      jy[k] = u.y - o.y;
    }
  }
};

struct TSample {
  L t = 0;
  TPoint3D p;
  bool ok = false;
  char failed = 0;
  std::string message;
  double x = 0, y = 0;  // on the picture, in pixels (unbounded)
  // The exact tangent on the picture (pixels per unit of t), where every expression has one.
  bool tangent = false;
  double tx = 0, ty = 0;
};

// The interval after a sample, to the next one.
struct TInterval {
  bool settled = false;  // proven, or nothing more to find in it
  bool broken = false;   // a jump: no line across it
  bool bent = false;     // halved however well proven: a joint at its end bends too far
  int depth = 0;
  // Between a defined sample and an undefined one: how far on the picture the defined end
  // moved at its last halving (infinite until it has moved once).
  double endMoved = HUGE_VAL;
};

// What the enclosures prove of the curve between two defined samples.
enum class TProof {
  Within,     // within a pixel of the chord on the picture, and turning little from it
  Outside,    // wholly beyond one side of the picture
  Unproven,   // defined and bounded, but not yet within a pixel
  Undefined,  // some value in it may be undefined
  Unbounded,  // it may run off to infinity
};

bool Finite(const TSample& s) {
  return std::isfinite(s.x) && std::isfinite(s.y);
}

double Length(double dx, double dy) {
  return std::hypot(dx, dy);
}

// Segments shorter than this on the picture may bend more: each is proven within a pixel of the
// curve, and a corner of short segments cannot show (two of 16 px bending 5° stray a fifth of a
// pixel from a smooth arc). Below this length the bend rule would cost two to three times the
// samples of the equal steps that stay within half a pixel, and draw nothing different.
constexpr double kBendPixels = 16;

// The turn at m from a-m to m-b, in degrees; 0 where a segment is too short for it to show.
double Bend(const TSample& a, const TSample& m, const TSample& b) {
  const double ux = m.x - a.x, uy = m.y - a.y, vx = b.x - m.x, vy = b.y - m.y;
  const double lu = Length(ux, uy), lv = Length(vx, vy);
  if (lu < kBendPixels || lv < kBendPixels) return 0;
  const double cosine = std::clamp((ux * vx + uy * vy) / (lu * lv), -1.0, 1.0);
  return std::acos(cosine) * 180 / 3.14159265358979323846;
}

// The angle in degrees between the chord (cx, cy) and a tangent (tx, ty), taken along the
// chord's way; 0 where the chord is too short for it to show or the tangent has no direction.
double Turn(double cx, double cy, double tx, double ty) {
  const double lc = Length(cx, cy), lt = Length(tx, ty);
  if (lc < kBendPixels || !(lt > 0) || !std::isfinite(lt)) return 0;
  const double cosine = std::clamp((cx * tx + cy * ty) / (lc * lt), -1.0, 1.0);
  return std::acos(cosine) * 180 / 3.14159265358979323846;
}

// Whether the segment a-b keeps away from the picture (widened by a pixel or two).
bool Outside(const TSample& a, const TSample& b, int width, int height) {
  const double lo = -2, hi_x = width + 2, hi_y = height + 2;
  return (a.x < lo && b.x < lo) || (a.x > hi_x && b.x > hi_x) || (a.y < lo && b.y < lo) ||
         (a.y > hi_y && b.y > hi_y);
}

// The largest value over [0, h] of a function that is ga at 0 and gb at h with its slope
// within [lo, hi].
double Highest(double ga, double gb, double h, double lo, double hi) {
  if (hi <= 0) return ga;
  if (lo >= 0) return gb;
  const double u = std::clamp((gb - h * lo - ga) / (hi - lo), 0.0, h);
  return ga + u * hi;
}
double Lowest(double ga, double gb, double h, double lo, double hi) {
  return -Highest(-ga, -gb, h, -hi, -lo);
}

class TSampler {
 public:
  TSampler(calcul::TCalcul& calc, const sampling::TExpressions& e, const graph3d::TView3D& view,
           bool withZ)
      : calc_(calc), view_(view), projection_(view), withZ_(withZ) {
    texts_[0] = &e.x;
    texts_[1] = &e.y;
    texts_[2] = &e.z;
  }

  TSample At(L t) {
    ++evaluations;
    TSample s;
    s.t = t;
    calc_.VarT = static_cast<double>(t);
    double* values[] = {&s.p.x, &s.p.y, &s.p.z};
    double slopes[3] = {};
    s.ok = true;
    s.tangent = true;
    for (int k = 0; k < Coordinates() && s.ok; ++k) {
      std::string message;
      try {
        calcul::TJet jet;
        calcul::TKink kink;
        if (calc_.EvaluateJet(*texts_[k], jet, message, kink)) {
          *values[k] = jet.d[0];
          slopes[k] = jet.d[1];
        } else if (message.empty()) {
          // A kink: the value, and no tangent here.
          calc_.Evaluate(*texts_[k], *values[k], message);
          s.tangent = false;
        }
      } catch (const rtl::EMathError& fault) {
        message = rtl::ErrorReportText(fault.what());
      }
      if (!message.empty()) {
        s.ok = false;
        s.failed = "xyz"[k];
        s.message = message;
      }
    }
    if (!withZ_) s.p.z = 0;
    if (!s.ok) return s;
    const picture::TPointF at = view_.Camera().Point(s.p);
    s.x = at.x;
    s.y = at.y;
    if (s.tangent) {
      for (int k = 0; k < 3; ++k) {
        s.tx += projection_.jx[k] * slopes[k];
        s.ty += projection_.jy[k] * slopes[k];
      }
      s.tangent = std::isfinite(s.tx) && std::isfinite(s.ty);
    }
    return s;
  }

  // What the enclosures over [a.t, b.t] prove; `which` receives the expression that may be
  // undefined or unbounded there.
  TProof Prove(const TSample& a, const TSample& b, int width, int height, char& which) {
    calcul::TEnclosure box[3];
    for (int k = 0; k < Coordinates(); ++k) {
      calc_.Enclose(*texts_[k], static_cast<double>(a.t), static_cast<double>(b.t), box[k]);
      if (box[k].state != calcul::TEnclosure::TState::Bounded) {
        which = "xyz"[k];
        return box[k].state == calcul::TEnclosure::TState::MayFail ? TProof::Undefined
                                                                   : TProof::Unbounded;
      }
    }
    if (!withZ_) box[2] = {calcul::TEnclosure::TState::Bounded, 0, 0, true, 0, 0};
    // The box on the picture: wholly beyond a side, the chord (whose ends are in it) is too.
    double left = projection_.x0, right = left, top = projection_.y0, bottom = top;
    for (int k = 0; k < 3; ++k) {
      const double jx = projection_.jx[k], jy = projection_.jy[k];
      left += std::min(jx * box[k].lo, jx * box[k].hi);
      right += std::max(jx * box[k].lo, jx * box[k].hi);
      top += std::min(jy * box[k].lo, jy * box[k].hi);
      bottom += std::max(jy * box[k].lo, jy * box[k].hi);
    }
    if (right < -2 || left > width + 2 || bottom < -2 || top > height + 2) return TProof::Outside;
    if (!Finite(a) || !Finite(b)) return TProof::Unproven;
    // Along the chord (s) and across it (d), both affine in the point: from the slopes' bounds,
    // how far the curve can stray from the chord between its ends.
    const double cx = b.x - a.x, cy = b.y - a.y, chord = Length(cx, cy);
    const double h = static_cast<double>(b.t - a.t);
    const double ux = chord > 0 ? cx / chord : 1, uy = chord > 0 ? cy / chord : 0;
    const double nx = -uy, ny = ux;
    bool slopes = true;
    for (int k = 0; k < Coordinates(); ++k) slopes &= box[k].slopeKnown;
    double across, before, beyond;
    if (slopes) {
      double dLo = 0, dHi = 0, sLo = 0, sHi = 0;
      for (int k = 0; k < 3; ++k) {
        const double cn = nx * projection_.jx[k] + ny * projection_.jy[k];
        const double cu = ux * projection_.jx[k] + uy * projection_.jy[k];
        const double l = withZ_ || k < 2 ? box[k].slopeLo : 0,
                     u = withZ_ || k < 2 ? box[k].slopeHi : 0;
        dLo += std::min(cn * l, cn * u);
        dHi += std::max(cn * l, cn * u);
        sLo += std::min(cu * l, cu * u);
        sHi += std::max(cu * l, cu * u);
      }
      across = std::max(Highest(0, 0, h, dLo, dHi), -Lowest(0, 0, h, dLo, dHi));
      before = -Lowest(0, chord, h, sLo, sHi);
      beyond = Highest(0, chord, h, sLo, sHi) - chord;
    } else {
      // Steep somewhere (a root at 0): the box alone, by its corners' distances.
      double dSpan = 0, sSpan = 0, dMid = 0, sMid = 0;
      for (int k = 0; k < 3; ++k) {
        const double cn = nx * projection_.jx[k] + ny * projection_.jy[k];
        const double cu = ux * projection_.jx[k] + uy * projection_.jy[k];
        const double mid = (box[k].lo + box[k].hi) / 2, half = (box[k].hi - box[k].lo) / 2;
        const double at = k == 0 ? a.p.x : k == 1 ? a.p.y : a.p.z;
        dMid += cn * (mid - at);
        sMid += cu * (mid - at);
        dSpan += std::fabs(cn) * half;
        sSpan += std::fabs(cu) * half;
      }
      across = std::fabs(dMid) + dSpan;
      before = -(sMid - sSpan);
      beyond = sMid + sSpan - chord;
    }
    const double limit = kProvenPixels;
    if (!(across <= limit && before <= limit && beyond <= limit)) return TProof::Unproven;
    // Smooth: the chord turns little from the exact tangents at its ends.
    if (a.tangent && Turn(cx, cy, a.tx, a.ty) > kMaxBendDegrees) return TProof::Unproven;
    if (b.tangent && Turn(cx, cy, b.tx, b.ty) > kMaxBendDegrees) return TProof::Unproven;
    return TProof::Within;
  }

  int evaluations = 0;

 private:
  int Coordinates() const { return withZ_ ? 3 : 2; }

  calcul::TCalcul& calc_;
  const std::string* texts_[3];
  const graph3d::TView3D& view_;
  TProjection projection_;
  bool withZ_;
};

// Far beyond the picture, or no number at all: where a curve runs off to infinity.
bool Far(const TSample& s, int width, int height) {
  return !Finite(s) || s.x < -kPolePixels || s.x > width + kPolePixels || s.y < -kPolePixels ||
         s.y > height + kPolePixels;
}

// Where a pole bracketed by [from, to] is told: the shortest number within it ("0", not
// 1.2e-9).
long double PolePlace(long double from, long double to) {
  if (from <= 0 && to >= 0) return 0;
  const std::string text =
      rtl::ShortestText(static_cast<double>((from + to) / 2), static_cast<double>(to - from));
  return std::strtod(text.c_str(), nullptr);
}

}  // namespace

TSampled Sample(calcul::TCalcul& calc, const sampling::TExpressions& e,
                const graph3d::TView3D& view, long double t1, long double bound, int steps,
                bool withZ) {
  TSampler sampler(calc, e, view, withZ);
  const int width = view.Bitmap.Width(), height = view.Bitmap.Height();
  std::vector<TSample> samples;
  std::vector<TInterval> intervals;  // intervals[k]: from samples[k] to samples[k + 1]
  // A range that ends before it begins is its first value alone, as in the equal steps.
  const int n = bound > t1 ? std::max(steps, 1) : 0;
  for (int k = 0; k <= n; ++k)
    samples.push_back(sampler.At(n > 0 && k == n ? bound : t1 + (bound - t1) * k / std::max(n, 1)));
  intervals.resize(samples.size() > 0 ? samples.size() - 1 : 0);
  const L range = std::max(bound - t1, L{0});
  std::vector<TUndefined> poles;
  bool unproven = false;  // an interval left as it was when the samples ran out

  // Passes of halving: each unsettled interval is proven within a pixel of its chord (or off the
  // picture), or gets its middle; a joint that bends too far unsettles its two segments again.
  // Every value computed stays a sample.
  for (bool changed = true; changed && sampler.evaluations < kMaxSamples;) {
    changed = false;
    std::vector<TSample> nextSamples{samples.front()};
    std::vector<TInterval> nextIntervals;
    for (size_t k = 0; k + 1 < samples.size(); ++k) {
      const TSample& a = samples[k];
      const TSample& b = samples[k + 1];
      const TInterval in = intervals[k];
      const bool small = b.t - a.t <= range * kGapTolerance || in.depth >= kMaxDepth;
      bool split = false;
      TInterval done = in;
      done.settled = true;
      unproven |= !in.settled && sampler.evaluations >= kMaxSamples;
      if (!in.settled && sampler.evaluations < kMaxSamples) {
        if (a.ok && b.ok) {
          char which = 0;
          const TProof proof = sampler.Prove(a, b, width, height, which);
          split = !small && ((in.bent && proof != TProof::Outside) ||
                             (proof != TProof::Within && proof != TProof::Outside));
          // As close as refinement goes and still not proven: a jump where it is long on the
          // picture, named when it runs off to infinity; else joined.
          if (!split && small && proof != TProof::Within && proof != TProof::Outside &&
              !Outside(a, b, width, height) &&
              (!Finite(a) || !Finite(b) || Length(b.x - a.x, b.y - a.y) > kJumpPixels)) {
            done.broken = true;
            if (Far(a, width, height) || Far(b, width, height)) {
              const long double at = PolePlace(a.t, b.t);
              poles.push_back({which ? which : 'x', at, at, "", true});
            }
          }
        } else if (a.ok != b.ok) {
          // The end of a stretch, found by bisection; and further while its defined end still
          // moves on the picture, as a logarithm does that runs down to its threshold in the
          // last billionth of t before it.
          split = !small || (in.depth < kMaxDepth && in.endMoved > kProvenPixels);
        } else {
          split = in.depth < kIslandDepth;  // a defined island inside
        }
      }
      if (!split) {
        nextIntervals.push_back(done);
        nextSamples.push_back(b);
        continue;
      }
      changed = true;
      const TSample m = sampler.At((a.t + b.t) / 2);
      if (m.t <= a.t || m.t >= b.t) {  // as fine as the numbers go
        nextIntervals.push_back(done);
        nextSamples.push_back(b);
        continue;
      }
      TInterval left{false, false, false, in.depth + 1}, right = left;
      if (!a.ok && !b.ok && !m.ok) left.settled = right.settled = in.depth + 1 >= kIslandDepth;
      if (a.ok != b.ok) {
        const TSample& defined = a.ok ? a : b;
        // Far off, the end runs off to infinity and is cut where it is drawn.
        const double moved = !m.ok                   ? in.endMoved
                             : Far(m, width, height) ? 0
                                                     : Length(m.x - defined.x, m.y - defined.y);
        (m.ok == a.ok ? right : left).endMoved = moved;
      }
      nextSamples.push_back(m);
      nextIntervals.push_back(left);
      nextSamples.push_back(b);
      nextIntervals.push_back(right);
    }
    // Joints that bend too far: both segments are halved again.
    for (size_t k = 1; k + 1 < nextSamples.size(); ++k) {
      const TSample &a = nextSamples[k - 1], &m = nextSamples[k], &b = nextSamples[k + 1];
      if (!a.ok || !m.ok || !b.ok || nextIntervals[k - 1].broken || nextIntervals[k].broken)
        continue;
      if (!Finite(a) || !Finite(m) || !Finite(b)) continue;
      if (Bend(a, m, b) <= kMaxBendDegrees) continue;
      if (Outside(a, m, width, height) && Outside(m, b, width, height)) continue;
      // Each as long as halving can still shorten it.
      for (size_t j : {k - 1, k})
        if (TInterval& in = nextIntervals[j];
            in.settled && in.depth < kMaxDepth && !in.broken &&
            nextSamples[j + 1].t - nextSamples[j].t > range * kGapTolerance) {
          in.settled = false;
          in.bent = true;
          changed = true;
        }
    }
    samples = std::move(nextSamples);
    intervals = std::move(nextIntervals);
  }

  TSampled out;
  out.evaluations = sampler.evaluations;
  out.unproven = unproven || std::any_of(intervals.begin(), intervals.end(),
                                         [](const TInterval& in) { return !in.settled; });
  std::vector<TPoint3D> piece;
  std::vector<long double> times;
  const auto endPiece = [&] {
    if (!piece.empty()) {
      out.pieces.push_back(std::move(piece));
      out.times.push_back(std::move(times));
    }
    piece.clear();
    times.clear();
  };
  for (size_t k = 0; k < samples.size(); ++k) {
    const TSample& s = samples[k];
    if (s.ok) {
      piece.push_back(s.p);
      times.push_back(s.t);
      if (k + 1 < samples.size() && intervals[k].broken) endPiece();
      continue;
    }
    endPiece();
    const bool joined = k > 0 && !samples[k - 1].ok && !out.undefined.empty() &&
                        out.undefined.back().expression == s.failed;
    if (joined) {
      if (!out.undefined.back().pole) out.undefined.back().to = s.t;
      continue;
    }
    out.undefined.push_back({s.failed, s.t, s.t, s.message});
    // Failing where it runs off on both sides, as close as bisection goes (a sample right on a
    // pole of 1/t): the pole it is.
    size_t next = k;
    while (next < samples.size() && !samples[next].ok) ++next;
    if (k > 0 && next < samples.size() && Far(samples[k - 1], width, height) &&
        Far(samples[next], width, height) &&
        samples[next].t - samples[k - 1].t <= 4 * range * kGapTolerance) {
      TUndefined& pole = out.undefined.back();
      pole.pole = true;
      pole.message.clear();
      pole.from = pole.to = PolePlace(samples[k - 1].t, samples[next].t);
    }
  }
  endPiece();
  out.undefined.insert(out.undefined.end(), poles.begin(), poles.end());
  std::sort(out.undefined.begin(), out.undefined.end(),
            [](const TUndefined& a, const TUndefined& b) { return a.from < b.from; });
  if (!samples.empty() && samples.back().ok) {
    out.endDefined = true;
    out.end = samples.back().p;
    out.endT = samples.back().t;
  }
  return out;
}

namespace {

// The share [t0, t1] of the segment a-b inside the far box about the picture; false when none.
bool FarShare(const graph3d::TView3D& view, const TPoint3D& a, const TPoint3D& b, double& t0,
              double& t1) {
  const picture::TPointF pa = view.Camera().Point(a), pb = view.Camera().Point(b);
  const double lo = -kFarPixels;
  const double hiX = view.Bitmap.Width() + kFarPixels, hiY = view.Bitmap.Height() + kFarPixels;
  return graph3d::ClipShare(pa.x, pa.y, pb.x, pb.y, lo, lo, hiX, hiY, t0, t1);
}

TPoint3D Along(const TPoint3D& a, const TPoint3D& b, double s) {
  return {a.x + s * (b.x - a.x), a.y + s * (b.y - a.y), a.z + s * (b.z - a.z)};
}

}  // namespace

void DrawSegment(graph3d::TView3D& view, const TPoint3D& a, const TPoint3D& b,
                 raster::TColor colour, int width) {
  double t0, t1;
  if (!FarShare(view, a, b, t0, t1)) return;
  view.DrawSegment(t0 > 0 ? Along(a, b, t0) : a, t1 < 1 ? Along(a, b, t1) : b, colour, width);
}

void DrawPieces(graph3d::TView3D& view, const TSampled& sampled, raster::TColor colour, int width) {
  for (const std::vector<TPoint3D>& piece : sampled.pieces) {
    std::vector<TPoint3D> run;
    const auto flush = [&] {
      if (run.size() >= 2) view.DrawPolyline(run, colour, width);
      run.clear();
    };
    for (size_t k = 0; k + 1 < piece.size(); ++k) {
      double t0, t1;
      if (!FarShare(view, piece[k], piece[k + 1], t0, t1)) {
        flush();
        continue;
      }
      const auto along = [&](double s) { return Along(piece[k], piece[k + 1], s); };
      if (t0 > 0) flush();
      if (run.empty()) run.push_back(t0 > 0 ? along(t0) : piece[k]);
      run.push_back(t1 < 1 ? along(t1) : piece[k + 1]);
      if (t1 < 1) flush();
    }
    flush();
  }
}

}  // namespace adaptive
