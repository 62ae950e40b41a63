#include "controlpanel/controlpanel.h"

#include "platform/forms/application.h"

TControl_Panel* Control_Panel = nullptr;

void TControl_Panel::SetDraw3D(forms::TObject*) {
  if (MakeWindows) MakeWindows(*this);
  // The boxes start as the document does (a curve file given at start-up), before they are
  // bound to it.
  ShowSketch();
  Document->Changed.push_back([this] { ShowSketch(); });
  Document->Plot = [this] { Krivka(this); };
  Document->PlotUnderWay = [this] { return Plotting(); };
  BindViewCommands();
}

void TControl_Panel::Exit(forms::TObject*) {
  PictureWindow->SetVisible(false);
  forms::Application->Halt(0);
}
