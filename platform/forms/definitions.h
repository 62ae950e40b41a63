// Window definitions: declarative tables of a form and its controls. Handlers and control
// fields are bound to members of the form's class (forms::On and forms::Field in form.h), so a
// wrong name does not compile.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/raster/colour.h"

namespace forms {

class TForm;
class TControl;
class TObject;

// A handler of the form's class, run on the form that the definition built.
using TBinding = void (*)(TForm& form, TObject* sender);
// Stores a control in a field of the form's class; false when the control is of another kind.
using TFieldBinding = bool (*)(TForm& form, TControl* control);

enum TAlign { alNone, alClient };

enum class TControlKind {
  StaticText,
  Edit,
  SpinEdit,
  Button,
  Panel,
  Image,
  Slider,
  CheckBox,
  ListBox
};

// What closing a form with its close box does.
enum class TCloseAction { Hide, EndProgram };

// A font by name and character height: the height of a line of its characters (ascent plus
// descent) in pixels, as the window definitions give it.
struct TFontDef {
  std::string name;
  int pixelHeight = 0;
};

struct TControlDef {
  TControlKind kind;
  std::string name;
  int left = 0, top = 0, width = 0, height = 0;
  std::string text;    // caption or default text
  std::string parent;  // empty: the form itself
  TAlign align = alNone;
  bool enabled = true;
  bool visible = true;
  std::optional<TFontDef> font;  // none: the form's font
  // Static texts: keep the defined width and break long captions into lines (else a static
  // text sizes itself to its caption).
  bool wordWrap = false;
  // Static texts: the mouse can select the text, and the context menu copies it; the text
  // keeps its defined size.
  bool selectable = false;
  // Spin edits and sliders.
  int value = 0, minValue = 0, maxValue = 0, increment = 1;
  TFieldBinding field = nullptr;  // none: the control has no field of its own
  TBinding onExit = nullptr, onChange = nullptr, onClick = nullptr;
  // What a screen reader calls it, in English (translated when the control is made); empty:
  // its caption.
  std::string spoken;
};

// Marks an English text as one that is translated where it is used (a control's spoken name).
constexpr const char* Spoken(const char* english) {
  return english;
}

inline TControlDef Control(TControlKind kind, std::string name, int left, int top, int width,
                           int height, std::string text = "") {
  TControlDef d;
  d.kind = kind;
  d.name = std::move(name);
  d.left = left;
  d.top = top;
  d.width = width;
  d.height = height;
  d.text = std::move(text);
  return d;
}

struct TFormDef {
  std::string name;
  std::string caption;
  int left = 0, top = 0, width = 0, height = 0;  // outer size
  bool visible = false;
  bool enabled = true;
  std::optional<raster::TColor> color;  // none: the platform's
  TFontDef font;
  TCloseAction closeAction = TCloseAction::Hide;
  TBinding onCreate = nullptr, onActivate = nullptr;
  std::vector<TControlDef> controls;
  std::vector<std::string> tabOrder;  // the first one gets the focus at the first activation
};

}  // namespace forms
