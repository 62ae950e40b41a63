/*
 * Puts the outcome of a plot into words: why it failed, which parts are missing and what was
 * measured at a point. ErrorDetail and FaultCause describe a failure, PlotNotes lists the gaps of
 * a plot that was drawn, and GeometryReadout, TotalLine and ClosedText present measured values.
 * MessageMeaning and WhyText supply the reasons that several of these quote, and ShortT gives
 * parameter values their short form. The functions keep no state between calls; sentences for the
 * reader go through rtl::Tr at the moment of the call, so they come out in the language set at
 * that time.
 */
#include "report/explain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "calcul/functions.h"
#include "calcul/misreadings.h"
#include "calcul/stages.h"
#include "platform/rtl/numconv.h"
#include "platform/rtl/numformat.h"
#include "platform/rtl/words.h"

namespace {

// A row is found by comparing the whole text of `message`, so it has to stay identical to what the
// evaluator reports. `meaning` is kept in English because the table is built at compile time; Tr
// is applied when a row is looked up.
struct TMeaning {
  const char* message;      // the evaluator's, Czech
  const char* meaning;      // in English, for the translations
  bool unreadable = false;  // the text cannot be taken apart, whatever t is
};

// A vector's component at most this share of its largest one is shown as 0 on screen.
constexpr double kComponentNoise = 1e-15;

// The messages of the operators and of malformed texts; the functions' are in their rows.
constexpr TMeaning kMeanings[] = {
    {calcul::msg::ZeroDiv, "Division by a number not further than 1e-12 from 0"},
    {calcul::msg::NegPower, "A power of a negative number with a fractional exponent"},
    {calcul::msg::TooLong,
     "The expression is too long: more than 254 characters once function names are shortened",
     true},
    {calcul::msg::Parens, "The parentheses do not pair up", true},
    {calcul::msg::EmptyGroup, "Empty parentheses", true},
    {calcul::msg::NoOperand, "An operand is missing", true},
    {calcul::msg::NoOperator, "An operator is missing", true},
    {calcul::msg::NoArgument, "A function without its argument in parentheses", true},
    {calcul::msg::BadChar, "A character that means nothing in an expression", true},
};

// Whether `message` says the text cannot be read at all.
bool Unreadable(const std::string& message) {
  // The first row with the same text decides. A message that has no row here, such as one from a
  // function's own row in calcul::kFunctions, counts as readable, so the caller goes on to tell at
  // which t it failed.
  for (const TMeaning& m : kMeanings)
    if (message == m.message) return m.unreadable;
  return false;
}

// The first character the language has no use for (empty: a blank), and its 1-based position.
bool OffendingCharacter(const std::string& text, std::string& character, int& position) {
  // `k` counts bytes and `pos` characters. Whatever the loop steps over is plain ASCII, so the two
  // agree up to the offending character, and the length `n` matters for quoting it whole: in "2*é"
  // the last character starts at byte 2, takes two bytes and is reported as "é" at position 3.
  int pos = 0;
  for (size_t k = 0; k < text.size(); ++pos) {
    const unsigned char c = static_cast<unsigned char>(text[k]);
    // One UTF-8 character at a time: its bytes stay together.
    size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // A sequence cut off by the end of the text must not carry the step past that end.
    n = std::min(n, text.size() - k);
    // Any ASCII letter passes here, even in a name the evaluator does not know; this search is
    // about single characters, not words.
    const bool meaningful =
        (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
        (c != 0 && std::string("+-*/^().").find(static_cast<char>(c)) != std::string::npos);
    if (!meaningful) {
      if (c == ' ') {
        character.clear();  // a blank, told in words
      } else if (c == 0) {
        character = "NUL";
      } else {
        character.assign(1, '"');
        character.append(text, k, n).push_back('"');
      }
      position = pos + 1;
      return true;
    }
    k += n;
  }
  return false;
}

}  // namespace

// Any character other than 'x' and 'y' gets the z caption, so callers check the letter first where
// it may be something else. The result points to a string literal and need not be freed.
const char* ExpressionCaption(char expression) {
  return expression == 'x' ? "x(r,s)=" : expression == 'y' ? "y(r,s)=" : "z(r,s)=";
}

// Four significant digits: 3.14159 becomes "3.142" and 0.00001234 becomes "1.234e-05". Different
// values can give the same text, which PlotNotes uses to tell a point from an interval.
std::string ShortT(double t) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", t);
  return text;
}

// Empty when calcul::NumberMisread returns false; `value` is used only after it has returned true.
std::string NumberHint(const std::string& text) {
  double value = 0;
  if (!calcul::NumberMisread(text, value)) return {};
  return rtl::Tr("Read as %1", {calcul::ShortNumber(value)});
}

// Looks through the functions' rows first and then through the operators' table. An unknown
// message gives an empty string, which the callers handle in their own ways: ErrorDetail adds no
// line, while WhyText falls back on the message itself.
std::string MessageMeaning(const std::string& message) {
  for (const calcul::TFunction& f : calcul::kFunctions)
    if (f.message && message == f.message) return rtl::Tr(f.meaning);
  for (const TMeaning& m : kMeanings)
    if (message == m.message) return rtl::Tr(m.meaning);
  return {};
}

// Builds up to three lines: where the failure happened, which character caused it, and what the
// message means. `expressionText` has to be the text of the expression that failed, since the
// character's position is counted in it.
std::string ErrorDetail(const scene::TPlotResult& result, const std::string& expressionText) {
  // Not an expression's failure (the parameters'): the message says it whole.
  if (result.expression != 'x' && result.expression != 'y' && result.expression != 'z') return {};
  // A text that cannot be read fails whatever t is: no t is told.
  const std::string curve = std::to_string(result.curve), name(1, result.expression);
  const bool unreadable = Unreadable(result.message);
  // A further curve is named by its number and the first one by its caption alone. With y failing
  // at t = 0.5, curve 2 gives "curve 2, y = at t = 0.5" and curve 1 gives "y(r,s)= at t = 0.5".
  std::string detail =
      result.curve > 1 ? unreadable
                             ? rtl::Tr("curve %1, %2 = cannot be read at all", {curve, name})
                             : rtl::Tr("curve %1, %2 = at t = %3", {curve, name, ShortT(result.t)})
      : unreadable
          ? rtl::Tr("%1 cannot be read at all", {ExpressionCaption(result.expression)})
          : rtl::Tr("%1 at t = %2", {ExpressionCaption(result.expression), ShortT(result.t)});
  // Both are filled in only when OffendingCharacter returns true. An empty `character` then stands
  // for a blank, which would be hard to see between quotes.
  std::string character;
  int position = 0;
  if (result.message == calcul::msg::BadChar &&
      OffendingCharacter(expressionText, character, position))
    detail.append("\n").append(
        character.empty()
            ? rtl::Tr("A blank at position %1", {std::to_string(position)})
            : rtl::Tr("The character %1 at position %2", {character, std::to_string(position)}));
  if (const std::string meaning = MessageMeaning(result.message); !meaning.empty())
    detail.append("\n").append(meaning);
  return detail;
}

// Works out the cause from the step that the plot had reached when the fault was raised, since the
// fault itself does not tell which box or range was involved. `t` is used for the evaluating step
// alone. An empty result means that no cause was found.
std::string FaultCause(const rtl::EMathError& fault, const scene::TProgress& progress,
                       const scene::TSketch& sketch, const graph3d::TView3D& view, double t) {
  using TStep = scene::TProgress::TStep;
  switch (progress.step) {
    case TStep::Reading: {
      // Pairs each box's text with the name shown to the user. The pointers refer into `sketch`,
      // so no text is copied.
      const std::pair<const std::string*, const char*> boxes[] = {
          {&sketch.x1, "x1"}, {&sketch.x2, "x2"}, {&sketch.y1, "y1"}, {&sketch.y2, "y2"},
          {&sketch.t1, "t1"}, {&sketch.t2, "t2"}, {&sketch.t0, "t0"}, {&sketch.r, "r"},
          {&sketch.s, "s"},   {&sketch.c, "c"},   {&sketch.j, "j"}};
      // Repeats the conversions to find the box at fault. TextToReal accepts malformed text
      // without raising, so a box that raises here holds a number beyond the double range; the
      // first such box is named and the rest are not tried.
      for (const auto& [text, name] : boxes) try {
          rtl::TextToReal(*text);
        } catch (const rtl::EMathError&) {
          return rtl::Tr("The number in the %1 box is beyond the range of a double", {name});
        }
      // The further curves are searched after the main boxes. Their t1 and t2 may be left empty,
      // and empty ones are skipped.
      for (size_t k = 0; k < sketch.curves.size(); ++k) {
        const scene::TCurveFields& f = sketch.curves[k];
        for (const auto& [text, name] : {std::pair{&f.t1, "t1"}, std::pair{&f.t2, "t2"}}) try {
            if (!text->empty()) rtl::TextToReal(*text);
          } catch (const rtl::EMathError&) {
            // `curves` holds the curves after the first, so index 0 is curve 2.
            return rtl::Tr("The number in curve %1's %2 box is beyond the range of a double",
                           {std::to_string(k + 2), name});
          }
      }
      return {};
    }
    case TStep::Window:
      // The order matters for what is told: if both ranges are empty, the x range is named. The
      // general sentence below is left for ranges that have some width and still cannot be scaled.
      if (view.X1 == view.X2) return rtl::Tr("The picture's x range is empty (x1 = x2)");
      if (view.Y1 == view.Y2) return rtl::Tr("The picture's y range is empty (y1 = y2)");
      return rtl::Tr("The picture window is too small or too large to scale");
    case TStep::View:
      return rtl::Tr("The view cannot be built at these angles");
    case TStep::Drawing:
      return rtl::Tr("A point lies too far outside the picture for the screen");
    case TStep::Evaluating: {
      std::string where =
          progress.curve > 1
              ? rtl::Tr("curve %1, %2 = at t = %3",
                        {std::to_string(progress.curve), std::string(1, progress.expression),
                         ShortT(t)})
              : rtl::Tr("%1 at t = %2", {ExpressionCaption(progress.expression), ShortT(t)});
      // A pointer dynamic_cast gives nullptr for a fault of another type instead of throwing, so
      // any fault that is neither an overflow nor a zero division ends at the last sentence.
      const char* what = dynamic_cast<const rtl::EOverflow*>(&fault)
                             ? "A value beyond the range of a double"
                         : dynamic_cast<const rtl::EZeroDivide*>(&fault)
                             ? "0 to a negative power divides by 0"
                             : "A power or factorial beyond the range of a whole number";
      return where.append("\n").append(rtl::Tr(what));
    }
  }
  return {};
}

// A new derived curve needs a case here, or its word comes out empty in the notes and in the
// picture's labels.
std::string DerivedWord(scene::TDerived d) {
  using D = scene::TDerived;
  switch (d) {
    case D::Evolute:
      return rtl::Tr("evolute");
    case D::Focal:
      return rtl::Tr("focal curve");
    case D::Involute:
      return rtl::Tr("involute");
    case D::TangentIndicatrix:
      return rtl::Tr("tangent indicatrix");
    case D::NormalIndicatrix:
      return rtl::Tr("normal indicatrix");
    case D::BinormalIndicatrix:
      return rtl::Tr("binormal indicatrix");
  }
  return {};
}

// The notes follow a fixed order: gaps of the first curve, parts left out, curves left out, gaps
// of the further curves, the sampling limit, gaps of the derived curves and the family's missing
// members. A plot with none of these gives an empty list.
std::vector<std::string> PlotNotes(const scene::TPlotResult& result) {
  std::vector<std::string> notes;
  for (const adaptive::TUndefined& u : result.undefined) {
    const std::string from = ShortT(static_cast<double>(u.from));
    const std::string to = ShortT(static_cast<double>(u.to));
    // A pole is told by one parameter value, so `to` is not used for it.
    if (u.pole) {
      notes.push_back(
          rtl::Tr("%1 runs off to infinity near t = %2", {ExpressionCaption(u.expression), from}));
      continue;
    }
    // The texts are compared, not the numbers. A gap from 1.00001 to 1.00002 prints as "1" at both
    // ends, and is told as a single point rather than as "from 1 to 1".
    notes.push_back(
        from == to ? rtl::Tr("%1 is undefined at t = %2", {ExpressionCaption(u.expression), from})
                   : rtl::Tr("%1 is undefined for t from %2 to %3",
                             {ExpressionCaption(u.expression), from, to}));
  }
  using TPart = scene::TPlotResult::TPart;
  for (const TPart part : result.leftOut) {
    switch (part) {
      case TPart::FloorShadow:
        notes.push_back(rtl::Tr("The floor shadow is left out: it is undefined up to 2π"));
        break;
      case TPart::Arc:
        notes.push_back(
            rtl::Tr("The arc is left out: it is undefined up to t = %1", {ShortT(result.arcEnd)}));
        break;
      case TPart::RadiusAndGuide:
        notes.push_back(rtl::Tr(
            "The radius and the guide line are left out: the curve is undefined where the arc "
            "ends"));
        break;
      case TPart::Guide:
        notes.push_back(
            rtl::Tr("The guide line is left out: the curve is undefined where the arc ends"));
        break;
      case TPart::Curve:
        notes.push_back(rtl::Tr("The curve is left out: it is undefined from t1 to t2"));
        break;
    }
  }
  // These messages are passed on as they are, without another translation.
  for (const scene::TCurveLeftOut& c : result.curvesLeftOut) notes.push_back(c.message);
  for (const auto& [curve, u] : result.furtherUndefined) {
    const std::string from = ShortT(static_cast<double>(u.from));
    const std::string to = ShortT(static_cast<double>(u.to));
    const std::string name = std::string(1, u.expression) + " =";
    if (u.pole) {
      notes.push_back(rtl::Tr("curve %1, %2 runs off to infinity near t = %3",
                              {std::to_string(curve), name, from}));
      continue;
    }
    notes.push_back(from == to ? rtl::Tr("curve %1, %2 is undefined at t = %3",
                                         {std::to_string(curve), name, from})
                               : rtl::Tr("curve %1, %2 is undefined for t from %3 to %4",
                                         {std::to_string(curve), name, from, to}));
  }
  if (result.unproven)
    notes.push_back(rtl::Tr(
        "Parts of the curve may be off by more than a pixel: refinement stops at %1 samples",
        {std::to_string(adaptive::kMaxSamples)}));
  for (const scene::TDerivedGap& gap : result.derivedGaps) {
    // The curve's number is added from the second on: "evolute" belongs to the first curve,
    // "evolute of curve 2" to the next.
    const std::string name =
        gap.number > 1
            ? rtl::Tr("%1 of curve %2", {DerivedWord(gap.curve), std::to_string(gap.number)})
            : DerivedWord(gap.curve);
    const std::string from = ShortT(static_cast<double>(gap.from));
    const std::string to = ShortT(static_cast<double>(gap.to));
    // A break is told by its start alone and needs no reason from WhyText, so it is handled before
    // the two undefined forms.
    if (gap.broken)
      notes.push_back(
          rtl::Tr("The %1 breaks near t = %2: it jumps or runs off to infinity", {name, from}));
    else if (from == to)
      notes.push_back(rtl::Tr("The %1 is undefined at t = %2: %3", {name, from, WhyText(gap.why)}));
    else
      notes.push_back(rtl::Tr("The %1 is undefined for t from %2 to %3: %4",
                              {name, from, to, WhyText(gap.why)}));
  }
  for (const auto& member : result.membersLeftOut)
    notes.push_back(rtl::Tr(
        "The family leaves out %1 = %2: %3",
        {std::string(1, result.family), calcul::ShortNumber(member.value), member.message}));
  return notes;
}

// Gives the reason as a phrase that callers put after a colon. It is empty for TKind::None, so
// callers that may hold a defined value check Defined() first.
std::string WhyText(const scene::TWhy& why) {
  using TKind = scene::TWhy::TKind;
  const std::string name(1, why.expression);
  switch (why.kind) {
    case TKind::None:
      return {};
    case TKind::Undefined: {
      // An evaluator message without a known meaning is quoted as it stands, so that the sentence
      // does not end at its colon.
      const std::string meaning = MessageMeaning(why.message);
      return rtl::Tr("%1 is undefined at t = %2: %3",
                     {name, ShortT(why.t), meaning.empty() ? why.message : meaning});
    }
    case TKind::NoDerivative: {
      // The code of a kink belongs either to a function or to a power. A null result from
      // FunctionOf means a power, and the code then separates a fractional power of 0 from a power
      // whose exponent depends on t.
      const calcul::TFunction* f = calcul::FunctionOf(why.kink.code);
      const std::string where =
          f ? rtl::Tr("%1 at %2", {f->name, ShortT(why.kink.at)})
          : why.kink.code == calcul::kFractionalPowerOfZero
              ? rtl::Tr("a fractional power of 0")
              : rtl::Tr("a power of %1 whose exponent depends on t", {ShortT(why.kink.at)});
      return rtl::Tr("%1 has no derivative here: %2", {name, where});
    }
    case TKind::Stopped:
      return rtl::Tr("the curve stops here (r\u2032 = 0)");
    case TKind::Straight:
      return rtl::Tr("the curve does not bend here (r\u2032 \u00d7 r\u2033 = 0)");
    case TKind::Overflow:
      return rtl::Tr("a derivative is beyond the range of a double");
    case TKind::Flat:
      return rtl::Tr("the curve does not twist here (τ = 0)");
  }
  return {};
}

namespace {

// The digits of a format "%.<digits>g", which GeneralText writes without printf; -1 for any
// other format.
int GeneralDigits(const char* format) {
  // The tests run from left to right and stop at the terminating null, so "" and "%" are rejected
  // without reading past their end.
  if (format[0] != '%' || format[1] != '.') return -1;
  const char* p = format + 2;
  int digits = 0;
  // The limit on `digits` keeps the sum from overflowing on a long run of digits. "%.12g" gives
  // 12; "%.1234g" stops at 123 with a "4" where the "g" should be, and gives -1, as does "%.g",
  // which has no digit.
  for (; *p >= '0' && *p <= '9' && digits < 100; ++p) digits = 10 * digits + (*p - '0');
  return p > format + 2 && p[0] == 'g' && p[1] == '\0' ? digits : -1;
}

}  // namespace

// Returns the lines in a fixed order under fixed, untranslated names. With `forReading` set, the
// values are prepared for a person: rounding noise becomes 0, reasons are not repeated and an
// inexact length gets its signs. Without it, components stay as computed and a reason is repeated
// on every line it affects.
std::vector<TReadoutLine> GeometryReadout(const scene::TGeometry& g, const char* format,
                                          bool forReading) {
  const int digits = GeneralDigits(format);
  // `format` must take exactly one double, since it is handed to snprintf when GeneralDigits does
  // not recognise it. The text is then cut to 39 characters.
  const auto number = [format, digits](double v) {
    if (digits >= 0) return rtl::GeneralText(v, digits);
    char text[40];
    std::snprintf(text, sizeof text, format, v);
    return std::string(text);
  };
  // A component far below its vector's length is rounding (2.8e-17 beside 1): on screen a 0.
  const auto vector = [&number, forReading](const graph3d::TPoint3D& p) {
    // Noise is judged against the vector's own largest component: in (1, 2.8e-17, 0) the second
    // one is below 1e-15 and shows as 0, while in (1e-20, 2e-20, 0) both small values stay. A
    // vector of zeros passes the test too, which also turns a -0 into 0.
    const double size = std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    const auto component = [&](double c) {
      return number(forReading && std::fabs(c) <= kComponentNoise * size ? 0.0 : c);
    };
    return component(p.x) + " " + component(p.y) + " " + component(p.z);
  };
  // For reading, a reason once, in the reader's words: the lines after it that share it say only
  // that they have no value.
  std::vector<std::string> told;
  // `value` has already been formatted when this runs, even for a quantity that is undefined; it
  // is then dropped in favour of the reason.
  const auto or_why = [&told, forReading](const scene::TWhy& why, const std::string& value) {
    if (why.Defined()) return value;
    const std::string reason = WhyText(why);
    if (!forReading) return "undefined " + reason;
    if (std::find(told.begin(), told.end(), reason) != told.end()) return rtl::Tr("undefined");
    told.push_back(reason);
    return rtl::Tr("undefined: %1", {reason});
  };
  // A length that stopped short of its precision says how far it may be off, or that nothing
  // bounds it.
  std::string length = number(g.arcLength);
  // An error of 0 leaves the plain number. Otherwise 12.5 with an error of 0.0003 reads "≈ 12.5 ±
  // 0.0003" for a person and "12.5 0.0003" in the other form, and an infinite error is replaced by
  // the word for unknown.
  if (g.arcLengthError != 0) {
    char error[40];
    std::snprintf(error, sizeof error, "%.2g", g.arcLengthError);
    const std::string bound = std::isinf(g.arcLengthError) ? rtl::Tr("unknown") : error;
    length = forReading ? "\u2248 " + length + " \u00b1 " + bound : length + " " + error;
  }
  // No circle, no sphere.
  const scene::TWhy& sphereWhy = g.normalWhy.Defined() ? g.sphereWhy : g.normalWhy;
  // The entries of a braced list are evaluated from top to bottom, and or_why depends on that: the
  // first line with a given reason spells it out and records it in `told`. Normal, binormal,
  // torsion and curvature centre share normalWhy, so a missing normal is explained once for them.
  return {
      {"t", number(g.t)},
      {"point", or_why(g.pointWhy, vector(g.point))},
      {"tangent", or_why(g.tangentWhy, vector(g.tangent))},
      {"normal", or_why(g.normalWhy, vector(g.normal))},
      {"binormal", or_why(g.normalWhy, vector(g.binormal))},
      {"speed", or_why(g.speedWhy, number(g.speed))},
      {"curvature", or_why(g.curvatureWhy, number(g.curvature))},
      {"torsion", or_why(g.normalWhy, number(g.torsion))},
      {"arc_length", or_why(g.arcLengthWhy, length)},
      {"curvature_centre", or_why(g.normalWhy, vector(g.curvatureCentre))},
      {"osculating_sphere_centre", or_why(sphereWhy, vector(g.sphereCentre))},
      {"osculating_sphere_radius", or_why(sphereWhy, number(g.sphereRadius))},
  };
}

scene::TPictureWords PictureWords() {
  scene::TPictureWords words{rtl::Tr("near"), rtl::Tr("far")};
  // The loop's number serves both as the slot and as the TDerived value, so the enumerators have
  // to run from 0 to kDerivedCount - 1 without gaps.
  for (int k = 0; k < scene::kDerivedCount; ++k)
    words.derivedWords[static_cast<size_t>(k)] = DerivedWord(static_cast<scene::TDerived>(k));
  return words;
}

// Describes the picture as lines of text, from the user's entries as typed: the first curve, the
// angles, the further curves shown, then the notes and the readout. `notes` and `readout` come
// ready worded and are added unchanged.
std::string PictureDescription(const scene::TSketch& sketch, const std::vector<std::string>& notes,
                               const std::string& readout) {
  std::string text = rtl::Tr("x of t = %1, y of t = %2, z of t = %3; t from %4 to %5",
                             {sketch.x, sketch.y, sketch.z, sketch.t1, sketch.t2});
  text.append("\n").append(
      rtl::Tr("horizontal angle %1°, vertical angle %2°", {sketch.alpha, sketch.beta}));
  for (size_t k = 0; k < sketch.curves.size(); ++k) {
    const scene::TCurveFields& f = sketch.curves[k];
    // A skipped curve keeps its number: with the first entry hidden, the second is still called
    // curve 3.
    if (f.x.empty() || scene::IsOn(f.hidden)) continue;
    text.append("\n").append(rtl::Tr("curve %1: x of t = %2, y of t = %3, z of t = %4",
                                     {std::to_string(k + 2), f.x, f.y, f.z}));
  }
  for (const std::string& note : notes) text.append("\n").append(note);
  if (!readout.empty()) text.append("\n").append(readout);
  return text;
}

std::string TotalLine(const std::string& name, const scene::TTotal& total) {
  using rtl::Tr;
  std::string line = name;
  line.append("  ");
  // Leaves before the numbers are formatted, because an undefined total has a reason to show in
  // place of a value.
  if (!total.why.Defined()) return line.append(Tr("undefined: %1", {WhyText(total.why)}));
  char value[40], error[40];
  std::snprintf(value, sizeof value, "%.10g", total.value);
  std::snprintf(error, sizeof error, "%.2g", total.error);
  line.append(value).append(" \u00b1 ");
  return line.append(std::isinf(total.error) ? Tr("unknown") : std::string(error));
}

// The caller has to know that the curve is closed; nothing here checks it, and the first sentence
// says so in any case.
std::string ClosedText(const scene::TTotal& curvature) {
  constexpr double kFourPi = 2 * scene::kTwoPi;
  using rtl::Tr;
  // The whole interval of value and error has to lie on one side of 4π, about 12.566. 13 ± 0.2
  // starts at 12.8 and is above; 12 ± 0.5 ends at 12.5 and is not knotted; 12.5 ± 0.2 spans the
  // limit and stays undecided, as does an infinite error. Exactly 4π belongs to the lower side,
  // because a knotted curve must exceed it. An undefined total leaves the text empty, and the
  // second sentence is then omitted.
  const std::string knotted =
      !curvature.why.Defined()                       ? std::string()
      : curvature.value - curvature.error > kFourPi  ? Tr("above 4\u03c0, so it could be knotted")
      : curvature.value + curvature.error <= kFourPi ? Tr("at most 4\u03c0, so it is not knotted")
                                                     : Tr("too near 4\u03c0 to tell");
  const std::string fenchel =
      Tr("Closed: a closed curve turns by 2\u03c0 at least (Fenchel), by more than 4\u03c0 only "
         "when knotted (F\u00e1ry\u2013Milnor).");
  std::string text = fenchel;
  if (!knotted.empty()) text.append(" ").append(Tr("This one: %1.", {knotted}));
  return text;
}
