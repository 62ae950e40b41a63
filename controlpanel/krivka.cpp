// The panel's plot, Krivka, and the one place a plot's outcome is shown. Every plot of the
// windows is one request made from the document; it runs here on the windows' thread while
// plots are quick, else on the worker (backgroundplot.cpp).
#include "controlpanel/controlpanel.h"
#include "controlpanel/workers.h"
#include "platform/forms/application.h"
#include "platform/forms/tr.h"
#include "platform/picture/bitmaptext.h"
#include "platform/rtl/fpfault.h"
#include "report/explain.h"
#include "scene/scene.h"

void TControl_Panel::Krivka(forms::TObject*) {
  if (loading_) return;
  // Both angles of a turn are written before the one plot they ask for.
  if (turning_) {
    turnPlotAsked_ = true;
    return;
  }
  CalculWindow->SetVisible(false);
  scene::TPlotRequest request = MakeRequest();
  // A plot slower than a frame is followed by plots that leave the windows answering.
  if (running_ || (BackgroundAfterMs >= 0 && lastPlotMs_ > BackgroundAfterMs))
    return PlotOnWorker(std::move(request));
  if (!inline_) inline_ = std::make_unique<scene::TPlotOutcome>();
  scene::RunPlot(request, *Calcul, *inline_);
  Apply(*inline_, request, true);
}

scene::TPlotRequest TControl_Panel::MakeRequest() const {
  scene::TPlotRequest request;
  request.sketch = Document->Sketch();
  request.width = View->Bitmap.Width();
  request.height = View->Bitmap.Height();
  request.carried = scene::CarriedBy(*View);
  request.words = PictureWords();
  request.textPainter = picture::DrawTextOnBitmap;
  request.leaveOutBadCurves = true;
  request.samples = samples_;
  request.workers = OnEveryCore;
  // Read here, where words are translated; the plot, here or on the worker, takes them.
  try {
    request.options = scene::PlotOptionsOf(request.sketch, request.words, true);
  } catch (const rtl::EMathError&) {
    request.optionsFault = std::current_exception();
  }
  return request;
}

void TControl_Panel::Apply(scene::TPlotOutcome& outcome, const scene::TPlotRequest& request,
                           bool shown) {
  lastPlotMs_ = outcome.ms;
  if (outcome.cancelled) return;
  graph3d::TView3D& view = *View;
  // A picture of another size than the window's now: a resize has asked for a newer one.
  if (outcome.view.Bitmap.Width() != view.Bitmap.Width() ||
      outcome.view.Bitmap.Height() != view.Bitmap.Height())
    return;
  using TStep = scene::TProgress::TStep;
  const bool read = !(outcome.fault && outcome.progress.step == TStep::Reading);
  // Refused or faulted before anything was drawn: the picture and its camera stay as they are,
  // with the numbers read before the fault.
  if (!outcome.Drawn()) {
    scene::CarryInto(scene::CarriedBy(outcome.view), view);
  } else {
    view.TakeStateOf(outcome.view);
    std::swap(view.Bitmap, outcome.view.Bitmap);
    lastPlot_ = std::move(outcome.recording);
    if (view.PictureChanged) view.PictureChanged();
  }
  if (read) {
    if (PlotStarted) PlotStarted();
    PictureWindow->SetVisible(true);
  }
  // A picture on its way to a newer one: its boxes and notes would tell of what is gone.
  if (!shown) return ShowPicture();
  if (outcome.fault) {
    // The fault goes on to the general error report as ever; it only learns where it came from.
    Document->Faulted();
    ShowPicture();
    try {
      std::rethrow_exception(outcome.fault);
    } catch (const rtl::EMathError& fault) {
      forms::Application->SetFaultDetail(
          FaultCause(fault, outcome.progress, request.sketch, outcome.view, outcome.faultT));
      throw;
    }
  }
  PlotDone(outcome.result, request.sketch, outcome.Drawn());
}

void TControl_Panel::ShowPicture() {
  if (!scene::IsOn(Document->Sketch().smooth)) return PictureImage->SetSmoothPicture(nullptr);
  const raster::TBitmap& bitmap = View->Bitmap;
  PictureImage->SetSmoothPicture(std::make_shared<const picture::TVectorPicture>(
      lastPlot_.Picture(bitmap.Width(), bitmap.Height())));
}

void TControl_Panel::PictureResized() {
  SetY2(this);
  Document->RequestPlot();
}

void TControl_Panel::PlotDone(const scene::TPlotResult& result, const scene::TSketch& sketch,
                              bool drawn) {
  ShowPicture();
  Document->Plotted({!result.message.empty(), PlotNotes(result), result.curvesLeftOut, drawn,
                     drawn ? std::string() : result.message});
  // An evaluation that failed: its message in the error box, and the plot ends when it is
  // closed, with what was drawn up to then in the picture.
  if (!result.message.empty()) {
    const std::string& text = scene::ExpressionText(sketch, result.expression, result.curve);
    forms::Application->MessageBox(result.message, forms::Tr("Error"), forms::TBoxKind::Error,
                                   ErrorDetail(result, text));
  }
  RecordStep();
}
