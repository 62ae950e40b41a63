// The stiff curves adaptive sampling is measured on.
#pragma once

#include <string>
#include <vector>

namespace bench {

using L = long double;

struct TStiffCurve {
  const char* key;
  const char *x, *y, *z;
  double t1, t2;
  bool smooth;  // defined and finite over the whole range
};

inline const std::vector<TStiffCurve>& StiffCurves() {
  static const std::vector<TStiffCurve> curves = {
      {"torus_knot", "(2+cos(7*t))*cos(3*t)", "(2+cos(7*t))*sin(3*t)", "sin(7*t)", 0, 6.2832, true},
      {"trefoil", "sin(t)+2*sin(2*t)", "cos(t)-2*cos(2*t)", "-sin(3*t)", 0, 6.2832, true},
      {"helix_10_turns", "2.8*cos(t)", "2.8*sin(t)", "t/8", 0, 62.832, true},
      {"lissajous_345", "3*sin(3*t)", "3*sin(4*t)", "3*sin(5*t)", 0, 6.2832, true},
      {"sin_of_1_over_t", "4*t", "sin(1/t)", "4*t", 0.05, 1, true},
      {"pole_1_over_t", "1/t", "t", "1", -2.01, 2, false},
      {"ln_t_minus_1", "ln(t-1)", "t", "1", 0, 5, false},
  };
  return curves;
}

// Samples a refined space curve took, and the equal steps that stray as little.
struct TSampleCount {
  std::string key;
  int adaptive = 0, equal = 0;
  double deviation = 0;  // pixels
};
std::vector<TSampleCount> CountSamples();

}  // namespace bench
