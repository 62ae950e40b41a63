#include "calcul/calculform.h"
#include "controlpanel/controlpanel.h"
#include "controlpanel/sampling.h"
#include "graph3d/draw3d.h"
#include "platform/forms/application.h"
#include "platform/rtl/fpfault.h"

namespace {

using L = long double;

// An evaluation failed: the message in the error box, and the run ends when it is closed.
void ErrorExit(const std::string& message) {
  forms::Application->MessageBox(message, "Error", forms::TBoxKind::Error);
}

}  // namespace

void TControl_Panel::Krivka(forms::TObject*) {
  TDraw3D& v = *Draw3D;
  CalculForm->SetVisible(false);
  sampling::TExpressions e;
  ReadParameters(e.x, e.y, e.z);
  if (PlotStarted) PlotStarted();
  v.SetVisible(true);
  v.ClearImage(255, 255, 255);
  v.SetWindow(v.X1, v.X2, v.Y1, v.Y2);
  v.SetViewAnyAngle(v.Alpha, v.Beta);

  // Axes, in whatever pen width the previous run left.
  v.SegStart = {0, 0, 0};
  v.SegEnd = {5, 0, 0};
  v.DrawSegment(v.SegStart, v.SegEnd, 0, 0, 0);
  v.SegEnd = {0, 5, 0};
  v.DrawSegment(v.SegStart, v.SegEnd, 0, 0, 0);
  v.SegEnd = {0, 0, 10};
  v.DrawSegment(v.SegStart, v.SegEnd, 0, 0, 0);

  // The floor projection over one turn.
  v.Canvas.SetPenWidth(1);
  v.DT = sampling::Step(v.T1, v.T2);
  sampling::TSampleRun run =
      sampling::Sample(*CalculForm, v.Points, e, v.T1, v.DT, sampling::TwoPi, false);
  if (!run.error.empty()) return ErrorExit(run.error);
  v.DrawPolyline(v.Points, static_cast<std::uint16_t>(run.n), 0, 0, 255);

  // The arc up to t = 1.
  v.Canvas.SetPenWidth(2);
  run = sampling::Sample(*CalculForm, v.Points, e, v.T1, v.DT, 1.0L, false);
  if (!run.error.empty()) return ErrorExit(run.error);
  v.DrawPolyline(v.Points, static_cast<std::uint16_t>(run.n), 255, 0, 255);

  // The radius to the arc's end, and the vertical line from the curve down to it.
  v.SegEnd = v.Points[run.n - 1];
  v.DrawSegment(v.SegStart, v.SegEnd, 0, 200, 0);
  v.SegStart = v.Points[run.n - 1];
  CalculForm->VarT = rtl::StoreDouble(L{CalculForm->VarT} - v.DT);
  std::string message;
  CalculForm->Evaluate(e.z, v.SegStart.z, message);
  if (!message.empty()) return ErrorExit(message);
  v.DrawSegment(v.SegStart, v.SegEnd, 0, 0, 0);

  // The space curve.
  v.CurveRed = 255;
  v.CurveGreen = 0;
  v.CurveBlue = 0;
  v.Canvas.SetPenWidth(1);
  run = sampling::Sample(*CalculForm, v.Points, e, v.T1, v.DT, v.T2, true);
  if (!run.error.empty()) return ErrorExit(run.error);
  v.DrawPolyline(v.Points, static_cast<std::uint16_t>(run.n), v.CurveRed, v.CurveGreen,
                 v.CurveBlue);
}
