/*
 * Narrows the segment's parameter range from [0, 1], one rectangle edge at a time, until the rest
 * lies inside or nothing is left.
 */
#include "graph3d/clip.h"

#include <algorithm>
#include <cmath>

namespace graph3d {

bool ClipShare(double ax, double ay, double bx, double by, double x0, double y0, double x1,
               double y1, double& t0, double& t1) {
  if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by))
    return false;
  const double dx = bx - ax, dy = by - ay;
  t0 = 0;
  t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax - x0, x1 - ax, ay - y0, y1 - ay};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    // From x = -5 to 15 against [0, 10], the left edge gives -5 / -20 = 0.25 for t0 and the right
    // edge 15 / 20 = 0.75 for t1.
    const double r = q[k] / p[k];
    if (p[k] < 0)
      t0 = std::max(t0, r);
    else
      t1 = std::min(t1, r);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace graph3d
