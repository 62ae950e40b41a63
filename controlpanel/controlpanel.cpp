#include "controlpanel/controlpanel.h"

#include "controlpanel/curvewindow.h"
#include "controlpanel/draw3d.h"
#include "platform/forms/application.h"

TControl_Panel* Control_Panel = nullptr;

void TControl_Panel::SetDraw3D(forms::TObject*) {
  forms::Application->CreateForm(Draw3D, Draw3DDefinition());
  Draw3D->SetCaption("");
  Draw3D->SetTop(220);
  Draw3D->SetLeft(50);
  Draw3D->SetClientWidth(600);
  Draw3D->SetClientHeight(600);
  Draw3D->PrepareImage(600, 600);
  Draw3D->View.ClearImage({255, 255, 255});
  Draw3D->SetVisible(true);
  BindViewCommands();
  forms::Application->CreateForm(CurveWindow, CurveWindowDefinition());
  if (FirstCurve) {
    WriteBoxes(FirstCurve->sketch);
    CurveWindow->Adopt(*FirstCurve, FirstPath);
  }
  History.Reset(Sketch());
}

void TControl_Panel::Exit(forms::TObject*) {
  Draw3D->SetVisible(false);
  forms::Application->Halt(0);
}
