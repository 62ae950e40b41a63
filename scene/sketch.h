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
  std::string family = "off", familySize = "7";
  // Curves 2 to 8, drawn after the panel's: each exists when its three expressions are given;
  // its limits are t1 and t2 unless set, its colour the palette's unless set (a name of the
  // web's colours or #rrggbb); "on" in hidden leaves it out of every picture. Empty: not set.
  std::string curve2x, curve2y, curve2z, curve2t1, curve2t2, curve2colour, curve2hidden;
  std::string curve3x, curve3y, curve3z, curve3t1, curve3t2, curve3colour, curve3hidden;
  std::string curve4x, curve4y, curve4z, curve4t1, curve4t2, curve4colour, curve4hidden;
  std::string curve5x, curve5y, curve5z, curve5t1, curve5t2, curve5colour, curve5hidden;
  std::string curve6x, curve6y, curve6z, curve6t1, curve6t2, curve6colour, curve6hidden;
  std::string curve7x, curve7y, curve7z, curve7t1, curve7t2, curve7colour, curve7hidden;
  std::string curve8x, curve8y, curve8z, curve8t1, curve8t2, curve8colour, curve8hidden;

  friend bool operator==(const TSketch&, const TSketch&) = default;
};

// The fields a person sets, by the one name they have everywhere (a render-tool option
// without its dashes, a curve-file name), in the order the panel's boxes are filled. y2 is
// none of them: it follows.
enum class TFieldKind {
  Expression,  // a text the evaluator reads
  Number,      // read as the panel's number boxes read (a text that is no number still is one)
  Angle,       // a whole number of degrees, as the angle boxes read it
  Switch,      // "on" or "off"
  Choice,      // one of a few words
  Colour,      // a colour's name or #rrggbb; empty: the palette's
};
struct TSketchField {
  std::string_view name;
  std::string TSketch::*text;
  TFieldKind kind;
  std::string_view value;  // what the value is, in the render tool's usage ("EXPR", "V")
  std::string_view help;   // a line of what the field does
  std::array<std::string_view, 6> choices{};  // a choice's words (a switch's are on and off)
};
inline constexpr std::array<TSketchField, 84> kSketchFields{{
    {"x", &TSketch::x, TFieldKind::Expression, "EXPR", "the curve's x(t)"},
    {"y", &TSketch::y, TFieldKind::Expression, "EXPR", "the curve's y(t)"},
    {"z", &TSketch::z, TFieldKind::Expression, "EXPR", "the curve's z(t)"},
    {"t1", &TSketch::t1, TFieldKind::Number, "V", "where t starts"},
    {"t2", &TSketch::t2, TFieldKind::Number, "V", "where t ends"},
    {"x1", &TSketch::x1, TFieldKind::Number, "V", "the picture's left end"},
    {"x2", &TSketch::x2, TFieldKind::Number, "V", "the picture's right end"},
    {"y1", &TSketch::y1, TFieldKind::Number, "V",
     "the picture's bottom end (its top follows, as on screen)"},
    {"alpha", &TSketch::alpha, TFieldKind::Angle, "N", "the horizontal angle in degrees"},
    {"beta", &TSketch::beta, TFieldKind::Angle, "N", "the vertical angle in degrees"},
    {"adaptive", &TSketch::adaptive, TFieldKind::Switch, "",
     "curves refined to the pixel and broken where they are undefined, told as notes"},
    {"t0", &TSketch::t0, TFieldKind::Number, "V",
     "the moving point: the arc, its radius and guide line end there"},
    {"frame", &TSketch::frame, TFieldKind::Switch, "", "the point's tangent, normal and binormal"},
    {"circle", &TSketch::circle, TFieldKind::Switch, "", "the point's osculating circle"},
    {"labels", &TSketch::labels, TFieldKind::Switch, "", "the axes' names and numbered ticks"},
    {"colour-by",
     &TSketch::colourBy,
     TFieldKind::Choice,
     "",
     "the curve coloured along t, or by its distance from the viewer, with a legend",
     {"off", "t", "depth"}},
    {"arrows", &TSketch::arrows, TFieldKind::Switch, "",
     "arrowheads along the curve toward increasing t"},
    {"smooth", &TSketch::smooth, TFieldKind::Switch, "",
     "the picture drawn smooth from its paths (a PNG too, even at --scale 1)"},
    {"r", &TSketch::r, TFieldKind::Number, "V", "the expressions' parameter r"},
    {"s", &TSketch::s, TFieldKind::Number, "V", "the expressions' parameter s"},
    {"c", &TSketch::c, TFieldKind::Number, "V", "the expressions' parameter c"},
    {"j", &TSketch::j, TFieldKind::Number, "V", "the expressions' parameter j"},
    {"n", &TSketch::n, TFieldKind::Number, "N", "the expressions' whole parameter n"},
    {"r-min", &TSketch::rMin, TFieldKind::Number, "V", "r's slider from (-5 unless set)"},
    {"r-max", &TSketch::rMax, TFieldKind::Number, "V", "r's slider to (5 unless set)"},
    {"s-min", &TSketch::sMin, TFieldKind::Number, "V", "s's slider from"},
    {"s-max", &TSketch::sMax, TFieldKind::Number, "V", "s's slider to"},
    {"c-min", &TSketch::cMin, TFieldKind::Number, "V", "c's slider from"},
    {"c-max", &TSketch::cMax, TFieldKind::Number, "V", "c's slider to"},
    {"j-min", &TSketch::jMin, TFieldKind::Number, "V", "j's slider from"},
    {"j-max", &TSketch::jMax, TFieldKind::Number, "V", "j's slider to"},
    {"n-min", &TSketch::nMin, TFieldKind::Number, "N", "n's slider from"},
    {"n-max", &TSketch::nMax, TFieldKind::Number, "N", "n's slider to"},
    {"family",
     &TSketch::family,
     TFieldKind::Choice,
     "",
     "the curve also drawn for values of a parameter over its range, in a light tint behind it",
     {"off", "r", "s", "c", "j", "n"}},
    {"family-size", &TSketch::familySize, TFieldKind::Number, "N",
     "how many values the family has, 2 to 50 (7 unless set)"},
    {"x.2", &TSketch::curve2x, TFieldKind::Expression, "EXPR", "curve 2's x(t)"},
    {"y.2", &TSketch::curve2y, TFieldKind::Expression, "EXPR", "curve 2's y(t)"},
    {"z.2", &TSketch::curve2z, TFieldKind::Expression, "EXPR", "curve 2's z(t)"},
    {"t1.2", &TSketch::curve2t1, TFieldKind::Number, "V",
     "where curve 2's t starts (t1 unless set)"},
    {"t2.2", &TSketch::curve2t2, TFieldKind::Number, "V", "where curve 2's t ends (t2 unless set)"},
    {"colour.2", &TSketch::curve2colour, TFieldKind::Colour, "COLOUR", "curve 2's colour"},
    {"hidden.2", &TSketch::curve2hidden, TFieldKind::Switch, "", "curve 2 left out of the picture"},
    {"x.3", &TSketch::curve3x, TFieldKind::Expression, "EXPR", "curve 3's x(t)"},
    {"y.3", &TSketch::curve3y, TFieldKind::Expression, "EXPR", "curve 3's y(t)"},
    {"z.3", &TSketch::curve3z, TFieldKind::Expression, "EXPR", "curve 3's z(t)"},
    {"t1.3", &TSketch::curve3t1, TFieldKind::Number, "V",
     "where curve 3's t starts (t1 unless set)"},
    {"t2.3", &TSketch::curve3t2, TFieldKind::Number, "V", "where curve 3's t ends (t2 unless set)"},
    {"colour.3", &TSketch::curve3colour, TFieldKind::Colour, "COLOUR", "curve 3's colour"},
    {"hidden.3", &TSketch::curve3hidden, TFieldKind::Switch, "", "curve 3 left out of the picture"},
    {"x.4", &TSketch::curve4x, TFieldKind::Expression, "EXPR", "curve 4's x(t)"},
    {"y.4", &TSketch::curve4y, TFieldKind::Expression, "EXPR", "curve 4's y(t)"},
    {"z.4", &TSketch::curve4z, TFieldKind::Expression, "EXPR", "curve 4's z(t)"},
    {"t1.4", &TSketch::curve4t1, TFieldKind::Number, "V",
     "where curve 4's t starts (t1 unless set)"},
    {"t2.4", &TSketch::curve4t2, TFieldKind::Number, "V", "where curve 4's t ends (t2 unless set)"},
    {"colour.4", &TSketch::curve4colour, TFieldKind::Colour, "COLOUR", "curve 4's colour"},
    {"hidden.4", &TSketch::curve4hidden, TFieldKind::Switch, "", "curve 4 left out of the picture"},
    {"x.5", &TSketch::curve5x, TFieldKind::Expression, "EXPR", "curve 5's x(t)"},
    {"y.5", &TSketch::curve5y, TFieldKind::Expression, "EXPR", "curve 5's y(t)"},
    {"z.5", &TSketch::curve5z, TFieldKind::Expression, "EXPR", "curve 5's z(t)"},
    {"t1.5", &TSketch::curve5t1, TFieldKind::Number, "V",
     "where curve 5's t starts (t1 unless set)"},
    {"t2.5", &TSketch::curve5t2, TFieldKind::Number, "V", "where curve 5's t ends (t2 unless set)"},
    {"colour.5", &TSketch::curve5colour, TFieldKind::Colour, "COLOUR", "curve 5's colour"},
    {"hidden.5", &TSketch::curve5hidden, TFieldKind::Switch, "", "curve 5 left out of the picture"},
    {"x.6", &TSketch::curve6x, TFieldKind::Expression, "EXPR", "curve 6's x(t)"},
    {"y.6", &TSketch::curve6y, TFieldKind::Expression, "EXPR", "curve 6's y(t)"},
    {"z.6", &TSketch::curve6z, TFieldKind::Expression, "EXPR", "curve 6's z(t)"},
    {"t1.6", &TSketch::curve6t1, TFieldKind::Number, "V",
     "where curve 6's t starts (t1 unless set)"},
    {"t2.6", &TSketch::curve6t2, TFieldKind::Number, "V", "where curve 6's t ends (t2 unless set)"},
    {"colour.6", &TSketch::curve6colour, TFieldKind::Colour, "COLOUR", "curve 6's colour"},
    {"hidden.6", &TSketch::curve6hidden, TFieldKind::Switch, "", "curve 6 left out of the picture"},
    {"x.7", &TSketch::curve7x, TFieldKind::Expression, "EXPR", "curve 7's x(t)"},
    {"y.7", &TSketch::curve7y, TFieldKind::Expression, "EXPR", "curve 7's y(t)"},
    {"z.7", &TSketch::curve7z, TFieldKind::Expression, "EXPR", "curve 7's z(t)"},
    {"t1.7", &TSketch::curve7t1, TFieldKind::Number, "V",
     "where curve 7's t starts (t1 unless set)"},
    {"t2.7", &TSketch::curve7t2, TFieldKind::Number, "V", "where curve 7's t ends (t2 unless set)"},
    {"colour.7", &TSketch::curve7colour, TFieldKind::Colour, "COLOUR", "curve 7's colour"},
    {"hidden.7", &TSketch::curve7hidden, TFieldKind::Switch, "", "curve 7 left out of the picture"},
    {"x.8", &TSketch::curve8x, TFieldKind::Expression, "EXPR", "curve 8's x(t)"},
    {"y.8", &TSketch::curve8y, TFieldKind::Expression, "EXPR", "curve 8's y(t)"},
    {"z.8", &TSketch::curve8z, TFieldKind::Expression, "EXPR", "curve 8's z(t)"},
    {"t1.8", &TSketch::curve8t1, TFieldKind::Number, "V",
     "where curve 8's t starts (t1 unless set)"},
    {"t2.8", &TSketch::curve8t2, TFieldKind::Number, "V", "where curve 8's t ends (t2 unless set)"},
    {"colour.8", &TSketch::curve8colour, TFieldKind::Colour, "COLOUR", "curve 8's colour"},
    {"hidden.8", &TSketch::curve8hidden, TFieldKind::Switch, "", "curve 8 left out of the picture"},
}};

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

// Curves 2 to 8: each one's number and fields.
struct TFurtherCurveFields {
  int number;
  std::string TSketch::*x;
  std::string TSketch::*y;
  std::string TSketch::*z;
  std::string TSketch::*t1;
  std::string TSketch::*t2;
  std::string TSketch::*colour;
  std::string TSketch::*hidden;
};
inline constexpr int kMostCurves = 8;
inline constexpr std::array<TFurtherCurveFields, kMostCurves - 1> kFurtherCurves{{
    {2, &TSketch::curve2x, &TSketch::curve2y, &TSketch::curve2z, &TSketch::curve2t1,
     &TSketch::curve2t2, &TSketch::curve2colour, &TSketch::curve2hidden},
    {3, &TSketch::curve3x, &TSketch::curve3y, &TSketch::curve3z, &TSketch::curve3t1,
     &TSketch::curve3t2, &TSketch::curve3colour, &TSketch::curve3hidden},
    {4, &TSketch::curve4x, &TSketch::curve4y, &TSketch::curve4z, &TSketch::curve4t1,
     &TSketch::curve4t2, &TSketch::curve4colour, &TSketch::curve4hidden},
    {5, &TSketch::curve5x, &TSketch::curve5y, &TSketch::curve5z, &TSketch::curve5t1,
     &TSketch::curve5t2, &TSketch::curve5colour, &TSketch::curve5hidden},
    {6, &TSketch::curve6x, &TSketch::curve6y, &TSketch::curve6z, &TSketch::curve6t1,
     &TSketch::curve6t2, &TSketch::curve6colour, &TSketch::curve6hidden},
    {7, &TSketch::curve7x, &TSketch::curve7y, &TSketch::curve7z, &TSketch::curve7t1,
     &TSketch::curve7t2, &TSketch::curve7colour, &TSketch::curve7hidden},
    {8, &TSketch::curve8x, &TSketch::curve8y, &TSketch::curve8z, &TSketch::curve8t1,
     &TSketch::curve8t2, &TSketch::curve8colour, &TSketch::curve8hidden},
}};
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
bool ReadFurtherCurves(const TSketch& sketch, std::vector<TFurtherCurve>& curves,
                       std::string& problem);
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
  const TFurtherCurveFields& f = kFurtherCurves[static_cast<size_t>(curve - 2)];
  return expression == 'x' ? sketch.*f.x : expression == 'y' ? sketch.*f.y : sketch.*f.z;
}

// The fields that are switches: "on" or "off" (an option without a value turns one on).
bool IsSwitch(std::string_view name);
// The values a field of a few takes (a switch's "on" and "off"); none for a free text.
std::vector<std::string_view> Choices(std::string_view name);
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
