#include "controlpanel/startup.h"

#include "controlpanel/calculform.h"
#include "controlpanel/controlpanel.h"
#include "platform/forms/application.h"

void StartUp() {
  forms::Application->CreateForm(CalculForm, CalculFormDefinition());
  forms::Application->CreateForm(Control_Panel, ControlPanelDefinition());
}
