// spacecurve: draws a space curve x(t), y(t), z(t) in parallel projection.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "controlpanel/curvewindow.h"
#include "controlpanel/startup.h"
#include "platform/forms/application.h"
#include "platform/forms/platform.h"
#include "platform/forms/signals.h"
#include "scene/curvefile.h"
#include "session/session.h"
#include "tools/usage.h"

namespace {

const char kUsage[] =
    "Usage: spacecurve [FILE.curve | --last] [--help] [--version] [Qt options]\n"
    "Draws a space curve given by x(t), y(t) and z(t) in parallel projection. Type the\n"
    "expressions, the parameter limits and the picture window into the control panel and\n"
    "turn the view with its two angle boxes; the picture is drawn anew when you come back\n"
    "to the panel and whenever an angle changes.\n"
    "\n"
    "  FILE.curve  opens the curve file and draws its curve first\n"
    "  --last      opens what the panel held when the program last ended\n"
    "\n"
    "Without a display:\n"
    "  spacecurve-render  draws the same picture into a PNG, SVG or PDF file\n"
    "  spacecurve-eval    evaluates expressions with the same evaluator\n"
    "\n"
    "See spacecurve(1) for the expression language and the curve files.\n";

int Usage(const std::string& problem) {
  return tools::UsageError("spacecurve", problem);
}

// Keeps what the panel holds for --last, once: after the event loop, or when the program is
// ended from inside it (Qt ends it so when the display is lost).
std::function<void()> keepSession;
void KeepSession() {
  if (const std::function<void()> keep = std::exchange(keepSession, nullptr)) keep();
}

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
    for (const char* name : {"--help=", "--version="})
      if (std::strncmp(argv[i], name, std::strlen(name)) == 0)
        return Usage(std::string(name, std::strlen(name) - 1) + " takes no value");
  }
  forms::TPlatform platform(argc, argv, "spacecurve", SPACECURVE_VERSION);
  // What writes killed before left in the state folder.
  session::RemoveLeftovers();
  // What Qt left of the command line is ours.
  std::string path;
  bool last = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const std::string name = arg.substr(0, arg.find('='));
    if (arg == "--last")
      last = true;
    else if (name == "--last")
      return Usage("--last takes no value");
    else if (!arg.empty() && arg[0] == '-')
      return Usage("unknown option " + name);
    else if (!path.empty())
      return Usage("one curve file at most: " + arg);
    else
      path = arg;
  }
  if (last && !path.empty()) return Usage("a curve file or --last, not both");

  // A file that reads well is the first picture; one that does not is told in a box over the
  // panel's defaults.
  scene::TCurve first;
  std::string error;
  const std::string firstPath = last ? session::LastSessionPath() : path;
  const bool firstRead = !firstPath.empty() && scene::ReadCurveFile(firstPath, first, error);
  TProgram program;  // outlives the windows
  forms::TApplication application;
  // Nothing typed is lost: what the panel held is kept for --last, however the program ends.
  keepSession = [&program] {
    std::string why;
    if (!session::SaveLastSession(program.document.Curve(), program.document.Path(), why))
      std::fprintf(stderr, "spacecurve: the session could not be kept: %s\n", why.c_str());
  };
  std::atexit(KeepSession);
  // A shutdown, a logout or a closed terminal ends the program as Exit does.
  forms::TEndOnSignals signals([&application](int) { application.Terminate(); });
  StartUp(program, firstRead ? &first : nullptr, last ? std::string() : path);
  if (!firstRead && (last || !firstPath.empty())) FirstFileUnread(program, firstPath, last);
  // The last session's work on a file is that file's, unsaved where it differs.
  if (last && firstRead) program.curveWindow->Resume(session::LastSessionFile());
  const int code = application.Run();
  KeepSession();
  // Ended by a signal: the status says which, as the shell tells it.
  return forms::TEndOnSignals::Received() ? 128 + forms::TEndOnSignals::Received() : code;
}
