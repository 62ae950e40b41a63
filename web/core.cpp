// The page's entry points: the same sketch, field table and plot function as the windows, with
// text in and text or pixels out. The page keeps its sketch as a curve file's text.
#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "calcul/calcul.h"
#include "calcul/functions.h"
#include "calcul/misreadings.h"
#include "graph3d/window_fit.h"
#include "platform/rtl/fpfault.h"
#include "platform/rtl/numconv.h"
#include "platform/rtl/text.h"
#include "platform/rtl/words.h"
#include "report/explain.h"
#include "scene/curvefile.h"
#include "scene/geometry.h"
#include "scene/landmarks.h"
#include "scene/link.h"
#include "scene/plotrun.h"
#include "scene/sketch.h"
#include "scene/totals.h"

namespace {

// As the picture window takes its gestures.
constexpr double kZoomPerNotch = 1.25;
constexpr double kFitMargin = 0.03;

std::string message;      // what the last call has to tell, lines joined by "\n"
std::string notes;        // what the last plot left out, a line each
std::string paths;        // the last plot's picture as paths, in JSON
std::string description;  // the last picture in words, for a screen reader
std::string returned;
std::vector<std::uint8_t> rgba;
// The last plot's camera, for the gestures.
struct TShown {
  double OriginX = 0, OriginY = 0, ScaleX = 0, ScaleY = 0, X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
  int width = 0, height = 0;
  graph3d::TExtent Drawn;
} shown;
bool anyShown = false;

// The words of the reader's language, handed in by the page: source text to translation.
std::map<std::string, std::string> words;

std::string Translate(const char* text) {
  const auto found = words.find(text);
  return found != words.end() ? found->second : text;
}

const char* Return(std::string text) {
  returned = std::move(text);
  return returned.c_str();
}

bool Read(const char* text, scene::TCurve& curve) {
  std::string why;
  if (scene::ParseCurve(text, "sketch", curve, why)) return true;
  message = why;
  return false;
}

std::string TextOf(const scene::TCurve& curve) {
  return scene::CurveText(curve);
}

void Quoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += ch;
    }
  }
  out += '"';
}

void Colour(std::string& out, const raster::TColor& c) {
  char text[16];
  std::snprintf(text, sizeof text, "\"#%02x%02x%02x\"", c.red, c.green, c.blue);
  out += text;
}

void Number(std::string& out, double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", v);
  out += text;
}

// {"width":W,"height":H,"background":"#rrggbb","paths":[{"colour":..,"pen":..,"filled":..,
// "points":[x,y,...]}],"texts":[{"x":..,"y":..,"text":..,"colour":..,"size":..,"across":..,
// "upright":..,"bold":..}]}
std::string PictureJson(const picture::TVectorPicture& p) {
  std::string out = "{\"width\":" + std::to_string(p.width);
  out.append(",\"height\":").append(std::to_string(p.height)).append(",\"background\":");
  Colour(out, p.background);
  out += ",\"paths\":[";
  for (size_t i = 0; i < p.paths.size(); ++i) {
    const picture::TPath& path = p.paths[i];
    out += i ? ",{\"colour\":" : "{\"colour\":";
    Colour(out, path.colour);
    out.append(",\"pen\":").append(std::to_string(path.penWidth));
    out.append(path.filled ? ",\"filled\":true" : ",\"filled\":false").append(",\"points\":[");
    for (size_t k = 0; k < path.points.size(); ++k) {
      if (k) out += ',';
      Number(out, path.points[k].x);
      out += ',';
      Number(out, path.points[k].y);
    }
    out += "]}";
  }
  out += "],\"texts\":[";
  for (size_t i = 0; i < p.texts.size(); ++i) {
    const picture::TText& t = p.texts[i];
    out += i ? ",{\"x\":" : "{\"x\":";
    Number(out, t.at.x);
    out += ",\"y\":";
    Number(out, t.at.y);
    out += ",\"text\":";
    Quoted(out, t.text);
    out += ",\"colour\":";
    Colour(out, t.colour);
    out.append(",\"size\":").append(std::to_string(t.pixelSize));
    out.append(",\"across\":").append(std::to_string(t.across));
    out.append(",\"upright\":").append(std::to_string(t.upright));
    out.append(t.bold ? ",\"bold\":true}" : ",\"bold\":false}");
  }
  out += "]}";
  return out;
}

const char* KindName(scene::TFieldKind kind) {
  switch (kind) {
    case scene::TFieldKind::Expression:
      return "expression";
    case scene::TFieldKind::Number:
      return "number";
    case scene::TFieldKind::Angle:
      return "angle";
    case scene::TFieldKind::Count:
      return "count";
    case scene::TFieldKind::Switch:
      return "switch";
    case scene::TFieldKind::Choice:
      return "choice";
    case scene::TFieldKind::Colour:
      return "colour";
    case scene::TFieldKind::File:
      return "file";
    case scene::TFieldKind::List:
      return "list";
  }
  return "text";
}

// A sketch read for the point's numbers: its curve, camera, expressions and options, with the
// evaluator's parameters set.
struct TCurveRead {
  scene::TCurve curve;
  graph3d::TView3D view;
  sampling::TExpressions e;
  calcul::TCalcul calc;
  scene::TPlotOptions options;
};

// False, with the message, when the sketch or its parameters do not read.
bool ReadCurve(const char* text, TCurveRead& r) {
  if (!Read(text, r.curve)) return false;
  scene::ReadSketch(r.curve.sketch, r.view, r.e);
  r.options = scene::PlotOptionsOf(r.curve.sketch);
  if (!r.options.parameterProblem.empty()) {
    message = r.options.parameterProblem;
    return false;
  }
  scene::SetParameters(r.options.parameters, r.calc);
  return true;
}

void WriteWindow(scene::TSketch& sketch, const graph3d::TWindowEnds& ends, double step) {
  sketch.x1 = graph3d::TypedNumber(ends.x1, step);
  sketch.x2 = graph3d::TypedNumber(ends.x2, step);
  sketch.y1 = graph3d::TypedNumber(ends.y1, step);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* sc_message() {
  return message.c_str();
}

// 0: drawn; 1: drawn, with a message (an error in an expression, a fault); 2: refused, nothing
// drawn (the picture keeps the last one).
EMSCRIPTEN_KEEPALIVE int sc_plot(const char* text, int width, int height) {
  message.clear();
  scene::TCurve curve;
  if (!Read(text, curve)) return 2;
  // The top end follows the other three, as the panel keeps it.
  try {
    graph3d::TView3D window;
    window.Bitmap.SetWidth(width);
    window.Bitmap.SetHeight(height);
    if (scene::FollowY2(curve.sketch, width, window)) curve.sketch.y2 = scene::Y2Text(window.Y2);
  } catch (const std::exception&) {
    // The plot reads the same numbers and tells the fault.
  }
  calcul::TCalcul calc;
  scene::TPlotRequest plot;
  plot.sketch = curve.sketch;
  plot.width = width;
  plot.height = height;
  // A further curve being typed is left out with its message, as the window leaves it.
  plot.leaveOutBadCurves = true;
  scene::TPlotOutcome outcome;
  scene::RunPlot(plot, calc, outcome);
  std::string told;
  if (const scene::TPlotResult& result = outcome.result; !result.message.empty()) {
    // The message, and under it which box failed where and what the message means, as the
    // windows tell it.
    const std::string& expression =
        scene::ExpressionText(curve.sketch, result.expression, result.curve);
    told = result.message;
    if (const std::string detail = ErrorDetail(result, expression); !detail.empty())
      told.append("\n").append(detail);
  }
  if (outcome.fault) {
    try {
      std::rethrow_exception(outcome.fault);
    } catch (const rtl::EMathError& fault) {
      told = rtl::ErrorReportText(fault.what());
      const std::string cause =
          FaultCause(fault, outcome.progress, curve.sketch, outcome.view, outcome.faultT);
      if (!cause.empty()) told.append("\n").append(cause);
    } catch (const std::exception& fault) {
      told = rtl::ErrorReportText(fault.what());
    }
  }
  for (const scene::TCurveLeftOut& left : outcome.result.curvesLeftOut)
    told.append(told.empty() ? "" : "\n")
        .append(rtl::Tr("Curve %1 left out: %2", {std::to_string(left.curve), left.message}));
  message = told;
  notes.clear();
  const std::vector<std::string> left = PlotNotes(outcome.result);
  for (const std::string& note : left) notes.append(notes.empty() ? "" : "\n").append(note);
  if (!outcome.Drawn()) return 2;
  paths = PictureJson(outcome.recording.Picture(width, height));
  description = PictureDescription(curve.sketch, left, "");
  const raster::TBitmap& bitmap = outcome.view.Bitmap;
  const int w = bitmap.Width(), h = bitmap.Height();
  rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = bitmap.ScanLine(y);
    std::uint8_t* out = rgba.data() + static_cast<size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x) {
      out[4 * x] = row[3 * x + 2];
      out[4 * x + 1] = row[3 * x + 1];
      out[4 * x + 2] = row[3 * x];
      out[4 * x + 3] = 255;
    }
  }
  const graph3d::TView3D& v = outcome.view;
  shown = {v.OriginX, v.OriginY, v.ScaleX, v.ScaleY, v.X1, v.X2, v.Y1, v.Y2, w, h, v.Drawn};
  anyShown = true;
  return told.empty() ? 0 : 1;
}

// One word of the reader's language; the first word handed in turns translating on.
EMSCRIPTEN_KEEPALIVE void sc_word(const char* source, const char* translation) {
  if (words.empty()) rtl::SetTranslator(Translate);
  words[source] = translation;
}

// How a box's text is read where that is not as written, a line each, in the reader's language;
// empty where it reads as written. `kind` is the field's.
EMSCRIPTEN_KEEPALIVE const char* sc_hint(const char* name, const char* text) {
  const scene::TSketchField* field = scene::FindSketchField(name);
  if (!field) return Return("");
  switch (field->kind) {
    case scene::TFieldKind::Expression: {
      std::string hint;
      for (const calcul::TMisreading& m : calcul::Misreadings(rtl::Utf8ToCp1250(text))) {
        std::string piece(1, '"');
        piece.append(rtl::Cp1250ToUtf8(m.piece)).push_back('"');
        if (!hint.empty()) hint.push_back('\n');
        hint.append(rtl::Tr(calcul::HintFormat(m.kind), {piece, calcul::ShortNumber(m.value)}));
      }
      return Return(hint);
    }
    case scene::TFieldKind::Number:
      return Return(NumberHint(text));
    case scene::TFieldKind::Angle:
      if (rtl::ParseWhole(text)) return Return("");
      return Return(rtl::Tr("Not a whole number: read as %1", {"0"}));
    default:
      return Return("");
  }
}

// The picture window's top end as its greyed box shows it, for a picture `width` wide.
EMSCRIPTEN_KEEPALIVE const char* sc_y2(const char* text, int width) {
  scene::TCurve curve;
  std::string why;
  if (!scene::ParseCurve(text, "sketch", curve, why)) return Return("");
  try {
    graph3d::TView3D window;
    window.Bitmap.SetWidth(width);
    if (scene::FollowY2(curve.sketch, width, window)) return Return(scene::Y2Text(window.Y2));
  } catch (const std::exception&) {
  }
  return Return(curve.sketch.y2);
}

// A curve file's text as the page keeps it (every field, the title and note kept), or "" with
// the message reading it gives, named by the file's `name`.
EMSCRIPTEN_KEEPALIVE const char* sc_open(const char* text, const char* name) {
  message.clear();
  scene::TCurve curve;
  std::string why;
  if (!scene::ParseCurve(text, name, curve, why)) {
    message = why;
    return Return("");
  }
  return Return(TextOf(curve));
}

// The sketch's title or note (`what`) in `language`, as the windows show it.
EMSCRIPTEN_KEEPALIVE const char* sc_curve_words(const char* text, const char* what,
                                                const char* language) {
  scene::TCurve curve;
  std::string why;
  if (!scene::ParseCurve(text, "sketch", curve, why)) return Return("");
  return Return(scene::Translated(curve, what, language));
}

EMSCRIPTEN_KEEPALIVE const char* sc_notes() {
  return notes.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* sc_paths() {
  return paths.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* sc_description() {
  return description.c_str();
}

// Every field a person sets, in the panel's order: [{"name","kind","value","help","choices",
// "default"}].
EMSCRIPTEN_KEEPALIVE const char* sc_fields() {
  const scene::TSketch defaults;
  std::string out = "[";
  for (const scene::TSketchField& f : scene::kSketchFields) {
    if (out.size() > 1) out += ',';
    out += "{\"name\":";
    Quoted(out, f.name);
    out.append(",\"kind\":\"").append(KindName(f.kind)).append("\",\"value\":");
    Quoted(out, f.value);
    out += ",\"help\":";
    Quoted(out, f.help);
    out += ",\"default\":";
    Quoted(out, f.text.Of(defaults));
    out += ",\"choices\":[";
    bool first = true;
    for (const std::string_view choice : f.choices) {
      if (choice.empty()) continue;
      if (!first) out += ',';
      first = false;
      Quoted(out, choice);
    }
    out += "]}";
  }
  out += "]";
  return Return(out);
}

// The moving point's readout, "name value" a line each, as the window reads it.
EMSCRIPTEN_KEEPALIVE const char* sc_readout(const char* text) {
  message.clear();
  TCurveRead r;
  try {
    if (!ReadCurve(text, r)) return Return("");
    auto& [curve, view, e, calc, options] = r;
    const scene::TGeometry g = scene::Geometry(calc, e, options.t0, view.T1, true);
    std::string out;
    for (const TReadoutLine& line : GeometryReadout(g, "%.6g", true))
      out.append(line.name).append(" ").append(line.value).append("\n");
    // What the curve does over its whole range, as under the window's readout.
    const scene::TTotals totals = scene::Totals(calc, e, view.T1, view.T2);
    out.append("\n")
        .append(TotalLine(rtl::Tr("total curvature \u222b\u03ba ds"), totals.curvature))
        .append("\n")
        .append(TotalLine(rtl::Tr("total torsion \u222b\u03c4 ds"), totals.torsion))
        .append("\n");
    if (totals.closed) out.append(ClosedText(totals.curvature)).append("\n");
    return Return(out);
  } catch (const std::exception& fault) {
    message = rtl::ErrorReportText(fault.what());
    return Return("");
  }
}

// The curve's special points, a line each as the render tool prints them, for a picture `width`
// wide (the crossings are the picture's).
EMSCRIPTEN_KEEPALIVE const char* sc_special_points(const char* text, int width) {
  message.clear();
  TCurveRead r;
  try {
    if (!ReadCurve(text, r)) return Return("");
    auto& [curve, view, e, calc, options] = r;
    view.Bitmap.SetWidth(width);
    view.SetViewAnyAngle(view.Alpha, view.Beta);
    std::string out;
    for (const scene::TSpecialPoint& p : scene::KeptSpecialPoints(calc, e, view.T1, view.T2, &view))
      out.append(scene::SpecialPointLine(p)).append("\n");
    return Return(out);
  } catch (const std::exception& fault) {
    message = rtl::ErrorReportText(fault.what());
    return Return("");
  }
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* sc_pixels() {
  return rgba.data();
}

// A field's text, or "" with a message when the sketch does not read.
EMSCRIPTEN_KEEPALIVE const char* sc_field(const char* text, const char* name) {
  message.clear();
  scene::TCurve curve;
  if (!Read(text, curve)) return Return("");
  const scene::TSketchField* field = scene::FindSketchField(name);
  if (!field) return Return("");
  return Return(field->text.Of(curve.sketch));
}

// The sketch with one field set, or "" with the message reading it would give.
EMSCRIPTEN_KEEPALIVE const char* sc_set_field(const char* text, const char* name,
                                              const char* value) {
  message.clear();
  scene::TCurve curve;
  if (!Read(text, curve)) return Return("");
  const std::string line = std::string(name) + " = " + value;
  const scene::TSketchField* field = scene::FindSketchField(name);
  if (!field) {
    message = std::string(name) + ": no such field";
    return Return("");
  }
  scene::TCurve one;
  std::string why;
  if (!scene::ParseCurve("spacecurve 1\n" + line + "\n", name, one, why)) {
    message = why;
    return Return("");
  }
  field->text.Of(curve.sketch) = field->text.Of(one.sketch);
  return Return(TextOf(curve));
}

EMSCRIPTEN_KEEPALIVE const char* sc_link(const char* text) {
  message.clear();
  scene::TCurve curve;
  if (!Read(text, curve)) return Return("");
  return Return(scene::LinkFragment(curve.sketch));
}

// The sketch a fragment gives, or "" with one line a pair that does not read.
EMSCRIPTEN_KEEPALIVE const char* sc_from_link(const char* fragment) {
  message.clear();
  scene::TCurve curve;
  std::vector<std::string> errors;
  if (!scene::ReadLinkFragment(fragment, curve, errors)) {
    for (const std::string& e : errors) message.append(message.empty() ? "" : "\n").append(e);
    return Return("");
  }
  return Return(TextOf(curve));
}

// The picture window zoomed by `notches` about the pixel (x, y) of the last picture.
EMSCRIPTEN_KEEPALIVE const char* sc_zoom(const char* text, double notches, int x, int y) {
  message.clear();
  scene::TCurve curve;
  if (!Read(text, curve)) return Return("");
  const TShown& v = shown;
  if (!anyShown || v.ScaleX == 0 || v.ScaleY == 0) return Return("");
  const double u = (x - v.OriginX) / v.ScaleX;
  const double w = (v.OriginY - y) / v.ScaleY;
  const graph3d::TWindowEnds ends =
      graph3d::ZoomWindow(v.X1, v.X2, v.Y1, v.Y2, u, w, std::pow(kZoomPerNotch, -notches));
  WriteWindow(curve.sketch, ends, graph3d::Resolution(ends.x2 - ends.x1, 1000));
  return Return(TextOf(curve));
}

// The picture window that shows the whole of the last picture's curve.
EMSCRIPTEN_KEEPALIVE const char* sc_fit(const char* text) {
  message.clear();
  scene::TCurve curve;
  if (!Read(text, curve) || !anyShown) return Return("");
  const TShown& v = shown;
  const auto ends = graph3d::FitWindow(v.Drawn, v.width, v.height, kFitMargin, v.X1 > v.X2);
  if (!ends) return Return("");
  WriteWindow(curve.sketch, *ends, graph3d::Resolution(ends->x2 - ends->x1, 100));
  return Return(TextOf(curve));
}

// One expression's value as the evaluator tool prints it: the number, "error: MESSAGE" or
// "fault: TEXT". `variables` is "T=0.7 X=1" and so on.
EMSCRIPTEN_KEEPALIVE const char* sc_evaluate(const char* expression, const char* variables) {
  calcul::TCalcul calc;
  const std::string vars = variables;
  size_t start = 0;
  while (start < vars.size()) {
    size_t end = vars.find(' ', start);
    if (end == std::string::npos) end = vars.size();
    const std::string one = vars.substr(start, end - start);
    start = end + 1;
    if (one.size() < 3 || one[1] != '=') continue;
    int errorPos = 0;
    const double value = rtl::TextToReal(one.substr(2), errorPos);
    const calcul::TVariable* variable = calcul::VariableOf(one[0]);
    if (!variable || errorPos != 0) continue;
    if (variable->field)
      calc.*variable->field = value;
    else
      calc.VarN = static_cast<std::int32_t>(value);
  }
  double value = 0;
  std::string why;
  try {
    calc.Evaluate(rtl::Utf8ToCp1250(expression), value, why);
  } catch (const rtl::EMathError& fault) {
    return Return(std::string("fault: ") + fault.what());
  }
  if (!why.empty()) return Return("error: " + why);
  char number[40];
  std::snprintf(number, sizeof number, "%.17g", value);
  return Return(number);
}

}  // extern "C"
