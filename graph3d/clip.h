// Cutting a segment to a rectangle (Liang and Barsky), for the writers, the refined curves and
// their tests.
#pragma once

namespace graph3d {

// The share [t0, t1] of the segment (ax, ay)-(bx, by) that lies in the rectangle
// [x0, x1] x [y0, y1]; false when none does (or an end is not finite).
bool ClipShare(double ax, double ay, double bx, double by, double x0, double y0, double x1,
               double y1, double& t0, double& t1);

}  // namespace graph3d
