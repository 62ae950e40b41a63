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
};
struct TSketchField {
  std::string_view name;
  std::string TSketch::*text;
  TFieldKind kind;
  std::string_view value;  // what the value is, in the render tool's usage ("EXPR", "V")
  std::string_view help;   // a line of what the field does
  std::array<std::string_view, 6> choices{};  // a choice's words (a switch's are on and off)
};
inline constexpr std::array<TSketchField, 35> kSketchFields{{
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
// False, with `problem` saying why, when n is no whole number from -2^31 to 2^31 - 1 (it is
// not wrapped). A number beyond the double range faults (rtl::EMathError).
bool ReadParameters(const TSketch& sketch, TParameters& parameters, std::string& problem);

// The text of expression 'x', 'y' or 'z' (any other letter: z's), as typed.
inline const std::string& ExpressionText(const TSketch& sketch, char expression) {
  return expression == 'x' ? sketch.x : expression == 'y' ? sketch.y : sketch.z;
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

// Reads x1, x2 and y1 into the view's X1, X2 and Y1 and makes Y2 follow: the height the x
// range has at the picture's proportions (`width` x `height`), above y1. False, with Y2 as it
// was, when the picture has no width. Each number is stored as soon as it is read; one beyond
// the double range faults (rtl::EMathError).
bool FollowY2(const TSketch& sketch, int width, int height, graph3d::TView3D& view);
// y2 as its greyed box shows it: two decimals.
std::string Y2Text(double y2);

// Reads the sketch into the view's X1, X2, Y1, Y2, T1, T2, Alpha and Beta and the expressions
// into `e` (Windows-1250 bytes, as the evaluator reads them), as the plot reads the boxes: each
// number is stored as soon as it is read, so a fault leaves the earlier ones changed; the
// angles step just off the quarter turns and the flat views, where the view cannot be built.
void ReadSketch(const TSketch& sketch, graph3d::TView3D& view, sampling::TExpressions& e);

}  // namespace scene
