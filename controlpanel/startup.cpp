#include "controlpanel/startup.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "controlpanel/calculform.h"
#include "controlpanel/controlpanel.h"
#include "controlpanel/curvewindow.h"
#include "controlpanel/draw3d.h"
#include "platform/forms/application.h"
#include "platform/forms/tr.h"
#include "report/explain.h"
#include "session/session.h"

namespace {

// The panel's creation makes the others (its SetDraw3D): the view window, placed and
// sized, then the curve window; each is given what it asks of the others.
void MakeWindows(TProgram& program, TControl_Panel& panel) {
  forms::Application->CreateForm(Draw3D, Draw3DDefinition());
  Draw3D->SetCaption("");
  Draw3D->SetTop(220);
  Draw3D->SetLeft(50);
  Draw3D->SetClientWidth(600);
  Draw3D->SetClientHeight(600);
  Draw3D->PrepareImage(600, 600);
  Draw3D->View.ClearImage({255, 255, 255});
  Draw3D->SetVisible(true);
  // Any size a person makes it, the picture filling it (a pixel at least: a window of no width
  // keeps its y2, as ever).
  Draw3D->OnResize = [&panel] {
    const int width = std::max(1, Draw3D->ClientWidth());
    const int height = std::max(1, Draw3D->ClientHeight());
    const raster::TBitmap& bitmap = Draw3D->View.Bitmap;
    if (width == bitmap.Width() && height == bitmap.Height()) return;
    Draw3D->PrepareImage(width, height);
    Draw3D->View.ClearImage({255, 255, 255});
    panel.PictureResized();
  };
  panel.PictureWindow = Draw3D;
  panel.PictureImage = Draw3D->Image;
  panel.View = &Draw3D->View;
  forms::Application->CreateForm<TCurveWindow>(
      program.curveWindow, CurveWindowDefinition(), [&program, &panel](TCurveWindow& window) {
        window.Document = &program.document;
        window.PictureCommands = {[&panel] { panel.Redraw(); },
                                  [&panel] { panel.Fit(); },
                                  [&panel] { panel.CopyPicture(); },
                                  [&panel] { panel.SavePicture(); },
                                  [&panel] { panel.Exit(&panel); },
                                  [] {
                                    const raster::TBitmap& bitmap = Draw3D->View.Bitmap;
                                    return std::pair{bitmap.Width(), bitmap.Height()};
                                  }};
      });
  TCurveWindow& window = *program.curveWindow;
  Draw3D->Image->ContextItems = window.PictureMenu;
  for (const auto& [keys, action] : window.PictureKeys) Draw3D->AddShortcut(keys, action);
  // F6 and Shift+F6 go round the three windows, by keyboard alone: from the program's active
  // one, whatever the window system last said (a menu just closed may have told it nothing).
  const std::array<forms::TForm*, 3> round = {&panel, Draw3D, &window};
  const auto go = [round](int by) {
    const auto at = std::find(round.begin(), round.end(), forms::Application->ActiveForm());
    const auto k = at == round.end() ? 0 : at - round.begin();
    round[static_cast<size_t>((k + by + 3) % 3)]->Activate();
  };
  panel.AddShortcut(
      "F6", [go] { go(1); }, true);
  panel.AddShortcut(
      "Shift+F6", [go] { go(-1); }, true);
  // What a screen reader says of the picture: its name, and after each plot what it shows.
  Draw3D->Image->SetSpokenName(forms::Tr("picture of the curve"));
  program.document.PlotDone.push_back([&program, &window](const document::TPlotReport& report) {
    Draw3D->Image->SetSpokenDescription(
        PictureDescription(program.document.Sketch(), report.notes,
                           window.Visible() ? window.Readout->Caption() : ""));
  });
  const auto open = [&window](const std::string& path) { window.OpenDropped(path); };
  panel.OnFileDropped = open;
  Draw3D->OnFileDropped = open;
}

}  // namespace

void StartUp(TProgram& program, const scene::TCurve* first, const std::string& path) {
  if (first) {
    program.document.Open(*first, path);
    if (!path.empty()) session::RememberRecent(path);
  }
  program.document.Later = [](std::function<void()> call) {
    forms::Application->Later(std::move(call));
  };
  forms::Application->CreateForm(CalculForm, CalculFormDefinition());
  forms::Application->CreateForm<TControl_Panel>(
      Control_Panel, ControlPanelDefinition(), [&program](TControl_Panel& panel) {
        panel.Document = &program.document;
        panel.Calcul = &CalculForm->Calcul;
        panel.CalculWindow = CalculForm;
        panel.MakeWindows = [&program](TControl_Panel& p) { MakeWindows(program, p); };
      });
}

void FirstFileUnread(TProgram& program, const std::string& path, bool last) {
  std::error_code missing;
  if (last && !std::filesystem::exists(path, missing))
    forms::Application->MessageBox(
        forms::Tr(
            "There is no earlier session to open: the panel starts as it does the first time."),
        forms::Application->Title, forms::TBoxKind::Information);
  else if (program.curveWindow)
    program.curveWindow->OpenFile(path, !last);
}
