// What the panel tells a person beside the program's own Czech messages: where a plot failed,
// the message's meaning in their language, what a fault came from, and how a box's text is
// read where that is not as written.
#pragma once

#include <string>
#include <vector>

#include "platform/rtl/fpfault.h"
#include "scene/geometry.h"
#include "scene/scene.h"
#include "scene/sketch.h"
#include "scene/totals.h"

// The English meaning of one of the evaluator's Czech messages, translated; empty for a text
// that is none of them.
std::string MessageMeaning(const std::string& message);

// The informative text of the error box: which box failed at which t, where in the text when
// the text cannot be read, and the meaning.
std::string ErrorDetail(const scene::TPlotResult& result, const std::string& expressionText);

// What a fault in a plot of `sketch` came from, as far as the plot knows it: the box whose
// number is beyond the double range while reading, else the step it stopped in (`view` as the
// plot left it, `t` the evaluator's); empty when nothing more is known.
std::string FaultCause(const rtl::EMathError& fault, const scene::TProgress& progress,
                       const scene::TSketch& sketch, const graph3d::TView3D& view, double t);

// What a refined plot left out, a line each: the stretches where each expression is undefined,
// and the parts not drawn at all.
std::vector<std::string> PlotNotes(const scene::TPlotResult& result);

// A derived curve's name in the reader's words ("evolute", "focal curve").
std::string DerivedWord(scene::TDerived d);

// Why a quantity of the moving point has no value, in a few words.
std::string WhyText(const scene::TWhy& why);

// The moving point's readout, a line each: t, point, tangent, normal, binormal, speed,
// curvature, torsion, arc_length, curvature_centre, osculating_sphere_centre,
// osculating_sphere_radius; each the name and its numbers printed by `format` ("%.17g"),
// or "undefined" and why. A length short of its precision has its error estimate after it
// ("≈ s ± e" `forReading`); for reading, a component that is rounding of its vector is 0.
struct TReadoutLine {
  std::string name, value;
};
std::vector<TReadoutLine> GeometryReadout(const scene::TGeometry& g, const char* format,
                                          bool forReading = false);

// The picture's words (a depth scale's ends) in the reader's language.
scene::TPictureWords PictureWords();

// The caption of the box of expression 'x', 'y' or 'z'.
const char* ExpressionCaption(char expression);

// A number box's hint where its text is read other than as written ("1.5s" is read as 15);
// empty where it reads as written.
std::string NumberHint(const std::string& text);

// t as a person reads it: a few digits.
std::string ShortT(double t);

// What the picture shows, in words for a screen reader: the expressions, the range of t and the
// view's angles, each further curve shown, what the plot left out (`notes`) and, when given,
// the moving point's readout; a line each.
std::string PictureDescription(const scene::TSketch& sketch, const std::vector<std::string>& notes,
                               const std::string& readout);

// A total's line of the readout: its name, its value and a bound of its error, or why it has
// none.
std::string TotalLine(const std::string& name, const scene::TTotal& total);
// What the totals of a closed curve mean: Fenchel's bound, and Fary and Milnor's.
std::string ClosedText(const scene::TTotal& curvature);
