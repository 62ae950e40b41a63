#include "scene/scene.h"

#include <algorithm>
#include <cmath>

#include "platform/rtl/fpfault.h"

namespace scene {

namespace {

using L = long double;
using raster::TColor;

constexpr TColor kBackground{255, 255, 255};
constexpr TColor kAxisColour{0, 0, 0};
constexpr TColor kFloorColour{0, 0, 255};
constexpr TColor kArcColour{255, 0, 255};
constexpr TColor kRadiusColour{0, 200, 0};
constexpr TColor kGuideColour{0, 0, 0};
constexpr TColor kCurveColour{255, 0, 0};

// The axes' ends: x and y five units long, z ten.
constexpr graph3d::TPoint3D kAxisEnds[] = {{5, 0, 0}, {0, 5, 0}, {0, 0, 10}};
constexpr int kThinPen = 1;
constexpr int kArcPen = 2;  // the arc, and its radius and guide line
// The floor's shadow is drawn over one turn, the arc up to this t.
constexpr long double kFloorEnd = sampling::TwoPi;
constexpr long double kArcEnd = 1.0L;
// Refinement starts from the text's equal steps, at most this many of them.
constexpr long double kMostSteps = 1000;

// One plot in its named steps; each returns false when an evaluation failed, with `result`
// saying where.
TPlotResult Failed(const std::string& message, char expression, double t) {
  TPlotResult result;
  result.message = message;
  result.expression = expression;
  result.t = t;
  return result;
}

class TScenePlot {
 public:
  TScenePlot(graph3d::TView3D& view, calcul::TCalcul& calc, const sampling::TExpressions& e,
             TProgress& progress)
      : v_(view), calc_(calc), e_(e), progress_(progress) {}

  TPlotResult Run() {
    Prepare();
    DrawAxes();
    if (!FloorShadow() || !ArcWithRadiusAndGuide() || !Curve()) return result_;
    return {};
  }

  // The same steps, each curve refined to the pixel and broken where it is undefined; what is
  // undefined is told in the result rather than ending the plot.
  TPlotResult RunAdaptive() {
    Prepare();
    DrawAxes();
    using TPart = TPlotResult::TPart;
    v_.LastPenWidth = kThinPen;
    v_.DT = sampling::Step(v_.T1, v_.T2);
    const adaptive::TSampled floor = Refined(kFloorEnd, false);
    adaptive::DrawPieces(v_, floor, kFloorColour, kThinPen);
    v_.LastPenWidth = kArcPen;
    const adaptive::TSampled arc = Refined(kArcEnd, false);
    adaptive::DrawPieces(v_, arc, kArcColour, kArcPen);
    bool guided = false;
    if (arc.endDefined) {
      v_.SegStart = {0, 0, 0};
      v_.SegEnd = arc.end;
      v_.DrawSegment(v_.SegStart, v_.SegEnd, kRadiusColour, kArcPen);
      v_.SegStart = arc.end;
      // The curve above the arc's end: the one value t = endT.
      const adaptive::TSampled top = adaptive::Sample(calc_, e_, v_, arc.endT, arc.endT, 0, true);
      if (top.endDefined) {
        v_.SegStart.z = top.end.z;
        v_.DrawSegment(v_.SegStart, v_.SegEnd, kGuideColour, kArcPen);
        guided = true;
      }
      Collect(top);
    }
    v_.CurveRed = kCurveColour.red;
    v_.CurveGreen = kCurveColour.green;
    v_.CurveBlue = kCurveColour.blue;
    v_.LastPenWidth = kThinPen;
    const adaptive::TSampled curve = Refined(v_.T2, true);
    adaptive::DrawPieces(v_, curve, {v_.CurveRed, v_.CurveGreen, v_.CurveBlue}, kThinPen);
    for (const adaptive::TSampled* s : {&floor, &arc, &curve}) Collect(*s);

    if (floor.pieces.empty() && arc.pieces.empty() && curve.pieces.empty()) {
      // Nothing at all: the error box, as without refinement, of the first failure.
      const adaptive::TUndefined& first = floor.undefined.front();
      return Failed(first.message, first.expression, static_cast<double>(first.from));
    }
    if (floor.pieces.empty()) result_.leftOut.push_back(TPart::FloorShadow);
    if (arc.pieces.empty()) result_.leftOut.push_back(TPart::Arc);
    if (!guided) result_.leftOut.push_back(TPart::RadiusAndGuide);
    if (curve.pieces.empty()) result_.leftOut.push_back(TPart::Curve);
    return std::move(result_);
  }

 private:
  void Prepare() {
    progress_.step = TProgress::TStep::Window;
    v_.ClearImage(kBackground);
    v_.SetWindow(v_.X1, v_.X2, v_.Y1, v_.Y2);
    progress_.step = TProgress::TStep::View;
    v_.SetViewAnyAngle(v_.Alpha, v_.Beta);
    progress_.step = TProgress::TStep::Drawing;
  }

  // With whatever pen width the previous plot left (LastPenWidth).
  void DrawAxes() {
    v_.SegStart = {0, 0, 0};
    for (const graph3d::TPoint3D& end : kAxisEnds) {
      v_.SegEnd = end;
      v_.DrawSegment(v_.SegStart, v_.SegEnd, kAxisColour, v_.LastPenWidth);
    }
  }

  // Samples t from T1 while t <= bound with the pen `width`, then draws what was sampled.
  bool SampleThenDraw(long double bound, bool withZ, TColor colour, int width) {
    v_.LastPenWidth = width;
    Evaluating('x');
    run_ =
        sampling::Sample(calc_, v_.Points, e_, v_.T1, v_.DT, bound, withZ, &progress_.expression);
    if (!run_.error.empty()) {
      result_ = Failed(run_.error, run_.failed, calc_.VarT);
      return false;
    }
    progress_.step = TProgress::TStep::Drawing;
    v_.DrawPolyline(v_.Points, static_cast<std::uint16_t>(run_.n), colour, width);
    return true;
  }

  // The one step of all three curves is found once the floor's pen is set.
  bool FloorShadow() {
    v_.LastPenWidth = kThinPen;
    v_.DT = sampling::Step(v_.T1, v_.T2);
    return SampleThenDraw(kFloorEnd, false, kFloorColour, kThinPen);
  }

  // The arc up to t = 1, the radius to its end, and the guide line from the curve down to it.
  // z is taken one step back from where the arc's loop stopped: up to rounding, the last
  // sample's t.
  bool ArcWithRadiusAndGuide() {
    if (!SampleThenDraw(kArcEnd, false, kArcColour, kArcPen)) return false;
    v_.SegEnd = v_.Points[run_.n - 1];
    v_.DrawSegment(v_.SegStart, v_.SegEnd, kRadiusColour, kArcPen);
    v_.SegStart = v_.Points[run_.n - 1];
    calc_.VarT = rtl::StoreDouble(L{run_.next} - v_.DT);
    std::string message;
    Evaluating('z');
    calc_.Evaluate(e_.z, v_.SegStart.z, message);
    if (!message.empty()) {
      result_ = Failed(message, 'z', calc_.VarT);
      return false;
    }
    progress_.step = TProgress::TStep::Drawing;
    v_.DrawSegment(v_.SegStart, v_.SegEnd, kGuideColour, kArcPen);
    return true;
  }

  bool Curve() {
    v_.CurveRed = kCurveColour.red;
    v_.CurveGreen = kCurveColour.green;
    v_.CurveBlue = kCurveColour.blue;
    return SampleThenDraw(v_.T2, true, {v_.CurveRed, v_.CurveGreen, v_.CurveBlue}, kThinPen);
  }

  // One curve from T1 up to `bound`, in as many equal steps to begin with as the text's step
  // makes.
  adaptive::TSampled Refined(long double bound, bool withZ) {
    const long double t1 = v_.T1;
    const long double n = v_.DT > 0 ? std::ceil((bound - t1) / v_.DT) : 0;
    const int steps = static_cast<int>(std::clamp<long double>(n, 1, kMostSteps));
    return adaptive::Sample(calc_, e_, v_, t1, bound, steps, withZ);
  }

  // The stretches where an expression is undefined, each told once however many curves meet it.
  void Collect(const adaptive::TSampled& s) {
    for (const adaptive::TUndefined& u : s.undefined) {
      auto& all = result_.undefined;
      const auto same = std::find_if(all.begin(), all.end(), [&u](const adaptive::TUndefined& o) {
        return o.expression == u.expression && u.from <= o.to && o.from <= u.to;
      });
      if (same == all.end()) {
        all.push_back(u);
        continue;
      }
      same->from = std::min(same->from, u.from);
      same->to = std::max(same->to, u.to);
    }
    std::sort(result_.undefined.begin(), result_.undefined.end(),
              [](const adaptive::TUndefined& a, const adaptive::TUndefined& b) {
                return a.expression != b.expression ? a.expression < b.expression : a.from < b.from;
              });
  }

  void Evaluating(char expression) {
    progress_.step = TProgress::TStep::Evaluating;
    progress_.expression = expression;
  }

  graph3d::TView3D& v_;
  calcul::TCalcul& calc_;
  const sampling::TExpressions& e_;
  TProgress& progress_;
  sampling::TSampleRun run_;
  TPlotResult result_;
};

}  // namespace

TPlotResult Plot(graph3d::TView3D& view, calcul::TCalcul& calc, const sampling::TExpressions& e,
                 TProgress& progress, const TPlotOptions& options) {
  TScenePlot plot(view, calc, e, progress);
  return options.adaptive ? plot.RunAdaptive() : plot.Run();
}

}  // namespace scene
