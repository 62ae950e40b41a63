// spacecurve: draws a space curve x(t), y(t), z(t) in parallel projection.
#include <cstdio>
#include <cstring>

#include "controlpanel/startup.h"
#include "platform/forms/application.h"
#include "platform/forms/platform.h"

namespace {

const char kUsage[] =
    "Usage: spacecurve [--help] [--version] [Qt options]\n"
    "Draws a space curve given by x(t), y(t) and z(t) in parallel projection. Type the\n"
    "expressions, the parameter limits and the picture window into the control panel and\n"
    "turn the view with its two angle boxes; the picture is drawn anew when you come back\n"
    "to the panel and whenever an angle changes.\n"
    "\n"
    "Without a display:\n"
    "  spacecurve-render  draws the same picture into a PNG file\n"
    "  spacecurve-eval    evaluates expressions with the same evaluator\n"
    "\n"
    "See spacecurve(1) for the expression language.\n";

}  // namespace

int main(int argc, char** argv) {
  // Answered before Qt starts, so that they need no display.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::puts("spacecurve " SPACECURVE_VERSION);
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
  }
  forms::TPlatform platform(argc, argv, "spacecurve", SPACECURVE_VERSION);
  forms::TApplication application;
  StartUp();
  return application.Run();
}
