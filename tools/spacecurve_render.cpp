// spacecurve-render: the program's start-up and plot without a display, written to a picture file.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "calcul/misreadings.h"
#include "controlpanel/controlpanel.h"
#include "controlpanel/draw3d.h"
#include "controlpanel/startup.h"
#include "graph3d/recording.h"
#include "platform/forms/application.h"
#include "platform/forms/picturefile.h"
#include "platform/forms/platform.h"
#include "platform/forms/spinedit.h"
#include "platform/rtl/text.h"

namespace {

const char kUsage[] =
    "Usage: spacecurve-render [OPTION VALUE]... [--scale K] [--smooth] -o FILE\n"
    "       spacecurve-render --help | --version\n"
    "Draws spacecurve's picture without a display and writes it to FILE, by its ending:\n"
    "  FILE.png   the exact 600x600 picture the window shows, pixel for pixel\n"
    "  FILE.svg, FILE.pdf   the same plot as vector paths in a 600x600 view box\n"
    "  --scale K  (1 to 8) a PNG K times larger, drawn smooth from the vector paths\n"
    "  --smooth   a PNG drawn smooth from the vector paths even at --scale 1\n"
    "Each option sets the control panel's field of the same name, as typed:\n"
    "  --x EXPR  --y EXPR  --z EXPR     the curve's expressions\n"
    "  --t1 V  --t2 V                   the parameter limits\n"
    "  --x1 V  --x2 V  --y1 V           the picture window (y2 follows, as on screen)\n"
    "  --alpha N  --beta N              the horizontal and vertical angle\n"
    "Unset fields keep the panel's defaults. An error or fault is printed on standard\n"
    "error as 'error: ...' or 'fault: ...' (exit status 1); the picture drawn up to\n"
    "that point is still written, unless the failure came before anything was drawn.\n"
    "A picture that cannot be written leaves any older file as it was (exit status 1).\n";

int Usage(const std::string& problem) {
  std::fprintf(stderr, "spacecurve-render: %s\n%s", problem.c_str(), kUsage);
  return 2;
}

const std::vector<std::string> kOptions = {"x",  "y",  "z",  "t1",    "t2",
                                           "x1", "x2", "y1", "alpha", "beta"};

forms::TEdit* EditFor(const std::string& option) {
  TControl_Panel& p = *Control_Panel;
  const std::map<std::string, forms::TEdit*> edits = {
      {"x", p.EditRovX}, {"y", p.EditRovY}, {"z", p.EditRovZ}, {"t1", p.EditT1},
      {"t2", p.EditT2},  {"x1", p.EditX1},  {"x2", p.EditX2},  {"y1", p.EditY1}};
  const auto it = edits.find(option);
  return it == edits.end() ? nullptr : it->second;
}

// Every option whose text the panel reads other than as written, on standard error; the
// picture is drawn from what is read, as the window would draw it.
void WarnOfMisreadings(const std::map<std::string, std::string>& fields) {
  for (const auto& [name, text] : fields) {
    const std::string option = "--" + name;
    if (name == "alpha" || name == "beta") {
      if (!forms::TSpinEdit::ParseWhole(text))
        std::fprintf(stderr, "warning: %s %s is read as 0 (not a whole number)\n", option.c_str(),
                     text.c_str());
    } else if (name == "x" || name == "y" || name == "z") {
      for (const calcul::TMisreading& m : calcul::Misreadings(rtl::Utf8ToCp1250(text)))
        std::fprintf(stderr, "warning: %s: %s\n", option.c_str(),
                     rtl::Cp1250ToUtf8(calcul::HintText(m)).c_str());
    } else if (double value = 0; calcul::NumberMisread(text, value)) {
      std::fprintf(stderr, "warning: %s %s is read as %s\n", option.c_str(), text.c_str(),
                   calcul::ShortNumber(value).c_str());
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> fields;
  std::string output;
  int scale = 1;
  bool smooth = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (arg == "--version") {
      std::puts("spacecurve-render " SPACECURVE_VERSION);
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (arg == "--smooth") {
      smooth = true;
      continue;
    }
    std::string name = arg, value;
    bool inlineValue = false;
    if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      inlineValue = true;
    }
    const bool isOutput = name == "-o" || name == "--output";
    const bool isScale = name == "--scale";
    const bool isField = name.rfind("--", 0) == 0 && std::find(kOptions.begin(), kOptions.end(),
                                                               name.substr(2)) != kOptions.end();
    if (!isOutput && !isField && !isScale) return Usage("unknown option " + name);
    if (!inlineValue) {
      if (i + 1 >= argc) return Usage(name + " needs a value");
      value = argv[++i];
    }
    if (isOutput) {
      output = value;
    } else if (isScale) {
      if (value.size() != 1 || value[0] < '1' || value[0] > '8')
        return Usage("--scale takes a whole number from 1 to 8");
      scale = value[0] - '0';
    } else {
      fields[name.substr(2)] = value;
    }
  }
  if (output.empty()) return Usage("-o FILE is required");
  const forms::TPictureKind kind = forms::KindOfName(output, smooth || scale > 1);
  if (scale > 1 && kind != forms::TPictureKind::SmoothPng)
    return Usage("--scale is for PNG pictures");

  // The options are ours: Qt sees none of them.
  int qtArgc = 1;
  forms::TPlatform platform(qtArgc, argv, forms::TPlatform::TMode::Headless, "spacecurve-render",
                            SPACECURVE_VERSION);
  forms::TApplication application;
  bool failed = false;
  bool quiet = false;  // the plots that setting the angles runs are not the one asked for
  // One cause can reach more than one handler (a bad x1 faults when its box is left and again
  // in the plot): each failure is told once.
  std::set<std::string> told;
  application.MessageDetailSink = [&](forms::TBoxKind kind, const std::string&,
                                      const std::string& text, const std::string& detail) {
    if (quiet) return;
    failed = true;
    std::string line = kind == forms::TBoxKind::Error ? "error: " : "fault: ";
    line.append(text);
    if (!told.insert(line).second) return;
    // The message as the box shows it, then where and what it means, as the box says below it.
    std::fprintf(stderr, "%s\n", line.c_str());
    if (!detail.empty()) std::fprintf(stderr, "%s\n", detail.c_str());
  };
  // The start-up's own plot is of the defaults, which cannot fail; the one that counts comes
  // after the fields are set.
  quiet = true;
  StartUp();
  TControl_Panel& panel = *Control_Panel;
  const std::map<std::string, forms::TSpinEdit*> spins = {{"alpha", panel.SpinEditAlfa},
                                                          {"beta", panel.SpinEditBeta}};
  for (const auto& [name, box] : spins)
    if (const auto it = fields.find(name); it != fields.end()) box->SetText(it->second);
  quiet = false;
  WarnOfMisreadings(fields);
  for (const auto& [name, value] : fields) {
    forms::TEdit* edit = EditFor(name);
    if (!edit) continue;
    edit->SetText(value);
    // Leaving the box, as the user would, runs its OnExit.
    if (edit->OnExit) application.Dispatch(edit->OnExit, edit);
  }
  // The panel's activation draws the picture: from the view window back to the panel. Going
  // to another window does not leave a spin box, so a typed angle stays as typed.
  bool drawn = false;  // the picture has been cleared for this plot: it belongs to the options
  panel.PlotStarted = [&drawn] { drawn = true; };
  graph3d::TRecording recording;  // the same plot as paths, for the vector and smooth pictures
  Draw3D->Destination = &recording;
  application.SetActiveForm(Draw3D);
  application.SetActiveForm(Control_Panel);

  if (!drawn) {
    std::fprintf(stderr, "spacecurve-render: nothing was drawn; %s not written\n", output.c_str());
    return 1;
  }
  std::string why;
  const bool written = forms::SavePicture(Draw3D->Bitmap, recording, kind, scale, output, why);
  if (!written) {
    std::fprintf(stderr, "spacecurve-render: cannot write %s: %s\n", output.c_str(), why.c_str());
    return 1;
  }
  return failed ? 1 : 0;
}
