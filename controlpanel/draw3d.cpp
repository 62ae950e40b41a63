/*
 * Sets up the view window, in which View draws into its bitmap and Image shows that bitmap,
 * repainted whenever View reports a change.
 */
#include "controlpanel/draw3d.h"

TDraw3D* Draw3D = nullptr;

TDraw3D::TDraw3D() {
  // Image is still null until the form's controls are made, hence the check.
  View.PictureChanged = [this] {
    if (Image) Image->Invalidate();
  };
}

// Needs Panel and Image to exist. Alignment comes off first, because both are defined as alClient
// and would otherwise follow their parent's size, not these numbers. Both callers clear the
// picture afterwards.
void TDraw3D::PrepareImage(int width, int height) {
  Panel->SetAlign(forms::alNone);
  Panel->SetWidth(width);
  Panel->SetHeight(height);
  Image->SetAlign(forms::alNone);
  // 24 bits per pixel is the only format TBitmap has.
  View.Bitmap.SetWidth(width);
  View.Bitmap.SetHeight(height);
  Image->SetWidth(width);
  Image->SetHeight(height);
  Image->SetBitmap(&View.Bitmap);
  Image->SetVisible(true);
}

const forms::TFormDef& Draw3DDefinition() {
  using forms::TControlKind;
  static const forms::TFormDef def = [] {
    forms::TFormDef d;
    d.name = "Draw3D";
    d.caption = "3-D View Window ";
    // Placed and sized by the panel's SetDraw3D, which creates it.
    d.visible = true;
    d.color = raster::TColor{255, 255, 255};  // clWhite
    d.font = {"MS Sans Serif", 10};
    d.closeAction = forms::TCloseAction::Hide;
    forms::TControlDef panel = forms::Control(TControlKind::Panel, "Panel", 0, 0, 500, 500);
    panel.field = forms::Field<&TDraw3D::Panel>();
    panel.align = forms::alClient;
    forms::TControlDef image = forms::Control(TControlKind::Image, "Image", 1, 1, 498, 498);
    image.parent = "Panel";
    image.align = forms::alClient;
    image.field = forms::Field<&TDraw3D::Image>();
    // Copied once image is complete, so it shares the parent, place and alignment; only name,
    // field and visibility differ.
    forms::TControlDef memory = image;
    memory.name = "MemoryImage";
    memory.field = forms::Field<&TDraw3D::MemoryImage>();
    memory.visible = false;
    d.controls = {panel, image, memory};
    return d;
  }();
  return def;
}
