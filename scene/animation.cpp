#include "scene/animation.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "platform/picture/gif.h"
#include "platform/rtl/numconv.h"

namespace scene {

using L = long double;

TPlotResult PlotFrame(const TSketch& sketch, const TPlotOptions& sketchOptions,
                      const TAnimation& animation, int k, graph3d::TView3D& view,
                      calcul::TCalcul& calc, TProgress& progress) {
  sampling::TExpressions e;
  progress = {};
  ReadSketch(sketch, view, e);
  TPlotOptions options = sketchOptions;
  const int n = animation.frames;
  if (animation.motion == TAnimation::TMotion::Turn) {
    if (k > 0) {
      const L alpha = std::fmod(static_cast<L>(AngleValue(sketch.alpha)) + 360.0L * k / n, 360.0L);
      view.Alpha = static_cast<double>(alpha < 0 ? alpha + 360 : alpha);
      // As the sketch's angle: just off the quarter turns, where the view cannot be built.
      const double a = view.Alpha;
      if (a == 0 || a == 90 || a == 180 || a == 270) view.Alpha = rtl::StoreDouble(L{a} + 0.1L);
    }
  } else if (animation.motion == TAnimation::TMotion::Point) {
    options.t0 =
        n > 1 ? static_cast<double>(L{view.T1} + (L{view.T2} - view.T1) * k / (n - 1)) : view.T1;
  } else {
    double low = 0, high = 0;
    ParameterRange(sketch, animation.parameter, low, high);
    const double value = n > 1 ? static_cast<double>(L{low} + (L{high} - low) * k / (n - 1)) : low;
    SetParameter(options.parameters, animation.parameter, value);
  }
  return Plot(view, calc, e, progress, options);
}

bool WriteAnimation(const TSketch& sketch, const TPlotOptions& options, const TAnimation& animation,
                    const std::string& path, const TFrameFailures& failures,
                    const TTextPainter& textPainter, std::string& error,
                    const TAnimationWork& work) {
  // A number beyond the double range would fault in every frame before anything is drawn.
  {
    graph3d::TView3D view;
    sampling::TExpressions e;
    ReadSketch(sketch, view, e);
  }
  // What each frame's plot told, kept until the frame is written (in frame order, on this
  // thread); a frame is drawn by one worker at a time.
  struct TFailure {
    TPlotResult result;
    std::exception_ptr fault;
    TProgress progress;
    graph3d::TView3D view;  // its numbers, without its picture
    double t = 0;
  };
  std::vector<std::unique_ptr<TFailure>> told(static_cast<size_t>(std::max(animation.frames, 0)));
  picture::TGifWork gif;
  gif.jobs = work.jobs;
  gif.cancel = work.cancel;
  gif.progress = work.progress;
  gif.drawer = [&] {
    auto view = std::make_shared<graph3d::TView3D>();
    view->TextPainter = textPainter;
    view->Bitmap.SetWidth(animation.width);
    view->Bitmap.SetHeight(animation.height);
    auto calc = std::make_shared<calcul::TCalcul>();
    return [&, view, calc](int k, raster::TBitmap& bitmap) {
      TProgress progress;
      std::unique_ptr<TFailure> failure;
      try {
        const TPlotResult result = PlotFrame(sketch, options, animation, k, *view, *calc, progress);
        if (!result.message.empty()) {
          failure = std::make_unique<TFailure>();
          failure->result = result;
        }
      } catch (const rtl::EMathError&) {
        failure = std::make_unique<TFailure>();
        failure->fault = std::current_exception();
        failure->progress = progress;
        failure->view.TakeStateOf(*view);
        failure->t = calc->VarT;
      }
      told[static_cast<size_t>(k)] = std::move(failure);
      // The picture changes hands rather than being copied: the next plot clears it whole.
      std::swap(bitmap, view->Bitmap);
    };
  };
  gif.tell = [&](int k) {
    const std::unique_ptr<TFailure>& failure = told[static_cast<size_t>(k)];
    if (!failure) return;
    if (!failure->fault) {
      if (failures.error) failures.error(failure->result);
      return;
    }
    try {
      std::rethrow_exception(failure->fault);
    } catch (const rtl::EMathError& fault) {
      if (failures.fault) failures.fault(fault, failure->progress, failure->view, failure->t);
    }
  };
  return picture::WriteGif(path, animation.width, animation.height, animation.frames,
                           animation.delayMs, gif, error);
}

}  // namespace scene
