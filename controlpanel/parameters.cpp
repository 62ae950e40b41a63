#include "controlpanel/controlpanel.h"
#include "controlpanel/draw3d.h"

scene::TSketch TControl_Panel::Sketch() const {
  scene::TSketch s;
  s.x = EditRovX->Text();
  s.y = EditRovY->Text();
  s.z = EditRovZ->Text();
  s.t1 = EditT1->Text();
  s.t2 = EditT2->Text();
  s.x1 = EditX1->Text();
  s.x2 = EditX2->Text();
  s.y1 = EditY1->Text();
  s.y2 = EditY2->Text();
  s.alpha = SpinEditAlfa->Text();
  s.beta = SpinEditBeta->Text();
  s.adaptive = Adaptive;
  s.t0 = T0;
  s.frame = Frame;
  s.circle = Circle;
  s.labels = Labels;
  s.colourBy = ColourBy;
  s.arrows = Arrows;
  return s;
}

void TControl_Panel::LoadSketch(const scene::TSketch& sketch) {
  WriteBoxes(sketch);
  Krivka(this);
}

void TControl_Panel::WriteBoxes(const scene::TSketch& sketch) {
  Adaptive = sketch.adaptive;
  T0 = sketch.t0;
  Frame = sketch.frame;
  Circle = sketch.circle;
  Labels = sketch.labels;
  ColourBy = sketch.colourBy;
  Arrows = sketch.arrows;
  loading_ = true;
  const std::pair<forms::TEdit*, const std::string*> edits[] = {
      {EditRovX, &sketch.x}, {EditRovY, &sketch.y}, {EditRovZ, &sketch.z}, {EditT1, &sketch.t1},
      {EditT2, &sketch.t2},  {EditX1, &sketch.x1},  {EditX2, &sketch.x2},  {EditY1, &sketch.y1}};
  try {
    for (const auto& [box, text] : edits) {
      if (box->Text() == *text) continue;
      box->SetText(*text);
      box->DoExit();
    }
    SpinEditAlfa->SetText(sketch.alpha);
    SpinEditBeta->SetText(sketch.beta);
  } catch (...) {
    loading_ = false;
    throw;
  }
  loading_ = false;
}

void TControl_Panel::ReadParameters(std::string& x, std::string& y, std::string& z) {
  sampling::TExpressions e;
  scene::ReadSketch(Sketch(), Draw3D->View, e);
  x = std::move(e.x);
  y = std::move(e.y);
  z = std::move(e.z);
}

void TControl_Panel::SetY2(forms::TObject*) {
  graph3d::TView3D& v = Draw3D->View;
  if (scene::FollowY2(Sketch(), Draw3D->ClientWidth(), Draw3D->ClientHeight(), v))
    EditY2->SetText(scene::Y2Text(v.Y2));
}
