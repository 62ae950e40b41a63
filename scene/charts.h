// Charts of the curve's curvature, torsion or speed against t or against the arc length s:
// sampled adaptively over [t1, t2] from the jets, with the stretches where the quantity has no
// value left open; drawn as a picture of paths with labelled axes and a line at the point.
#pragma once

#include <string>
#include <vector>

#include "calcul/calcul.h"
#include "platform/picture/vectorpicture.h"
#include "platform/raster/bitmap.h"
#include "scene/geometry.h"
#include "scene/sampling.h"

namespace scene {

enum class TChartQuantity { Curvature, Torsion, Speed };
enum class TChartAxis { T, ArcLength };

// The render tool's words for them ("curvature", "s"); false for any other word.
bool ChartQuantityOf(const std::string& word, TChartQuantity& quantity);
bool ChartAxisOf(const std::string& word, TChartAxis& axis);

struct TChartSample {
  double t = 0;
  double along = 0;  // t, or s from t1
  double value = 0;
};

struct TChart {
  TChartQuantity quantity = TChartQuantity::Curvature;
  TChartAxis axis = TChartAxis::T;
  double t1 = 0, t2 = 0;
  // The stretches where the quantity has a value, in order of t; between two of them it has
  // none. Across an open stretch the arc length goes on from where it stopped.
  std::vector<std::vector<TChartSample>> stretches;
  // What the axes show: the range of `along`, and of the values (0 among them), the rare
  // spike beyond them cut off.
  double alongLow = 0, alongHigh = 1, valueLow = 0, valueHigh = 1;
  // The first reason the quantity had no value, for a note; None when it always had one.
  TWhy undefined;
};

// Samples `quantity` of the curve `e` over [t1, t2] (the evaluator's parameters as set): equal
// steps first, then halved where the chart would bend by more than a fraction of a pixel or
// where the quantity starts or stops having a value. The evaluator's VarT is left changed.
TChart SampleChart(calcul::TCalcul& calc, const sampling::TExpressions& e, double t1, double t2,
                   TChartQuantity quantity, TChartAxis axis);

// Where the chart's plotting area lies in a picture of `width` x `height`, and the mapping to
// and from it.
struct TChartFrame {
  double left = 0, top = 0, right = 0, bottom = 0;
  double alongLow = 0, alongHigh = 1, valueLow = 0, valueHigh = 1;
  double X(double along) const;
  double Y(double value) const;
  double AlongAt(double x) const;
};
TChartFrame FrameOf(const TChart& chart, int width, int height);

// s at t (the samples' straight line between them), or t itself on a chart against t.
double AlongOf(const TChart& chart, double t);
// The t that the chart shows at picture column `x`, within [t1, t2].
double TAt(const TChart& chart, int width, int height, double x);

// The names the axes are labelled with, in the reader's language.
struct TChartWords {
  std::string curvature = "curvature \u03ba", torsion = "torsion \u03c4", speed = "speed |r\u2032|",
              t = "t", s = "arc length s";
};

// The chart as a picture: the frame, ticks and numbers, the axes' names, the quantity's
// stretches and, when `t0` lies in [t1, t2], a line at it.
picture::TVectorPicture ChartPicture(const TChart& chart, double t0, int width, int height,
                                     const TChartWords& words);

// Draws `picture` into `bitmap` (made its size) with the canvas's lines, its texts through
// `text` when given.
void DrawPicture(const picture::TVectorPicture& picture, raster::TBitmap& bitmap,
                 void (*text)(raster::TBitmap&, const picture::TText&));

}  // namespace scene
