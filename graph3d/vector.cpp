/*
 * Difference, dot product and length of 3-D points, each worked out in long double and narrowed
 * once at the end by StoreDouble, so the partial products and sums are not rounded to double.
 */
#include <cmath>

#include "graph3d/point3d.h"
#include "platform/rtl/fpfault.h"

namespace graph3d {

using rtl::StoreDouble;
using L = long double;

void VectorFromTo(const TPoint3D& p, const TPoint3D& q, TPoint3D& r) {
  r.x = StoreDouble(L{q.x} - p.x);
  r.y = StoreDouble(L{q.y} - p.y);
  r.z = StoreDouble(L{q.z} - p.z);
}

double DotProduct(const TPoint3D& p, const TPoint3D& q) {
  return StoreDouble(L{p.x} * q.x + L{p.y} * q.y + L{p.z} * q.z);
}

double VectorLength(const TPoint3D& p) {
  return StoreDouble(std::sqrt(L{p.x} * p.x + L{p.y} * p.y + L{p.z} * p.z));
}

}  // namespace graph3d
