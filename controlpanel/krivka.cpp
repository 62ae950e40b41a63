#include <chrono>

#include "controlpanel/controlpanel.h"
#include "platform/forms/application.h"
#include "platform/forms/tr.h"
#include "platform/rtl/fpfault.h"
#include "report/explain.h"
#include "scene/scene.h"

void TControl_Panel::Krivka(forms::TObject*) {
  if (loading_) return;
  CalculWindow->SetVisible(false);
  const scene::TSketch sketch = Document->Sketch();
  // A plot slower than a frame is followed by plots that leave the windows answering.
  if (background_ || (BackgroundAfterMs >= 0 && lastPlotMs_ > BackgroundAfterMs)) {
    PlotInBackground(sketch);
    return;
  }
  graph3d::TView3D& view = *View;
  sampling::TExpressions e;
  scene::TProgress progress;
  scene::TPlotResult result;
  const auto start = std::chrono::steady_clock::now();
  try {
    scene::ReadSketch(sketch, view, e);
    if (PlotStarted) PlotStarted();
    PictureWindow->SetVisible(true);
    result = scene::Plot(view, *Calcul, e, progress, scene::PlotOptionsOf(sketch, PictureWords()));
  } catch (const rtl::EMathError& fault) {
    // The fault goes on to the general error report as ever; it only learns where it came from.
    forms::Application->SetFaultDetail(FaultCause(fault, progress, sketch, view, Calcul->VarT));
    Document->Faulted();
    ShowPicture();
    throw;
  }
  lastPlotMs_ =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  PlotDone(result);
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

void TControl_Panel::PlotDone(const scene::TPlotResult& result) {
  ShowPicture();
  Document->Plotted({!result.message.empty(), PlotNotes(result)});
  // An evaluation that failed: its message in the error box, and the plot ends when it is
  // closed, with what was drawn up to then in the picture.
  if (!result.message.empty()) {
    const std::string& text =
        scene::ExpressionText(Document->Sketch(), result.expression, result.curve);
    forms::Application->MessageBox(result.message, forms::Tr("Error"), forms::TBoxKind::Error,
                                   ErrorDetail(result, text));
  }
  RecordStep();
}
