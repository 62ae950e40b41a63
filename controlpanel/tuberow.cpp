// The tube's row of the curve window: its radius in a box, shown while the curves are tubes
// (the View menu's Tube puts one there), above the parameters' rows.
#include "controlpanel/curvewindow.h"

#include "controlpanel/curvewindow_parts.h"
#include "controlpanel/hints.h"
#include "platform/forms/tr.h"
#include "platform/rtl/fpfault.h"
#include "platform/rtl/numconv.h"

using namespace curvewindow;

bool curvewindow::HasTube(const std::string& radius) {
  try {
    return rtl::TextToReal(radius) != 0;
  } catch (const rtl::EMathError&) {
    return true;
  }
}

void TCurveWindow::AddTubeRowControls(forms::TFormDef& d) {
  using forms::TControlKind;
  forms::TControlDef label = forms::Control(TControlKind::StaticText, "TubeLabel", 8, kRowsTop + 4,
                                            110, 20, "Tube radius");
  label.field = forms::Field<&TCurveWindow::TubeLabel>();
  label.visible = false;
  forms::TControlDef box =
      forms::Control(TControlKind::Edit, "TubeBox", 124, kRowsTop, 56, 24, scene::TSketch{}.tube);
  box.spoken = forms::Spoken("tube radius");
  box.field = forms::Field<&TCurveWindow::TubeBox>();
  box.visible = false;
  d.controls.push_back(label);
  d.controls.push_back(box);
  d.tabOrder.push_back(box.name);
}

void TCurveWindow::SetupTubeRow() {
  TubeLabel->SetCaption(forms::Tr("Tube radius"));
  TakeBox(*TubeBox, &scene::TSketch::tube, true, &NumberBoxHint);
}

int TCurveWindow::ShowTubeRow(int top) {
  // Kept while it is being typed in, through a 0 on the way to 0.5.
  const bool shown = HasTube(Document->Sketch().tube) || FocusedControl() == TubeBox;
  TubeLabel->SetVisible(shown);
  TubeBox->SetVisible(shown);
  if (!shown) return top;
  TubeLabel->SetTop(top + 4);
  TubeBox->SetTop(top);
  ShowText(*TubeBox, &scene::TSketch::tube);
  return top + kRowHeight;
}
