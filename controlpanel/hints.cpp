// Hints on the panel's boxes where a text is read other than as written: a number box's value,
// and an expression's letters and numbers that are not what they seem. The value and the plot
// stay what they are; the hint only says so, and goes when the text is mended.
#include "calcul/misreadings.h"
#include "controlpanel/controlpanel.h"
#include "controlpanel/explain.h"
#include "platform/forms/tr.h"
#include "platform/rtl/numconv.h"
#include "platform/rtl/text.h"

namespace {

std::string WholeNumberHint(const forms::TSpinEdit& box) {
  if (rtl::ParseWhole(box.Text())) return {};
  return forms::Tr("Not a whole number: read as %1", {std::to_string(box.Value())});
}

std::string ExpressionHint(const std::string& text) {
  std::string hint;
  for (const calcul::TMisreading& m : calcul::Misreadings(rtl::Utf8ToCp1250(text))) {
    std::string piece(1, '"');
    piece.append(rtl::Cp1250ToUtf8(m.piece)).push_back('"');
    if (!hint.empty()) hint.push_back('\n');
    hint.append(forms::Tr(calcul::HintFormat(m.kind), {piece, calcul::ShortNumber(m.value)}));
  }
  return hint;
}

}  // namespace

void TControl_Panel::BindHints() {
  for (forms::TEdit* box : {EditX1, EditX2, EditY1, EditT1, EditT2}) {
    box->OnTextChanged = [this, box] {
      box->SetHint(NumberHint(box->Text()));
      if (SketchChanged) SketchChanged();
    };
    box->OnTextChanged();
  }
  for (forms::TEdit* box : {EditRovX, EditRovY, EditRovZ}) {
    box->OnTextChanged = [this, box] {
      box->SetHint(ExpressionHint(box->Text()));
      if (SketchChanged) SketchChanged();
    };
    box->OnTextChanged();
  }
  for (forms::TSpinEdit* box : {SpinEditAlfa, SpinEditBeta}) {
    box->OnTextChanged = [this, box] {
      box->SetHint(WholeNumberHint(*box));
      if (SketchChanged) SketchChanged();
    };
    box->OnTextChanged();
  }
}
