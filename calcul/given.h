// A curve given by its points rather than by expressions: a table read from a file and drawn
// through a smooth interpolation. The evaluator reads each coordinate of it from a text of its
// own, as it reads an expression, so that the plot, its refinement, the moving point and the
// arc length take such a curve as they take any other, with nothing of theirs changed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "calcul/calcul.h"

namespace calcul {

class TGivenCurve {
 public:
  virtual ~TGivenCurve() = default;
  // Coordinate `c` (0 x, 1 y, 2 z) at t, with its first three derivatives exactly.
  virtual void Jet(int c, double t, TJet& jet) const = 0;
  // Coordinate `c` for t from lo to hi: Bounded, its value and slope held to every value Jet
  // returns there.
  virtual void Enclose(int c, double lo, double hi, TEnclosure& out) const = 0;
  // The length along it (the integral of its speed) from a to b, negative for b below a, and a
  // bound of its error (0 where it is within 1e-13 of the whole).
  virtual double Length(double a, double b, double& error) const = 0;
  // How many points it was made from; what its memory is counted in.
  virtual std::size_t Points() const = 0;
};

// The three texts the evaluator reads as the coordinates of `curve`. The most recent curves
// are kept for them (at most kKeptGivenPoints points in all, the newest always), and an
// evaluator keeps those it has read.
std::array<std::string, 3> GivenTexts(const std::shared_ptr<const TGivenCurve>& curve);
// Three texts whose every evaluation fails with `message`: a table that could not be read.
std::array<std::string, 3> FailingTexts(const std::string& message);
inline constexpr std::size_t kKeptGivenPoints = 1'000'000;

// A text of GivenTexts or FailingTexts: no one can type its first byte.
inline bool IsGiven(const std::string& text) {
  return !text.empty() && text[0] == '\x01';
}

// What a given text names, for the evaluator: the curve and its coordinate, or the message it
// fails with. `curve` is null when the curve is no longer kept.
struct TGivenRead {
  std::shared_ptr<const TGivenCurve> curve;
  int coordinate = 0;
  std::string message;
};
TGivenRead ReadGiven(const std::string& text);

}  // namespace calcul
