// Choosing the picture window for the view commands (fit and zoom), and writing its numbers
// as a person would type them. Pure computation, no window.
#pragma once

#include <optional>
#include <string>

#include "graph3d/view3d.h"

namespace graph3d {

// The picture window's left, right and bottom end; the top end follows, a square window, as the
// panel makes it.
struct TWindowEnds {
  double x1 = 0, x2 = 0, y1 = 0;
};

// The window that shows `drawn` on a picture of width × height pixels with `margin` (a share
// of the width) on every side, its ends rounded outward to a few digits. `mirrored` keeps a
// window whose x1 lies right of x2. Nothing when nothing was drawn.
std::optional<TWindowEnds> FitWindow(const TExtent& drawn, int width, int height, double margin,
                                     bool mirrored);

// The window x1..x2 (bottom y1, top y2) scaled by `factor` about the picture-plane point
// (u, v), which stays where it is; ends rounded to a thousandth of the new width.
TWindowEnds ZoomWindow(double x1, double x2, double y1, double y2, double u, double v,
                       double factor);

// `value` with no more decimals than a resolution of `step` needs and no trailing zeros (the
// shortest text of the value at that resolution); beyond the fixed-point range in exponent
// form, which the boxes read too.
std::string TypedNumber(double value, double step);

// The power of ten at or below |width| / parts: the resolution of a window that wide.
double Resolution(double width, double parts);

}  // namespace graph3d
