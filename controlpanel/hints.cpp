/*
 * Builds the hint texts that BindBoxes puts on the boxes at each text change; an empty result
 * means there is nothing to point out.
 */
#include "controlpanel/hints.h"

#include "calcul/misreadings.h"
#include "platform/forms/tr.h"
#include "platform/rtl/numconv.h"
#include "platform/rtl/text.h"
#include "report/explain.h"

std::string NumberBoxHint(const forms::TEdit& box) {
  return NumberHint(box.Text());
}

std::string WholeNumberBoxHint(const forms::TSpinEdit& box) {
  if (rtl::ParseWhole(box.Text())) return {};
  return forms::Tr("Not a whole number: read as %1", {std::to_string(box.Value())});
}

// Misreadings works on CP1250 text, so each piece is converted back to UTF-8 for display. Two
// findings give two lines, with no trailing break.
std::string ExpressionBoxHint(const forms::TEdit& box) {
  std::string hint;
  for (const calcul::TMisreading& m : calcul::Misreadings(rtl::Utf8ToCp1250(box.Text()))) {
    std::string piece(1, '"');
    piece.append(rtl::Cp1250ToUtf8(m.piece)).push_back('"');
    if (!hint.empty()) hint.push_back('\n');
    hint.append(forms::Tr(calcul::HintFormat(m.kind), {piece, calcul::ShortNumber(m.value)}));
  }
  return hint;
}
