// What a form and its controls need of the program that hosts them: running a handler inside
// the guard, ending the program, the active form, a beep, and freeing the mouse before a modal
// window. The application object is the host; the forms reach it only through this.
#pragma once

#include "platform/forms/object.h"

namespace forms {

class TForm;

class THost {
 public:
  // Runs a handler; an error that escapes it goes to the general error report.
  virtual void Dispatch(const THandler& handler, TObject* sender) = 0;
  // Ends the event loop; the program then ends with exit code 0.
  virtual void Terminate() = 0;
  // Makes `form` the active form; its OnActivate runs when that is a change.
  virtual void SetActiveForm(TForm* form) = 0;
  virtual void Beep() = 0;
  // Ends every press of a button and every grab of the mouse or keyboard: a modal window is
  // about to take them.
  virtual void EndPressesAndGrabs() = 0;

 protected:
  ~THost() = default;
};

}  // namespace forms
