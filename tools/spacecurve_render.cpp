// spacecurve-render: a sketch of the options, plotted without any window and written to a
// picture file.
#include <getopt.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "calcul/misreadings.h"
#include "graph3d/recording.h"
#include "platform/files/filewrite.h"
#include "platform/picture/bitmaptext.h"
#include "platform/picture/meshfile.h"
#include "platform/picture/picturefile.h"
#include "platform/picture/video.h"
#include "platform/rtl/fpfault.h"
#include "platform/rtl/numconv.h"
#include "platform/rtl/text.h"
#include "platform/rtl/words.h"
#include "report/explain.h"
#include "scene/animation.h"
#include "scene/charts.h"
#include "scene/curvefile.h"
#include "scene/landmarks.h"
#include "scene/link.h"
#include "scene/meshcurves.h"
#include "scene/points.h"
#include "scene/scene.h"
#include "scene/sketch.h"
#include "scene/totals.h"
#include "tools/render_qt.h"
#include "tools/usage.h"

namespace {

const char kUsageHead[] =
    "Usage: spacecurve-render [FILE.curve] [OPTION VALUE]... [--size WxH] [--scale K] -o OUT\n"
    "       spacecurve-render [FILE.curve] [OPTION VALUE]... --geometry [-o OUT]\n"
    "       spacecurve-render [FILE.curve] [OPTION VALUE]... --link\n"
    "       spacecurve-render [FILE.curve] [OPTION VALUE]... --totals [-o OUT]\n"
    "       spacecurve-render [FILE.curve] [OPTION VALUE]... --chart curvature|torsion|speed\n"
    "                         [--chart-against t|s] [--size WxH] [--scale K] -o OUT\n"
    "       spacecurve-render [FILE.curve] [OPTION VALUE]... --special-points [-o OUT]\n"
    "       spacecurve-render [FILE.curve] [OPTION VALUE]... --animate turn|point|r|s|c|j\n"
    "                         [--frames N] [--delay MS] [--jobs N] [--quiet]\n"
    "                         -o OUT.gif|OUT.webm|OUT.mp4\n"
    "       spacecurve-render --help | --version\n"
    "Draws spacecurve's picture without a display and writes it to OUT, by its ending:\n"
    "  OUT.png    the exact picture the window shows, pixel for pixel\n"
    "  OUT.svg, OUT.pdf   the same plot as vector paths in a view box of the picture's size\n"
    "  OUT.tex    the same paths as a LaTeX tikzpicture (needs only the tikz package),\n"
    "             a pixel 1/96 inch, K times that with --scale K\n"
    "  OUT.curve  no picture: the curve file of the sketch (the file's and the options')\n"
    "  OUT.gif    with --animate: a looping GIF of exact pictures; turn: the horizontal\n"
    "             angle once around from the sketch's in N frames; point: t0 from t1 to\n"
    "             t2; r, s, c or j: the parameter from its range's low end to its high\n"
    "             end (N from 1 to 1000, 60 unless given; the delay between frames in ms,\n"
    "             50 unless given, is rounded to hundredths of a second, halves up);\n"
    "             the frames are drawn by N workers at once (--jobs, 1 to 64, the\n"
    "             number of cores unless given; the file is the same for every N), and\n"
    "             a terminal is shown their progress on standard error (not --quiet)\n"
    "  OUT.webm, OUT.mp4  with --animate: the same frames as a video, VP9 or H.264,\n"
    "             at 1000 / MS frames a second (an odd side gets a white row or column)\n"
    "  OUT.obj, OUT.stl, OUT.ply   no picture: each shown curve as a closed tube to\n"
    "             print, in the curve's units, of radius --tube (2 % of the curve's\n"
    "             extent unless set), a capped piece where the curve has a gap; an\n"
    "             OBJ's colours go in OUT.mtl beside it; STL is binary\n"
    "  --scale K  (1 to 8) a PNG K times larger, drawn smooth from the vector paths (or a\n"
    "             TikZ picture K times larger)\n"
    "  --size WxH the picture's size in pixels (each from 100 to 8000; 600x600 unless\n"
    "             given): the window x1..x2 by y1..y2 shown whole and centred, a\n"
    "             longer side showing more around it, as in the window; W x H x K x K\n"
    "             at most 100,000,000 pixels\n"
    "FILE.curve, when given, is the curve to draw; the options win over it. Each option\n"
    "sets the control panel's field of the same name, as typed (a switch alone is on,\n"
    "=off turns it off):\n";
const char kUsageTail[] =
    "  --title TEXT  --note TEXT        what the curve is (kept in a curve file)\n"
    "  --geometry                       print the point's numbers, a line each: t, point,\n"
    "                                   tangent, normal, binormal, speed, curvature,\n"
    "                                   torsion, arc_length (from t1), curvature_centre,\n"
    "                                   osculating_sphere_centre, osculating_sphere_radius;\n"
    "                                   'undefined' and why\n"
    "                                   where one has no value. No picture without -o.\n"
    "  --link                           print the page's address fragment of the sketch:\n"
    "                                   the fields that differ from their defaults\n"
    "  --totals                         print the total curvature and total torsion over\n"
    "                                   [t1, t2] and a bound of each one's error, and\n"
    "                                   whether the curve is closed: 'total curvature',\n"
    "                                   'total torsion', 'closed', each a tab, then V, a\n"
    "                                   tab and E (or 'undefined', a tab and why), or yes\n"
    "                                   or no. No picture without -o.\n"
    "  --chart curvature|torsion|speed  OUT (.png, .svg, .pdf) is a chart of the quantity\n"
    "                                   over [t1, t2] instead of the picture, with the\n"
    "                                   point t0 marked (600x400 unless --size is given)\n"
    "  --chart-against t|s              the chart's horizontal axis: t (unless given) or\n"
    "                                   the arc length s from t1\n"
    "  --special-points                 print the curve's special points over t1..t2, a\n"
    "                                   line each, proven one to a bracket of t:\n"
    "                                   KIND<TAB>T<TAB>LO<TAB>HI<TAB>X Y Z, T the shortest\n"
    "                                   number in LO..HI; KIND stationary, inflection,\n"
    "                                   zero-torsion, curvature-max, curvature-min (vertex\n"
    "                                   where neither is proven), torsion-max, torsion-min,\n"
    "                                   crossing (then <TAB>U<TAB>over|under: the other\n"
    "                                   strand's t, and whether T's is in front),\n"
    "                                   unresolved, constant-curvature or constant-torsion\n"
    "                                   (a stretch LO..HI, T '-', X Y Z at its middle).\n"
    "                                   No picture without -o.\n"
    "Unset fields keep the panel's defaults. An error or fault is printed on standard\n"
    "error as 'error: ...' or 'fault: ...' (exit status 1); the picture drawn up to\n"
    "that point is still written, unless the failure came before anything was drawn.\n"
    "A curve file that cannot be read is told as 'FILE:LINE: what is wrong' and nothing\n"
    "is written (exit status 1). A picture that cannot be written leaves any older file\n"
    "as it was (exit status 1); OUT is a file: a folder, a pipe or a device is refused\n"
    "before anything is drawn.\n";

// The usage, its field lines made from the field table: the option, its value, its help.
constexpr size_t kHelpColumn = 35;
std::string UsageText() {
  std::string text = kUsageHead;
  for (const scene::TSketchField& f : scene::kSketchFields) {
    std::string option("  --");
    option.append(f.name);
    if (f.kind == scene::TFieldKind::Choice) {
      option.push_back(' ');
      for (std::string_view c : scene::Choices(f.name)) option.append(c).push_back('|');
      option.pop_back();
    } else if (!f.value.empty()) {
      option.append(" ").append(f.value);
    }
    option.resize(std::max<size_t>(option.size() + 1, kHelpColumn), ' ');
    // The help in words up to the 80th column, under itself.
    std::string_view help = f.help;
    while (!help.empty()) {
      size_t cut = help.size();
      if (option.size() + cut > 80) cut = help.rfind(' ', 80 - option.size());
      if (cut == std::string_view::npos || cut == 0) cut = help.size();
      text.append(option).append(help.substr(0, cut)).push_back('\n');
      help.remove_prefix(std::min(help.size(), cut + 1));
      option.assign(kHelpColumn, ' ');
    }
  }
  return text + kUsageTail;
}

constexpr int kMostJobs = 64;
// The sides a picture may have, in pixels.
constexpr int kLeastSide = 100, kMostSide = 8000;
// The most pixels a picture may have, its scale's included: memory stays bounded (the manual
// page says how far).
constexpr long long kMostPixels = 100'000'000;

// A count with its thousands set apart: 100,000,000.
std::string Grouped(long long n) {
  const std::string digits = std::to_string(n);
  std::string grouped;
  for (size_t k = 0; k < digits.size(); ++k) {
    if (k > 0 && (digits.size() - k) % 3 == 0) grouped.push_back(',');
    grouped.push_back(digits[k]);
  }
  return grouped;
}

// A list's words, as a person reads them.
std::string ListedText(const scene::TSketchField& f) {
  std::vector<std::string_view> words;
  for (std::string_view c : f.choices)
    if (!c.empty()) words.push_back(c);
  return scene::ChoicesText(words);
}

int Usage(const std::string& problem) {
  return tools::UsageError("spacecurve-render", problem);
}

// Every field whose text the panel reads other than as written, on standard error, named as
// `label` names it ("--x1", "FILE: x1"); the picture is drawn from what is read, as the window
// would draw it.
void WarnOfMisreadings(const std::map<std::string, std::string>& fields,
                       const std::function<std::string(const std::string&)>& label) {
  for (const auto& [name, text] : fields) {
    const std::string option = label(name);
    const scene::TSketchField* field = scene::FindSketchField(name);
    // A colour or a count that is none is refused by the plot, with its own message.
    if (!field || !scene::Choices(name).empty() || field->kind == scene::TFieldKind::Colour ||
        field->kind == scene::TFieldKind::Count || field->kind == scene::TFieldKind::File ||
        field->kind == scene::TFieldKind::List)
      continue;
    if (field->kind == scene::TFieldKind::Angle) {
      if (!rtl::ParseWhole(text))
        std::fprintf(stderr, "warning: %s %s is read as 0 (not a whole number)\n", option.c_str(),
                     text.c_str());
    } else if (field->kind == scene::TFieldKind::Expression) {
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

// What the command line asks for.
struct TRequest {
  std::string curveFile;                      // none: the panel's defaults
  std::map<std::string, std::string> fields;  // by the sketch's names, and title and note
  std::string output;
  int scale = 1;
  int width = scene::kPictureWidth, height = scene::kPictureHeight;
  bool geometry = false;
  bool link = false;
  bool specialPoints = false;
  bool animate = false;
  scene::TAnimation animation;
  int jobs = 0;  // 0: one a core
  bool quiet = false;
  // The totals printed; a chart written instead of the picture.
  bool totals = false;
  bool sized = false;  // --size given
  std::optional<scene::TChartQuantity> chart;
  std::optional<scene::TChartAxis> chartAgainst;
};

// The output's kind by its ending. False for any other ending, which is a mistake rather than
// a wish for a PNG.
enum class TOutput { Picture, Curve, Animation, Mesh };
bool OutputOf(const std::string& path, TOutput& output) {
  const std::string ending = picture::LowerEnding(path);
  const bool moving = ending == "gif" || ending == "webm" || ending == "mp4";
  output = ending == "curve" ? TOutput::Curve : moving ? TOutput::Animation : TOutput::Picture;
  // The tubes to print.
  if (picture::TMeshKind mesh; picture::MeshKindOfName(path, mesh)) {
    output = TOutput::Mesh;
    return true;
  }
  return ending == "curve" || ending == "png" || ending == "svg" || ending == "pdf" ||
         ending == "tex" || moving;
}

// The options, for getopt_long: the tool's own, then one for each field of the sketch (a
// switch's value optional: alone it is on) and the curve's title and note.
enum TOptionCode : int {
  kOutputCode = 'o',
  kHelpCode = 'h',
  kPositional = 1,  // a word that is no option, as getopt_long hands it on in order
  kVersionCode = 256,
  kSizeCode,
  kGeometryCode,
  kLinkCode,
  kQuietCode,
  kScaleCode,
  kAnimateCode,
  kFramesCode,
  kDelayCode,
  kJobsCode,
  kTitleCode,
  kNoteCode,
  kTotalsCode,
  kChartCode,
  kChartAgainstCode,
  kSpecialPointsCode,
  kFieldCode,  // + the field's row in the field table
};
std::vector<option> Options() {
  std::vector<option> options = {
      {"help", no_argument, nullptr, kHelpCode},
      {"version", no_argument, nullptr, kVersionCode},
      {"output", required_argument, nullptr, kOutputCode},
      {"size", required_argument, nullptr, kSizeCode},
      {"geometry", no_argument, nullptr, kGeometryCode},
      {"link", no_argument, nullptr, kLinkCode},
      {"quiet", no_argument, nullptr, kQuietCode},
      {"scale", required_argument, nullptr, kScaleCode},
      {"animate", required_argument, nullptr, kAnimateCode},
      {"frames", required_argument, nullptr, kFramesCode},
      {"delay", required_argument, nullptr, kDelayCode},
      {"jobs", required_argument, nullptr, kJobsCode},
      {"title", required_argument, nullptr, kTitleCode},
      {"note", required_argument, nullptr, kNoteCode},
      {"totals", no_argument, nullptr, kTotalsCode},
      {"chart", required_argument, nullptr, kChartCode},
      {"chart-against", required_argument, nullptr, kChartAgainstCode},
      {"special-points", no_argument, nullptr, kSpecialPointsCode},
  };
  for (size_t k = 0; k < scene::kSketchFields.size(); ++k) {
    const scene::TSketchField& f = scene::kSketchFields[k];
    // The table's names are literals, so their text ends where a C string does.
    options.push_back({f.name.data(),
                       f.kind == scene::TFieldKind::Switch ? optional_argument : required_argument,
                       nullptr, kFieldCode + static_cast<int>(k)});
  }
  options.push_back({nullptr, 0, nullptr, 0});
  return options;
}

// What is wrong with an option getopt_long refused: a long one is named as the options name
// it (with the value it takes none of, or as shortened to more than one of them), a short one
// as written.
std::string WrongOption(const std::string& arg, int letter, const std::vector<option>& options) {
  if (arg.rfind("--", 0) != 0)
    return "unknown option -" + std::string(1, static_cast<char>(letter));
  const size_t equals = arg.find('=');
  const std::string written = arg.substr(2, equals == std::string::npos ? equals : equals - 2);
  std::vector<std::string> candidates;
  for (const option& o : options) {
    if (!o.name || std::string_view(o.name).rfind(written, 0) != 0) continue;
    if (written == o.name) {
      candidates = {o.name};
      break;
    }
    candidates.push_back(o.name);
  }
  if (candidates.empty()) return "unknown option --" + written;
  if (candidates.size() == 1) return "--" + candidates[0] + " takes no value";
  std::string text = "--" + written + " is ambiguous: it may be";
  for (const std::string& c : candidates) text.append(" --").append(c);
  return text;
}

// A whole number from 1 to `most`, or none.
std::optional<int> WholeFromOne(const char* value, int most) {
  const auto whole = rtl::ParseWhole(value);
  if (!whole || *whole < 1 || *whole > most) return std::nullopt;
  return static_cast<int>(*whole);
}

// Reads the command line into `request`; an exit status when the program ends here (help,
// version, a usage error), else -1.
int ReadArguments(int argc, char** argv, TRequest& request) {
  const std::vector<option> options = Options();
  opterr = 0;  // the tool says what is wrong, in its own words
  optind = 1;
  // "-": the words that are no options come in order; ":": a missing value is told as such.
  int index = -1;
  for (int code; (code = getopt_long(argc, argv, "-:ho:", options.data(), &index)) != -1;
       index = -1) {
    // The option as a person wrote it, without its value; a field's by its one name.
    const std::string written = [&] {
      const std::string arg = argv[optind - 1] ? argv[optind - 1] : "";
      return arg.substr(0, arg.find('='));
    }();
    const std::string name = index >= 0 ? std::string("--") + options[index].name : written;
    const char* value = optarg;
    switch (code) {
      case kPositional:
        if (!request.curveFile.empty())
          return Usage(std::string("one curve file at most: ") + value);
        request.curveFile = value;
        break;
      case '?':
        return Usage(WrongOption(argv[optind - 1] ? argv[optind - 1] : "", optopt, options));
      case ':':
        return Usage(name + " needs a value");
      case kHelpCode:
        std::fputs(UsageText().c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
      case kVersionCode:
        std::puts("spacecurve-render " SPACECURVE_VERSION);
        return std::fflush(stdout) == 0 ? 0 : 1;
      case kOutputCode:
        request.output = value;
        break;
      case kSizeCode: {
        const std::string size = value;
        const size_t x = size.find('x');
        const auto width = WholeFromOne(size.substr(0, x).c_str(), kMostSide);
        const auto height =
            x == std::string::npos ? std::nullopt : WholeFromOne(size.c_str() + x + 1, kMostSide);
        if (!width || !height || *width < kLeastSide || *height < kLeastSide)
          return Usage("--size takes WxH, each from " + std::to_string(kLeastSide) + " to " +
                       std::to_string(kMostSide));
        request.width = *width;
        request.height = *height;
        request.sized = true;
        break;
      }
      case kGeometryCode:
        request.geometry = true;
        break;
      case kLinkCode:
        request.link = true;
        break;
      case kQuietCode:
        request.quiet = true;
        break;
      case kSpecialPointsCode:
        request.specialPoints = true;
        break;
      case kScaleCode:
        if (std::strlen(value) != 1 || value[0] < '1' || value[0] > '8')
          return Usage("--scale takes a whole number from 1 to 8");
        request.scale = value[0] - '0';
        break;
      case kAnimateCode: {
        using TMotion = scene::TAnimation::TMotion;
        const std::string motion = value;
        if (motion == "turn")
          request.animation.motion = TMotion::Turn;
        else if (motion == "point")
          request.animation.motion = TMotion::Point;
        else if (motion == "r" || motion == "s" || motion == "c" || motion == "j")
          request.animation.motion = TMotion::Sweep, request.animation.parameter = motion[0];
        else
          return Usage("--animate is turn, point, r, s, c or j");
        request.animate = true;
        break;
      }
      case kJobsCode:
        if (const auto jobs = WholeFromOne(value, kMostJobs))
          request.jobs = *jobs;
        else
          return Usage("--jobs takes a whole number from 1 to " + std::to_string(kMostJobs));
        break;
      case kFramesCode:
      case kDelayCode: {
        const bool frames = code == kFramesCode;
        const int most = frames ? scene::kMostFrames : scene::kMostDelayMs;
        const auto whole = WholeFromOne(value, most);
        if (!whole) return Usage(name + " takes a whole number from 1 to " + std::to_string(most));
        (frames ? request.animation.frames : request.animation.delayMs) = *whole;
        break;
      }
      case kTitleCode:
        request.fields["title"] = value;
        break;
      case kNoteCode:
        request.fields["note"] = value;
        break;
      case kTotalsCode:
        request.totals = true;
        break;
      case kChartCode:
        if (scene::TChartQuantity q; scene::ChartQuantityOf(value, q))
          request.chart = q;
        else
          return Usage("--chart is curvature, torsion or speed");
        break;
      case kChartAgainstCode:
        if (scene::TChartAxis a; scene::ChartAxisOf(value, a))
          request.chartAgainst = a;
        else
          return Usage("--chart-against is t or s");
        break;
      default: {
        const scene::TSketchField& f = scene::kSketchFields.at(code - kFieldCode);
        const std::string field(f.name);
        const std::string text = value ? value : "on";  // a switch alone is on
        const auto choices = scene::Choices(field);
        if (!choices.empty() && std::find(choices.begin(), choices.end(), text) == choices.end())
          return Usage(name + " is " +
                       (f.kind == scene::TFieldKind::Switch
                            ? "on or off"
                            : "one of " + scene::ChoicesText(choices)));
        // A list's words, each one of its choices.
        if (const std::string word =
                f.kind == scene::TFieldKind::List ? scene::WordNotListed(f, text) : std::string();
            !word.empty())
          return Usage(name + " lists " + ListedText(f) + ", not " + word);
        request.fields[field] = text;
      }
    }
  }
  // Past "--", every word is a curve file's name.
  for (; optind < argc; ++optind) {
    if (!request.curveFile.empty())
      return Usage(std::string("one curve file at most: ") + argv[optind]);
    request.curveFile = argv[optind];
  }
  if (request.output.empty() && !request.geometry && !request.link && !request.totals &&
      !request.specialPoints)
    return Usage("-o OUT is required");
  if (request.chartAgainst && !request.chart) return Usage("--chart-against needs --chart");
  if (request.chart && request.animate) return Usage("--chart draws no animation");
  if (request.chart && request.output.empty()) return Usage("--chart needs -o OUT");
  request.animation.width = request.width;
  request.animation.height = request.height;
  return -1;
}

// The curve of the file and the options, the options winning; y2 follows as it does when x1,
// x2 or y1's box is left, once for each of them given, in that order.
scene::TCurve CurveOf(const scene::TCurve& file, const std::set<std::string>& fileFields,
                      const TRequest& request, graph3d::TView3D& view, TReport& report) {
  const std::map<std::string, std::string>& fields = request.fields;
  scene::TCurve curve = file;
  for (const auto& [name, value] : fields) {
    if (name == "title")
      curve.title = value;
    else if (name == "note")
      curve.note = value;
    else
      scene::FindSketchField(name)->text.Of(curve.sketch) = value;
  }
  // A table of points given runs over its own t unless t1 or t2 is given too; one that cannot
  // be read is told by the plot.
  if (std::string unused; fields.count("points") && !fields.count("t1") && !fields.count("t2"))
    scene::TakeTableRange(curve.sketch, 1, unused);
  for (const char* name : {"x1", "x2", "y1"}) {
    if (!fields.count(name) && !fileFields.count(name)) continue;
    try {
      if (scene::FollowY2(curve.sketch, request.width, view))
        curve.sketch.y2 = scene::Y2Text(view.Y2);
    } catch (const std::exception& fault) {
      report.Fault(fault, {});
    }
  }
  return curve;
}

// What the printers of numbers and the chart read of the sketch before their own work: its
// view and expressions, and its parameters set. False, with the problem told, when a
// parameter cannot be read; faults pass through.
struct TSketchRead {
  graph3d::TView3D view;
  sampling::TExpressions e;
  calcul::TCalcul calc;
  scene::TProgress progress;
  scene::TPlotOptions options;

  bool Read(const scene::TSketch& sketch, TReport& report) {
    scene::ReadSketch(sketch, view, e);
    options = scene::PlotOptionsOf(sketch);
    if (!options.parameterProblem.empty()) {
      report.Error(options.parameterProblem, {});
      return false;
    }
    scene::SetParameters(options.parameters, calc);
    return true;
  }
};

// The moving point's numbers on standard output; false when they could not be written.
bool PrintGeometry(const scene::TSketch& sketch, TReport& report) {
  TSketchRead r;
  auto& [view, e, calc, progress, options] = r;
  try {
    if (!r.Read(sketch, report)) return std::fflush(stdout) == 0;
    if (std::string problem; !sketch.points.empty()) {
      const auto table = scene::LoadPoints(sketch.points, problem);
      if (!table) {
        report.Error(problem, {});
        return std::fflush(stdout) == 0;
      }
      // The numbers are the interpolation's: said first.
      std::printf("from %zu points\n", table->Points());
    }
    const scene::TGeometry g = scene::Geometry(calc, e, options.t0, view.T1, true);
    for (const TReadoutLine& line : GeometryReadout(g, "%.17g"))
      std::printf("%s %s\n", line.name.c_str(), line.value.c_str());
  } catch (const rtl::EMathError& fault) {
    report.Fault(fault, FaultCause(fault, progress, sketch, view, calc.VarT));
  }
  return std::fflush(stdout) == 0;
}

// The totals over [t1, t2] on standard output; false when they could not be written.
bool PrintTotals(const scene::TSketch& sketch, TReport& report) {
  TSketchRead r;
  auto& [view, e, calc, progress, options] = r;
  try {
    if (!r.Read(sketch, report)) return std::fflush(stdout) == 0;
    const scene::TTotals totals = scene::Totals(calc, e, view.T1, view.T2);
    for (const auto& [name, total] : {std::pair{"total curvature", &totals.curvature},
                                      std::pair{"total torsion", &totals.torsion}}) {
      if (total->why.Defined())
        std::printf("%s\t%.17g\t%.2g\n", name, total->value, total->error);
      else
        std::printf("%s\tundefined\t%s\n", name, WhyText(total->why).c_str());
    }
    std::printf("closed\t%s\n", totals.closed ? "yes" : "no");
  } catch (const rtl::EMathError& fault) {
    report.Fault(fault, FaultCause(fault, progress, sketch, view, calc.VarT));
  }
  return std::fflush(stdout) == 0;
}

// The special points of the curve on standard output, a line each; false when they could not
// be written.
bool PrintSpecialPoints(const scene::TSketch& sketch, int width, TReport& report) {
  TSketchRead r;
  auto& [view, e, calc, progress, options] = r;
  try {
    if (!r.Read(sketch, report)) return std::fflush(stdout) == 0;
    // The crossings are the picture's: its projection, as the plot sets it.
    view.Bitmap.SetWidth(width);
    view.SetViewAnyAngle(view.Alpha, view.Beta);
    for (const scene::TSpecialPoint& p : scene::SpecialPoints(calc, e, view.T1, view.T2, &view))
      std::printf("%s\n", scene::SpecialPointLine(p).c_str());
  } catch (const std::exception& fault) {
    report.Fault(fault, {});
  }
  return std::fflush(stdout) == 0;
}

// The chart of the sketch's curve instead of its picture: exact pixels and texts in a PNG, or
// the same paths drawn by Qt's painters.
int WriteChart(const scene::TSketch& sketch, const TRequest& request, picture::TPictureKind kind,
               TReport& report) {
  TSketchRead r;
  auto& [view, e, calc, progress, options] = r;
  picture::TVectorPicture drawing;
  const int width = request.sized ? request.width : 600,
            height = request.sized ? request.height : 400;
  try {
    if (!r.Read(sketch, report)) {
      std::fprintf(stderr, "spacecurve-render: nothing was drawn; %s not written\n",
                   request.output.c_str());
      return 1;
    }
    const scene::TChart chart =
        scene::SampleChart(calc, e, view.T1, view.T2, *request.chart,
                           request.chartAgainst.value_or(scene::TChartAxis::T));
    if (!(view.T2 > view.T1))
      std::fprintf(stderr, "note: t2 is not above t1: the chart is empty\n");
    // An undefined expression says where; a stop or a straight stretch is told where first met.
    if (!chart.undefined.Defined())
      std::fprintf(stderr, "note: the chart is open where it has no value: %s%s\n",
                   WhyText(chart.undefined).c_str(),
                   chart.undefined.kind == scene::TWhy::TKind::Undefined
                       ? ""
                       : (" (t = " + ShortT(chart.undefined.t) + ")").c_str());
    scene::TChartWords words;
    for (std::string* word : {&words.curvature, &words.torsion, &words.speed, &words.s})
      *word = rtl::Tr(word->c_str());
    drawing = scene::ChartPicture(chart, options.t0, width, height, words);
  } catch (const rtl::EMathError& fault) {
    report.Fault(fault, FaultCause(fault, progress, sketch, view, calc.VarT));
    std::fprintf(stderr, "spacecurve-render: nothing was drawn; %s not written\n",
                 request.output.c_str());
    return 1;
  }
  raster::TBitmap bitmap;
  if (kind == picture::TPictureKind::ExactPng) picture::PrepareBitmapTexts();
  scene::DrawPicture(drawing, bitmap,
                     kind == picture::TPictureKind::ExactPng ? picture::DrawTextOnBitmap : nullptr);
  if (std::string why; !picture::SavePicture(bitmap, drawing, kind, request.scale, request.output,
                                             why, render::EncodeDrawing)) {
    std::fprintf(stderr, "spacecurve-render: cannot write %s: %s\n", request.output.c_str(),
                 why.c_str());
    return 1;
  }
  return report.Failed() ? 1 : 0;
}

// The picture's words, translated only where the picture shows them: the words start Qt.
scene::TPictureWords WordsFor(const scene::TSketch& sketch) {
  return sketch.colourBy == "depth" || !sketch.derived.empty() ? PictureWords()
                                                               : scene::TPictureWords{};
}

// One line of progress on a terminal, written over itself: the frames done, of how many, and
// the time left at the pace so far.
class TProgressLine {
 public:
  explicit TProgressLine(bool shown) : shown_(shown), start_(std::chrono::steady_clock::now()) {}
  ~TProgressLine() { End(); }
  void Show(int done, int count) {
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    // A terminal is not written more often than it can be read.
    if (done < count && now - last_ < std::chrono::milliseconds(100)) return;
    last_ = now;
    const double spent = std::chrono::duration<double>(now - start_).count();
    const double left = done > 0 ? spent * (count - done) / done : 0;
    std::fprintf(stderr, "\rframe %d of %d, %.0f s left ", done, count, left);
    std::fflush(stderr);
    written_ = true;
  }
  // Clears the line, so that what comes after starts at its beginning.
  void End() {
    if (!written_) return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    written_ = false;
  }

 private:
  bool shown_;
  bool written_ = false;
  std::chrono::steady_clock::time_point start_, last_{};
};

// The animation of the sketch as a GIF; each frame's failures told as a picture's are.
int Animate(const scene::TSketch& sketch, const TRequest& request,
            const scene::TTextPainter& textPainter, TReport& report) {
  // A message starts on a line of its own, the progress going on under it.
  TProgressLine line(!request.quiet && ::isatty(STDERR_FILENO));
  scene::TFrameFailures failures;
  failures.error = [&](const scene::TPlotResult& result) {
    line.End();
    const std::string& text = scene::ExpressionText(sketch, result.expression, result.curve);
    report.Error(result.message, ErrorDetail(result, text));
  };
  failures.fault = [&](const rtl::EMathError& fault, const scene::TProgress& progress,
                       const graph3d::TView3D& view, double t) {
    line.End();
    report.Fault(fault, FaultCause(fault, progress, sketch, view, t));
  };
  scene::TAnimationWork work;
  work.jobs = request.jobs > 0
                  ? request.jobs
                  : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  work.progress = [&line](int done, int count) { line.Show(done, count); };
  std::string why;
  bool written = false;
  try {
    // Every word a frame shows or tells is made here, before the workers start.
    const scene::TPlotOptions options = scene::PlotOptionsOf(sketch, WordsFor(sketch));
    // A sketch refused before any frame: told as the picture's refusal is, nothing written.
    for (const std::string* problem : {&options.parameterProblem, &options.curvesProblem})
      if (!problem->empty()) {
        report.Error(*problem, {});
        std::fprintf(stderr, "spacecurve-render: nothing was drawn; %s not written\n",
                     request.output.c_str());
        return 1;
      }
    written = scene::WriteAnimation(sketch, options, request.animation, request.output, failures,
                                    textPainter, why, work);
    line.End();
  } catch (const rtl::EMathError& fault) {
    // A number beyond the double range: there would be nothing to show.
    scene::TProgress progress;
    graph3d::TView3D view;
    report.Fault(fault, FaultCause(fault, progress, sketch, view, 0));
    std::fprintf(stderr, "spacecurve-render: nothing was drawn; %s not written\n",
                 request.output.c_str());
    return 1;
  }
  if (!written) {
    std::fprintf(stderr, "spacecurve-render: cannot write %s: %s\n", request.output.c_str(),
                 why.c_str());
    return 1;
  }
  return report.Failed() ? 1 : 0;
}

// The shown curves' tubes as a mesh file; a sketch refused, or with nothing to make a tube of,
// writes nothing.
int WriteMeshes(const scene::TSketch& sketch, const std::string& path, TReport& report) {
  std::vector<picture::TMesh> meshes;
  std::string problem;
  std::vector<std::string> notes;
  calcul::TCalcul calc;
  try {
    if (!scene::SketchMeshes(sketch, calc, meshes, problem, &notes)) report.Error(problem, {});
    for (const std::string& note : notes) std::fprintf(stderr, "note: %s\n", note.c_str());
  } catch (const rtl::EMathError& fault) {
    scene::TProgress progress;
    graph3d::TView3D view;
    report.Fault(fault, FaultCause(fault, progress, sketch, view, 0));
  }
  if (meshes.empty()) {
    std::fprintf(stderr, "spacecurve-render: nothing was made; %s not written\n", path.c_str());
    return 1;
  }
  if (std::string why; !picture::SaveMeshes(meshes, path, why)) {
    std::fprintf(stderr, "spacecurve-render: cannot write %s: %s\n", path.c_str(), why.c_str());
    return 1;
  }
  return report.Failed() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  rtl::SetTranslator(render::Translate);
  TRequest request;
  if (const int status = ReadArguments(argc, argv, request); status >= 0) return status;
  // A folder, a pipe or a device is told at once, before anything is drawn: the output is a
  // file written whole.
  if (std::string why;
      !request.output.empty() && !picture::CanWriteWholeFile(request.output, why)) {
    std::fprintf(stderr, "spacecurve-render: cannot write %s: %s\n", request.output.c_str(),
                 why.c_str());
    return 1;
  }
  TOutput output = TOutput::Picture;
  if (!request.output.empty() && !OutputOf(request.output, output))
    return Usage("the ending of " + request.output +
                 " is none of .png, .svg, .pdf, .tex, .curve, .gif, .webm, .mp4, .obj, .stl, .ply");
  // A video's name, in a build that cannot write one, is told before anything is drawn.
  if (picture::VideoKindOfName(request.output) != picture::TVideoKind::None &&
      !picture::VideosBuilt()) {
    std::fprintf(stderr, "spacecurve-render: cannot write %s: %s\n", request.output.c_str(),
                 picture::kNoVideos);
    return 1;
  }
  if (const long long pixels = 1LL * request.width * request.height * request.scale * request.scale;
      pixels > kMostPixels)
    return Usage(std::to_string(request.width) + "x" + std::to_string(request.height) +
                 (request.scale > 1 ? " at --scale " + std::to_string(request.scale) : "") +
                 " is " + Grouped(pixels) + " pixels, over the limit of " + Grouped(kMostPixels) +
                 " (width x height x scale x scale)");
  if ((output == TOutput::Animation) != request.animate && !request.output.empty())
    return Usage(request.animate ? "--animate writes OUT.gif, OUT.webm or OUT.mp4"
                                 : "OUT." + picture::LowerEnding(request.output) +
                                       " needs --animate turn|point|r|s|c|j");
  scene::TCurve file;
  std::set<std::string> fileFields;
  if (std::string why; !request.curveFile.empty() &&
                       !scene::ReadCurveFile(request.curveFile, file, why, &fileFields)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
  }
  // A smooth sketch (an option, else the file) is drawn smooth from its paths.
  const auto smoothOption = request.fields.find("smooth");
  const bool smooth =
      scene::IsOn(smoothOption != request.fields.end() ? smoothOption->second : file.sketch.smooth);
  const picture::TPictureKind kind =
      picture::KindOfName(request.output, smooth || request.scale > 1);
  if (request.scale > 1 &&
      (output != TOutput::Picture ||
       (kind != picture::TPictureKind::SmoothPng && kind != picture::TPictureKind::Tikz)))
    return Usage("--scale is for PNG and TikZ pictures");
  // Qt's painters start before anything else of Qt (the words under a message start Qt's
  // core alone when they are needed first).
  struct TQtSession {
    ~TQtSession() { render::StopQt(); }
  } qtSession;
  if (std::string why; output == TOutput::Picture && kind != picture::TPictureKind::ExactPng &&
                       kind != picture::TPictureKind::Tikz && !render::StartQt(true, why)) {
    std::fprintf(stderr, "spacecurve-render: %s\n", why.c_str());
    return 1;
  }
  TReport report;
  // The file's own fields that no option overrides, then the options.
  std::map<std::string, std::string> fromFile;
  for (const std::string& name : fileFields)
    if (const scene::TSketchField* f = scene::FindSketchField(name);
        f && !request.fields.count(name))
      fromFile[name] = f->text.Of(file.sketch);
  WarnOfMisreadings(
      fromFile, [&request](const std::string& name) { return request.curveFile + ": " + name; });
  WarnOfMisreadings(request.fields, [](const std::string& name) { return "--" + name; });
  graph3d::TView3D view;
  view.Bitmap.SetWidth(request.width);
  view.Bitmap.SetHeight(request.height);
  const scene::TCurve curve = CurveOf(file, fileFields, request, view, report);
  const scene::TSketch& sketch = curve.sketch;
  std::string why;
  // A picture with texts (the axes' labels, a scale's legend, the special points' marks, the
  // derived curves' legend) finds its fonts here, before any worker draws a frame.
  const bool texts = scene::IsOn(sketch.labels) || sketch.colourBy != "off" ||
                     scene::IsOn(sketch.specialMarks) || !sketch.derived.empty() ||
                     std::any_of(sketch.curves.begin(), sketch.curves.end(),
                                 [](const scene::TCurveFields& c) { return !c.derived.empty(); });
  if (texts && output != TOutput::Curve && !request.output.empty()) {
    picture::PrepareBitmapTexts();
    view.TextPainter = picture::DrawTextOnBitmap;
  }
  if (request.link && std::printf("#%s\n", scene::LinkFragment(sketch).c_str()) < 0) return 1;
  if (request.geometry && !PrintGeometry(sketch, report)) return 1;
  if (request.totals && !PrintTotals(sketch, report)) return 1;
  if (request.specialPoints && !PrintSpecialPoints(sketch, request.width, report)) return 1;
  if (request.output.empty()) return report.Failed() ? 1 : 0;
  if (output == TOutput::Animation) return Animate(sketch, request, view.TextPainter, report);
  if (request.chart) {
    if (output != TOutput::Picture) return Usage("--chart writes OUT.png, OUT.svg or OUT.pdf");
    return WriteChart(sketch, request, kind, report);
  }
  if (output == TOutput::Curve) {
    std::string text;
    if (!scene::CurveFileText(curve, text, why, request.output) ||
        !picture::WriteWholeFile(text, request.output, why)) {
      std::fprintf(stderr, "spacecurve-render: cannot write %s: %s\n", request.output.c_str(),
                   why.c_str());
      return 1;
    }
    return 0;
  }
  if (output == TOutput::Mesh) return WriteMeshes(sketch, request.output, report);

  // The one plot, as the panel's activation draws it.
  calcul::TCalcul calc;
  scene::TPlotRequest plot;
  plot.sketch = sketch;
  plot.width = request.width;
  plot.height = request.height;
  plot.words = WordsFor(sketch);
  plot.textPainter = view.TextPainter;
  scene::TPlotOutcome outcome;
  scene::RunPlot(plot, calc, outcome);
  // What a refined plot leaves out is told, not failed: the picture is what was asked for.
  for (const std::string& note : PlotNotes(outcome.result))
    std::fprintf(stderr, "note: %s\n", note.c_str());
  if (const scene::TPlotResult& result = outcome.result; !result.message.empty()) {
    const std::string& text = scene::ExpressionText(sketch, result.expression, result.curve);
    report.Error(result.message, ErrorDetail(result, text));
  }
  if (outcome.fault) {
    try {
      std::rethrow_exception(outcome.fault);
    } catch (const rtl::EMathError& fault) {
      report.Fault(fault,
                   FaultCause(fault, outcome.progress, sketch, outcome.view, outcome.faultT));
    } catch (const std::exception& fault) {
      report.Fault(fault, {});
    }
  }
  // A sketch refused before anything was drawn leaves an older file as it was.
  if (!outcome.Drawn()) {
    std::fprintf(stderr, "spacecurve-render: nothing was drawn; %s not written\n",
                 request.output.c_str());
    return 1;
  }
  const raster::TBitmap& bitmap = outcome.view.Bitmap;
  const graph3d::TRecording& recording = outcome.recording;
  const bool written =
      picture::SavePicture(bitmap, recording.Picture(bitmap.Width(), bitmap.Height()), kind,
                           request.scale, request.output, why, render::EncodeDrawing);
  if (!written) {
    std::fprintf(stderr, "spacecurve-render: cannot write %s: %s\n", request.output.c_str(),
                 why.c_str());
    return 1;
  }
  return report.Failed() ? 1 : 0;
}
