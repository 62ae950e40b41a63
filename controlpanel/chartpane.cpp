// The curve window's totals and chart, under the readout: what the curve does over its whole
// range, beside the numbers at one point.
#include <cmath>
#include <cstdio>
#include <string>

#include "controlpanel/curvewindow.h"
#include "controlpanel/curvewindow_parts.h"
#include "platform/forms/tr.h"
#include "platform/picture/bitmaptext.h"
#include "platform/rtl/fpfault.h"
#include "platform/rtl/numconv.h"
#include "platform/rtl/numformat.h"
#include "report/explain.h"

using namespace curvewindow;

namespace {

constexpr int kChartWidth = 324, kChartHeight = 170;
// The totals' two lines and room for a reason that wraps: a fixed height, so that the rows under
// it stay where they are while the curve changes.
constexpr int kTotalsHeight = 36;

// What the chart depends on: the expressions (or the table the curve comes from), the range
// and the parameters, not t0.
std::string KeyOf(const scene::TSketch& sketch) {
  // Each text is closed by a newline so that characters moving from one field to the next still
  // change the key: x "1" with y "23" gives "1\n23\n", x "12" with y "3" gives "12\n3\n". A field
  // that affects the totals or the chart has to be in this list, or they stay as they were when it
  // changes.
  std::string key;
  for (const std::string* field :
       {&sketch.x, &sketch.y, &sketch.z, &sketch.points, &sketch.t1, &sketch.t2, &sketch.r,
        &sketch.s, &sketch.c, &sketch.j, &sketch.n})
    key.append(*field).push_back('\n');
  return key;
}

}  // namespace

// The three controls start at kRowsTop, one over another, and LayOutChart gives them their real
// tops. The closed-curve sentence and the chart start hidden. None of them joins the tab order.
void TCurveWindow::AddChartControls(forms::TFormDef& d) {
  using forms::TControlKind;
  forms::TControlDef totals = forms::Control(TControlKind::StaticText, "TotalsLabel", 8, kRowsTop,
                                             kChartWidth, kTotalsHeight, "");
  totals.field = forms::Field<&TCurveWindow::TotalsLabel>();
  totals.wordWrap = true;
  totals.selectable = true;
  forms::TControlDef closed =
      forms::Control(TControlKind::StaticText, "ClosedLabel", 8, kRowsTop, kChartWidth, 20, "");
  closed.field = forms::Field<&TCurveWindow::ClosedLabel>();
  closed.wordWrap = true;
  closed.visible = false;
  forms::TControlDef chart =
      forms::Control(TControlKind::Image, "ChartImage", 8, kRowsTop, kChartWidth, kChartHeight);
  chart.field = forms::Field<&TCurveWindow::ChartImage>();
  chart.visible = false;
  chart.spoken = forms::Spoken("chart along the curve; a click moves the point there");
  d.controls.push_back(totals);
  d.controls.push_back(closed);
  d.controls.push_back(chart);
}

void TCurveWindow::SetupChart() {
  ChartImage->SetVisible(false);
  ChartImage->SetHint(forms::Tr("A click or a drag moves the point there"));
  ChartImage->OnPointer = [this](int x, int) {
    // An empty key means that no chart has been sampled, so there is no scale to turn a pixel into
    // a t.
    if (!chartQuantity_ || chartKey_.empty()) return;
    const scene::TSketch& sketch = Document->Sketch();
    const double t1 = rtl::TextToReal(sketch.t1), t2 = rtl::TextToReal(sketch.t2);
    const double t = scene::TAt(chart_, kChartWidth, kChartHeight, x);
    // The point is written with as few digits as the resolution needs, a fixed fraction of the
    // range. The absolute value keeps that tolerance positive when t1 is above t2.
    MoveTo(rtl::ShortestText(t, kPointResolution * std::fabs(t2 - t1)));
    ShowChart();  // the line goes with the pointer, before the picture is drawn again
  };
}

forms::TMenuItem TCurveWindow::ChartMenu() {
  using forms::Checkable;
  using forms::Tr;
  using Q = scene::TChartQuantity;
  // The three quantities behave as one choice that can be empty: picking another replaces the
  // checked one, and picking the checked one again gives nullopt, which hides the chart.
  const auto quantity = [this](const char* caption, Q q) {
    return Checkable(
        Tr(caption),
        [this, q] { ShowChartOf(chartQuantity_ == q ? std::nullopt : std::optional(q)); },
        [this, q] { return chartQuantity_ == q; });
  };
  return forms::Submenu(Tr("C&hart"), [this, quantity] {
    return std::vector<forms::TMenuItem>{
        quantity("&Curvature", Q::Curvature),
        quantity("&Torsion", Q::Torsion),
        quantity("&Speed", Q::Speed),
        forms::Separator(),
        Checkable(
            Tr("Against &arc length"),
            [this] {
              ChartAgainst(chartAxis_ == scene::TChartAxis::T ? scene::TChartAxis::ArcLength
                                                              : scene::TChartAxis::T);
            },
            [this] { return chartAxis_ == scene::TChartAxis::ArcLength; }),
    };
  });
}

void TCurveWindow::ShowChartOf(std::optional<scene::TChartQuantity> quantity) {
  chartQuantity_ = quantity;
  // The quantity is not part of KeyOf, so the key is emptied to make ShowChart sample again for a
  // sketch that has not changed.
  chartKey_.clear();
  // Set before ShowParameters, because LayOutChart asks the image whether it is visible when it
  // reserves room for it.
  ChartImage->SetVisible(quantity.has_value());
  ShowParameters();  // the rows move under it
  ShowChart();
}

void TCurveWindow::ChartAgainst(scene::TChartAxis axis) {
  chartAxis_ = axis;
  // The axis is not in KeyOf either, so without this the old samples would be drawn again.
  chartKey_.clear();
  ShowChart();
}

// Stacks the totals, the sentence and the chart from `top` down and returns where the next control
// may start. A hidden one takes no room: a chart placed at 300 returns 300 + 170 + 4 = 474, while
// a hidden chart returns 300.
int TCurveWindow::LayOutChart(int top) {
  constexpr int kGap = 4;
  TotalsLabel->SetTop(top);
  top += TotalsLabel->Height() + kGap;
  const bool closed = !ClosedLabel->Caption().empty();
  ClosedLabel->SetVisible(closed);
  if (closed) {
    ClosedLabel->SetTop(top);
    top += ClosedLabel->Height() + kGap;
  }
  if (!ChartImage->Visible()) return top;
  ChartImage->SetTop(top);
  return top + ChartImage->Height() + kGap;
}

void TCurveWindow::ShowTotals() {
  const scene::TSketch& sketch = Document->Sketch();
  const std::string key = KeyOf(sketch);
  if (key == totalsKey_) return;
  // Stored before the work, so that a curve whose totals fail is not worked out again until one of
  // the fields in its key changes.
  totalsKey_ = key;
  // Taken before the caption changes, to tell below whether the new sentence wraps to another
  // height.
  const int height = ClosedLabel->Height();
  std::string closed;
  totals_ = {};
  std::string text;
  try {
    graph3d::TView3D view;
    sampling::TExpressions e;
    // When no curve can be read, both texts stay empty, which clears the totals and the sentence
    // of the curve before.
    if (scene::ReadCurve(sketch, view, e, calc_)) {
      totals_ = scene::Totals(calc_, e, view.T1, view.T2);
      text = TotalLine(forms::Tr("total curvature \u222b\u03ba ds"), totals_.curvature);
      text.append("\n").append(
          TotalLine(forms::Tr("total torsion \u222b\u03c4 ds"), totals_.torsion));
      if (totals_.closed) closed = ClosedText(totals_.curvature);
    }
  } catch (const rtl::EMathError& fault) {
    text = forms::Tr("No totals: %1", {rtl::ErrorReportText(fault.what())});
  }
  TotalsLabel->SetCaption(text);
  // The sentence's height follows its text; what is under it moves with it.
  const bool shown = ClosedLabel->Visible();
  ClosedLabel->SetCaption(closed);
  // Laid out again only when the sentence appears, goes or changes height. LayOutChart sets its
  // visibility from its caption, so the caption has to be set first.
  if (ClosedLabel->Height() != height || shown != !closed.empty()) ShowParameters();
}

void TCurveWindow::ShowChart() {
  if (!chartQuantity_) return;
  const scene::TSketch& sketch = Document->Sketch();
  double t0 = NAN;
  try {
    const std::string key = KeyOf(sketch);
    if (key != chartKey_) {
      // Emptied before sampling, so that a fault on the way leaves no key: the next call samples
      // again, and clicks on the chart are ignored until then.
      chartKey_.clear();
      graph3d::TView3D view;
      sampling::TExpressions e;
      chart_ = {};
      if (scene::ReadCurve(sketch, view, e, calc_))
        chart_ = scene::SampleChart(calc_, e, view.T1, view.T2, *chartQuantity_, chartAxis_);
      chartKey_ = key;
    }
    // Read on every call, outside the key's test: moving t0 draws its line anew over the samples
    // already taken.
    t0 = scene::PlotOptionsOf(sketch).t0;
  } catch (const rtl::EMathError&) {
    chart_ = {};  // a limit beyond the range: an empty chart, as the readout says why
  }
  using forms::Tr;
  scene::TChartWords words;
  words.curvature = Tr("curvature \u03ba");
  words.torsion = Tr("torsion \u03c4");
  words.speed = Tr("speed |r\u2032|");
  words.s = Tr("arc length s");
  picture::PrepareBitmapTexts();
  scene::DrawPicture(scene::ChartPicture(chart_, t0, kChartWidth, kChartHeight, words),
                     chartBitmap_, picture::DrawTextOnBitmap);
  ChartImage->SetBitmap(&chartBitmap_);
}
