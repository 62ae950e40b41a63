#include "scene/charts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/raster/canvas.h"
#include "platform/rtl/fpfault.h"
#include "scene/geometry.h"

namespace scene {

namespace {

// Equal steps first; each then halved at most so often (a millionth of the range or so).
constexpr int kFirstSteps = 200;
constexpr int kDeepest = 12;
// A noisy quantity (torsion where the curve hardly bends) would be halved everywhere: the
// samples stop there.
constexpr size_t kMostSamples = 5000;
// A step is fine when its middle lies this share of the values' range from the chord: a
// fraction of a pixel of a chart some hundreds high.
constexpr double kBend = 1e-3;
// Margins of the plotting area, in pixels: numbers on the left, numbers and a name below.
constexpr double kLeft = 58, kRight = 12, kTop = 20, kBottom = 34;

const raster::TColor kInk{0, 0, 0}, kGrid{220, 220, 220}, kCurve{0, 0, 170}, kPoint{200, 0, 0};

struct TValue {
  double t = 0, value = 0;
  bool defined = false;
  TWhy why;
};

class TSampler {
 public:
  TSampler(calcul::TCalcul& calc, const sampling::TExpressions& e, double t1,
           TChartQuantity quantity)
      : calc_(calc), e_(e), t1_(t1), quantity_(quantity) {}

  TValue At(double t) {
    ++count_;
    TValue v;
    v.t = t;
    TGeometry g;
    try {
      g = Geometry(calc_, e_, t, t1_, false);
    } catch (const rtl::EMathError& fault) {
      v.why = {TWhy::TKind::Undefined, rtl::ErrorReportText(fault.what()), 0, t, {}};
      return v;
    }
    const TWhy& why = quantity_ == TChartQuantity::Curvature ? g.curvatureWhy
                      : quantity_ == TChartQuantity::Torsion ? g.normalWhy
                                                             : g.speedWhy;
    v.defined = why.Defined();
    v.value = quantity_ == TChartQuantity::Curvature ? g.curvature
              : quantity_ == TChartQuantity::Torsion ? g.torsion
                                                     : g.speed;
    v.defined = v.defined && std::isfinite(v.value);
    if (!v.defined) v.why = why, v.why.t = t;
    if (!v.defined && v.why.Defined()) v.why.kind = TWhy::TKind::Overflow;
    return v;
  }

  // The samples strictly between a and b, in order, into `out`.
  void Between(const TValue& a, const TValue& b, int depth, double tolerance,
               std::vector<TValue>& out) {
    if (depth >= kDeepest || count_ >= kMostSamples) return;
    const double middle = a.t + (b.t - a.t) / 2;
    if (!(middle > a.t && middle < b.t)) return;
    const TValue m = At(middle);
    const bool straight = a.defined && b.defined && m.defined &&
                          std::fabs(m.value - (a.value + b.value) / 2) <= tolerance;
    const bool open = !a.defined && !b.defined && !m.defined;
    if (!straight && !open) Between(a, m, depth + 1, tolerance, out);
    out.push_back(m);
    if (!straight && !open) Between(m, b, depth + 1, tolerance, out);
  }

 private:
  calcul::TCalcul& calc_;
  const sampling::TExpressions& e_;
  double t1_;
  TChartQuantity quantity_;
  size_t count_ = 0;
};

// The 7-point Gauss-Legendre rule on [-1, 1]: nodes and weights.
constexpr double kGaussNodes[7] = {
    -0.949107912342758524526189684047851, -0.741531185599394439863864773280788,
    -0.405845151377397166906606412076961, 0,
    0.405845151377397166906606412076961,  0.741531185599394439863864773280788,
    0.949107912342758524526189684047851};
constexpr double kGaussWeights[7] = {
    0.129484966168869693270611432679082, 0.279705391489276667901467771423780,
    0.381830050505118944950369775488975, 0.417959183673469387755102040816327,
    0.381830050505118944950369775488975, 0.279705391489276667901467771423780,
    0.129484966168869693270611432679082};

// The length of the curve between two neighbouring samples, for the axis alone: one Gauss rule
// over a step of a two-hundredth of the range or less is far within a pixel, where the adaptive
// integral of the readout would cost the window a freeze on a long range. 0 where the speed
// fails on the way: across a gap the axis does not move.
double StepLength(calcul::TCalcul& calc, const sampling::TExpressions& e, double a, double b) {
  long double length = 0;
  for (int k = 0; k < 7; ++k) {
    const double t = a + (b - a) * (1 + kGaussNodes[k]) / 2;
    TGeometry g;
    try {
      g = Geometry(calc, e, t, a, false);
    } catch (const rtl::EMathError&) {
      return 0;
    }
    if (!g.speedWhy.Defined() || !std::isfinite(g.speed)) return 0;
    length += static_cast<long double>(kGaussWeights[k]) * g.speed;
  }
  return static_cast<double>(length * (b - a) / 2);
}

// The range the values axis shows: every value, unless a few of them (a spike where the
// quantity runs off to infinity) would squash the rest, then the values from the 2nd to the
// 98th hundredth.
void ValueRange(std::vector<double> values, double& low, double& high) {
  low = high = 0;
  if (values.empty()) return;
  std::sort(values.begin(), values.end());
  const auto at = [&values](double share) {
    return values[static_cast<size_t>(share * static_cast<double>(values.size() - 1))];
  };
  low = values.front();
  high = values.back();
  const double usual = at(0.95) - at(0.05);
  if (usual > 0 && high - low > 20 * usual) {
    low = at(0.02);
    high = at(0.98);
  }
}

// A step of 1, 2 or 5 times a power of ten that cuts `span` into about `parts`.
double NiceStep(double span, int parts) {
  const double raw = span / parts;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0})
    if (m * power >= raw) return m * power;
  return 10 * power;
}

// The multiples of `step` in [low, high]; none where the step is lost in their size (a range
// of a millionth at 1e10) or is no number.
std::vector<double> Ticks(double low, double high, double step) {
  std::vector<double> ticks;
  if (!(step > 0) || !std::isfinite(step)) return ticks;
  const double first = std::ceil(low / step);
  for (int k = 0; k <= 20; ++k) {
    const double v = (first + k) * step;
    if (!(v <= high + step * 1e-9)) break;
    if (!ticks.empty() && v == ticks.back()) return {};
    ticks.push_back(v);
  }
  return ticks;
}

std::string TickText(double v, double step) {
  if (std::fabs(v) < step * 1e-9) v = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", v);
  return text;
}

// The segment from a to b cut to the rectangle (Liang and Barsky's clipping); false when none
// of it is inside.
bool Clip(const TChartFrame& f, picture::TPointF& a, picture::TPointF& b) {
  double u0 = 0, u1 = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - f.left, f.right - a.x, a.y - f.top, f.bottom - a.y};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    const double u = q[k] / p[k];
    if (p[k] < 0)
      u0 = std::max(u0, u);
    else
      u1 = std::min(u1, u);
  }
  if (u0 > u1) return false;
  const picture::TPointF from = a;
  a = {from.x + u0 * dx, from.y + u0 * dy};
  b = {from.x + u1 * dx, from.y + u1 * dy};
  return true;
}

}  // namespace

bool ChartQuantityOf(const std::string& word, TChartQuantity& quantity) {
  if (word == "curvature") return quantity = TChartQuantity::Curvature, true;
  if (word == "torsion") return quantity = TChartQuantity::Torsion, true;
  if (word == "speed") return quantity = TChartQuantity::Speed, true;
  return false;
}

bool ChartAxisOf(const std::string& word, TChartAxis& axis) {
  if (word == "t") return axis = TChartAxis::T, true;
  if (word == "s") return axis = TChartAxis::ArcLength, true;
  return false;
}

TChart SampleChart(calcul::TCalcul& calc, const sampling::TExpressions& e, double t1, double t2,
                   TChartQuantity quantity, TChartAxis axis) {
  TChart chart;
  chart.quantity = quantity;
  chart.axis = axis;
  chart.t1 = t1;
  chart.t2 = t2;
  if (!(t2 > t1) || !std::isfinite(t1) || !std::isfinite(t2)) return chart;
  TSampler sampler(calc, e, t1, quantity);
  std::vector<TValue> grid;
  for (int k = 0; k <= kFirstSteps; ++k)
    grid.push_back(sampler.At(k == kFirstSteps ? t2 : t1 + (t2 - t1) * k / kFirstSteps));
  std::vector<double> values;
  for (const TValue& v : grid)
    if (v.defined) values.push_back(v.value);
  ValueRange(values, chart.valueLow, chart.valueHigh);
  const double tolerance =
      std::max(kBend * (chart.valueHigh - chart.valueLow),
               1e-9 * std::max(std::fabs(chart.valueLow), std::fabs(chart.valueHigh)));
  std::vector<TValue> all{grid.front()};
  for (size_t k = 1; k < grid.size(); ++k) {
    sampler.Between(grid[k - 1], grid[k], 0, tolerance, all);
    all.push_back(grid[k]);
  }
  // The stretches, with s summed along them piece by piece (and on across a gap).
  double s = 0;
  bool open = true;
  for (size_t k = 0; k < all.size(); ++k) {
    const TValue& v = all[k];
    if (axis == TChartAxis::ArcLength && k > 0) {
      s += StepLength(calc, e, all[k - 1].t, v.t);
    }
    if (!v.defined) {
      if (chart.undefined.Defined()) chart.undefined = v.why;
      open = true;
      continue;
    }
    if (open) chart.stretches.emplace_back();
    open = false;
    chart.stretches.back().push_back({v.t, axis == TChartAxis::T ? v.t : s, v.value});
  }
  chart.alongLow = axis == TChartAxis::T ? t1 : 0;
  chart.alongHigh = axis == TChartAxis::T ? t2 : s;
  if (!(chart.alongHigh > chart.alongLow)) chart.alongHigh = chart.alongLow + 1;
  // 0 among the values, so that a flat chart shows how far from 0 it is.
  chart.valueLow = std::min(chart.valueLow, 0.0);
  chart.valueHigh = std::max(chart.valueHigh, 0.0);
  if (!(chart.valueHigh > chart.valueLow)) chart.valueHigh = chart.valueLow + 1;
  const double pad = (chart.valueHigh - chart.valueLow) * 0.1;
  if (chart.valueHigh > 0) chart.valueHigh += pad;
  if (chart.valueLow < 0) chart.valueLow -= pad;
  return chart;
}

double TChartFrame::X(double along) const {
  return left + (along - alongLow) / (alongHigh - alongLow) * (right - left);
}
double TChartFrame::Y(double value) const {
  return bottom - (value - valueLow) / (valueHigh - valueLow) * (bottom - top);
}
double TChartFrame::AlongAt(double x) const {
  return alongLow + (x - left) / (right - left) * (alongHigh - alongLow);
}

TChartFrame FrameOf(const TChart& chart, int width, int height) {
  TChartFrame f;
  f.left = kLeft;
  f.top = kTop;
  f.right = std::max(kLeft + 1, width - kRight);
  f.bottom = std::max(kTop + 1, height - kBottom);
  f.alongLow = chart.alongLow;
  f.alongHigh = chart.alongHigh;
  f.valueLow = chart.valueLow;
  f.valueHigh = chart.valueHigh;
  return f;
}

double AlongOf(const TChart& chart, double t) {
  if (chart.axis == TChartAxis::T) return t;
  // The last sample at or before t and the first after it, across the stretches.
  const TChartSample* before = nullptr;
  for (const auto& stretch : chart.stretches)
    for (const TChartSample& sample : stretch) {
      if (sample.t > t) {
        if (!before) return sample.along;
        const double share = (t - before->t) / (sample.t - before->t);
        return before->along + share * (sample.along - before->along);
      }
      before = &sample;
    }
  return before ? before->along : chart.alongLow;
}

double TAt(const TChart& chart, int width, int height, double x) {
  const TChartFrame f = FrameOf(chart, width, height);
  const double along = std::clamp(f.AlongAt(x), chart.alongLow, chart.alongHigh);
  if (chart.axis == TChartAxis::T) return std::clamp(along, chart.t1, chart.t2);
  const TChartSample* before = nullptr;
  for (const auto& stretch : chart.stretches)
    for (const TChartSample& sample : stretch) {
      if (sample.along >= along) {
        if (!before || sample.along == before->along) return sample.t;
        const double share = (along - before->along) / (sample.along - before->along);
        return before->t + share * (sample.t - before->t);
      }
      before = &sample;
    }
  return before ? before->t : chart.t1;
}

picture::TVectorPicture ChartPicture(const TChart& chart, double t0, int width, int height,
                                     const TChartWords& words) {
  picture::TVectorPicture p;
  p.width = width;
  p.height = height;
  const TChartFrame f = FrameOf(chart, width, height);
  const auto line = [&p](raster::TColor colour, picture::TPointF a, picture::TPointF b) {
    p.paths.push_back({colour, 1, {a, b}});
  };
  const auto text = [&p](double x, double y, const std::string& s, int across, int upright) {
    picture::TText t;
    t.at = {x, y};
    t.text = s;
    t.colour = kInk;
    t.pixelSize = 11;
    t.across = across;
    t.upright = upright;
    p.texts.push_back(t);
  };
  // The grid and its numbers, under the chart.
  const double alongStep = NiceStep(f.alongHigh - f.alongLow, 5);
  for (const double a : Ticks(f.alongLow, f.alongHigh, alongStep)) {
    const double x = f.X(a);
    line(kGrid, {x, f.top}, {x, f.bottom});
    text(x, f.bottom + 3, TickText(a, alongStep), 0, -1);
  }
  const double valueStep = NiceStep(f.valueHigh - f.valueLow, 5);
  for (const double v : Ticks(f.valueLow, f.valueHigh, valueStep)) {
    const double y = f.Y(v);
    line(kGrid, {f.left, y}, {f.right, y});
    text(f.left - 4, y, TickText(v, valueStep), 1, 0);
  }
  // The frame, and the names of the axes.
  for (auto [a, b] :
       {std::pair<picture::TPointF, picture::TPointF>{{f.left, f.top}, {f.right, f.top}},
        {{f.right, f.top}, {f.right, f.bottom}},
        {{f.right, f.bottom}, {f.left, f.bottom}},
        {{f.left, f.bottom}, {f.left, f.top}}})
    line(kInk, a, b);
  const std::string& name = chart.quantity == TChartQuantity::Curvature ? words.curvature
                            : chart.quantity == TChartQuantity::Torsion ? words.torsion
                                                                        : words.speed;
  text(f.left, f.top - 3, name, -1, 1);
  text((f.left + f.right) / 2, height - 2.0, chart.axis == TChartAxis::T ? words.t : words.s, 0, 1);
  // The stretches, each a path cut to the plotting area (a spike leaves it and comes back).
  for (const auto& stretch : chart.stretches) {
    picture::TPath path{kCurve, 1, {}};
    const auto flush = [&p, &path] {
      if (path.points.size() >= 2) p.paths.push_back(path);
      path.points.clear();
    };
    for (size_t k = 0; k + 1 < stretch.size(); ++k) {
      picture::TPointF a{f.X(stretch[k].along), f.Y(stretch[k].value)};
      picture::TPointF b{f.X(stretch[k + 1].along), f.Y(stretch[k + 1].value)};
      const picture::TPointF from = a;
      if (!Clip(f, a, b)) {
        flush();
        continue;
      }
      if (path.points.empty() || !(path.points.back() == a) || !(a == from)) {
        flush();
        path.points.push_back(a);
      }
      path.points.push_back(b);
    }
    if (stretch.size() == 1) {
      const double x = f.X(stretch[0].along), y = f.Y(stretch[0].value);
      if (y >= f.top && y <= f.bottom) path.points = {{x, y}, {x + 1, y}};
    }
    flush();
  }
  // The point.
  if (t0 >= chart.t1 && t0 <= chart.t2) {
    const double x = f.X(AlongOf(chart, t0));
    line(kPoint, {x, f.top}, {x, f.bottom});
  }
  return p;
}

void DrawPicture(const picture::TVectorPicture& picture, raster::TBitmap& bitmap,
                 void (*text)(raster::TBitmap&, const picture::TText&)) {
  bitmap.SetWidth(picture.width);
  bitmap.SetHeight(picture.height);
  bitmap.Fill(picture.background);
  raster::TCanvas canvas(bitmap);
  const auto pixel = [](const picture::TPointF& p) {
    return raster::TPixel{static_cast<std::int32_t>(std::lround(p.x)),
                          static_cast<std::int32_t>(std::lround(p.y))};
  };
  for (const picture::TPath& path : picture.paths) {
    for (size_t k = 0; k + 1 < path.points.size(); ++k)
      canvas.Line(pixel(path.points[k]), pixel(path.points[k + 1]), path.colour, path.penWidth);
    // The canvas leaves a line's last pixel unset; a path's end is set here.
    if (!path.points.empty()) {
      const raster::TPixel end = pixel(path.points.back());
      if (end.x >= 0 && end.y >= 0 && end.x < bitmap.Width() && end.y < bitmap.Height())
        bitmap.SetPixel(end.x, end.y, path.colour);
    }
  }
  if (text)
    for (const picture::TText& t : picture.texts) text(bitmap, t);
}

}  // namespace scene
