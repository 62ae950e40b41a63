// Moving pictures of a sketch: the view turned once around, or the point run from t1 to t2,
// one exact picture a frame, written as an animated GIF or a video (WebM, MP4).
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "calcul/calcul.h"
#include "graph3d/view3d.h"
#include "platform/rtl/fpfault.h"
#include "scene/plotrun.h"
#include "scene/scene.h"
#include "scene/sketch.h"

namespace scene {

struct TAnimation {
  // The view turned once around, the point run from t1 to t2, or a parameter swept over its
  // range (from its low end, frame 0, to its high end).
  enum class TMotion { Turn, Point, Sweep } motion = TMotion::Turn;
  char parameter = 'r';  // the one swept: r, s, c or j
  int frames = 60;
  int delayMs = 50;
  int width = kPictureWidth, height = kPictureHeight;  // the frames' size in pixels
};
inline constexpr int kMostFrames = 1000;
inline constexpr int kMostDelayMs = 655350;  // a GIF's delay is 16 bits of hundredths

// What a frame's plot told: an evaluation that failed (its result), or a fault with where it
// came from (told while it is being handled: std::current_exception() is the fault); the frame
// keeps what was drawn, as a picture does.
struct TFrameFailures {
  std::function<void(const TPlotResult& result)> error;
  std::function<void(const rtl::EMathError& fault, const TProgress& progress,
                     const graph3d::TView3D& view, double t)>
      fault;
};

// The request for frame `k` of `animation` of `sketch`: turning, the horizontal angle `k` steps
// of 360 / frames on from the sketch's; the point, t0 at t1 + k (t2 - t1) / (frames - 1); a
// sweep, the parameter at low + k (high - low) / (frames - 1) of its range (ParameterRange).
// Frame 0 of a turn is the sketch's own picture, frame 0 of a sweep the sketch with the
// parameter at its low end. Every frame starts afresh (nothing carried from the frame before),
// so that a frame is the same whichever worker draws it.
// `options` are the sketch's (PlotOptionsOf), made once where words are translated: nothing
// of a frame translates a word.
TPlotRequest FrameRequest(const TSketch& sketch, const TPlotOptions& options,
                          const TAnimation& animation, int k);

// Writes the animation to `path` (picture::WriteGif; picture::WriteVideo for a name ending in
// .webm or .mp4, at 1000 / delayMs frames a second). False with the reason in `error` when
// nothing could be written; a frame's failure is told to `failures` and the GIF is written. A
// number of the sketch beyond the double range faults (rtl::EMathError) before any frame.
// `options` are the sketch's, made once by the caller where words are translated (the main
// thread); `textPainter` draws the frames' texts (graph3d::TView3D::TextPainter) on the workers.
// A sketch the plot refuses before drawing (a parameter or a further curve it cannot take)
// writes nothing.
// How the frames are drawn: on `jobs` workers, each with its own evaluator and view (the file is
// the same for every number); `progress` is told the frames done of the frames there are, and
// `cancel`, once set, stops the work with nothing written and "cancelled" in `error`. The
// failures and the progress are told on the calling thread, in frame order.
struct TAnimationWork {
  int jobs = 1;
  std::function<void(int done, int count)> progress;
  const std::atomic<bool>* cancel = nullptr;
};
bool WriteAnimation(const TSketch& sketch, const TPlotOptions& options, const TAnimation& animation,
                    const std::string& path, const TFrameFailures& failures,
                    const TTextPainter& textPainter, std::string& error,
                    const TAnimationWork& work = {});

}  // namespace scene
