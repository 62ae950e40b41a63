/*
 * Ties the panel's boxes to the fields of the document's sketch, in both directions. After
 * BindBoxes a typed text goes into the document through Set, and ShowSketch writes the document's
 * texts back into the boxes. While it writes, loading_ keeps ShowSketch from entering itself and
 * Krivka from plotting a half-written sketch.
 */
#include <utility>

#include "controlpanel/controlpanel.h"
#include "controlpanel/hints.h"

namespace {

using P = TControl_Panel;
using S = scene::TSketch;

// The boxes and the document's fields they show, in the order a loaded sketch is written into
// them. y2 follows x1, x2 and y1 and is written by SetY2 alone.
struct TEditBinding {
  forms::TEdit* P::*box;
  std::string S::*field;
};
constexpr TEditBinding kEdits[] = {
    {&P::EditRovX, &S::x}, {&P::EditRovY, &S::y}, {&P::EditRovZ, &S::z}, {&P::EditT1, &S::t1},
    {&P::EditT2, &S::t2},  {&P::EditX1, &S::x1},  {&P::EditX2, &S::x2},  {&P::EditY1, &S::y1}};
struct TSpinBinding {
  forms::TSpinEdit* P::*box;
  std::string S::*field;
};
constexpr TSpinBinding kSpins[] = {{&P::SpinEditAlfa, &S::alpha}, {&P::SpinEditBeta, &S::beta}};

}  // namespace

void TControl_Panel::BindBoxes() {
  const auto bind = [this](auto* box, std::string S::*field, auto hint) {
    box->OnTextChanged = [this, box, field, hint] {
      box->SetHint(hint(*box));
      Document->Set(field, box->Text());
    };
    // Run once by hand, so that the document and the hint take the box's starting text before
    // anything is typed.
    box->OnTextChanged();
  };
  for (const TEditBinding& b : kEdits) {
    const bool expression = b.field == &S::x || b.field == &S::y || b.field == &S::z;
    bind(this->*b.box, b.field, expression ? &ExpressionBoxHint : &NumberBoxHint);
  }
  for (const TSpinBinding& b : kSpins) bind(this->*b.box, b.field, &WholeNumberBoxHint);
  EditY2->OnTextChanged = [this] { Document->Set(&S::y2, EditY2->Text()); };
  EditY2->OnTextChanged();
}

void TControl_Panel::ShowSketch() {
  if (loading_) return;  // the boxes being written tell their own texts
  // A copy, because each SetText can send its text into the document while the remaining fields
  // are still to be read.
  const scene::TSketch sketch = Document->Sketch();
  loading_ = true;
  try {
    for (const TEditBinding& b : kEdits) {
      forms::TEdit* box = this->*b.box;
      if (box->Text() == sketch.*b.field) continue;
      box->SetText(sketch.*b.field);
      box->DoExit();
    }
    for (const TSpinBinding& b : kSpins) (this->*b.box)->SetText(sketch.*b.field);
  } catch (...) {
    // Left set, the flag would make each later ShowSketch and Krivka return at once.
    loading_ = false;
    throw;
  }
  loading_ = false;
}

void TControl_Panel::ReadParameters(std::string& x, std::string& y, std::string& z) {
  sampling::TExpressions e;
  scene::ReadSketch(Document->Sketch(), *View, e);
  x = std::move(e.x);
  y = std::move(e.y);
  z = std::move(e.z);
}

void TControl_Panel::SetY2(forms::TObject*) {
  graph3d::TView3D& v = *View;
  // The box is rewritten only when FollowY2 says so; its handler then carries the new text into
  // the document.
  if (scene::FollowY2(Document->Sketch(), PictureWindow->ClientWidth(), v))
    EditY2->SetText(scene::Y2Text(v.Y2));
}
