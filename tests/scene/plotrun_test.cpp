// A plot into an outcome that held an earlier picture of the same size: the picture is what a
// plot into a new outcome makes, byte for byte, drawn or refused.
#include <gtest/gtest.h>

#include <cstring>

#include "scene/plotrun.h"

namespace {

bool SameBytes(const raster::TBitmap& a, const raster::TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    if (std::memcmp(a.ScanLine(y), b.ScanLine(y), static_cast<size_t>(a.Width()) * 3) != 0)
      return false;
  return true;
}

TEST(PlotAgain, AnOutcomeUsedAgainHoldsWhatANewOneWould) {
  struct TCase {
    const char* what;
    std::string scene::TSketch::*field;
    const char* text;
    bool drawn;
  };
  const TCase cases[] = {
      {"drawn", &scene::TSketch::x, "3*cos(t)", true},
      {"refused: n is no whole number", &scene::TSketch::n, "1.5", false},
      {"faulted while reading", &scene::TSketch::x1, "1e400", false},
      {"an evaluation fails", &scene::TSketch::x, "ln(t-5)", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    scene::TPlotRequest request;
    calcul::TCalcul calc;
    scene::TPlotOutcome used, fresh;
    scene::RunPlot(request, calc, used);  // the default helix, of the same size
    request.sketch.*c.field = c.text;
    scene::RunPlot(request, calc, used);
    scene::RunPlot(request, calc, fresh);
    EXPECT_EQ(used.Drawn(), c.drawn);
    EXPECT_TRUE(SameBytes(used.view.Bitmap, fresh.view.Bitmap));
  }
}

}  // namespace
