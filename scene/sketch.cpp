#include "scene/sketch.h"

#include <algorithm>

#include "platform/rtl/fpfault.h"
#include "platform/rtl/numconv.h"
#include "platform/rtl/numformat.h"
#include "platform/rtl/text.h"
#include "platform/rtl/words.h"

namespace scene {

namespace {

using L = long double;

double Number(const std::string& text) {
  return rtl::TextToReal(text);
}

}  // namespace

const TSketchField* FindSketchField(std::string_view name) {
  const auto it = std::find_if(kSketchFields.begin(), kSketchFields.end(),
                               [name](const TSketchField& f) { return f.name == name; });
  return it == kSketchFields.end() ? nullptr : &*it;
}

bool IsSwitch(std::string_view name) {
  const TSketchField* f = FindSketchField(name);
  return f && f->kind == TFieldKind::Switch;
}

std::vector<std::string_view> Choices(std::string_view name) {
  const TSketchField* f = FindSketchField(name);
  if (!f) return {};
  if (f->kind == TFieldKind::Switch) return {"on", "off"};
  std::vector<std::string_view> choices;
  for (std::string_view c : f->choices)
    if (!c.empty()) choices.push_back(c);
  return choices;
}

std::string ChoicesText(const std::vector<std::string_view>& choices) {
  std::string out;
  for (size_t k = 0; k < choices.size(); ++k)
    out.append(k == 0 ? "" : k + 1 == choices.size() ? " or " : ", ").append(choices[k]);
  return out;
}

bool IsOn(const std::string& value) {
  return value == "on";
}

std::int32_t AngleValue(const std::string& text) {
  return rtl::ParseWhole(text).value_or(kAngleMinimum);
}

bool FollowY2(const TSketch& sketch, int width, int height, graph3d::TView3D& view) {
  view.X1 = Number(sketch.x1);
  view.X2 = Number(sketch.x2);
  view.Y1 = Number(sketch.y1);
  // A picture with no width has no proportions to keep.
  if (width == 0) return false;
  const L h = height;
  view.Y2 = rtl::StoreDouble(h * (L{view.X2} - view.X1) / width + view.Y1);
  return true;
}

std::string Y2Text(double y2) {
  return rtl::FormatFixed(y2, 4, 2);
}

void ReadSketch(const TSketch& sketch, graph3d::TView3D& view, sampling::TExpressions& e) {
  view.X1 = Number(sketch.x1);
  view.X2 = Number(sketch.x2);
  view.Y1 = Number(sketch.y1);
  view.Y2 = Number(sketch.y2);  // as shown, two decimals
  view.T1 = Number(sketch.t1);
  view.T2 = Number(sketch.t2);
  e.x = rtl::Utf8ToCp1250(sketch.x);
  e.y = rtl::Utf8ToCp1250(sketch.y);
  e.z = rtl::Utf8ToCp1250(sketch.z);
  view.Alpha = AngleValue(sketch.alpha);
  view.Beta = AngleValue(sketch.beta);
  // The view cannot be built at the quarter turns and the flat views; step just off them.
  const double a = view.Alpha;
  if (a == 0 || a == 90 || a == 180 || a == 270) view.Alpha = rtl::StoreDouble(L{a} + 0.1L);
  if (view.Beta == 0) view.Beta = 0.1;
  if (view.Beta == 90) view.Beta = 89.9;
}

bool ReadParameters(const TSketch& sketch, TParameters& parameters, std::string& problem) {
  parameters.r = Number(sketch.r);
  parameters.s = Number(sketch.s);
  parameters.c = Number(sketch.c);
  parameters.j = Number(sketch.j);
  const std::optional<std::int32_t> n = rtl::ParseWhole(sketch.n);
  if (!n) {
    problem = rtl::Tr("The parameter n takes a whole number from %1 to %2, not %3",
                      {"-2147483648", "2147483647", sketch.n});
    return false;
  }
  parameters.n = *n;
  return true;
}

}  // namespace scene
