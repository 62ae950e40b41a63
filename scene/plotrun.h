// A plot as a function: one request (the sketch, the picture's size and what one plot may leave
// the next) gives one outcome (the picture, its paths, its camera, how it ended). The windows,
// the render tool and every animation frame plot through it, on any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calcul/calcul.h"
#include "graph3d/recording.h"
#include "graph3d/view3d.h"
#include "scene/scene.h"
#include "scene/sketch.h"

namespace scene {

// Draws a text into a bitmap (Qt's painters, which this floor has not).
using TTextPainter = std::function<void(raster::TBitmap& bitmap, const picture::TText& text)>;

// What the drawing rules let one plot leave the next: the axes are drawn with the pen width the
// last plot set last (nothing sets one for them), the curve keeps the colour it was set, and
// the numbers the boxes were read into stay where a fault while reading leaves them unread.
struct TCarried {
  int penWidth = 1;
  std::uint8_t curveRed = 0, curveGreen = 0, curveBlue = 0;
  double alpha = 0, beta = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0, t1 = 0, t2 = 0;
};
// `carried`'s numbers into `view`.
void CarryInto(const TCarried& carried, graph3d::TView3D& view);
// What `view`'s last plot leaves the next.
TCarried CarriedBy(const graph3d::TView3D& view);

struct TPlotRequest {
  TSketch sketch;
  // The sketch's options (PlotOptionsOf), when made beforehand where words are translated (a
  // plot on a worker translates nothing); else read from the sketch here. A fault in making
  // them is thrown after the sketch's numbers are read, as a plot read in one go would.
  std::optional<TPlotOptions> options;
  std::exception_ptr optionsFault;
  int width = kPictureWidth, height = kPictureHeight;
  TCarried carried;
  TPictureWords words;
  TTextPainter textPainter;
  // A further curve that cannot be drawn (one or two expressions, a colour that is none) is left
  // out with its message instead of refusing the whole plot: a row being typed in the window.
  bool leaveOutBadCurves = false;
  // An animation frame's motion, applied to what was read from the sketch (an angle between two
  // whole degrees, a point, a parameter's value).
  std::function<void(graph3d::TView3D& view, TPlotOptions& options)> frame;
  // Once set, the plot stops at its next evaluation: `cancelled` in the outcome.
  const std::atomic<bool>* cancel = nullptr;
  // Refined curves kept from earlier plots, shared by the plots of one window (none: sampled
  // afresh).
  std::shared_ptr<TSampleCache> samples;
  // Where they are sampled ahead (TPlotOptions::workers; none: one after another).
  std::function<void(int count, const std::function<void(int)>& task)> workers;
};

struct TPlotOutcome {
  // The picture, the camera and the numbers the plot left.
  graph3d::TView3D view;
  graph3d::TRecording recording;  // the same plot as paths, for vector and smooth pictures
  TPlotResult result;
  // A fault (rtl::EMathError, or another exception), with where it came from; the picture is
  // kept as drawn.
  std::exception_ptr fault;
  TProgress progress;
  double faultT = 0;
  bool cancelled = false;
  // The picture was cleared for this plot: false when the sketch was refused or faulted while it
  // was read, before anything was drawn, so that the picture is not the sketch's.
  bool Drawn() const { return progress.step != TProgress::TStep::Reading && !cancelled; }
  double ms = 0;  // how long it took
};

// Plots `request` into `outcome` with `calc` (whose parameters it sets). Faults do not pass
// through: they are kept in the outcome. Only the outcome and `calc` are written.
void RunPlot(const TPlotRequest& request, calcul::TCalcul& calc, TPlotOutcome& outcome);

}  // namespace scene
