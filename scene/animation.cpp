#include "scene/animation.h"

#include <cmath>

#include "platform/picture/gif.h"
#include "platform/rtl/numconv.h"

namespace scene {

using L = long double;

TPlotResult PlotFrame(const TSketch& sketch, const TAnimation& animation, int k,
                      graph3d::TView3D& view, calcul::TCalcul& calc, TProgress& progress,
                      const TPictureWords& words) {
  sampling::TExpressions e;
  progress = {};
  ReadSketch(sketch, view, e);
  TPlotOptions options = PlotOptionsOf(sketch, words);
  const int n = animation.frames;
  if (animation.motion == TAnimation::TMotion::Turn) {
    if (k > 0) {
      const L alpha = std::fmod(static_cast<L>(AngleValue(sketch.alpha)) + 360.0L * k / n, 360.0L);
      view.Alpha = static_cast<double>(alpha < 0 ? alpha + 360 : alpha);
      // As the sketch's angle: just off the quarter turns, where the view cannot be built.
      const double a = view.Alpha;
      if (a == 0 || a == 90 || a == 180 || a == 270) view.Alpha = rtl::StoreDouble(L{a} + 0.1L);
    }
  } else {
    options.t0 =
        n > 1 ? static_cast<double>(L{view.T1} + (L{view.T2} - view.T1) * k / (n - 1)) : view.T1;
  }
  return Plot(view, calc, e, progress, options);
}

bool WriteAnimation(const TSketch& sketch, const TAnimation& animation, const std::string& path,
                    const TFrameFailures& failures, const TTextPainter& textPainter,
                    const TPictureWords& words, std::string& error) {
  graph3d::TView3D view;
  view.TextPainter = textPainter;
  view.Bitmap.SetWidth(kPictureWidth);
  view.Bitmap.SetHeight(kPictureHeight);
  calcul::TCalcul calc;
  // A number beyond the double range would fault in every frame before anything is drawn.
  {
    sampling::TExpressions e;
    ReadSketch(sketch, view, e);
    PlotOptionsOf(sketch);
  }
  const auto draw = [&](int k, raster::TBitmap& bitmap) {
    TProgress progress;
    try {
      const TPlotResult result = PlotFrame(sketch, animation, k, view, calc, progress, words);
      if (!result.message.empty() && failures.error) failures.error(result);
    } catch (const rtl::EMathError& fault) {
      if (failures.fault) failures.fault(fault, progress, view, calc.VarT);
    }
    bitmap = view.Bitmap;
  };
  return picture::WriteGif(path, kPictureWidth, kPictureHeight, animation.frames, animation.delayMs,
                           draw, error);
}

}  // namespace scene
