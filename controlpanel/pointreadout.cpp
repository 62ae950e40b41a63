/*
 * Moves the point t0 along the curve and shows the numbers of the curve there. The slider, a step,
 * a chosen special point and the playing clock all end in MoveTo, which writes t0 into the
 * document as text; ShowPoint then reads the document back into the box, the slider and the
 * readout. SetupPoint must run first, as it hooks up the controls and makes the timer that playing
 * needs. geometry_ keeps the last numbers for copying, and counts only while pointKnown_ is true.
 */
#include "controlpanel/curvewindow.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "controlpanel/curvewindow_parts.h"
#include "controlpanel/hints.h"
#include "document/player.h"
#include "platform/forms/application.h"
#include "platform/forms/tr.h"
#include "platform/rtl/fpfault.h"
#include "platform/rtl/numconv.h"
#include "platform/rtl/numformat.h"
#include "report/explain.h"
#include "scene/points.h"

using namespace curvewindow;
using rtl::ShortestText;

namespace {

// The readout's names as a person reads them; Copy keeps the render tool's.
std::string ReadoutName(const std::string& name) {
  using forms::Tr;
  if (name == "point") return Tr("point");
  if (name == "tangent") return Tr("tangent T");
  if (name == "normal") return Tr("normal N");
  if (name == "binormal") return Tr("binormal B");
  if (name == "speed") return Tr("speed |r\u2032|");
  if (name == "curvature") return Tr("curvature \u03ba");
  if (name == "torsion") return Tr("torsion \u03c4");
  if (name == "arc_length") return Tr("arc length s");
  if (name == "curvature_centre") return Tr("centre of curvature");
  if (name == "osculating_sphere_centre") return Tr("osculating sphere's centre");
  if (name == "osculating_sphere_radius") return Tr("osculating sphere's radius");
  // A name not listed above is shown as it came, so a new line of the readout still appears,
  // untranslated.
  return name;
}

}  // namespace

void TCurveWindow::SetupPoint() {
  using forms::Tr;
  using S = scene::TSketch;
  PointSlider->OnChange = [this](forms::TObject*) {
    const scene::TSketch& sketch = Document->Sketch();
    const double t1 = rtl::TextToReal(sketch.t1), t2 = rtl::TextToReal(sketch.t2);
    const double share = static_cast<double>(PointSlider->Value()) / kSliderSteps;
    // With t1 = 0 and t2 = 8, step 250 is a share of 0.25 and gives t = 2, written within 8e-6.
    // fabs keeps the tolerance from turning negative when t2 is below t1.
    MoveTo(ShortestText(t1 + share * (t2 - t1), kPointResolution * std::fabs(t2 - t1)));
  };
  TakeBox(*PointBox, &S::t0, true, &NumberBoxHint);
  PlayButton->OnClick = [this](forms::TObject*) { PlayOrPause(); };
  CopyButton->OnClick = [this](forms::TObject*) { forms::CopyTextToClipboard(ReadoutText()); };
  LapLabel->SetCaption(Tr("Lap (s)"));
  CopyButton->SetCaption(Tr("Copy numbers"));
  ShowPlaying();
  player_ = std::make_unique<forms::TTimer>(*this);
  player_->OnTimer = [this](forms::TObject*) { NextFrame(); };
}

void TCurveWindow::MoveTo(const std::string& t0) {
  Change(&scene::TSketch::t0, t0);
}

// Moves the point a hundredth of the range in the given direction: 0.1 for 0 to 10. The clamp
// stops it at the ends, and an empty or reversed range leaves it where it is.
void TCurveWindow::Step(int direction) {
  const scene::TSketch& sketch = Document->Sketch();
  const double t1 = rtl::TextToReal(sketch.t1), t2 = rtl::TextToReal(sketch.t2);
  if (!(t2 > t1)) return;
  const double t0 = rtl::TextToReal(sketch.t0) + direction * (t2 - t1) / 100;
  MoveTo(ShortestText(std::clamp(t0, t1, t2), kPointResolution * (t2 - t1)));
}

void TCurveWindow::PlayOrPause() {
  if (!playing_) {
    const scene::TSketch& sketch = Document->Sketch();
    // Checked only on starting, so that pausing works whatever the range has become meanwhile.
    if (!(rtl::TextToReal(sketch.t2) > rtl::TextToReal(sketch.t1))) {
      forms::Application->MessageBox(
          forms::Tr("The point runs from t1 to t2: with t2 not above t1 it has nowhere to go."),
          forms::Application->Title, forms::TBoxKind::Information);
      return;
    }
  }
  playing_ = !playing_;
  if (playing_) {
    // Starts the clock afresh; otherwise the first frame after a pause would leap by the whole
    // length of the pause.
    lastFrame_ = Document->Now();
    player_->Start(0);
  } else {
    player_->Stop();
  }
  ShowPlaying();
}

void TCurveWindow::ShowPlaying() {
  PlayButton->SetCaption(playing_ ? forms::Tr("Pause") : forms::Tr("Play"));
}

void TCurveWindow::NextFrame() {
  // A tick that still arrives after a pause does nothing and does not start the timer again.
  if (!playing_) return;
  // The frame before is still drawn on the worker: it is shown, and may stop the playing,
  // before the next is asked for.
  if (Document->Plotting()) return player_->Start(kFrameMs);
  // The outcome of a frame drawn on the worker is known only now. The exchange clears the flag, so
  // that an older outcome is not judged twice.
  if (std::exchange(frameOnWorker_, false) && Document->LastPlot().failed) {
    playing_ = false;
    return ShowPlaying();
  }
  // Until this frame is drawn whole: an error box, or a fault, stops the playing.
  playing_ = false;
  // The destructor sets the button's caption from playing_ on every way out below, an early return
  // or an exception included, so the button cannot go on saying Pause after playing has stopped.
  struct TShowPlaying {
    TCurveWindow& window;
    ~TShowPlaying() { window.ShowPlaying(); }
  } showPlaying{*this};
  const scene::TSketch sketch = Document->Sketch();
  const auto now = Document->Now();
  const double seconds = std::chrono::duration<double>(now - lastFrame_).count();
  lastFrame_ = now;
  const double t1 = rtl::TextToReal(sketch.t1), t2 = rtl::TextToReal(sketch.t2);
  if (!(t2 > t1)) return;
  // At least a second, so that the lap passed on is never zero or negative.
  const double lap = std::max(1, LapBox->Value());
  const double t0 = document::PlayedT0(rtl::TextToReal(sketch.t0), t1, t2, seconds, lap);
  MoveTo(ShortestText(t0, kPointResolution * (t2 - t1)));
  Document->Flush();  // this frame drawn (or under way) before the next is asked for
  frameOnWorker_ = Document->Plotting();
  // A frame still on the worker counts as good for now and is judged at the next tick; one drawn
  // here must not have failed.
  playing_ = frameOnWorker_ || !Document->LastPlot().failed;
  if (playing_) player_->Start(kFrameMs);
}

// The box, the totals and the chart are refreshed on each call; the slider and the numbers only
// when their key has changed or the last attempt gave no numbers.
void TCurveWindow::ShowPoint() {
  const scene::TSketch& sketch = Document->Sketch();
  ShowText(*PointBox, &scene::TSketch::t0);
  ShowTotals();
  ShowChart();
  // The numbers and the slider depend on the expressions, t1, t2, t0 and the parameters alone:
  // a turn or a zoom keeps them.
  std::string key;
  // The line break after each field keeps neighbours apart: "1" and "23" would otherwise give the
  // same key as "12" and "3".
  for (const std::string* field :
       {&sketch.x, &sketch.y, &sketch.z, &sketch.t1, &sketch.t2, &sketch.t0, &sketch.r, &sketch.s,
        &sketch.c, &sketch.j, &sketch.n, &sketch.points})
    key.append(*field).push_back('\n');
  if (pointKnown_ && key == pointKey_) return;
  pointKey_ = key;
  graph3d::TView3D view;
  sampling::TExpressions e;
  std::string text;
  // False until the geometry is computed, so a failed attempt is made again at the next call even
  // with the same key, as when a points file has become readable.
  pointKnown_ = false;
  try {
    scene::ReadSketch(sketch, view, e);
    const double t0 = scene::PlotOptionsOf(sketch).t0;
    if (view.T2 > view.T1) {
      // A t0 outside the range puts the slider at the nearer end, while the numbers are still
      // those of t0 itself: 12 in 0 to 10 gives step 1000.
      const double share = std::clamp((t0 - view.T1) / (view.T2 - view.T1), 0.0, 1.0);
      PointSlider->SetValue(static_cast<int>(std::lround(share * kSliderSteps)));
    }
    PointSlider->SetEnabled(view.T2 > view.T1);
    scene::TParameters parameters;
    std::string problem;
    if (!scene::ReadParameters(sketch, parameters, problem)) {
      Readout->SetCaption(problem);
      return;
    }
    // A table that cannot be read has no numbers: why is said instead.
    std::shared_ptr<const scene::TSplineCurve> table;
    // LoadPoints is called only when the sketch names a table; without one, table stays null and
    // the numbers are the expressions' own.
    if (std::string why;
        !sketch.points.empty() && !(table = scene::LoadPoints(sketch.points, why))) {
      Readout->SetCaption(why);
      return;
    }
    // Must come before Geometry, which evaluates the expressions with calc_ and would otherwise
    // use the parameters of an earlier call.
    scene::SetParameters(parameters, calc_);
    geometry_ = scene::Geometry(calc_, e, t0, view.T1, true);
    pointKnown_ = true;
    // Numbers of a curve through points are the interpolation's: said first.
    if (table) text = forms::Tr("from %1 points", {std::to_string(table->Points())});
    for (const TReadoutLine& line : GeometryReadout(geometry_, "%.10g", true)) {
      if (!text.empty()) text.push_back('\n');
      text.append(ReadoutName(line.name)).append("  ").append(line.value);
    }
  } catch (const rtl::EMathError& fault) {
    // A number beyond the range ends here as text in the readout and is not thrown on to the
    // caller.
    text = forms::Tr("No numbers: %1", {rtl::ErrorReportText(fault.what())});
  }
  Readout->SetCaption(text);
}

// The last numbers as plain lines of name and value, or an empty text when there are none. 17
// significant digits are enough to read a double back exactly; the window shows 10.
std::string TCurveWindow::ReadoutText() const {
  if (!pointKnown_) return {};
  std::string text;
  for (const TReadoutLine& line : GeometryReadout(geometry_, "%.17g"))
    text += line.name + " " + line.value + "\n";
  return text;
}
