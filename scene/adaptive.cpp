#include "scene/adaptive.h"

#include <algorithm>
#include <cmath>

#include "graph3d/clip.h"
#include "platform/rtl/fpfault.h"

namespace adaptive {

namespace {

using L = long double;
using graph3d::TPoint3D;

// Beyond this many pixels from the picture a point is as good as at infinity: segments are cut
// there before they are drawn.
constexpr double kFarPixels = 1e6;
// A stretch between two samples that is still this long on the picture when the samples are
// as close as the refinement goes is a jump to infinity (a pole), not a line.
constexpr double kJumpPixels = 4;
// Intervals are halved at most this many times below the equal steps.
constexpr int kMaxDepth = 20;
// Undefined between two samples: the middle is tried this many times for a defined island.
constexpr int kIslandDepth = 2;

// A point's pixel on the view's picture, in extended precision and unbounded (no rounding and
// no fault, however far it lies).
void PixelOf(const graph3d::TView3D& v, const TPoint3D& p, double& x, double& y) {
  const picture::TPointF at = v.Camera().Point(p);
  x = at.x;
  y = at.y;
}

struct TSample {
  L t = 0;
  TPoint3D p;
  bool ok = false;
  char failed = 0;
  std::string message;
  double x = 0, y = 0;  // on the picture, in pixels (unbounded)
};

// The interval after a sample, to the next one.
struct TInterval {
  bool settled = false;  // smooth enough, or nothing more to find in it
  bool broken = false;   // a jump: no line across it
  int depth = 0;
};

class TSampler {
 public:
  TSampler(calcul::TCalcul& calc, const sampling::TExpressions& e, const graph3d::TView3D& view,
           bool withZ)
      : calc_(calc), e_(e), view_(view), withZ_(withZ) {}

  TSample At(L t) {
    ++evaluations;
    TSample s;
    s.t = t;
    calc_.VarT = static_cast<double>(t);
    const std::pair<char, const std::string*> coordinates[] = {
        {'x', &e_.x}, {'y', &e_.y}, {'z', &e_.z}};
    double* values[] = {&s.p.x, &s.p.y, &s.p.z};
    s.ok = true;
    for (int k = 0; k < (withZ_ ? 3 : 2) && s.ok; ++k) {
      std::string message;
      try {
        calc_.Evaluate(*coordinates[k].second, *values[k], message);
      } catch (const rtl::EMathError& fault) {
        message = rtl::ErrorReportText(fault.what());
      }
      if (!message.empty()) {
        s.ok = false;
        s.failed = coordinates[k].first;
        s.message = message;
      }
    }
    if (!withZ_) s.p.z = 0;
    if (s.ok) PixelOf(view_, s.p, s.x, s.y);
    return s;
  }

  int evaluations = 0;

 private:
  calcul::TCalcul& calc_;
  const sampling::TExpressions& e_;
  const graph3d::TView3D& view_;
  bool withZ_;
};

bool Finite(const TSample& s) {
  return std::isfinite(s.x) && std::isfinite(s.y);
}

double Length(double dx, double dy) {
  return std::hypot(dx, dy);
}

// How far m lies from the chord a-b, in pixels.
double Deviation(const TSample& a, const TSample& m, const TSample& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double chord = Length(dx, dy);
  if (chord == 0) return Length(m.x - a.x, m.y - a.y);
  return std::fabs((m.x - a.x) * dy - (m.y - a.y) * dx) / chord;
}

// The turn at m from a-m to m-b, in degrees; 0 where a segment is too short to have a direction.
double Bend(const TSample& a, const TSample& m, const TSample& b) {
  const double ux = m.x - a.x, uy = m.y - a.y, vx = b.x - m.x, vy = b.y - m.y;
  const double lu = Length(ux, uy), lv = Length(vx, vy);
  if (lu < 1 || lv < 1) return 0;
  const double cosine = std::clamp((ux * vx + uy * vy) / (lu * lv), -1.0, 1.0);
  return std::acos(cosine) * 180 / 3.14159265358979323846;
}

// Whether the segment a-b keeps away from the picture (widened by a pixel or two).
bool Outside(const TSample& a, const TSample& b, int width, int height) {
  const double lo = -2, hiX = width + 2, hiY = height + 2;
  return (a.x < lo && b.x < lo) || (a.x > hiX && b.x > hiX) || (a.y < lo && b.y < lo) ||
         (a.y > hiY && b.y > hiY);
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

  // Passes of halving: each unsettled interval gets its middle; a middle that lies on the chord
  // and bends little settles both halves; then a joint that bends too far unsettles its two
  // segments again. Every value computed stays a sample.
  for (bool changed = true; changed && sampler.evaluations < kMaxSamples;) {
    changed = false;
    std::vector<TSample> nextSamples{samples.front()};
    std::vector<TInterval> nextIntervals;
    for (size_t k = 0; k + 1 < samples.size(); ++k) {
      const TSample& a = samples[k];
      const TSample& b = samples[k + 1];
      const TInterval in = intervals[k];
      const bool small = b.t - a.t <= range * kGapTolerance;
      const bool bothOk = a.ok && b.ok;
      bool split = false;
      if (!in.settled && sampler.evaluations < kMaxSamples) {
        // A stretch off the picture is looked into once, in case it comes back between its
        // ends, and then left as it is.
        if (bothOk)
          split = in.depth < kMaxDepth && !small && !(in.depth > 0 && Outside(a, b, width, height));
        else if (a.ok != b.ok)
          split = !small;  // the end of a stretch, found by bisection
        else
          split = in.depth < kIslandDepth;  // a defined island inside
      }
      if (!split) {
        TInterval done = in;
        done.settled = true;
        // Still long on the picture where it cannot be halved further: a jump.
        if (bothOk && !in.broken && !Outside(a, b, width, height) &&
            (in.depth >= kMaxDepth || small) &&
            (!Finite(a) || !Finite(b) || Length(b.x - a.x, b.y - a.y) > kJumpPixels))
          done.broken = true;
        nextIntervals.push_back(done);
        nextSamples.push_back(b);
        continue;
      }
      changed = true;
      const TSample m = sampler.At((a.t + b.t) / 2);
      TInterval left{false, false, in.depth + 1}, right = left;
      if (bothOk && m.ok && Finite(a) && Finite(b) && Finite(m) &&
          Deviation(a, m, b) <= kMaxDeviationPixels && Bend(a, m, b) <= kMaxBendDegrees)
        left.settled = right.settled = true;
      if (!a.ok && !b.ok && !m.ok) left.settled = right.settled = in.depth + 1 >= kIslandDepth;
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
      for (TInterval* in : {&nextIntervals[k - 1], &nextIntervals[k]})
        if (in->settled && in->depth < kMaxDepth && !in->broken) {
          in->settled = false;
          changed = true;
        }
    }
    samples = std::move(nextSamples);
    intervals = std::move(nextIntervals);
  }

  TSampled out;
  out.evaluations = sampler.evaluations;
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
    if (joined)
      out.undefined.back().to = s.t;
    else
      out.undefined.push_back({s.failed, s.t, s.t, s.message});
  }
  endPiece();
  if (!samples.empty() && samples.back().ok) {
    out.endDefined = true;
    out.end = samples.back().p;
    out.endT = samples.back().t;
  }
  return out;
}

void DrawPieces(graph3d::TView3D& view, const TSampled& sampled, raster::TColor colour, int width) {
  const double lo = -kFarPixels;
  const double hiX = view.Bitmap.Width() + kFarPixels, hiY = view.Bitmap.Height() + kFarPixels;
  for (const std::vector<TPoint3D>& piece : sampled.pieces) {
    std::vector<TPoint3D> run;
    const auto flush = [&] {
      if (run.size() >= 2) view.DrawPolyline(run, colour, width);
      run.clear();
    };
    for (size_t k = 0; k + 1 < piece.size(); ++k) {
      double ax, ay, bx, by;
      PixelOf(view, piece[k], ax, ay);
      PixelOf(view, piece[k + 1], bx, by);
      // The share of the segment inside the far box.
      double t0, t1;
      if (!graph3d::ClipShare(ax, ay, bx, by, lo, lo, hiX, hiY, t0, t1)) {
        flush();
        continue;
      }
      const auto along = [&](double s) {
        const TPoint3D &a = piece[k], &b = piece[k + 1];
        return TPoint3D{a.x + s * (b.x - a.x), a.y + s * (b.y - a.y), a.z + s * (b.z - a.z)};
      };
      if (t0 > 0) flush();
      if (run.empty()) run.push_back(t0 > 0 ? along(t0) : piece[k]);
      run.push_back(t1 < 1 ? along(t1) : piece[k + 1]);
      if (t1 < 1) flush();
    }
    flush();
  }
}

}  // namespace adaptive
