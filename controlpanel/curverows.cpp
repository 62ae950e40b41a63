/*
 * Builds the rows of curves 2 to scene::kMostCurves, fills them from the document's sketch and
 * carries out what their boxes and buttons ask. AddCurveRowControls declares the controls while
 * the window's definition is made, SetupCurveRows then gives them their names and handlers, and
 * ShowCurveRows places and fills the rows whose curves exist. The handlers change the document,
 * and ShowCurveRows reads its sketch back. Throughout, curve `number` is element number - 2 of
 * both sketch.curves and curveRows_.
 */
#include "controlpanel/curvewindow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <cstdio>
#include "controlpanel/curvewindow_parts.h"

#include "controlpanel/hints.h"
#include "platform/forms/keeping.h"
#include "platform/forms/tr.h"

using namespace curvewindow;

// Declares the controls of every possible row at once, hidden and at kRowsTop. Adding a curve
// later creates no controls: ShowCurveRows shows and places those made here.
void TCurveWindow::AddCurveRowControls(forms::TFormDef& d) {
  using forms::TControlKind;
  using R = TCurveRow;
  constexpr auto kRows = std::make_index_sequence<scene::kMostCurves - 1>();
  // A row's controls from left to right, each bound to its place in its row: whether the curve
  // is shown, its colour, its expressions and limits (the curve's parts of the same names),
  // from points, Remove, and a menu of the curves made from it.
  struct TRowControl {
    const char* part;
    TControlKind kind;
    int left, width;
    const char* text;
    // One binding for each row: bind[0] is this part in curve 2's row, bind[1] in curve 3's.
    std::array<forms::TFieldBinding, scene::kMostCurves - 1> bind;
  };
  // The order here is also the order of the Tab key, as the loop below adds each control to the
  // tab order as it goes.
  static const TRowControl kControls[] = {
      {"Shown", TControlKind::CheckBox, 6, 18, "",
       forms::RowFields<&TCurveWindow::curveRows_, &R::shown>(kRows)},
      {"Colour", TControlKind::Button, 24, 20, "",
       forms::RowFields<&TCurveWindow::curveRows_, &R::colour>(kRows)},
      {"X", TControlKind::Edit, 46, 52, "",
       forms::RowFields<&TCurveWindow::curveRows_, &R::x>(kRows)},
      {"Y", TControlKind::Edit, 100, 52, "",
       forms::RowFields<&TCurveWindow::curveRows_, &R::y>(kRows)},
      {"Z", TControlKind::Edit, 154, 52, "",
       forms::RowFields<&TCurveWindow::curveRows_, &R::z>(kRows)},
      {"T1", TControlKind::Edit, 208, 38, "",
       forms::RowFields<&TCurveWindow::curveRows_, &R::t1>(kRows)},
      {"T2", TControlKind::Edit, 248, 38, "",
       forms::RowFields<&TCurveWindow::curveRows_, &R::t2>(kRows)},
      {"Points", TControlKind::Button, 288, 22, "\u2026",
       forms::RowFields<&TCurveWindow::curveRows_, &R::points>(kRows)},
      {"Remove", TControlKind::Button, 312, 22, "\u00d7",
       forms::RowFields<&TCurveWindow::curveRows_, &R::remove>(kRows)},
      {"Derived", TControlKind::Button, 336, 22, "\u25be",
       forms::RowFields<&TCurveWindow::curveRows_, &R::derived>(kRows)},
  };
  // The columns' headings over the first row, over its expressions and limits.
  static const auto kHeadingFields = forms::ElementFields<&TCurveWindow::curveHeadings_>(
      std::make_index_sequence<kCurveHeadings.size()>());
  for (size_t k = 0; k < kCurveHeadings.size(); ++k) {
    forms::TControlDef c =
        forms::Control(TControlKind::StaticText, "CurveHeading" + std::to_string(k),
                       kCurveHeadings[k].left, kRowsTop, 60, 16, kCurveHeadings[k].text);
    c.visible = false;
    c.field = kHeadingFields[k];
    d.controls.push_back(c);
  }
  // Rows outside, parts inside, so that Tab finishes one curve's row before it enters the next.
  for (int number = 2; number <= scene::kMostCurves; ++number)
    for (const TRowControl& r : kControls) {
      forms::TControlDef c = forms::Control(r.kind, CurveControl(number, r.part), r.left, kRowsTop,
                                            r.width, 24, r.text);
      c.visible = false;
      c.field = r.bind[static_cast<size_t>(number - 2)];
      d.controls.push_back(c);
      d.tabOrder.push_back(c.name);
    }
}

void TCurveWindow::SetupCurveRows() {
  using forms::Tr;
  for (size_t k = 0; k < kCurveHeadings.size(); ++k)
    curveHeadings_[k]->SetCaption(Tr(kCurveHeadings[k].text));
  for (size_t k = 0; k < curveRows_.size(); ++k) {
    TCurveRow& row = curveRows_[k];
    // Row 0 is curve 2. The handlers below, MarkCurvesLeftOut and ShowCurveRows all find their
    // curve by this number, so it is set first.
    row.number = static_cast<int>(k) + 2;
    using C = scene::TCurveFields;
    for (const auto& [box, part, expression] :
         {std::tuple{row.x, &C::x, true}, std::tuple{row.y, &C::y, true},
          std::tuple{row.z, &C::z, true}, std::tuple{row.t1, &C::t1, false},
          std::tuple{row.t2, &C::t2, false}}) {
      // The third argument makes leaving a changed box plot as well as record. The hint follows
      // what the box holds, an expression or a number.
      TakeBox(*box, {row.number, part}, true, expression ? &ExpressionBoxHint : &NumberBoxHint);
    }
    // The handlers capture this copy by value, as they run long after the loop's own variables are
    // gone.
    const int number = row.number;
    const std::string curve = std::to_string(number);
    for (const auto& [box, part] :
         {std::pair{row.x, "x of t"}, std::pair{row.y, "y of t"}, std::pair{row.z, "z of t"},
          std::pair{row.t1, "t from"}, std::pair{row.t2, "t to"}})
      box->SetSpokenName(Tr("curve %1, %2", {curve, Tr(part)}));
    row.remove->SetSpokenName(Tr("Remove curve %1", {std::to_string(number)}), true);
    row.remove->OnClick = [this, number](forms::TObject*) { RemoveCurve(number); };
    row.points->SetSpokenName(Tr("Curve %1 from points", {std::to_string(number)}), true);
    row.points->OnClick = [this, number](forms::TObject*) { OpenPoints(number); };
    row.shown->SetSpokenName(Tr("Show curve %1", {std::to_string(number)}), true);
    row.shown->OnClick = [this, number](forms::TObject*) {
      ShowCurve(number, CurveRow(number).shown->Checked());
    };
    row.colour->SetCaption(std::to_string(number));
    row.colour->SetSpokenName(Tr("Colour of curve %1", {std::to_string(number)}), true);
    row.colour->OnClick = [this, number](forms::TObject*) { ChooseColour(number); };
    row.derived->SetSpokenName(Tr("Curves made from curve %1", {std::to_string(number)}), true);
    row.derived->SetMenu([this, number] { return DerivedItems({number, &C::derived}); });
  }
}

void TCurveWindow::MarkCurvesLeftOut(const std::vector<scene::TCurveLeftOut>& leftOut) {
  // A curve left out of the picture: its row says why, to the eye and to a screen reader.
  for (TCurveRow& row : curveRows_) {
    // Stays empty for a curve that was drawn, which clears the reason an earlier plot left on its
    // row. If a curve is listed twice, its last message is shown.
    std::string why;
    for (const scene::TCurveLeftOut& c : leftOut)
      if (c.curve == row.number) why = c.message;
    row.shown->SetHint(why);
    row.shown->SetSpokenDescription(why);
  }
}

// Places the rows from `top` down without gaps and returns the top for whatever follows. With
// curves 2 and 4 only, curve 2 stands at top + kHeadingHeight, curve 4 one kRowHeight lower, and
// the result is top + kHeadingHeight + 2 * kRowHeight. With no rows, `top` comes back unchanged.
int TCurveWindow::ShowCurveRows(int top) {
  const scene::TSketch& sketch = Document->Sketch();
  // The columns' headings over the first row.
  const int headings = top;
  bool any = false;
  // The further curves' rows under the parameters', each number in its curve's colour.
  for (TCurveRow& row : curveRows_) {
    const scene::TCurveFields& f = sketch.curves[static_cast<size_t>(row.number - 2)];
    const std::initializer_list<forms::TControl*> controls = {
        row.shown, row.colour, row.x,      row.y,      row.z,
        row.t1,    row.t2,     row.points, row.remove, row.derived};
    // A row emptied by typing stays while the person is in it.
    const bool exists = scene::CurveExists(f) || std::find(controls.begin(), controls.end(),
                                                           FocusedControl()) != controls.end();
    for (forms::TControl* control : controls) control->SetVisible(exists);
    if (!exists) continue;
    // Room for the headings is taken once, before the first row shown, and not at all when there
    // is none.
    if (!any) top += kHeadingHeight;
    any = true;
    for (forms::TControl* control : controls) control->SetTop(top);
    top += kRowHeight;
    using C = scene::TCurveFields;
    for (const auto& [box, part] :
         {std::pair{row.x, &C::x}, std::pair{row.y, &C::y}, std::pair{row.z, &C::z},
          std::pair{row.t1, &C::t1}, std::pair{row.t2, &C::t2}})
      ShowText(*box, {row.number, part});
    // A curve through a table's points has no expressions to type.
    for (forms::TEdit* box : {row.x, row.y, row.z}) box->SetEnabled(f.points.empty());
    // The box says the opposite of the field: a set `hidden` clears it.
    row.shown->SetChecked(!scene::IsOn(f.hidden));
    row.colour->SetTextColour(scene::CurveColour(sketch, row.number));
  }
  for (forms::TStaticText* heading : curveHeadings_) {
    heading->SetVisible(any);
    heading->SetTop(headings);
  }
  return top;
}

// Fills the first free place, so a number freed by RemoveCurve is used again: with curves 2 and 4
// present, the new one is curve 3. Returns false, changing nothing, when every place is taken.
bool TCurveWindow::AddCurve() {
  const scene::TSketch& sketch = Document->Sketch();
  for (size_t k = 0; k < sketch.curves.size(); ++k) {
    if (scene::CurveExists(sketch.curves[k])) continue;
    // A helix of its own, to be typed over.
    scene::TSketch added = sketch;
    // Only the three expressions are written; the other fields keep what the empty place held.
    scene::TCurveFields& helix = added.curves[k];
    helix.x = "cos(t)";
    helix.y = "sin(t)";
    helix.z = "t/2";
    // The whole sketch goes in at once, so that the three expressions make a single step of the
    // history, recorded before the plot is asked for.
    Document->Load(added);
    Document->Record("Add curve");
    Document->RequestPlot();
    return true;
  }
  return false;
}

void TCurveWindow::RemoveCurve(int number) {
  scene::TSketch removed = Document->Sketch();
  // The place is emptied and the later curves are not moved up, so they keep their numbers. A
  // number outside 2 to kMostCurves makes `at` throw, and the document stays as it was.
  removed.curves.at(static_cast<size_t>(number - 2)) = {};
  Document->Load(removed);
  Document->Record("Remove curve");
  Document->RequestPlot();
}

void TCurveWindow::ShowCurve(int number, bool shown) {
  const scene::TFieldRef hidden{number, &scene::TCurveFields::hidden};
  // Shown is not set, so that a file keeps no word of it.
  const std::string value = shown ? "" : "on";
  // Without this, a click that changes nothing would still record a step and plot.
  if (hidden.Of(Document->Sketch()) == value) return;
  Change(hidden, value);
}

// Returns false only when the colour dialog is dismissed; choosing the colour already written
// counts as an answer.
bool TCurveWindow::ChooseColour(int number) {
  const scene::TFieldRef field{number, &scene::TCurveFields::colour};
  const scene::TSketch& sketch = Document->Sketch();
  raster::TColor colour = scene::CurveColour(sketch, number);
  if (!forms::AskColour(this, forms::Tr("Colour of curve %1", {std::to_string(number)}), colour))
    return false;
  // Exactly "#", six hexadecimal digits and the closing zero: red 255, green 128, blue 0 becomes
  // "#ff8000".
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
  // Compares the texts, not the colours: a curve with an empty field that is given the colour it
  // already shows gets that colour written down.
  if (field.Of(sketch) == text) return true;
  Change(field, text);
  return true;
}
