/*
 * Turns the texts of a TSketch into the numbers, expressions and colours a plot works with, and
 * holds the table that describes the sketch's fields. MakeSketchFields fills kSketchFields once at
 * start-up, and the lookups by name search that table. ReadSketch fills the view and the panel
 * curve's expressions, while ReadParameters and ReadFurtherCurves read the rest on their own. The
 * sketch itself is never written: results go into the caller's arguments as they are read, so a
 * failure can leave those partly changed. FollowY2 computes Y2 from the x range but ReadSketch
 * takes the y2 text, so that text has to be renewed after a change of range and before ReadSketch.
 */
#include "scene/sketch.h"

#include <algorithm>
#include <cmath>

#include "platform/rtl/fpfault.h"
#include "platform/rtl/numconv.h"
#include "platform/rtl/numformat.h"
#include "platform/rtl/text.h"
#include "platform/rtl/words.h"
#include "scene/points.h"

namespace scene {

namespace {

using L = long double;

double Number(const std::string& text) {
  return rtl::TextToReal(text);
}

}  // namespace

namespace {

// The sketch's own 42 fields are spelled out and take the first slots; the other 63 (9 parts for
// each of 7 curves) start empty and are generated from kCurveParts.
std::array<TSketchField, kFieldCount> MakeSketchFields() {
  std::array<TSketchField, kFieldCount> fields{{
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
      {"frame", &TSketch::frame, TFieldKind::Switch, "",
       "the point's tangent, normal and binormal"},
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
      {"family-size", &TSketch::familySize, TFieldKind::Count, "N",
       "how many values the family has, " + std::to_string(kFamilyFewest) + " to " +
           std::to_string(kFamilyMost) + " (" + std::to_string(kFamilySize) + " unless set)"},
      {"tube", &TSketch::tube, TFieldKind::Number, "V",
       "the curves drawn as tubes of this radius, in the curve's units (0: lines)"},
      {"points", &TSketch::points, TFieldKind::File, "FILE",
       "the curve drawn through the points of a table (columns t,x,y,z, or x,y,z with t the "
       "length along them) instead of its expressions"},
      {"special-marks", &TSketch::specialMarks, TFieldKind::Switch, "",
       "the curve's special points marked on the picture with small labels"},
      {"projection",
       &TSketch::projection,
       TFieldKind::Choice,
       "",
       "the view in parallel projection, or in perspective from the eye at --distance",
       {"parallel", "perspective"}},
      {"distance", &TSketch::distance, TFieldKind::Number, "V",
       "in perspective, the eye's distance from the origin along the sight (20 unless set)"},
      {"derived",
       &TSketch::derived,
       TFieldKind::List,
       "LIST",
       "curves made from the curve, each in its colour and named in a legend, with commas "
       "between them: evolute, focal (the osculating spheres' centres), involute (unwound from "
       "t0), tangent-, normal- and binormal-indicatrix (on the unit sphere)",
       {"evolute", "focal", "involute", "tangent-indicatrix", "normal-indicatrix",
        "binormal-indicatrix"}},
      {"sphere", &TSketch::sphere, TFieldKind::Switch, "",
       "the osculating sphere at the moving point"},
  }};
  // Generated fields start right behind the spelled-out ones, so x.2 is at 42 and x.3 at 51. An
  // entry added above needs kOwnFieldCount raised with it, or the first curve part is appended
  // onto that entry.
  size_t k = kOwnFieldCount;
  for (int curve = 2; curve <= kMostCurves; ++curve)
    for (const TCurvePart& part : kCurveParts) {
      const std::string number = std::to_string(curve);
      TSketchField& f = fields[k++];
      f.name.append(part.name).append(".").append(number);
      f.text = {curve, part.part};
      f.kind = part.kind;
      f.value = part.value;
      // "%1" in the help is the curve's number.
      const size_t at = part.help.find("%1");
      // Cuts out the two characters of the mark and puts the number there: "curve %1's x(t)"
      // becomes "curve 2's x(t)". Only the first mark is replaced, and each part's help must
      // contain one, since the position found is used unchecked.
      f.help.append(part.help.substr(0, at)).append(number).append(part.help.substr(at + 2));
      // A list takes the words of the sketch's own field of its name.
      if (part.kind == TFieldKind::List)
        for (size_t own = 0; own < kOwnFieldCount; ++own)
          if (fields[own].name == part.name) f.choices = fields[own].choices;
    }
  return fields;
}

}  // namespace

// Filled by a function call during static initialisation, so another source file's static
// initialiser must not count on it being ready.
const std::array<TSketchField, kFieldCount> kSketchFields = MakeSketchFields();

// Compares whole names, case included, one after the other. The pointer leads into the constant
// table, so it stays good while the program runs and is not the caller's to free.
const TSketchField* FindSketchField(std::string_view name) {
  const auto it = std::find_if(kSketchFields.begin(), kSketchFields.end(),
                               [name](const TSketchField& f) { return f.name == name; });
  return it == kSketchFields.end() ? nullptr : &*it;
}

// An unknown name is simply no switch. Names of further curves work too, such as "hidden.3".
bool IsSwitch(std::string_view name) {
  const TSketchField* f = FindSketchField(name);
  return f && f->kind == TFieldKind::Switch;
}

// An unknown name and a free-text field both give an empty result, so a caller cannot tell them
// apart here.
std::vector<std::string_view> Choices(std::string_view name) {
  const TSketchField* f = FindSketchField(name);
  if (!f || f->kind == TFieldKind::List) return {};  // a list takes more than one
  if (f->kind == TFieldKind::Switch) return {"on", "off"};
  std::vector<std::string_view> choices;
  // The choices array has six slots whatever the field needs; the unused ones are empty views and
  // are skipped. For colour-by, three of the six come back.
  for (std::string_view c : f->choices)
    if (!c.empty()) choices.push_back(c);
  return choices;
}

std::vector<std::string> ListWords(const std::string& text) {
  std::vector<std::string> words;
  // The bound is <= so that the text after the last comma, even an empty one, gets its turn.
  // "evolute, involute" has 17 characters: the first pass takes 0 to 7, the second 8 to 17 with
  // its blank trimmed, and then from is 18 and the loop ends.
  for (size_t from = 0; from <= text.size();) {
    size_t to = text.find(',', from);
    if (to == std::string::npos) to = text.size();
    std::string_view word(text.data() + from, to - from);
    // Steps past the comma, or past the end of the text after the last word, which is what stops
    // the loop.
    from = to + 1;
    while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
    while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
    if (!word.empty()) words.emplace_back(word);
  }
  return words;
}

// The empty padding slots in choices cannot match by accident, because ListWords never returns an
// empty word. For a field without choices, the first word is returned.
std::string WordNotListed(const TSketchField& field, const std::string& text) {
  for (const std::string& word : ListWords(text))
    if (std::find(field.choices.begin(), field.choices.end(), word) == field.choices.end())
      return word;
  return {};
}

// The first word is tested before the last, so a single word stands alone without "or"; no words
// give an empty text.
std::string ChoicesText(const std::vector<std::string_view>& choices) {
  std::string out;
  for (size_t k = 0; k < choices.size(); ++k)
    out.append(k == 0 ? "" : k + 1 == choices.size() ? " or " : ", ").append(choices[k]);
  return out;
}

// Only the exact text counts: an empty field or "ON" reads as off.
bool IsOn(const std::string& value) {
  return value == "on";
}

std::int32_t AngleValue(const std::string& text) {
  return rtl::ParseWhole(text).value_or(kAngleMinimum);
}

// X1, X2 and Y1 are already stored when the width turns out to be 0, so a false result still means
// a changed view.
bool FollowY2(const TSketch& sketch, int width, graph3d::TView3D& view) {
  view.X1 = Number(sketch.x1);
  view.X2 = Number(sketch.x2);
  view.Y1 = Number(sketch.y1);
  // A picture with no width has no proportions to keep.
  if (width == 0) return false;
  // The text's height of its square picture, reckoned as it reckons it (height times the x
  // range over the width), so that it is that number to the last bit.
  const L side = width;
  // Multiplying by the side and dividing by the width looks redundant, but cancelling them could
  // change the rounding. With x from -7 to 7, y1 -4.2 and a width of 600 this is 600 * 14 / 600 -
  // 4.2 = 9.8.
  view.Y2 = rtl::StoreDouble(side * (L{view.X2} - view.X1) / width + view.Y1);
  return true;
}

std::string Y2Text(double y2) {
  return rtl::FormatFixed(y2, 4, 2);
}

void ReadSketch(const TSketch& sketch, graph3d::TView3D& view, sampling::TExpressions& e) {
  view.X1 = Number(sketch.x1);
  view.X2 = Number(sketch.x2);
  view.Y1 = Number(sketch.y1);
  view.Y2 = Number(sketch.y2);  // as shown, two decimals
  view.T1 = Number(sketch.t1);
  view.T2 = Number(sketch.t2);
  e.x = rtl::Utf8ToCp1250(sketch.x);
  e.y = rtl::Utf8ToCp1250(sketch.y);
  e.z = rtl::Utf8ToCp1250(sketch.z);
  // A table replaces the three typed expressions altogether. T1 and T2 still come from the
  // sketch's texts, whereas ReadFurtherCurves takes unset limits from the curve's table.
  if (!sketch.points.empty()) e = PointsExpressions(sketch.points);
  view.Alpha = AngleValue(sketch.alpha);
  view.Beta = AngleValue(sketch.beta);
  // The view cannot be built at the quarter turns and the flat views; step just off them.
  const double a = view.Alpha;
  // Comparing for equality works because AngleValue gives whole numbers. A typed 90 becomes 90.1,
  // and a text that is no whole number reads as 0 and so becomes 0.1.
  if (a == 0 || a == 90 || a == 180 || a == 270) view.Alpha = rtl::StoreDouble(L{a} + 0.1L);
  if (view.Beta == 0) view.Beta = 0.1;
  // Steps down where the others step up, so that the angle stays below the quarter turn.
  if (view.Beta == 90) view.Beta = 89.9;
}

const TParameterFields* FindParameter(char letter) {
  for (const TParameterFields& p : kParameters)
    if (p.letter == letter) return &p;
  return nullptr;
}

void SetParameter(TParameters& parameters, char letter, double value) {
  switch (letter) {
    case 'r':
      parameters.r = value;
      break;
    case 's':
      parameters.s = value;
      break;
    case 'c':
      parameters.c = value;
      break;
    case 'j':
      parameters.j = value;
      break;
    case 'n':
      // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. The value must fit a 32-bit
      // integer, since neither the rounding nor the cast clamps it.
      parameters.n = static_cast<std::int32_t>(std::lround(value));
      break;
    // An unknown letter leaves the parameters as they were.
    default:
      break;
  }
}

void ParameterRange(const TSketch& sketch, char letter, double& low, double& high) {
  const TParameterFields* p = FindParameter(letter);
  if (!p) {
    low = high = 0;
    return;
  }
  // All letters are read as real numbers here, n included; the whole-number check belongs to
  // ReadParameters alone.
  const double value = Number(sketch.*p->value);
  // The value always lies inside the result: r = 8 with ends -5 and 5 gives -5 to 8. Ends typed
  // the wrong way round cannot give low above high either: 5 and -5 with the value 0 give 0 to 0.
  low = std::min(Number(sketch.*p->low), value);
  high = std::max(Number(sketch.*p->high), value);
}

// The four real parameters are stored before n is checked, so after a false result they are new
// while n is still the old one. On success the problem text is not touched.
bool ReadParameters(const TSketch& sketch, TParameters& parameters, std::string& problem) {
  parameters.r = Number(sketch.r);
  parameters.s = Number(sketch.s);
  parameters.c = Number(sketch.c);
  parameters.j = Number(sketch.j);
  const std::optional<std::int32_t> n = rtl::ParseWhole(sketch.n);
  if (!n) {
    problem = rtl::Tr("The parameter n takes a whole number from %1 to %2, not %3",
                      {"-2147483648", "2147483647", sketch.n});
    return false;
  }
  parameters.n = *n;
  return true;
}

namespace {

// The further curves' colours unless set: told apart by a person who does not see red and
// green apart, and none of the scene's own red, blue, magenta, green and black.
constexpr raster::TColor kCurvePalette[kMostCurves - 1] = {
    {0xE6, 0x9F, 0x00}, {0x56, 0xB4, 0xE9}, {0x00, 0x9E, 0x73}, {0xCC, 0x79, 0xA7},
    {0x8C, 0x56, 0x4B}, {0x7F, 0x7F, 0x7F}, {0xBC, 0xBD, 0x22}};

// The web's colours by name: the basic sixteen and the common others.
constexpr std::pair<std::string_view, raster::TColor> kColourNames[] = {
    {"black", {0, 0, 0}},          {"silver", {192, 192, 192}},   {"gray", {128, 128, 128}},
    {"grey", {128, 128, 128}},     {"white", {255, 255, 255}},    {"maroon", {128, 0, 0}},
    {"red", {255, 0, 0}},          {"purple", {128, 0, 128}},     {"fuchsia", {255, 0, 255}},
    {"magenta", {255, 0, 255}},    {"green", {0, 128, 0}},        {"lime", {0, 255, 0}},
    {"olive", {128, 128, 0}},      {"yellow", {255, 255, 0}},     {"navy", {0, 0, 128}},
    {"blue", {0, 0, 255}},         {"teal", {0, 128, 128}},       {"aqua", {0, 255, 255}},
    {"cyan", {0, 255, 255}},       {"orange", {255, 165, 0}},     {"brown", {165, 42, 42}},
    {"pink", {255, 192, 203}},     {"gold", {255, 215, 0}},       {"violet", {238, 130, 238}},
    {"indigo", {75, 0, 130}},      {"darkgreen", {0, 100, 0}},    {"darkblue", {0, 0, 139}},
    {"darkred", {139, 0, 0}},      {"darkorange", {255, 140, 0}}, {"orchid", {218, 112, 214}},
    {"chocolate", {210, 105, 30}}, {"crimson", {220, 20, 60}},    {"coral", {255, 127, 80}},
    {"turquoise", {64, 224, 208}}, {"salmon", {250, 128, 114}},   {"slategray", {112, 128, 144}},
};

// Gives 0 to 15, or -1 for any other character, which ColourOf tests for by the sign.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// The colour is written only on success, which lets CurveColour and ReadFurtherCurves keep a
// default in it. An empty text is no colour, and blanks around a name are not trimmed.
bool ColourOf(const std::string& text, raster::TColor& colour) {
  if (text.size() == 7 && text[0] == '#') {
    int digits[6];
    for (int k = 0; k < 6; ++k)
      if ((digits[k] = HexDigit(text[static_cast<size_t>(k) + 1])) < 0) return false;
    // Each pair of digits makes one channel: #E69F00 gives 14 * 16 + 6 = 230, then 9 * 16 + 15 =
    // 159, then 0.
    colour = {static_cast<std::uint8_t>(digits[0] * 16 + digits[1]),
              static_cast<std::uint8_t>(digits[2] * 16 + digits[3]),
              static_cast<std::uint8_t>(digits[4] * 16 + digits[5])};
    return true;
  }
  std::string lower = text;
  // Lowers the ASCII letters only, without regard to the locale, so "Teal" finds "teal" and other
  // bytes stay as they are.
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (const auto& [name, value] : kColourNames)
    if (name == lower) {
      colour = value;
      return true;
    }
  return false;
}

// Curve 2 is slot 0 of both the palette and the sketch's curves, so the number must be from 2 to
// 8. A colour text that cannot be read falls back to the palette without a word; reporting it is
// left to ReadFurtherCurves.
raster::TColor CurveColour(const TSketch& sketch, int number) {
  const size_t k = static_cast<size_t>(number - 2);
  raster::TColor colour = kCurvePalette[k];
  if (raster::TColor own; ColourOf(sketch.curves.at(k).colour, own)) colour = own;
  return colour;
}

// Works through the slots in order and checks each for missing expressions, then its table, then
// its colour. When it returns false, the curves read before the refused one are still in the list.
bool ReadFurtherCurves(const TSketch& sketch, std::vector<TFurtherCurve>& curves,
                       std::string& problem, std::vector<TCurveLeftOut>* leftOut) {
  curves.clear();
  if (leftOut) leftOut->clear();
  // The first problem ends the reading, or leaves its curve out.
  const auto refuse = [&](int number, std::string message) {
    if (!leftOut) {
      problem = std::move(message);
      return false;
    }
    leftOut->push_back({number, std::move(message)});
    return true;
  };
  for (size_t k = 0; k < sketch.curves.size(); ++k) {
    const TCurveFields& f = sketch.curves[k];
    const int number = static_cast<int>(k) + 2;
    // Named only when a problem is told: an empty slot costs no translation.
    const auto name = [number] { return rtl::Tr("curve %1", {std::to_string(number)}); };
    const std::pair<const std::string*, const char*> given[] = {
        {&f.x, "x"}, {&f.y, "y"}, {&f.z, "z"}};
    // Collects the letters of the empty expressions for the message: with only x given, count is 1
    // and missing is "y, z".
    std::string missing;
    int count = 0;
    for (const auto& [text, letter] : given) {
      if (!text->empty())
        ++count;
      else
        missing.append(missing.empty() ? "" : ", ").append(letter);
    }
    const bool fromPoints = !f.points.empty();
    // A slot with only limits, a colour or other extras set is no curve and is passed over without
    // a message.
    if (count == 0 && !fromPoints) continue;
    const bool hidden = IsOn(f.hidden);
    // A hidden curve may be incomplete, and a curve with a table needs no expressions.
    if (count < 3 && !hidden && !fromPoints) {
      if (!refuse(number, rtl::Tr("%1 has no %2: a curve needs x, y and z", {name(), missing})))
        return false;
      continue;
    }
    TFurtherCurve curve;
    curve.number = number;
    curve.e = {rtl::Utf8ToCp1250(f.x), rtl::Utf8ToCp1250(f.y), rtl::Utf8ToCp1250(f.z)};
    // The fallback is chosen between texts, before reading. Limits of hidden curves are read as
    // well, and a fault in one does not go through refuse, so leftOut does not catch it.
    curve.t1 = Number(f.t1.empty() ? sketch.t1 : f.t1);
    curve.t2 = Number(f.t2.empty() ? sketch.t2 : f.t2);
    // The table of a hidden curve is not loaded, so a file that cannot be read does not stop the
    // other curves.
    if (fromPoints && !hidden) {
      // A separate text that hides the outer one: the message reaches the caller only through
      // refuse, so with leftOut given the caller's problem stays untouched.
      std::string problem;
      const auto table = LoadPoints(f.points, problem);
      if (!table) {
        if (!refuse(number, problem)) return false;
        continue;
      }
      // Takes the place of the typed expressions. The limits below then replace the sketch's t1
      // and t2 where the curve sets none: with only t1 typed as 2, the curve runs from 2 to the
      // table's last t.
      curve.e = ExpressionsOf(table);
      // Its table's t unless set.
      if (f.t1.empty()) curve.t1 = table->First();
      if (f.t2.empty()) curve.t2 = table->Last();
    }
    // Set before the colour text is tried, because ColourOf leaves it alone when it fails.
    curve.colour = kCurvePalette[k];
    curve.hidden = hidden;
    // The test for hidden comes last so that a hidden curve still gets its own colour when it is
    // readable; otherwise it keeps the palette's, and no problem is told.
    if (!f.colour.empty() && !ColourOf(f.colour, curve.colour) && !hidden) {
      if (!refuse(number, rtl::Tr("%1's colour %2 is none of the web's colour names nor #rrggbb",
                                  {name(), f.colour})))
        return false;
      continue;
    }
    // Skipped slots leave gaps: with curves 2 and 5 given, the list has two entries, so a curve is
    // known by its number and not by its place.
    curves.push_back(std::move(curve));
  }
  // With leftOut given this is the only return reached, so the caller has to look into leftOut to
  // learn of refused curves.
  return true;
}

}  // namespace scene
