#include "graph3d/window_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace graph3d {

double Resolution(double width, double parts) {
  const double w = std::fabs(width) / parts;
  // Zero, infinite and NaN widths have no usable logarithm; 1 keeps the callers' divisions by the
  // result valid.
  if (!(w > 0) || !std::isfinite(w)) return 1;
  return std::pow(10.0, std::floor(std::log10(w)));
}

std::optional<TWindowEnds> FitWindow(const TExtent& drawn, int width, int height, double margin,
                                     bool mirrored) {
  if (drawn.Empty() || width <= 0 || height <= 0) return std::nullopt;
  const double uSpan = drawn.uMax - drawn.uMin, vSpan = drawn.vMax - drawn.vMin;
  // The square window's side that holds both spans and the margins: the picture shows the
  // square whole and centred, its longer side more than the square.
  const double across = width > height ? static_cast<double>(width) / height : 1;
  const double up = height > width ? static_cast<double>(height) / width : 1;
  double w = std::max(uSpan / across, vSpan / up) * (1 + 2 * margin);
  if (!(w > 0)) w = 2;  // a single point: a window around it
  const double h = w;
  const double q = Resolution(w, 100);
  const double uMid = (drawn.uMin + drawn.uMax) / 2, vMid = (drawn.vMin + drawn.vMax) / 2;
  // Outward: the x range only grows, so the height that follows from it grows too.
  TWindowEnds ends{std::floor((uMid - w / 2) / q) * q, std::ceil((uMid + w / 2) / q) * q,
                   std::floor((vMid - h / 2) / q) * q};
  if (mirrored) {
    std::swap(ends.x1, ends.x2);
    ends.y1 = std::ceil((vMid + h / 2) / q) * q;
  }
  return ends;
}

TWindowEnds ZoomWindow(double x1, double x2, double y1, double y2, double u, double v,
                       double factor) {
  (void)y2;
  // Zooming -2..2 about 1 by 0.5 gives a step of 0.001 and the ends -0.5 and 1.5.
  const double q = Resolution((x2 - x1) * factor, 1000);
  const auto scaled = [&](double end, double about) {
    return std::round((about + (end - about) * factor) / q) * q;
  };
  return {scaled(x1, u), scaled(x2, u), scaled(y1, v)};
}

std::string TypedNumber(double value, double step) {
  char text[64];
  if (std::fabs(value) >= 1e15) {
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
  }
  const int decimals = std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 0, 15);
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string s = text;
  // The shortest text of that value: no zeros after the last digit that says something, so a
  // zoom in and out again gives back what the person typed.
  if (s.find('.') != std::string::npos) {
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
  }
  if (s == "-0" || s.find_first_not_of("-0.") == std::string::npos) return "0";
  return s;
}

}  // namespace graph3d
