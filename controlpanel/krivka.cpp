#include "controlpanel/calculform.h"
#include "controlpanel/controlpanel.h"
#include "controlpanel/draw3d.h"
#include "controlpanel/explain.h"
#include "platform/forms/application.h"
#include "platform/forms/tr.h"
#include "platform/rtl/fpfault.h"
#include "platform/rtl/numconv.h"
#include "scene/scene.h"

namespace {

// What a fault in the plot came from, as far as the plot knows it.
std::string FaultCause(const rtl::EMathError& fault, const scene::TProgress& progress,
                       bool parametersRead) {
  const TControl_Panel& p = *Control_Panel;
  if (!parametersRead) {
    const std::pair<forms::TEdit*, const char*> boxes[] = {{p.EditX1, "x1"}, {p.EditX2, "x2"},
                                                           {p.EditY1, "y1"}, {p.EditY2, "y2"},
                                                           {p.EditT1, "t1"}, {p.EditT2, "t2"}};
    for (const auto& [box, name] : boxes) try {
        rtl::TextToReal(box->Text());
      } catch (const rtl::EMathError&) {
        return forms::Tr("The number in the %1 box is beyond the range of a double", {name});
      }
    return {};
  }
  using TStep = scene::TProgress::TStep;
  switch (progress.step) {
    case TStep::Window:
      if (Draw3D->X1 == Draw3D->X2) return forms::Tr("The picture's x range is empty (x1 = x2)");
      if (Draw3D->Y1 == Draw3D->Y2) return forms::Tr("The picture's y range is empty (y1 = y2)");
      return forms::Tr("The picture window is too small or too large to scale");
    case TStep::View:
      return forms::Tr("The view cannot be built at these angles");
    case TStep::Drawing:
      return forms::Tr("A point lies too far outside the picture for the screen");
    case TStep::Evaluating: {
      std::string where = forms::Tr(
          "%1 at t = %2", {ExpressionCaption(progress.expression), ShortT(CalculForm->VarT)});
      const char* what = dynamic_cast<const rtl::EOverflow*>(&fault)
                             ? "A value beyond the range of a double"
                         : dynamic_cast<const rtl::EZeroDivide*>(&fault)
                             ? "0 to a negative power divides by 0"
                             : "A power or factorial beyond the range of a whole number";
      return where.append("\n").append(forms::Tr(what));
    }
  }
  return {};
}

}  // namespace

void TControl_Panel::Krivka(forms::TObject*) {
  CalculForm->SetVisible(false);
  sampling::TExpressions e;
  scene::TProgress progress;
  bool parametersRead = false;
  scene::TPlotResult result;
  try {
    ReadParameters(e.x, e.y, e.z);
    parametersRead = true;
    if (PlotStarted) PlotStarted();
    Draw3D->SetVisible(true);
    result = scene::Plot(*Draw3D, *CalculForm, e, progress);
  } catch (const rtl::EMathError& fault) {
    // The fault goes on to the general error report as ever; it only learns where it came from.
    forms::Application->SetFaultDetail(FaultCause(fault, progress, parametersRead));
    throw;
  }
  // An evaluation that failed: its message in the error box, and the plot ends when it is
  // closed, with what was drawn up to then in the picture.
  if (!result.message.empty()) {
    const forms::TEdit* box = result.expression == 'x'   ? EditRovX
                              : result.expression == 'y' ? EditRovY
                                                         : EditRovZ;
    forms::Application->MessageBox(result.message, "Error", forms::TBoxKind::Error,
                                   ErrorDetail(result, box->Text()));
  }
}
