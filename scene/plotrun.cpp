/*
 * Runs one plot from a request into an outcome that may have served earlier plots. RunPlot first
 * puts every result field it relies on back to its start, loads the carried numbers into the view,
 * then reads the sketch, settles the options and plots. However that ends, the lines after the try
 * block still put the evaluator's cancel flag back and detach the recording. CarriedBy takes from
 * a finished view what CarryInto gives the next one.
 */
#include "scene/plotrun.h"

#include <chrono>

#include "platform/rtl/fpfault.h"

namespace scene {

TCarried CarriedBy(const graph3d::TView3D& view) {
  return {view.LastPenWidth, view.CurveRed, view.CurveGreen, view.CurveBlue, view.Alpha, view.Beta,
          view.X1,           view.X2,       view.Y1,         view.Y2,        view.T1,    view.T2};
}

void CarryInto(const TCarried& carried, graph3d::TView3D& view) {
  view.LastPenWidth = carried.penWidth;
  view.CurveRed = carried.curveRed;
  view.CurveGreen = carried.curveGreen;
  view.CurveBlue = carried.curveBlue;
  view.Alpha = carried.alpha;
  view.Beta = carried.beta;
  view.X1 = carried.x1;
  view.X2 = carried.x2;
  view.Y1 = carried.y1;
  view.Y2 = carried.y2;
  view.T1 = carried.t1;
  view.T2 = carried.t2;
}

void RunPlot(const TPlotRequest& request, calcul::TCalcul& calc, TPlotOutcome& outcome) {
  const auto start = std::chrono::steady_clock::now();
  graph3d::TView3D& view = outcome.view;
  // A picture of the size it had is not made anew (black) only for the plot to clear it white
  // at once: it is made black below only when the plot ends before clearing it.
  const bool sized = view.Bitmap.Width() == request.width && view.Bitmap.Height() == request.height;
  if (!sized) {
    view.Bitmap.SetWidth(request.width);
    view.Bitmap.SetHeight(request.height);
  }
  // Before ReadSketch, so that a fault partway through reading leaves these numbers in the boxes
  // not yet read.
  CarryInto(request.carried, view);
  view.TextPainter = request.textPainter;
  outcome.recording = {};
  view.Destination = &outcome.recording;
  outcome.result = {};
  outcome.fault = nullptr;
  outcome.progress = {};
  outcome.cancelled = false;
  // The evaluator outlives the request, so its own flag is kept here and put back after the
  // catches.
  const std::atomic<bool>* cancelBefore = calc.Cancel;
  calc.Cancel = request.cancel;
  try {
    sampling::TExpressions e;
    ReadSketch(request.sketch, view, e);
    if (request.optionsFault) std::rethrow_exception(request.optionsFault);
    TPlotOptions options =
        request.options ? *request.options
                        : PlotOptionsOf(request.sketch, request.words, request.leaveOutBadCurves);
    // Works on a copy of the options, so the request stays as it was. The cache and workers are
    // set afterwards and so always come from the request.
    if (request.frame) request.frame(view, options);
    options.samples = request.samples.get();
    options.workers = request.workers;
    outcome.result = Plot(view, calc, e, outcome.progress, options);
  } catch (const rtl::EMathError&) {
    outcome.fault = std::current_exception();
    outcome.faultT = calc.VarT;
  } catch (const calcul::TCancelled&) {
    outcome.cancelled = true;
  } catch (const std::exception&) {  // a plot on a worker has nowhere else to tell it
    outcome.fault = std::current_exception();
  }
  calc.Cancel = cancelBefore;
  if (sized && outcome.progress.step == TProgress::TStep::Reading) view.Bitmap.Fill({0, 0, 0});
  // The pointer leads into this same outcome; left set, it would go stale once the outcome is
  // copied, moved or destroyed.
  view.Destination = nullptr;
  outcome.ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace scene
