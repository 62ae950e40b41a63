// spacecurve: draws a space curve x(t), y(t), z(t) in parallel projection.
#include <QApplication>

#include "controlpanel/startup.h"
#include "platform/forms/application.h"

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  QApplication::setApplicationName("spacecurve");
  forms::TApplication application;
  StartUp();
  return application.Run();
}
