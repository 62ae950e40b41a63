#include "controlpanel/startup.h"

#include "controlpanel/calculform.h"
#include "controlpanel/controlpanel.h"
#include "platform/forms/application.h"

void StartUp(const scene::TCurve* first, const std::string& path) {
  forms::Application->CreateForm(CalculForm, CalculFormDefinition());
  forms::Application->CreateForm<TControl_Panel>(Control_Panel, ControlPanelDefinition(),
                                                 [first, &path](TControl_Panel& panel) {
                                                   panel.FirstCurve = first;
                                                   panel.FirstPath = path;
                                                 });
}
