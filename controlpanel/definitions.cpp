/*
 * Describes the panel as data: where each control sits, its first text, its handlers and the
 * TControl_Panel member it is bound to. Three helpers fill in a TControlDef for captions, edit
 * boxes and angle boxes, and ControlPanelDefinition gathers the results into one form definition,
 * which StartUp hands to CreateForm. Handlers tie the controls together: a changed angle plots,
 * and leaving x1, x2 or y1 recomputes y2.
 */
#include "controlpanel/controlpanel.h"
#include "scene/sketch.h"

namespace {

using forms::Field;
using forms::On;
using forms::TControlDef;
using forms::TControlKind;
using P = TControl_Panel;

TControlDef Static(const char* name, forms::TFieldBinding field, int left, int top, int width,
                   const char* caption) {
  TControlDef d = forms::Control(TControlKind::StaticText, name, left, top, width, 20, caption);
  d.font = forms::TFontDef{"MS Sans Serif", 15};
  d.field = field;
  return d;
}

// onExit stays null unless y2 depends on the box. BindViewCommands later wraps whatever is set
// here, calling it before it records a history step.
TControlDef Edit(const char* name, forms::TFieldBinding field, int left, int top, int width,
                 const std::string& text, const char* spoken, forms::TBinding onExit = nullptr) {
  TControlDef d = forms::Control(TControlKind::Edit, name, left, top, width, 24, text);
  d.field = field;
  d.onExit = onExit;
  d.spoken = spoken;
  return d;
}

// The limits match TurnTo, which wraps the horizontal angle (355 + 5 gives 0, so 359 is its
// maximum) and clamps the vertical one to 0..90. The increment is also the step of Ctrl+arrows: 5
// horizontally, 1 vertically.
TControlDef Spin(const char* name, forms::TFieldBinding field, int left, int top, int maxValue,
                 int increment, const char* spoken) {
  TControlDef d = forms::Control(TControlKind::SpinEdit, name, left, top, 46, 26);
  d.field = field;
  d.spoken = spoken;
  d.value = scene::kAngleDefault;
  d.minValue = scene::kAngleMinimum;
  d.maxValue = maxValue;
  d.increment = increment;
  // While ShowSketch writes the boxes, loading_ makes Krivka return at once, so loading two new
  // angles does not plot from here.
  d.onChange = On<&P::Krivka>();
  return d;
}

}  // namespace

const forms::TFormDef& ControlPanelDefinition() {
  // The lambda runs on the first call only; later calls return the same object, so the reference
  // stays good.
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
    // The order matters: Krivka uses View and PictureWindow, which MakeWindows sets during
    // creation, so they must be in place before the first activation plots.
    d.onCreate = On<&P::SetDraw3D>();
    d.onActivate = On<&P::Krivka>();
    // The boxes' first texts are a sketch's defaults: the render tool starts from the same.
    const scene::TSketch defaults;
    // Each box's spoken name says what a person would: the captions beside them are short.
    using forms::Spoken;
    TControlDef y2 = Edit("EditY2", Field<&P::EditY2>(), 248, 68, 39, defaults.y2,
                          Spoken("top end of the picture (follows the others)"));
    // SetY2 computes this value from the other ends and the picture window's size, so typing here
    // is barred and the box is left out of tabOrder.
    y2.enabled = false;
    TControlDef exitButton =
        forms::Control(TControlKind::Button, "Exit_Button", 228, 152, 39, 20, "Exit");
    exitButton.field = Field<&P::Exit_Button>();
    exitButton.onClick = On<&P::Exit>();
    // The definitions are copied into the list, so y2 and exitButton must be complete before this
    // point.
    d.controls = {
        Static("StaticText10", Field<&P::StaticText10>(), 13, 22, 64, "Projection"),
        Static("StaticText7", Field<&P::StaticText7>(), 7, 42, 93, "Horizont. angle"),
        Spin("SpinEditAlfa", Field<&P::SpinEditAlfa>(), 117, 41, 359, 5,
             Spoken("horizontal angle")),
        Static("StaticText8", Field<&P::StaticText8>(), 7, 68, 86, "Vertical angle"),
        Spin("SpinEditBeta", Field<&P::SpinEditBeta>(), 117, 67, 90, 1, Spoken("vertical angle")),
        Static("StaticText14", Field<&P::StaticText14>(), 241, 22, 39, "Scale"),
        Static("StaticText15", Field<&P::StaticText15>(), 183, 42, 20, "x ="),
        Edit("EditX1", Field<&P::EditX1>(), 202, 42, 39, defaults.x1,
             Spoken("left end of the picture"), On<&P::SetY2>()),
        Edit("EditX2", Field<&P::EditX2>(), 248, 42, 39, defaults.x2,
             Spoken("right end of the picture"), On<&P::SetY2>()),
        Static("StaticText16", Field<&P::StaticText16>(), 183, 68, 21, "y ="),
        Edit("EditY1", Field<&P::EditY1>(), 202, 68, 39, defaults.y1,
             Spoken("bottom end of the picture"), On<&P::SetY2>()),
        y2,
        Static("StaticText1", Field<&P::StaticText1>(), 169, 94, 107, "Parameters limits"),
        Static("StaticText2", Field<&P::StaticText2>(), 163, 120, 14, "t="),
        Edit("EditT1", Field<&P::EditT1>(), 182, 120, 40, defaults.t1, Spoken("t from")),
        Edit("EditT2", Field<&P::EditT2>(), 228, 120, 39, defaults.t2, Spoken("t to")),
        Static("StaticText4", Field<&P::StaticText4>(), 7, 94, 39, "x(r,s)="),
        Edit("EditRovX", Field<&P::EditRovX>(), 52, 94, 105, defaults.x, Spoken("x of t")),
        Static("StaticText5", Field<&P::StaticText5>(), 7, 120, 40, "y(r,s)="),
        Edit("EditRovY", Field<&P::EditRovY>(), 52, 120, 105, defaults.y, Spoken("y of t")),
        Static("StaticText6", Field<&P::StaticText6>(), 7, 146, 39, "z(r,s)="),
        Edit("EditRovZ", Field<&P::EditRovZ>(), 52, 146, 105, defaults.z, Spoken("z of t")),
        exitButton,
    };
    // These strings repeat the names given to the controls above, so renaming one means changing
    // both places.
    d.tabOrder = {"EditX1",   "EditX2",   "EditY1",   "Exit_Button",  "EditT1",      "EditT2",
                  "EditRovX", "EditRovY", "EditRovZ", "SpinEditAlfa", "SpinEditBeta"};
    return d;
  }();
  return def;
}
