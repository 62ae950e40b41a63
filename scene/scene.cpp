#include "scene/scene.h"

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

// One plot in its named steps; each returns false when an evaluation failed, with `result`
// saying where.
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
      result_ = {run_.error, run_.failed, calc_.VarT};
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
      result_ = {message, 'z', calc_.VarT};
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
                 TProgress& progress) {
  return TScenePlot(view, calc, e, progress).Run();
}

}  // namespace scene
