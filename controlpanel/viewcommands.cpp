// Turning, zooming, fitting, redrawing and keeping the picture with the mouse and the keys.
// The panel's boxes are the state: every command writes them as a person would type them and
// lets their own rules run (an angle box's change plots; leaving x1, x2 or y1 runs SetY2).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "controlpanel/controlpanel.h"
#include "graph3d/window_fit.h"
#include "platform/forms/application.h"
#include "platform/forms/keeping.h"
#include "platform/forms/tr.h"
#include "platform/picture/bitmaptext.h"
#include "platform/picture/painters.h"
#include "platform/picture/picturefile.h"

namespace {

// About one degree for two pixels of a drag.
constexpr double kPixelsPerDegree = 2;
// One notch of the wheel scales the picture window by this.
constexpr double kZoomPerNotch = 1.25;
// Fit leaves this share of the width free on each side.
constexpr double kFitMargin = 0.03;

const char kPictureHint[] =
    "Blue: the curve's shadow on the floor, t from t1 up to 2\u03c0\n"
    "Magenta: the shadow's arc from t1 up to the point t0 (t = 1 at first), with the green\n"
    "radius to its end"
    " and the black line from there up to the curve\n"
    "Red: the curve, t from t1 to t2\n"
    "\n"
    "Drag: turn the view \u00b7 Wheel: zoom \u00b7 Home: fit the picture\n"
    "F5, or Enter in a box of the panel: redraw\n"
    "Ctrl+arrows: turn the view \u00b7 +, \u2212: zoom \u00b7 F6: the next window\n"
    "Left, Right: move the point t0 \u00b7 Space: play it or pause it\n"
    "Ctrl+C: copy the picture \u00b7 Ctrl+E: export it \u00b7 Right button: these commands";

// The changes made while it lives are one gesture of the history's: a drag, a run of wheel
// notches, a fit.
class TGesture {
 public:
  TGesture(std::string& name, int& number, const char* gesture, int id)
      : name_(name), number_(number) {
    name_ = gesture;
    number_ = id;
  }
  ~TGesture() {
    name_.clear();
    number_ = 0;
  }
  TGesture(const TGesture&) = delete;
  TGesture& operator=(const TGesture&) = delete;

 private:
  std::string& name_;
  int& number_;
};

// Wheel notches closer than this are one step of the history.
constexpr auto kWheelRun = std::chrono::milliseconds(700);

}  // namespace

void TControl_Panel::RecordStep() {
  if (!loading_) Document->Record(gestureName_, gesture_);
}

void TControl_Panel::BindViewCommands() {
  forms::TImage& image = *PictureImage;
  image.SetHint(forms::Tr(kPictureHint));
  View->Destination = &lastPlot_;
  // The fonts are found here, before a plot on a worker draws a text.
  picture::PrepareBitmapTexts();
  View->TextPainter = picture::DrawTextOnBitmap;
  BindBoxes();
  image.OnDragStart = [this] {
    dragAlpha_ = SpinEditAlfa->Value();
    dragBeta_ = SpinEditBeta->Value();
    ++gestures_;  // a drag is one step from press to release
  };
  image.OnDrag = [this](int dx, int dy) { TurnBy(dx, dy); };
  image.OnWheel = [this](double notches, int x, int y) { ZoomAt(notches, x, y); };
  image.ContextMenu = {{forms::Tr("Redraw\tF5"), [this] { Redraw(); }},
                       {forms::Tr("Fit\tHome"), [this] { Fit(); }},
                       {forms::Tr("Copy\tCtrl+C"), [this] { CopyPicture(); }},
                       {forms::Tr("Export picture\u2026\tCtrl+E"), [this] { SavePicture(); }}};
  PictureWindow->AddShortcut("F5", [this] { Redraw(); });
  PictureWindow->AddShortcut("Home", [this] { Fit(); });
  PictureWindow->AddShortcut("Ctrl+C", [this] { CopyPicture(); });
  // The view by keyboard: each key a step of the history, the boxes written as by hand.
  PictureWindow->AddShortcut("Ctrl+Left", [this] { TurnByStep(-1, 0); });
  PictureWindow->AddShortcut("Ctrl+Right", [this] { TurnByStep(1, 0); });
  PictureWindow->AddShortcut("Ctrl+Up", [this] { TurnByStep(0, 1); });
  PictureWindow->AddShortcut("Ctrl+Down", [this] { TurnByStep(0, -1); });
  for (const char* in : {"+", "=", "Shift++"})
    PictureWindow->AddShortcut(in, [this] { ZoomAtCentre(1); });
  PictureWindow->AddShortcut("-", [this] { ZoomAtCentre(-1); });
  AddShortcut("F5", [this] { Redraw(); });
  for (forms::TEdit* edit :
       {EditRovX, EditRovY, EditRovZ, EditT1, EditT2, EditX1, EditX2, EditY1}) {
    edit->OnEnter = [this](forms::TObject*) { Redraw(); };
    // A box left with a changed text is a step, whether or not a plot follows.
    edit->OnExit = [this, own = edit->OnExit](forms::TObject* sender) {
      if (own) own(sender);
      RecordStep();
    };
  }
}

void TControl_Panel::Redraw() {
  // The box being typed in takes effect as if it were left, and keeps the focus.
  if (forms::TControl* box = FocusedControl()) box->DoExit();
  Krivka(this);
}

void TControl_Panel::TurnBy(int dx, int dy) {
  const long turn = std::lround(std::floor(dx / kPixelsPerDegree));
  const long tilt = std::lround(std::floor(-dy / kPixelsPerDegree));
  TurnTo(dragAlpha_ + turn, dragBeta_ + tilt, gestures_);
}

void TControl_Panel::TurnByStep(int turns, int tilts) {
  TurnTo(SpinEditAlfa->Value() + static_cast<long>(turns) * SpinEditAlfa->Increment(),
         SpinEditBeta->Value() + static_cast<long>(tilts) * SpinEditBeta->Increment(), ++gestures_);
}

void TControl_Panel::TurnTo(long alpha, long beta, int gesture) {
  // What was typed and not yet left is a step before the gesture's, not a part of it.
  Document->RecordPending();
  const TGesture step(gestureName_, gesture_, "Turn the view", gesture);
  // Each box's change asks for a plot; a turn of both draws once.
  {
    struct TTurning {
      bool& on;
      ~TTurning() { on = false; }
    } turning{turning_};
    turning_ = true;
    turnPlotAsked_ = false;
    SpinEditAlfa->SetText(std::to_string((alpha % 360 + 360) % 360));
    SpinEditBeta->SetText(std::to_string(std::clamp<long>(beta, 0, 90)));
  }
  // The step is the gesture's when it is made, however long its plot takes.
  RecordStep();
  if (turnPlotAsked_) Krivka(this);
}

void TControl_Panel::ZoomAtCentre(double notches) {
  // A key's zoom is a step of its own, not of the wheel's run.
  const graph3d::TView3D& v = *View;
  ZoomBy(notches, v.Bitmap.Width() / 2, v.Bitmap.Height() / 2, ++gestures_);
}

void TControl_Panel::ZoomAt(double notches, int x, int y) {
  const auto now = std::chrono::steady_clock::now();
  if (now - lastWheel_ > kWheelRun) wheelRun_ = ++gestures_;
  lastWheel_ = now;
  ZoomBy(notches, x, y, wheelRun_);
}

void TControl_Panel::ZoomBy(double notches, int x, int y, int gesture) {
  const graph3d::TView3D& v = *View;
  if (v.ScaleX == 0 || v.ScaleY == 0) return;  // nothing has been drawn yet
  // The picture-plane point under the pointer in the picture as it is shown.
  const double u = (x - v.OriginX) / v.ScaleX;
  const double w = (v.OriginY - y) / v.ScaleY;
  const graph3d::TWindowEnds ends =
      graph3d::ZoomWindow(v.X1, v.X2, v.Y1, v.Y2, u, w, std::pow(kZoomPerNotch, -notches));
  Document->RecordPending();
  const TGesture step(gestureName_, gesture_, "Zoom", gesture);
  WriteWindow(ends, graph3d::Resolution(ends.x2 - ends.x1, 1000));
}

void TControl_Panel::Fit() {
  const graph3d::TView3D& v = *View;
  const auto ends =
      graph3d::FitWindow(v.Drawn, v.Bitmap.Width(), v.Bitmap.Height(), kFitMargin, v.X1 > v.X2);
  if (!ends) return;
  Document->RecordPending();
  const TGesture gesture(gestureName_, gesture_, "Fit", ++gestures_);
  WriteWindow(*ends, graph3d::Resolution(ends->x2 - ends->x1, 100));
}

void TControl_Panel::WriteWindow(const graph3d::TWindowEnds& ends, double step) {
  EditX1->SetText(graph3d::TypedNumber(ends.x1, step));
  EditX2->SetText(graph3d::TypedNumber(ends.x2, step));
  EditY1->SetText(graph3d::TypedNumber(ends.y1, step));
  SetY2(this);
  // The step is the gesture's when it is made, however long its plot takes.
  RecordStep();
  Krivka(this);
}

void TControl_Panel::CopyPicture() {
  forms::CopyToClipboard(View->Bitmap);
}

void TControl_Panel::SavePicture() {
  // The picture shown is not the sketch's: saving it would say it is.
  if (const document::TPlotReport& last = Document->LastPlot(); !last.drawn) {
    forms::Application->MessageBox(forms::Tr("Nothing was drawn to save:\n%1", {last.refusal}),
                                   forms::Application->Title, forms::TBoxKind::Error);
    return;
  }
  const std::string path = forms::AskSaveFileName(
      PictureWindow, forms::Tr("Save the picture"), "spacecurve.png",
      forms::Tr("PNG image, exact (*.png);;SVG image (*.svg);;PDF document (*.pdf)") + ";;" +
          forms::Tr("TikZ picture for LaTeX (*.tex)"));
  if (path.empty()) return;
  // A picture is written in the kind its name says, or not at all.
  if (const std::string ending = picture::LowerEnding(path);
      ending != "png" && ending != "svg" && ending != "pdf" && ending != "tex") {
    forms::Application->MessageBox(
        forms::Tr("Cannot save the picture to %1:\n%2",
                  {path, forms::Tr("its ending is none of .png, .svg, .pdf, .tex")}),
        forms::Application->Title, forms::TBoxKind::Error);
    return;
  }
  std::string why;
  const raster::TBitmap& bitmap = View->Bitmap;
  const bool written =
      picture::SavePicture(bitmap, lastPlot_.Picture(bitmap.Width(), bitmap.Height()),
                           picture::KindOfName(path, false), 1, path, why, picture::EncodeDrawing);
  if (!written)
    forms::Application->MessageBox(forms::Tr("Cannot save the picture to %1:\n%2", {path, why}),
                                   forms::Application->Title, forms::TBoxKind::Error);
}
