#include "controlpanel/controlpanel.h"

#include "controlpanel/draw3d.h"
#include "platform/forms/application.h"

TControl_Panel* Control_Panel = nullptr;

TControl_Panel::TControl_Panel() {
  Publish("SetDraw3D", [this](forms::TObject* s) { SetDraw3D(s); });
  Publish("Krivka", [this](forms::TObject* s) { Krivka(s); });
  Publish("SetY2", [this](forms::TObject* s) { SetY2(s); });
  Publish("Exit", [this](forms::TObject* s) { Exit(s); });
  PublishField("StaticText10", StaticText10);
  PublishField("StaticText7", StaticText7);
  PublishField("StaticText8", StaticText8);
  PublishField("StaticText14", StaticText14);
  PublishField("StaticText15", StaticText15);
  PublishField("StaticText16", StaticText16);
  PublishField("StaticText1", StaticText1);
  PublishField("StaticText2", StaticText2);
  PublishField("StaticText4", StaticText4);
  PublishField("StaticText5", StaticText5);
  PublishField("StaticText6", StaticText6);
  PublishField("SpinEditAlfa", SpinEditAlfa);
  PublishField("SpinEditBeta", SpinEditBeta);
  PublishField("EditX1", EditX1);
  PublishField("EditX2", EditX2);
  PublishField("EditY1", EditY1);
  PublishField("EditY2", EditY2);
  PublishField("EditT1", EditT1);
  PublishField("EditT2", EditT2);
  PublishField("EditRovX", EditRovX);
  PublishField("EditRovY", EditRovY);
  PublishField("EditRovZ", EditRovZ);
  PublishField("Exit_Button", Exit_Button);
}

void TControl_Panel::SetDraw3D(forms::TObject*) {
  forms::Application->CreateForm(Draw3D, Draw3DDefinition());
  Draw3D->SetCaption("");
  Draw3D->SetTop(220);
  Draw3D->SetLeft(50);
  Draw3D->SetClientWidth(600);
  Draw3D->SetClientHeight(600);
  Draw3D->PrepareImage(600, 600);
  Draw3D->ClearImage(255, 255, 255);
  Draw3D->SetVisible(true);
  BindViewCommands();
}

void TControl_Panel::Exit(forms::TObject*) {
  Draw3D->SetVisible(false);
  forms::Application->Halt(0);
}
