#include "controlpanel/curvewindow.h"

#include <filesystem>

#include "controlpanel/controlpanel.h"
#include "controlpanel/draw3d.h"
#include "controlpanel/session.h"
#include "platform/forms/application.h"
#include "platform/forms/keeping.h"
#include "platform/forms/tr.h"
#include "platform/picture/filewrite.h"
#include "platform/rtl/text.h"

namespace {

const char kCurveFilter[] = "Curve file (*.curve)";

std::string FileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

// The user's language ("cs"), for the titles of the examples.
std::string Language() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && value[0] != '\0')
      return std::string(value).substr(0, 2);
  return "en";
}

}  // namespace

void TCurveWindow::Setup(forms::TObject*) {
  using forms::Tr;
  TControl_Panel& panel = *Control_Panel;
  using forms::Checkable;
  using forms::Command;
  using forms::Separator;
  using forms::Submenu;
  const auto recent = [this] {
    std::vector<forms::TMenuItem> items;
    for (const std::string& path : session::RecentFiles())
      items.push_back(Command(path, [this, path] { OpenFile(path); }));
    return items;
  };
  const auto examples = [this] {
    std::vector<forms::TMenuItem> items;
    for (const std::string& path : session::ExampleFiles()) {
      scene::TCurve curve;
      std::string error;
      if (!scene::ReadCurveFile(path, curve, error)) continue;
      const std::string title = scene::Translated(curve, "title", Language());
      items.push_back(
          Command(title.empty() ? FileName(path) : title, [this, path] { OpenFile(path, false); }));
    }
    return items;
  };
  const auto helpOnFiles = [] {
    forms::Application->MessageBox(
        Tr("A curve file is text: its first line is \"spacecurve 1\", then one line "
           "\"name = value\" for each box (x, y, z, t1, t2, x1, x2, y1, alpha, beta) "
           "and a title and a note. See spacecurve(1)."),
        forms::Application->Title, forms::TBoxKind::Information);
  };
  SetMenuBar({
      {Tr("&File"),
       {
           Command(
               Tr("&Open…"), [this] { Open(); }, "Ctrl+O"),
           Submenu(Tr("Open &recent"), recent),
           Submenu(Tr("&Examples"), examples),
           Separator(),
           Command(
               Tr("&Save"), [this] { Save(); }, "Ctrl+S"),
           Command(
               Tr("Save &as…"), [this] { SaveAs(); }, "Ctrl+Shift+S"),
           Command(
               Tr("E&xport picture…"), [this] { ExportPicture(); }, "Ctrl+E"),
           Separator(),
           Command(Tr("Reopen &last session"), [this] { ReopenLastSession(); }),
           Separator(),
           Command(Tr("E&xit"), [&panel] { panel.Exit(&panel); }),
       }},
      {Tr("&View"),
       {
           Command(
               Tr("&Redraw"), [&panel] { panel.Redraw(); }, "", "F5"),
           Command(
               Tr("&Fit"), [&panel] { panel.Fit(); }, "", "Home"),
           Command(
               Tr("&Copy picture"), [&panel] { panel.CopyPicture(); }, "", "Ctrl+C"),
           Separator(),
           Checkable(
               Tr("&Adaptive sampling"),
               [this, &panel] {
                 panel.Adaptive = scene::IsOn(panel.Adaptive) ? "off" : "on";
                 ShowState();
                 panel.Krivka(&panel);
               },
               [&panel] { return scene::IsOn(panel.Adaptive); }),
       }},
      {Tr("&Help"), {Command(Tr("&Curve files"), helpOnFiles)}},
  });
  const auto open = [this](const std::string& path) { OpenFile(path); };
  OnFileDropped = open;
  panel.OnFileDropped = open;
  Draw3D->OnFileDropped = open;
  panel.SketchChanged = [this] { ShowState(); };
  panel.PlotNotes = [this](const std::vector<std::string>& notes) {
    std::string text;
    for (const std::string& note : notes) text += (text.empty() ? "" : "\n") + note;
    PlotNoteLabel->SetCaption(text);
  };
  saved_.sketch = panel.Sketch();
  ShowState();
}

scene::TCurve TCurveWindow::Curve() const {
  scene::TCurve curve = saved_;
  curve.sketch = Control_Panel->Sketch();
  return curve;
}

bool TCurveWindow::Unsaved() const {
  return Control_Panel->Sketch() != saved_.sketch;
}

void TCurveWindow::ShowState() {
  const std::string name = path_.empty() ? forms::Tr("untitled") : FileName(path_);
  SetCaption(name + "[*] \u2014 spacecurve");
  SetModified(Unsaved());
  const std::string title = scene::Translated(saved_, "title", Language());
  FileLabel->SetCaption(title.empty() ? name : title + " (" + name + ")");
  NoteLabel->SetCaption(scene::Translated(saved_, "note", Language()));
}

void TCurveWindow::Adopt(const scene::TCurve& curve, const std::string& path) {
  path_ = path;
  saved_ = curve;
  saved_.sketch = Control_Panel->Sketch();
  if (!path.empty()) session::RememberRecent(path);
  ShowState();
}

bool TCurveWindow::AskFirst() {
  if (!Unsaved()) return true;
  switch (forms::Application->AskUnsavedChanges(
      forms::Tr("The curve has changes that are not saved. Save them first?"))) {
    case forms::TAnswer::Save:
      return Save();
    case forms::TAnswer::Discard:
      return true;
    case forms::TAnswer::Cancel:
      return false;
  }
  return false;
}

void TCurveWindow::Open() {
  const std::string folder =
      path_.empty() ? std::string() : std::filesystem::path(path_).parent_path().string();
  const std::string path =
      forms::AskOpenFileName(this, forms::Tr("Open a curve"), folder, forms::Tr(kCurveFilter));
  if (!path.empty()) OpenFile(path);
}

void TCurveWindow::OpenFile(const std::string& path, bool keep) {
  if (!AskFirst()) return;
  scene::TCurve curve;
  std::string error;
  if (!scene::ReadCurveFile(path, curve, error)) {
    forms::Application->MessageBox(forms::Tr("Cannot open the curve:\n%1", {error}),
                                   forms::Application->Title, forms::TBoxKind::Error);
    return;
  }
  path_ = keep ? path : std::string();
  if (keep) session::RememberRecent(path);
  saved_ = curve;
  Control_Panel->LoadSketch(curve.sketch);
  // The boxes as loaded (y2 followed) are the saved state; a curve that is not kept as the open
  // file (an example) is saved under a name of the person's choosing.
  saved_.sketch = Control_Panel->Sketch();
  ShowState();
}

bool TCurveWindow::WriteTo(const std::string& path) {
  const scene::TCurve curve = Curve();
  std::string error;
  if (!picture::WriteWholeFile(scene::CurveText(curve), path, error)) {
    forms::Application->MessageBox(forms::Tr("Cannot save the curve to %1:\n%2", {path, error}),
                                   forms::Application->Title, forms::TBoxKind::Error);
    return false;
  }
  path_ = path;
  saved_ = curve;
  session::RememberRecent(path);
  ShowState();
  return true;
}

bool TCurveWindow::Save() {
  return path_.empty() ? SaveAs() : WriteTo(path_);
}

bool TCurveWindow::SaveAs() {
  const std::string suggested = path_.empty() ? std::string("curve.curve") : path_;
  const std::string path =
      forms::AskSaveFileName(this, forms::Tr("Save the curve"), suggested, forms::Tr(kCurveFilter));
  return !path.empty() && WriteTo(path);
}

void TCurveWindow::ExportPicture() {
  Control_Panel->SavePicture();
}

void TCurveWindow::ReopenLastSession() {
  const std::string path = session::LastSessionPath();
  if (path.empty()) return;
  OpenFile(path, false);
}

const forms::TFormDef& CurveWindowDefinition() {
  using forms::TControlKind;
  static const forms::TFormDef def = [] {
    forms::TFormDef d;
    d.name = "CurveWindow";
    d.caption = "spacecurve";
    // To the right of the picture (600 wide at x = 50), level with its top.
    d.left = 670;
    d.top = 220;
    d.width = 340;
    d.height = 190;
    d.visible = true;
    d.font = {"MS Sans Serif", 10};
    d.closeAction = forms::TCloseAction::Hide;
    d.onCreate = forms::On<&TCurveWindow::Setup>();
    forms::TControlDef file =
        forms::Control(TControlKind::StaticText, "FileLabel", 8, 34, 324, 20, "");
    file.field = forms::Field<&TCurveWindow::FileLabel>();
    forms::TControlDef note =
        forms::Control(TControlKind::StaticText, "NoteLabel", 8, 56, 324, 40, "");
    note.field = forms::Field<&TCurveWindow::NoteLabel>();
    note.wordWrap = true;
    forms::TControlDef plotNote =
        forms::Control(TControlKind::StaticText, "PlotNoteLabel", 8, 100, 324, 84, "");
    plotNote.field = forms::Field<&TCurveWindow::PlotNoteLabel>();
    plotNote.wordWrap = true;
    d.controls = {file, note, plotNote};
    return d;
  }();
  return def;
}
