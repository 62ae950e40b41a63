// One plot of the demonstration scene, without a window: the axes, the floor curve, the arc
// with its radius and vertical line, and the space curve, drawn into a view whose picture
// window, angles and parameter limits are set. What the segments are drawn into is the view's
// destination: the exact bitmap, or a vector writer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "calcul/calcul.h"
#include "graph3d/view3d.h"
#include "scene/adaptive.h"
#include "scene/derived.h"
#include "scene/sampling.h"
#include "scene/sketch.h"

namespace scene {

class TSampleCache;

// Where a plot is, for saying where a fault came from: the step, and in an evaluation, the
// expression (its t is the evaluator's VarT).
struct TProgress {
  // Reading: the sketch's numbers, before the plot proper starts.
  enum class TStep { Reading, Window, View, Drawing, Evaluating } step = TStep::Reading;
  char expression = 0;  // 'x', 'y' or 'z' while evaluating
  int curve = 1;        // of the panel's curve (1) or a further one (2 to 8)
};

// How a plot ended: the message of the evaluation that failed, with its expression and t; an
// empty message when it was drawn whole.
struct TPlotResult {
  std::string message;
  char expression = 0;
  double t = 0;
  int curve = 1;  // the curve whose expression failed: 1, the panel's, or 2 to 8
  // With adaptive sampling, what the picture leaves out instead of an error box: the stretches
  // of t where each expression is undefined (one list for all three curves, in order), and the
  // parts drawn not at all.
  enum class TPart { FloorShadow, Arc, RadiusAndGuide, Guide, Curve };
  std::vector<adaptive::TUndefined> undefined;
  std::vector<TPart> leftOut;
  double arcEnd = 1;  // t0, where the arc ends
  // The family's members left out, each with its parameter's value and the message that ended
  // its curve.
  struct TMemberLeftOut {
    double value;
    std::string message;
  };
  char family = 0;
  std::vector<TMemberLeftOut> membersLeftOut;
  // With adaptive sampling, the further curves' undefined stretches, each with its curve.
  struct TCurveUndefined {
    int curve;
    adaptive::TUndefined undefined;
  };
  std::vector<TCurveUndefined> furtherUndefined;
  // The further curves left out because they cannot be drawn as they stand, with why.
  std::vector<TCurveLeftOut> curvesLeftOut;
  // With adaptive sampling, some curve ran out of samples before each segment was proven.
  bool unproven = false;
  // Where the derived curves have no point.
  std::vector<TDerivedGap> derivedGaps;
};

// How a plot samples its curves: the text's 100 equal steps, or refined to the pixel with gaps
// where a curve is undefined.
// And the moving point: where the arc ends, and what is drawn there.
struct TPlotOptions {
  bool adaptive = false;
  double t0 = 1;
  bool frame = false, circle = false;
  // Reading the picture: axes' names and ticks, the curve's colours, its direction. The depth
  // legend's two words, in the reader's language.
  bool labels = false;
  enum class TColourBy { None, T, Depth } colourBy = TColourBy::None;
  bool arrows = false;
  std::string nearWord = "near", farWord = "far";
  // The expressions' parameters, set in the evaluator before anything is evaluated; a problem
  // with them ends the plot before it starts, as its message (expression 'p').
  TParameters parameters{};
  std::string parameterProblem{};
  // The family: the parameter (0: none) and its values, each curve drawn in a tint behind the
  // curve of the current value.
  char family = 0;
  std::vector<double> familyValues{};
  // Curves 2 to 8, drawn after the panel's curve, each in its colour.
  std::vector<TFurtherCurve> furtherCurves{};
  std::string curvesProblem{};  // one of them is not whole: ends the plot before it starts
  std::vector<TCurveLeftOut> curvesLeftOut{};  // or, where they may be left out, those that are
  // Refined curves kept from earlier plots (none: each is sampled afresh); the picture is the
  // same either way.
  TSampleCache* samples = nullptr;
  // Runs task(0) to task(count - 1), each once, on any threads, and returns when all are done.
  // With `samples`, the curves a refined plot is to meet are sampled ahead through it; none:
  // one after another, as the plot meets them. The picture is the same either way.
  std::function<void(int count, const std::function<void(int)>& task)> workers{};
  // The curve's special points marked, each with a small label.
  bool specialMarks = false;
  // Every curve as a tube of this radius (0: lines), and the view in perspective from an eye at
  // `distance`.
  double tube = 0;
  bool perspective = false;
  double distance = 20;
  // The tubes' shades snapped to a few levels, for a picture of few colours (a GIF's frame).
  bool fewShades = false;
  // The curves made from the curve, drawn after the curves and named in a legend with these
  // words; a list that names none of them ends the plot before it starts. The osculating
  // sphere at t0.
  std::vector<TDerived> derived{};
  std::array<std::string, kDerivedCount> derivedWords{};
  std::string derivedProblem{};
  bool sphere = false;
  // The further curves' (shown ones only), by their numbers, each with its legend's words
  // ("evolute of curve 2").
  struct TDerivedOf {
    int number = 0;
    std::vector<TDerived> derived;
    std::vector<std::string> words;
  };
  std::vector<TDerivedOf> furtherDerived{};
};
// The words the picture shows, in the reader's language.
struct TPictureWords {
  std::string nearWord = "near", farWord = "far";
  std::array<std::string, kDerivedCount> derivedWords{
      std::string(kDerivedNames[0]), std::string(kDerivedNames[1]), std::string(kDerivedNames[2]),
      std::string(kDerivedNames[3]), std::string(kDerivedNames[4]), std::string(kDerivedNames[5])};
};
// The sketch's options, its t0 read as the boxes' numbers are (a fault passes through).
// `leaveOutBadCurves`: a further curve that cannot be drawn is left out, not a problem.
TPlotOptions PlotOptionsOf(const TSketch& sketch, const TPictureWords& words = {},
                           bool leaveOutBadCurves = false);

// The parameters into the evaluator's variables R, S, C, J and N.
void SetParameters(const TParameters& parameters, calcul::TCalcul& calc);

// The sketch's view and expressions, and its parameters set into `calc`, as the panes beside
// the picture read them. False, with `calc` as it was, when a parameter cannot be read; faults
// pass through.
bool ReadCurve(const TSketch& sketch, graph3d::TView3D& view, sampling::TExpressions& e,
               calcul::TCalcul& calc);

// Clears the view's picture and draws the scene of `view`'s X1, X2, Y1, Y2, Alpha, Beta, T1
// and T2 with the expressions `e` (Windows-1250 bytes), evaluated by `calc`. What was drawn
// before a failure stays. Faults (rtl::EMathError) pass through, as from any of its steps, with
// `progress` telling where they came from.
TPlotResult Plot(graph3d::TView3D& view, calcul::TCalcul& calc, const sampling::TExpressions& e,
                 TProgress& progress, const TPlotOptions& options = {});

}  // namespace scene
