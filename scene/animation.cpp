#include "scene/animation.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "platform/picture/gif.h"
#include "platform/picture/video.h"
#include "platform/raster/depth.h"
#include "platform/rtl/numconv.h"
#include "scene/samplecache.h"

namespace scene {

using L = long double;

TPlotRequest FrameRequest(const TSketch& sketch, const TPlotOptions& options,
                          const TAnimation& animation, int k) {
  TPlotRequest request;
  request.sketch = sketch;
  request.options = options;
  request.width = animation.width;
  request.height = animation.height;
  const int n = animation.frames;
  if (animation.motion == TAnimation::TMotion::Turn) {
    if (k == 0) return request;
    const int alphaOf = AngleValue(sketch.alpha);
    request.frame = [alphaOf, k, n](graph3d::TView3D& view, TPlotOptions&) {
      const L alpha = std::fmod(static_cast<L>(alphaOf) + 360.0L * k / n, 360.0L);
      view.Alpha = static_cast<double>(alpha < 0 ? alpha + 360 : alpha);
      // As the sketch's angle: just off the quarter turns, where the view cannot be built.
      const double a = view.Alpha;
      if (a == 0 || a == 90 || a == 180 || a == 270) view.Alpha = rtl::StoreDouble(L{a} + 0.1L);
    };
  } else if (animation.motion == TAnimation::TMotion::Point) {
    request.frame = [k, n](graph3d::TView3D& view, TPlotOptions& frame) {
      frame.t0 =
          n > 1 ? static_cast<double>(L{view.T1} + (L{view.T2} - view.T1) * k / (n - 1)) : view.T1;
    };
  } else {
    const char letter = animation.parameter;
    request.frame = [sketch, letter, k, n](graph3d::TView3D&, TPlotOptions& frame) {
      double low = 0, high = 0;
      ParameterRange(sketch, letter, low, high);
      const double value =
          n > 1 ? static_cast<double>(L{low} + (L{high} - low) * k / (n - 1)) : low;
      SetParameter(frame.parameters, letter, value);
    };
  }
  return request;
}

bool WriteAnimation(const TSketch& sketch, const TPlotOptions& options, const TAnimation& animation,
                    const std::string& path, const TFrameFailures& failures,
                    const TTextPainter& textPainter, std::string& error,
                    const TAnimationWork& work) {
  // A number beyond the double range would fault in every frame before anything is drawn, and
  // a sketch the plot refuses would give frames of nothing.
  {
    graph3d::TView3D view;
    sampling::TExpressions e;
    ReadSketch(sketch, view, e);
    for (const std::string* problem : {&options.parameterProblem, &options.curvesProblem})
      if (!problem->empty()) {
        error = *problem;
        return false;
      }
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
  // Refined curves kept from frame to frame, by every worker: a moving point redraws only its
  // arc, a sweep only the curves that read its parameter.
  const auto samples = std::make_shared<TSampleCache>();
  picture::TGifWork gif;
  gif.jobs = work.jobs;
  // A worker drawing tubes also keeps their depths, 8 bytes a pixel: fewer of them fit.
  if (options.tube > 0)
    gif.workersBytes = gif.workersBytes * picture::kWorkerBytesAPixel /
                       (picture::kWorkerBytesAPixel + raster::TDepthBuffer::kBytesAPixel);
  gif.cancel = work.cancel;
  gif.progress = work.progress;
  gif.drawer = [&] {
    auto outcome = std::make_shared<TPlotOutcome>();
    auto calc = std::make_shared<calcul::TCalcul>();
    return [&, outcome, calc](int k, raster::TBitmap& bitmap) {
      TPlotRequest request = FrameRequest(sketch, options, animation, k);
      request.options->fewShades = true;  // a GIF's colours are few
      request.textPainter = textPainter;
      request.samples = samples;
      // The plot draws on the worker's own picture (it clears it whole): a worker holds one
      // picture, not two, and the memory of another is never made.
      std::swap(bitmap, outcome->view.Bitmap);
      RunPlot(request, *calc, *outcome);
      std::unique_ptr<TFailure> failure;
      if (outcome->fault || !outcome->result.message.empty()) {
        failure = std::make_unique<TFailure>();
        failure->result = outcome->result;
        failure->fault = outcome->fault;
        failure->progress = outcome->progress;
        failure->view.TakeStateOf(outcome->view);
        failure->t = outcome->faultT;
      }
      told[static_cast<size_t>(k)] = std::move(failure);
      std::swap(bitmap, outcome->view.Bitmap);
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
  // The same frames as a video where the name asks for one.
  if (const picture::TVideoKind video = picture::VideoKindOfName(path);
      video != picture::TVideoKind::None)
    return picture::WriteVideo(path, video, animation.width, animation.height, animation.frames,
                               animation.delayMs, gif, error);
  return picture::WriteGif(path, animation.width, animation.height, animation.frames,
                           animation.delayMs, gif, error);
}

}  // namespace scene
