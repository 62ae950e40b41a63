// The sketch: everything a picture depends on, as one plain value. Its fields are texts as a
// person types them into the panel's boxes; the rules the boxes apply to them (how an angle box
// reads its text, how y2 follows the x range, how the plot reads the boxes) are the functions
// below, so that the panel and the render tool read a sketch alike.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graph3d/view3d.h"
#include "scene/sampling.h"

namespace scene {

// The angle boxes: their first value and their minimum, which a text that is no whole number
// reads as.
inline constexpr int kAngleDefault = 30;
inline constexpr int kAngleMinimum = 0;
// The picture the view window shows, in pixels.
inline constexpr int kPictureWidth = 600, kPictureHeight = 600;

inline constexpr int kMostCurves = 8;  // the panel's and seven further ones
// A family's curves: how many unless set, and how many it may have.
inline constexpr int kFamilySize = 7, kFamilyFewest = 2, kFamilyMost = 50;

// A further curve as typed: it exists when its three expressions are given; its limits are t1
// and t2 unless set, its colour the palette's unless set (a name of the web's colours or
// #rrggbb); "on" in hidden leaves it out of every picture. Empty: not set.
// `points`: the path of a table the curve is drawn through instead of its expressions.
struct TCurveFields {
  std::string x, y, z, t1, t2, colour, hidden;
  std::string points;
  std::string derived;  // the curves made from it, as the sketch's own `derived` lists them
  friend bool operator==(const TCurveFields&, const TCurveFields&) = default;
};

struct TSketch {
  std::string x = "2.8*cos(t)", y = "2.8*sin(t)", z = "t";  // UTF-8, as typed
  std::string t1 = "0", t2 = "12.56";
  std::string x1 = "-7", x2 = "7", y1 = "-4.2";
  // The picture window's top end, greyed on the panel: it follows x1, x2 and y1 (FollowY2)
  // whenever one of their boxes is left, and keeps its text until then.
  std::string y2 = "9.8";
  std::string alpha = std::to_string(kAngleDefault), beta = std::to_string(kAngleDefault);
  // Options, each with the default that leaves the picture as the text draws it: "on" or "off".
  std::string adaptive = "off";  // curves refined to the pixel, broken where undefined
  // The moving point: where the arc, its radius and guide line end (a number, read as t1 is),
  // and whether its frame (T, N, B) and osculating circle are drawn.
  std::string t0 = "1";
  std::string frame = "off", circle = "off";
  // Reading the picture: numbered axes, the curve coloured along t or by depth ("off", "t",
  // "depth"), arrowheads toward increasing t.
  std::string labels = "off", colourBy = "off", arrows = "off";
  // The picture drawn smooth from the plot's paths (antialiased, at the screen's resolution)
  // rather than the exact pixels.
  std::string smooth = "off";
  // The expressions' parameters (numbers as typed, n a whole one), each with the ends of its
  // slider's range.
  std::string r = "0", s = "0", c = "0", j = "0", n = "0";
  std::string rMin = "-5", rMax = "5", sMin = "-5", sMax = "5", cMin = "-5", cMax = "5",
              jMin = "-5", jMax = "5", nMin = "-5", nMax = "5";
  // The curve also drawn for `familySize` values of one parameter over its range, behind it.
  std::string family = "off", familySize = std::to_string(kFamilySize);
  // The curves drawn as tubes of this radius, in the curve's units (0: lines).
  std::string tube = "0";
  // The path of a table of points the curve is drawn through instead of its expressions
  // (scene/points.h); empty: the expressions.
  std::string points;
  // The curve's special points marked on the picture, each with a small label.
  std::string specialMarks = "off";
  // The view in parallel projection, or in perspective from an eye at `distance` from the origin.
  std::string projection = "parallel", distance = "20";
  // Curves 2 to 8, drawn after the panel's (curves[0] is curve 2).
  std::array<TCurveFields, kMostCurves - 1> curves{};
  // The curves made from the curve ("evolute,involute"; empty: none), and the osculating sphere
  // at the moving point.
  std::string derived, sphere = "off";

  friend bool operator==(const TSketch&, const TSketch&) = default;
};

// The fields a person sets, by the one name they have everywhere (a render-tool option
// without its dashes, a curve-file name), in the order the panel's boxes are filled. y2 is
// none of them: it follows.
enum class TFieldKind {
  Expression,  // a text the evaluator reads
  Number,      // read as the panel's number boxes read (a text that is no number still is one)
  Angle,       // a whole number of degrees, as the angle boxes read it
  Count,       // a whole number of things, refused when it is none or out of its range
  Switch,      // "on" or "off"
  Choice,      // one of a few words
  Colour,      // a colour's name or #rrggbb; empty: the palette's
  File,        // a file's path; empty: none
  List,        // some of a few words, with commas between them; empty: none
};
// Where a field's text is kept: a member of the sketch, or a part of one further curve.
class TFieldRef {
 public:
  constexpr TFieldRef() = default;
  constexpr TFieldRef(std::string TSketch::*member) : member_(member) {}  // NOLINT: a field is one
  constexpr TFieldRef(int curve, std::string TCurveFields::*part) : curve_(curve), part_(part) {}
  std::string& Of(TSketch& sketch) const {
    return member_ ? sketch.*member_ : sketch.curves.at(static_cast<size_t>(curve_ - 2)).*part_;
  }
  const std::string& Of(const TSketch& sketch) const {
    return member_ ? sketch.*member_ : sketch.curves.at(static_cast<size_t>(curve_ - 2)).*part_;
  }
  friend bool operator==(const TFieldRef&, const TFieldRef&) = default;

 private:
  std::string TSketch::*member_ = nullptr;
  int curve_ = 0;
  std::string TCurveFields::*part_ = nullptr;
};

struct TSketchField {
  std::string name;
  TFieldRef text;
  TFieldKind kind;
  std::string value;  // what the value is, in the render tool's usage ("EXPR", "V")
  std::string help;   // a line of what the field does
  std::array<std::string_view, 6> choices{};  // a choice's words (a switch's are on and off)
};
// A further curve's part: its name before the curve's number ("x" of "x.2"), and what its
// field says, "%1" the curve's number.
struct TCurvePart {
  std::string_view name;
  std::string TCurveFields::*part;
  TFieldKind kind;
  std::string_view value, help;
};
inline constexpr std::array<TCurvePart, 9> kCurveParts{{
    {"x", &TCurveFields::x, TFieldKind::Expression, "EXPR", "curve %1's x(t)"},
    {"y", &TCurveFields::y, TFieldKind::Expression, "EXPR", "curve %1's y(t)"},
    {"z", &TCurveFields::z, TFieldKind::Expression, "EXPR", "curve %1's z(t)"},
    {"t1", &TCurveFields::t1, TFieldKind::Number, "V", "where curve %1's t starts (t1 unless set)"},
    {"t2", &TCurveFields::t2, TFieldKind::Number, "V", "where curve %1's t ends (t2 unless set)"},
    {"colour", &TCurveFields::colour, TFieldKind::Colour, "COLOUR", "curve %1's colour"},
    {"hidden", &TCurveFields::hidden, TFieldKind::Switch, "", "curve %1 left out of the picture"},
    {"points", &TCurveFields::points, TFieldKind::File, "FILE",
     "curve %1 drawn through the points of a table instead of its expressions"},
    {"derived", &TCurveFields::derived, TFieldKind::List, "LIST",
     "curves made from curve %1, as derived lists them"},
}};
inline constexpr size_t kOwnFieldCount = 42;
inline constexpr size_t kFieldCount = kOwnFieldCount + kCurveParts.size() * (kMostCurves - 1);
// Every field: the sketch's own, then each further curve's parts, curve by curve ("x.2" ...
// "hidden.8").
extern const std::array<TSketchField, kFieldCount> kSketchFields;

// The expressions' parameters, by their letters as the evaluator reads them (R, S, C, J, N):
// each its value's field and its slider's ends.
struct TParameterFields {
  char letter;  // small, as the fields are named
  std::string TSketch::*value;
  std::string TSketch::*low;
  std::string TSketch::*high;
};
inline constexpr std::array<TParameterFields, 5> kParameters{{
    {'r', &TSketch::r, &TSketch::rMin, &TSketch::rMax},
    {'s', &TSketch::s, &TSketch::sMin, &TSketch::sMax},
    {'c', &TSketch::c, &TSketch::cMin, &TSketch::cMax},
    {'j', &TSketch::j, &TSketch::jMin, &TSketch::jMax},
    {'n', &TSketch::n, &TSketch::nMin, &TSketch::nMax},
}};
// The parameters' values as a plot reads them; n must be a whole number the evaluator holds.
struct TParameters {
  double r = 0, s = 0, c = 0, j = 0;
  std::int32_t n = 0;
};
// The parameter of small letter `letter`; none for any other.
const TParameterFields* FindParameter(char letter);
// Parameter `letter` set to `value` (n to the nearest whole number).
void SetParameter(TParameters& parameters, char letter, double value);
// The range a parameter's slider shows, a sweep runs over and a family spreads over: its two
// ends as read, widened to take its value (0 and 0 for no parameter). A number beyond the
// double range faults (rtl::EMathError).
void ParameterRange(const TSketch& sketch, char letter, double& low, double& high);
// False, with `problem` saying why, when n is no whole number from -2^31 to 2^31 - 1 (it is
// not wrapped). A number beyond the double range faults (rtl::EMathError).
bool ReadParameters(const TSketch& sketch, TParameters& parameters, std::string& problem);

// A further curve as a plot takes it: its expressions (Windows-1250), limits and colour.
struct TFurtherCurve {
  int number = 0;
  sampling::TExpressions e;
  double t1 = 0, t2 = 0;
  raster::TColor colour;
  bool hidden = false;  // kept in the sketch, drawn in no output
};
// The further curves the sketch gives, in order; false with `problem` naming the curve and what
// is wrong when one shown has one or two of its expressions, or a colour that is none (a hidden
// one is drawn nowhere, so nothing of it is wrong). A limit beyond
// the double range faults (rtl::EMathError).
// With `leftOut` given, such a curve is left out with its number and message in `leftOut`,
// and the others are read.
struct TCurveLeftOut {
  int curve;
  std::string message;
  friend bool operator==(const TCurveLeftOut&, const TCurveLeftOut&) = default;
};
bool ReadFurtherCurves(const TSketch& sketch, std::vector<TFurtherCurve>& curves,
                       std::string& problem, std::vector<TCurveLeftOut>* leftOut = nullptr);
// The colour curve `number` (2 to 8) is drawn in: its own when it names one, else the palette's.
raster::TColor CurveColour(const TSketch& sketch, int number);
// A colour's name of the web's set ("teal") or #rrggbb; false for anything else.
bool ColourOf(const std::string& text, raster::TColor& colour);

// The text of expression 'x', 'y' or 'z' (any other letter: z's), as typed.
inline const std::string& ExpressionText(const TSketch& sketch, char expression) {
  return expression == 'x' ? sketch.x : expression == 'y' ? sketch.y : sketch.z;
}
// The same of curve `curve` (1, the panel's, to 8).
inline const std::string& ExpressionText(const TSketch& sketch, char expression, int curve) {
  if (curve < 2 || curve > kMostCurves) return ExpressionText(sketch, expression);
  const TCurveFields& c = sketch.curves[static_cast<size_t>(curve - 2)];
  return expression == 'x' ? c.x : expression == 'y' ? c.y : c.z;
}
// Curve `number` (2 to 8) has one of its expressions given: it has a row, and a file keeps it.
inline bool CurveExists(const TCurveFields& curve) {
  return !curve.x.empty() || !curve.y.empty() || !curve.z.empty() || !curve.points.empty();
}

// The fields that are switches: "on" or "off" (an option without a value turns one on).
bool IsSwitch(std::string_view name);
// The values a field of a few takes (a switch's "on" and "off"); none for a free text or a
// list.
std::vector<std::string_view> Choices(std::string_view name);
// A list's words, blanks around them and empty ones left out.
std::vector<std::string> ListWords(const std::string& text);
// A list's first word that is none of its field's choices (blanks around the words and empty
// ones aside); empty when each is one of them.
std::string WordNotListed(const TSketchField& field, const std::string& text);
// The words as a person lists them: "on or off", "off, t or depth".
std::string ChoicesText(const std::vector<std::string_view>& choices);
bool IsOn(const std::string& value);
// The field of `name`, or none.
const TSketchField* FindSketchField(std::string_view name);

// An angle box's value: its text as a whole number, else the box's minimum. Not clamped: a
// typed 400 stays 400 until the box is left.
std::int32_t AngleValue(const std::string& text);

// Reads x1, x2 and y1 into the view's X1, X2 and Y1 and makes Y2 follow: the x range's height
// above y1, a square window, as the text's square picture has it; a picture of other
// proportions shows that square whole and centred (TView3D::SetWindow). False, with Y2 as it
// was, when the picture (`width` pixels wide) has no width. Each number is stored as soon as it
// is read; one beyond the double range faults (rtl::EMathError).
bool FollowY2(const TSketch& sketch, int width, graph3d::TView3D& view);
// y2 as its greyed box shows it: two decimals.
std::string Y2Text(double y2);

// Reads the sketch into the view's X1, X2, Y1, Y2, T1, T2, Alpha and Beta and the expressions
// into `e` (Windows-1250 bytes, as the evaluator reads them), as the plot reads the boxes: each
// number is stored as soon as it is read, so a fault leaves the earlier ones changed; the
// angles step just off the quarter turns and the flat views, where the view cannot be built.
void ReadSketch(const TSketch& sketch, graph3d::TView3D& view, sampling::TExpressions& e);

}  // namespace scene
