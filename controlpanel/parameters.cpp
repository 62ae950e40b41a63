#include "controlpanel/calculform.h"
#include "controlpanel/controlpanel.h"
#include "controlpanel/draw3d.h"
#include "platform/rtl/fpfault.h"
#include "platform/rtl/numconv.h"
#include "platform/rtl/numformat.h"
#include "platform/rtl/text.h"

namespace {

using L = long double;

double Number(const forms::TEdit* edit) {
  return rtl::TextToReal(edit->Text());
}

}  // namespace

void TControl_Panel::ReadParameters(std::string& x, std::string& y, std::string& z) {
  // Each field is stored as soon as it is read: an overflow leaves the earlier ones changed.
  Draw3D->X1 = Number(EditX1);
  Draw3D->X2 = Number(EditX2);
  Draw3D->Y1 = Number(EditY1);
  Draw3D->Y2 = Number(EditY2);  // as shown, two decimals
  Draw3D->T1 = Number(EditT1);
  Draw3D->T2 = Number(EditT2);
  x = rtl::Utf8ToCp1250(EditRovX->Text());
  y = rtl::Utf8ToCp1250(EditRovY->Text());
  z = rtl::Utf8ToCp1250(EditRovZ->Text());
  Draw3D->Alpha = SpinEditAlfa->Value();
  Draw3D->Beta = SpinEditBeta->Value();
  // The view cannot be built at the quarter turns and the flat views; step just off them.
  const double a = Draw3D->Alpha;
  if (a == 0 || a == 90 || a == 180 || a == 270) Draw3D->Alpha = rtl::StoreDouble(L{a} + 0.1L);
  if (Draw3D->Beta == 0) Draw3D->Beta = 0.1;
  if (Draw3D->Beta == 90) Draw3D->Beta = 89.9;
}

void TControl_Panel::SetY2(forms::TObject*) {
  Draw3D->X1 = Number(EditX1);
  Draw3D->X2 = Number(EditX2);
  Draw3D->Y1 = Number(EditY1);
  const L h = Draw3D->ClientHeight();
  const L w = Draw3D->ClientWidth();
  // A view window with no width has no proportions to keep: Y2 stays as it is.
  if (w == 0) return;
  Draw3D->Y2 = rtl::StoreDouble(h * (L{Draw3D->X2} - Draw3D->X1) / w + Draw3D->Y1);
  EditY2->SetText(rtl::FormatFixed(Draw3D->Y2, 4, 2));
}
