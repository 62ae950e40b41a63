#include "controlpanel/calculform.h"
#include "controlpanel/controlpanel.h"
#include "controlpanel/draw3d.h"
#include "platform/forms/application.h"
#include "scene/scene.h"

void TControl_Panel::Krivka(forms::TObject*) {
  CalculForm->SetVisible(false);
  sampling::TExpressions e;
  ReadParameters(e.x, e.y, e.z);
  if (PlotStarted) PlotStarted();
  Draw3D->SetVisible(true);
  // An evaluation that failed: its message in the error box, and the plot ends when it is
  // closed, with what was drawn up to then in the picture.
  if (const std::string message = scene::Plot(*Draw3D, *CalculForm, e); !message.empty())
    forms::Application->MessageBox(message, "Error", forms::TBoxKind::Error);
}
