// Points and vectors of world space, and the vector operations on them.
#pragma once

#include <cmath>

namespace graph3d {

struct TPoint3D {
  double x = 0, y = 0, z = 0;

  friend TPoint3D operator+(const TPoint3D& a, const TPoint3D& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
  }
  friend TPoint3D operator-(const TPoint3D& a, const TPoint3D& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
  }
  friend TPoint3D operator*(const TPoint3D& a, double k) { return {a.x * k, a.y * k, a.z * k}; }
  friend TPoint3D operator*(double k, const TPoint3D& a) { return a * k; }
  friend bool operator==(const TPoint3D&, const TPoint3D&) = default;
};

inline double Dot(const TPoint3D& a, const TPoint3D& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline TPoint3D Cross(const TPoint3D& a, const TPoint3D& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Without overflow or underflow on the way (hypot).
inline double Length(const TPoint3D& a) {
  return std::hypot(a.x, a.y, a.z);
}

// The view's own operations, as its orientation has always computed them: in extended
// precision, each result rounded to a double once.
// r = q - p, component by component.
void VectorFromTo(const TPoint3D& p, const TPoint3D& q, TPoint3D& r);
double DotProduct(const TPoint3D& p, const TPoint3D& q);
double VectorLength(const TPoint3D& p);

}  // namespace graph3d
