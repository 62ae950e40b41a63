// The curve through a table's points: a cubic spline in t for each coordinate, not-a-knot at
// both ends (the first two pieces one cubic, and the last two), so that no slope or bend at
// the ends is made up. Beyond the table's t the curve rests at its end point.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "calcul/given.h"
#include "scene/pointtable.h"

namespace scene {

class TSplineCurve : public calcul::TGivenCurve {
 public:
  // From a table of at least kFewestPoints points, t increasing.
  explicit TSplineCurve(const TPointTable& table);

  void Jet(int c, double t, calcul::TJet& jet) const override;
  void Enclose(int c, double lo, double hi, calcul::TEnclosure& out) const override;
  double Length(double a, double b, double& error) const override;
  std::size_t Points() const override { return t_.size(); }
  // Its values and slopes all within the double range (a huge value, or values far apart at
  // points close in t, may take them beyond it).
  bool Bounded() const { return bounded_; }
  double First() const { return t_.front(); }
  double Last() const { return t_.back(); }

 private:
  // Piece k of coordinate c is a + b u + c u^2 + d u^3 in u = (t - t_k) / (t_k+1 - t_k).
  struct TCubic {
    double a, b, c, d;
  };
  std::size_t PieceOf(double t) const;
  // The length of piece k from u = 0 to u, with its error added to `error`.
  long double PieceLength(std::size_t k, long double u, long double& error) const;
  // From the first t to t, resting beyond the ends.
  long double LengthTo(double t, long double& error) const;
  long double Width(std::size_t k) const;  // of piece k, in t
  std::vector<double> t_;
  std::array<std::vector<TCubic>, 3> pieces_;
  std::array<std::array<double, 2>, 3> ends_{};  // each coordinate's first and last value
  bool bounded_ = true;
  // The length from the first t to each knot, and the bound of its error.
  std::vector<long double> lengths_, lengthErrors_;
};

}  // namespace scene
