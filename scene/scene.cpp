#include "scene/scene.h"

#include "platform/rtl/fpfault.h"

namespace scene {

namespace {

using L = long double;
using raster::TColor;

constexpr TColor kBlack{0, 0, 0};
constexpr TColor kWhite{255, 255, 255};
constexpr TColor kBlue{0, 0, 255};
constexpr TColor kMagenta{255, 0, 255};
constexpr TColor kGreen{0, 200, 0};
constexpr TColor kRed{255, 0, 0};

}  // namespace

TPlotResult Plot(graph3d::TView3D& v, calcul::TCalcul& calc, const sampling::TExpressions& e,
                 TProgress& progress) {
  using TStep = TProgress::TStep;
  // Where an evaluation failed, or where a fault would have come from.
  const auto failed = [&](const sampling::TSampleRun& run) {
    return TPlotResult{run.error, run.failed, calc.VarT};
  };
  const auto sampling = [&](char expression) {
    progress.step = TStep::Evaluating;
    progress.expression = expression;
  };
  progress.step = TStep::Window;
  v.ClearImage(kWhite.red, kWhite.green, kWhite.blue);
  v.SetWindow(v.X1, v.X2, v.Y1, v.Y2);
  progress.step = TStep::View;
  v.SetViewAnyAngle(v.Alpha, v.Beta);
  progress.step = TStep::Drawing;

  // Axes, in whatever pen width the previous plot left.
  v.SegStart = {0, 0, 0};
  v.SegEnd = {5, 0, 0};
  v.DrawSegment(v.SegStart, v.SegEnd, kBlack.red, kBlack.green, kBlack.blue);
  v.SegEnd = {0, 5, 0};
  v.DrawSegment(v.SegStart, v.SegEnd, kBlack.red, kBlack.green, kBlack.blue);
  v.SegEnd = {0, 0, 10};
  v.DrawSegment(v.SegStart, v.SegEnd, kBlack.red, kBlack.green, kBlack.blue);

  // The floor projection over one turn.
  v.Canvas.SetPenWidth(1);
  v.DT = sampling::Step(v.T1, v.T2);
  sampling('x');
  sampling::TSampleRun run =
      sampling::Sample(calc, v.Points, e, v.T1, v.DT, sampling::TwoPi, false, &progress.expression);
  if (!run.error.empty()) return failed(run);
  progress.step = TStep::Drawing;
  v.DrawPolyline(v.Points, static_cast<std::uint16_t>(run.n), kBlue.red, kBlue.green, kBlue.blue);

  // The arc up to t = 1.
  v.Canvas.SetPenWidth(2);
  sampling('x');
  run = sampling::Sample(calc, v.Points, e, v.T1, v.DT, 1.0L, false, &progress.expression);
  if (!run.error.empty()) return failed(run);
  progress.step = TStep::Drawing;
  v.DrawPolyline(v.Points, static_cast<std::uint16_t>(run.n), kMagenta.red, kMagenta.green,
                 kMagenta.blue);

  // The radius to the arc's end, and the vertical line from the curve down to it. z is taken
  // one step back from where the arc's loop stopped: up to rounding, the last sample's t.
  v.SegEnd = v.Points[run.n - 1];
  v.DrawSegment(v.SegStart, v.SegEnd, kGreen.red, kGreen.green, kGreen.blue);
  v.SegStart = v.Points[run.n - 1];
  calc.VarT = rtl::StoreDouble(L{run.next} - v.DT);
  std::string message;
  sampling('z');
  calc.Evaluate(e.z, v.SegStart.z, message);
  if (!message.empty()) return {message, 'z', calc.VarT};
  progress.step = TStep::Drawing;
  v.DrawSegment(v.SegStart, v.SegEnd, kBlack.red, kBlack.green, kBlack.blue);

  // The space curve.
  v.CurveRed = kRed.red;
  v.CurveGreen = kRed.green;
  v.CurveBlue = kRed.blue;
  v.Canvas.SetPenWidth(1);
  sampling('x');
  run = sampling::Sample(calc, v.Points, e, v.T1, v.DT, v.T2, true, &progress.expression);
  if (!run.error.empty()) return failed(run);
  progress.step = TStep::Drawing;
  v.DrawPolyline(v.Points, static_cast<std::uint16_t>(run.n), v.CurveRed, v.CurveGreen,
                 v.CurveBlue);
  return {};
}

}  // namespace scene
