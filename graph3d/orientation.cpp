// The view's orientation, built on the plane that cuts the three axes, as the projection has
// always been derived here; the closed form it agrees with is in the tests.
#include <cmath>
#include <utility>

#include "graph3d/view3d.h"
#include "platform/rtl/fpfault.h"

namespace graph3d {

namespace {

using L = long double;
using rtl::StoreDouble;

constexpr L kPi = 3.14159265358979323846264338327950288L;

// A square root whose argument has gone negative through rounding is the invalid operation.
double CheckedSqrt(L x) {
  if (x < 0) throw rtl::EInvalidOp();
  return StoreDouble(std::sqrt(x));
}

// cos of the angle between p and q.
double CosAngle(const TPoint3D& p, const TPoint3D& q) {
  const double byP = StoreDouble(rtl::Divide(DotProduct(p, q), VectorLength(p)));
  return StoreDouble(rtl::Divide(byP, VectorLength(q)));
}

// cos of the angle at `vertex` between the directions toward `a` and toward `b`.
double CosAt(const TPoint3D& vertex, const TPoint3D& a, const TPoint3D& b) {
  TPoint3D toA, toB;
  VectorFromTo(vertex, a, toA);
  VectorFromTo(vertex, b, toB);
  return CosAngle(toA, toB);
}

}  // namespace

void TView3D::SetView(double alpha, double beta) {
  // 1. Reduce the horizontal angle by at most two quarter turns (not a loop).
  double a = alpha;
  if (a > 90) a = StoreDouble(L{a} - 90);
  if (a > 90) a = StoreDouble(L{a} - 90);

  // 2. Degrees to radians.
  a = StoreDouble(L{a} * kPi * (1.0L / 180));
  const double b = StoreDouble(L{beta} * kPi * (1.0L / 180));

  // 3. Unit direction toward the viewer.
  const TPoint3D d{StoreDouble(std::cos(L{a}) * std::cos(L{b})),
                   StoreDouble(std::sin(L{a}) * std::cos(L{b})), StoreDouble(std::sin(L{b}))};

  // 4. The origin and where the plane through d, perpendicular to d, cuts the axes.
  const TPoint3D o{0, 0, 0};
  const TPoint3D e1{StoreDouble(rtl::Divide(1, d.x)), 0, 0};
  const TPoint3D e2{0, StoreDouble(rtl::Divide(1, d.y)), 0};
  const TPoint3D e3{0, 0, StoreDouble(rtl::Divide(1, d.z))};

  // 5. Cosines of the construction's angles.
  const double c1 = CosAt(d, e1, e3);  // at d, toward the x and the z intercept
  const double c2 = CosAt(d, e2, e3);  // at d, toward the y and the z intercept
  const double c3 = CosAt(e1, o, d);   // at the x intercept, the x axis against the line to d
  const double c4 = CosAt(e2, o, d);   // at the y intercept, the y axis against the line to d

  // 6. The images of the unit vectors: x to the left of the vertical, y to the right, z up.
  XtoU = StoreDouble(-L{c3} * CheckedSqrt(1 - L{c1} * c1));
  XtoV = StoreDouble(L{c3} * c1);
  YtoU = StoreDouble(L{c4} * CheckedSqrt(1 - L{c2} * c2));
  YtoV = StoreDouble(L{c4} * c2);
  ZtoU = 0;
  ZtoV = StoreDouble(std::cos(L{b}));

  // 7. Quarter turns for the quadrants that step 1 folded away.
  TurnQuadrants(alpha);
}

void TView3D::TurnQuadrants(double alpha) {
  if (alpha > 90) {
    if (alpha >= 270) {
      XtoU = -XtoU;
      YtoV = -YtoV;
      return;
    }
    do {
      alpha = StoreDouble(L{alpha} - 90);
      std::swap(XtoU, YtoU);
      std::swap(XtoV, YtoV);
      XtoU = -XtoU;
      XtoV = -XtoV;
    } while (alpha >= 90);
  }
}

namespace {

bool WholeMultipleOfNinety(double angle) {
  return std::fmod(angle, 90.0) == 0;
}

}  // namespace

void TView3D::SetViewAnyAngle(double alpha, double beta) {
  try {
    SetView(alpha, beta);
    return;
  } catch (const rtl::EMathError&) {
    if (!WholeMultipleOfNinety(alpha) && !WholeMultipleOfNinety(beta)) throw;
  }
  // Steps 1 to 6 give, wherever they are defined, the view of the reduced angle with the
  // lengths their construction measures; that form is continuous, so it is what the
  // neighbouring angles converge to. Step 7 then turns it as it would.
  double a = alpha;
  if (a > 90) a = StoreDouble(L{a} - 90);
  if (a > 90) a = StoreDouble(L{a} - 90);
  const L ra = L{a} * kPi * (1.0L / 180), rb = L{beta} * kPi * (1.0L / 180);
  // Magnitudes; at a whole multiple of 90 exactly 0 or 1, not 0 or 1 up to the rounding of pi.
  const auto exact = [](L x) {
    return std::fabs(x) < 1e-15L ? 0 : std::fabs(x) > 1 - 1e-15L ? 1 : std::fabs(x);
  };
  const L sinA = exact(std::sin(ra)), cosA = exact(std::cos(ra)), sinB = exact(std::sin(rb));
  const L cosB = std::cos(rb);
  XtoU = StoreDouble(-sinA);
  XtoV = StoreDouble(-cosA * sinB);
  YtoU = StoreDouble(cosA);
  YtoV = StoreDouble(-sinA * sinB);
  ZtoU = 0;
  ZtoV = StoreDouble(std::fabs(cosB) < 1e-15L ? 0 : cosB);
  TurnQuadrants(alpha);
}

}  // namespace graph3d
