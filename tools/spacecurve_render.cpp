// spacecurve-render: a sketch of the options, plotted without any window and written to a
// picture file.
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "calcul/misreadings.h"
#include "controlpanel/explain.h"
#include "graph3d/recording.h"
#include "platform/picture/picturefile.h"
#include "platform/rtl/fpfault.h"
#include "platform/rtl/numconv.h"
#include "platform/rtl/text.h"
#include "scene/scene.h"
#include "scene/sketch.h"
#include "tools/render_qt.h"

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

// Every option whose text the panel reads other than as written, on standard error; the
// picture is drawn from what is read, as the window would draw it.
void WarnOfMisreadings(const std::map<std::string, std::string>& fields) {
  for (const auto& [name, text] : fields) {
    const std::string option = "--" + name;
    if (name == "alpha" || name == "beta") {
      if (!rtl::ParseWhole(text))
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

// Failures as the window's boxes would show them: the message, then the box's text under it.
// One cause can reach more than one step (a bad x1 faults when y2 follows and again in the
// plot): each failure is told once.
class TReport {
 public:
  void Error(const std::string& message, const std::string& detail) {
    Tell("error: " + message, detail);
  }
  void Fault(const std::exception& fault, const std::string& detail) {
    Tell("fault: " + rtl::ErrorReportText(fault.what()), detail);
  }
  bool Failed() const { return !told_.empty(); }

 private:
  void Tell(const std::string& line, const std::string& detail) {
    if (!told_.insert(line).second) return;
    std::fprintf(stderr, "%s\n", line.c_str());
    if (!detail.empty()) std::fprintf(stderr, "%s\n", detail.c_str());
  }
  std::set<std::string> told_;
};

// The options' sketch: the panel's defaults, each option's field as typed. y2 follows as it
// does when x1, x2 or y1's box is left, once for each of them given, in that order.
scene::TSketch SketchOf(const std::map<std::string, std::string>& fields, graph3d::TView3D& view,
                        TReport& report) {
  scene::TSketch sketch;
  for (const auto& [name, value] : fields) sketch.*scene::FindSketchField(name)->text = value;
  for (const char* name : {"x1", "x2", "y1"}) {
    if (!fields.count(name)) continue;
    try {
      if (scene::FollowY2(sketch, scene::kPictureWidth, scene::kPictureHeight, view))
        sketch.y2 = scene::Y2Text(view.Y2);
    } catch (const std::exception& fault) {
      report.Fault(fault, {});
    }
  }
  return sketch;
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
    const bool isField = name.rfind("--", 0) == 0 && scene::FindSketchField(name.substr(2));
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
  const picture::TPictureKind kind = picture::KindOfName(output, smooth || scale > 1);
  if (scale > 1 && kind != picture::TPictureKind::SmoothPng)
    return Usage("--scale is for PNG pictures");

  // Qt's painters start before anything else of Qt (the words under a message start Qt's
  // core alone when they are needed first).
  struct TQtSession {
    ~TQtSession() { render::StopQt(); }
  } qtSession;
  if (std::string why; kind != picture::TPictureKind::ExactPng && !render::StartQt(true, why)) {
    std::fprintf(stderr, "spacecurve-render: %s\n", why.c_str());
    return 1;
  }
  TReport report;
  WarnOfMisreadings(fields);
  graph3d::TView3D view;
  view.Bitmap.SetWidth(scene::kPictureWidth);
  view.Bitmap.SetHeight(scene::kPictureHeight);
  const scene::TSketch sketch = SketchOf(fields, view, report);

  calcul::TCalcul calc;
  graph3d::TRecording recording;  // the same plot as paths, for the vector and smooth pictures
  view.Destination = &recording;
  sampling::TExpressions e;
  scene::TProgress progress;
  bool drawn = false;  // the picture has been cleared for this plot: it belongs to the options
  try {
    scene::ReadSketch(sketch, view, e);
    drawn = true;
    const scene::TPlotResult result = scene::Plot(view, calc, e, progress);
    if (!result.message.empty()) {
      const std::string& text = result.expression == 'x'   ? sketch.x
                                : result.expression == 'y' ? sketch.y
                                                           : sketch.z;
      report.Error(result.message, ErrorDetail(result, text));
    }
  } catch (const rtl::EMathError& fault) {
    report.Fault(fault, FaultCause(fault, progress, sketch, view, calc.VarT));
  } catch (const std::exception& fault) {
    report.Fault(fault, {});
  }

  if (!drawn) {
    std::fprintf(stderr, "spacecurve-render: nothing was drawn; %s not written\n", output.c_str());
    return 1;
  }
  std::string why;
  const raster::TBitmap& bitmap = view.Bitmap;
  const bool written = picture::SavePicture(
      bitmap, recording.Picture(bitmap.Width(), bitmap.Height()), kind, scale, output, why);
  if (!written) {
    std::fprintf(stderr, "spacecurve-render: cannot write %s: %s\n", output.c_str(), why.c_str());
    return 1;
  }
  return report.Failed() ? 1 : 0;
}
