#include "controlpanel/controlpanel.h"

namespace {

using forms::TControlDef;
using forms::TControlKind;

TControlDef Static(const char* name, int left, int top, int width, const char* caption) {
  TControlDef d = forms::Control(TControlKind::StaticText, name, left, top, width, 20, caption);
  d.font = forms::TFontDef{"MS Sans Serif", 15};
  return d;
}

TControlDef Edit(const char* name, int left, int top, int width, const char* text,
                 const char* onExit = "") {
  TControlDef d = forms::Control(TControlKind::Edit, name, left, top, width, 24, text);
  d.onExit = onExit;
  return d;
}

TControlDef Spin(const char* name, int left, int top, int maxValue, int increment) {
  TControlDef d = forms::Control(TControlKind::SpinEdit, name, left, top, 46, 26);
  d.value = 30;
  d.minValue = 0;
  d.maxValue = maxValue;
  d.increment = increment;
  d.onChange = "Krivka";
  return d;
}

}  // namespace

const forms::TFormDef& ControlPanelDefinition() {
  static const forms::TFormDef def = [] {
    forms::TFormDef d;
    d.name = "Control_Panel";
    d.caption = "Control panel";
    d.left = 110;
    d.top = 2;
    d.width = 305;
    d.height = 213;
    d.visible = true;
    d.font = {"MS Sans Serif", 10};
    // With the view window closed too, nothing would be left on screen.
    d.closeAction = forms::TCloseAction::EndProgram;
    d.onCreate = "SetDraw3D";
    d.onActivate = "Krivka";
    TControlDef y2 = Edit("EditY2", 248, 68, 39, "9.8");
    y2.enabled = false;
    TControlDef exitButton =
        forms::Control(TControlKind::Button, "Exit_Button", 228, 152, 39, 20, "Exit");
    exitButton.onClick = "Exit";
    d.controls = {
        Static("StaticText10", 13, 22, 64, "Projection"),
        Static("StaticText7", 7, 42, 93, "Horizont. angle"),
        Spin("SpinEditAlfa", 117, 41, 359, 5),
        Static("StaticText8", 7, 68, 86, "Vertical angle"),
        Spin("SpinEditBeta", 117, 67, 90, 1),
        Static("StaticText14", 241, 22, 39, "Scale"),
        Static("StaticText15", 183, 42, 20, "x ="),
        Edit("EditX1", 202, 42, 39, "-7", "SetY2"),
        Edit("EditX2", 248, 42, 39, "7", "SetY2"),
        Static("StaticText16", 183, 68, 21, "y ="),
        Edit("EditY1", 202, 68, 39, "-4.2", "SetY2"),
        y2,
        Static("StaticText1", 169, 94, 107, "Parameters limits"),
        Static("StaticText2", 163, 120, 14, "t="),
        Edit("EditT1", 182, 120, 40, "0"),
        Edit("EditT2", 228, 120, 39, "12.56"),
        Static("StaticText4", 7, 94, 39, "x(r,s)="),
        Edit("EditRovX", 52, 94, 105, "2.8*cos(t)"),
        Static("StaticText5", 7, 120, 40, "y(r,s)="),
        Edit("EditRovY", 52, 120, 105, "2.8*sin(t)"),
        Static("StaticText6", 7, 146, 39, "z(r,s)="),
        Edit("EditRovZ", 52, 146, 105, "t"),
        exitButton,
    };
    d.tabOrder = {"EditX1",   "EditX2",   "EditY1",   "Exit_Button",  "EditT1",      "EditT2",
                  "EditRovX", "EditRovY", "EditRovZ", "SpinEditAlfa", "SpinEditBeta"};
    return d;
  }();
  return def;
}
