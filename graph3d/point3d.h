// Points and vectors of world space, and the few vector operations the view needs.
#pragma once

namespace graph3d {

struct TPoint3D {
  double x = 0, y = 0, z = 0;
};

// r = q - p, component by component.
void VectorFromTo(const TPoint3D& p, const TPoint3D& q, TPoint3D& r);
double DotProduct(const TPoint3D& p, const TPoint3D& q);
double VectorLength(const TPoint3D& p);

}  // namespace graph3d
