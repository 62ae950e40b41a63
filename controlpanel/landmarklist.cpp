// The curve window's list of the special points, shown while the View menu marks them on the
// picture: a row a point, in the order of t; choosing one moves the point there.
#include <cmath>
#include <string>
#include <vector>

#include "controlpanel/curvewindow.h"
#include "platform/forms/tr.h"
#include "platform/rtl/fpfault.h"
#include "platform/rtl/numformat.h"
#include "scene/landmarkmarks.h"
#include "scene/landmarks.h"
#include "scene/scene.h"

namespace {

using TKind = scene::TSpecialPoint::TKind;

// The switch names each kind and has no default, so a compiler that warns of unhandled enumerators
// points here when a kind is added. A value outside the cases gets empty words.
std::string KindWords(TKind kind) {
  switch (kind) {
    case TKind::Stationary:
      return forms::Tr("Stationary point");
    case TKind::Inflection:
      return forms::Tr("Inflection");
    case TKind::ZeroTorsion:
      return forms::Tr("Zero torsion");
    case TKind::Vertex:
      return forms::Tr("Vertex");
    case TKind::CurvatureMax:
      return forms::Tr("Curvature maximum");
    case TKind::CurvatureMin:
      return forms::Tr("Curvature minimum");
    case TKind::TorsionMax:
      return forms::Tr("Torsion maximum");
    case TKind::TorsionMin:
      return forms::Tr("Torsion minimum");
    case TKind::Crossing:
      return forms::Tr("Crossing");
    case TKind::Unresolved:
      return forms::Tr("Unresolved");
    case TKind::ConstantCurvature:
      return forms::Tr("Constant curvature");
    case TKind::ConstantTorsion:
      return forms::Tr("Constant torsion");
  }
  return {};
}

// "κ max   Curvature maximum   t = 1.5708"; a crossing with the other strand and which is in
// front, a stretch with its ends.
std::string RowText(const scene::TSpecialPoint& p) {
  // A kind without a mark has an empty label; its row then starts with the words, without the
  // three separating spaces.
  const std::string mark = scene::SpecialMarkLabel(p.kind);
  std::string row = (mark.empty() ? "" : mark + "   ") + KindWords(p.kind) + "   ";
  const auto number = [](double x) { return rtl::ShortestText(x); };
  switch (p.kind) {
    case TKind::Crossing:
      // p.over only picks the wording: t is this point's own parameter in both, u the other
      // strand's.
      return row + forms::Tr(p.over ? "t = %1 over t = %2" : "t = %1 under t = %2",
                             {number(p.t), number(p.u)});
    case TKind::Unresolved:
      return row + forms::Tr("t from %1 to %2", {number(p.lo), number(p.hi)});
    case TKind::ConstantCurvature:
    case TKind::ConstantTorsion:
      // The value is cut to the shortest text within 1e-10 * (1 + |value|), so rounding noise does
      // not show: 0.50000000001 lies within 1.5e-10 of 0.5 and reads 0.5. The added 1 keeps the
      // tolerance above zero for a value of 0.
      return row + forms::Tr("%1 from t = %2 to %3",
                             {rtl::ShortestText(p.value, 1e-10 * (1 + std::fabs(p.value))),
                              number(p.lo), number(p.hi)});
    default:
      return row + "t = " + number(p.t);
  }
}

}  // namespace

void TCurveWindow::AddSpecialPointControls(forms::TFormDef& definition) {
  forms::TControlDef list =
      forms::Control(forms::TControlKind::ListBox, "SpecialList", 8, 430, 324, 130);
  // The binding fills SpecialList, which the methods below use without a null check.
  list.field = forms::Field<&TCurveWindow::SpecialList>();
  list.spoken = forms::Spoken("the special points");
  list.visible = false;
  definition.controls.push_back(list);
  definition.tabOrder.push_back("SpecialList");
}

void TCurveWindow::SetupSpecialList() {
  SpecialList->OnClick = [this](forms::TObject*) {
    const int row = SpecialList->ItemIndex();
    // The row number is used as the index into specialPoints_, so ShowSpecialPoints must keep rows
    // and points in the same order. A negative row means that nothing is chosen.
    if (row < 0 || row >= static_cast<int>(specialPoints_.size())) return;
    MoveTo(rtl::ShortestText(specialPoints_[static_cast<size_t>(row)].t));
  };
}

// Returns the top for whatever comes below. A hidden list takes no room and gives top back
// unchanged; a shown one 130 high at 430 gives 430 + 130 + 4 = 564.
int TCurveWindow::LayOutSpecialList(int top) {
  constexpr int kGap = 4;
  const bool shown = scene::IsOn(Document->Sketch().specialMarks);
  SpecialList->SetVisible(shown);
  if (!shown) return top;
  SpecialList->SetTop(top);
  return top + SpecialList->Height() + kGap;
}

void TCurveWindow::ShowSpecialPoints() {
  const scene::TSketch& sketch = Document->Sketch();
  // Emptied first, so that marks switched off or a curve that cannot be read leave no old points
  // for a click to reach; SetItems at the end then clears the rows too.
  specialPoints_.clear();
  std::vector<std::string> rows;
  if (scene::IsOn(sketch.specialMarks)) {
    try {
      // The picture's projection, for its crossings, as the plot sets it.
      graph3d::TView3D view;
      sampling::TExpressions e;
      if (scene::ReadCurve(sketch, view, e, calc_)) {
        // Must follow ReadCurve, which fills the angles and the range in this local view. The
        // window's own view is not touched.
        view.SetViewAnyAngle(view.Alpha, view.Beta);
        specialPoints_ = scene::KeptSpecialPoints(calc_, e, view.T1, view.T2, &view);
      }
    } catch (const rtl::EMathError&) {
      specialPoints_.clear();  // a range beyond the numbers: nothing to list
    }
    for (const scene::TSpecialPoint& p : specialPoints_) rows.push_back(RowText(p));
  }
  SpecialList->SetItems(rows);
}
