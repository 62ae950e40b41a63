/*
 * Builds the evaluator window's definition on the first call and returns that same object on later
 * ones; the window pointer starts null until the window is made.
 */
#include "controlpanel/calculform.h"

TCalculForm* CalculForm = nullptr;

const forms::TFormDef& CalculFormDefinition() {
  static const forms::TFormDef def = [] {
    forms::TFormDef d;
    d.name = "CalculForm";
    d.caption = "CalculForm";
    d.left = 1277;
    d.top = -12;
    d.width = 464;
    d.height = 214;
    d.visible = false;
    d.enabled = false;  // takes no mouse or keyboard input
    d.font = {"MS Sans Serif", 10};
    d.closeAction = forms::TCloseAction::EndProgram;  // the main window
    return d;
  }();
  return def;
}
