// The curve window: a third window of the program's own, beside the picture, with the menu bar
// (File, View, Help) and the open file's name, title and note. It keeps the work in curve
// files; the panel's boxes stay the state on screen.
#pragma once

#include <string>

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "scene/curvefile.h"

class TControl_Panel;

class TCurveWindow : public forms::TForm {
 public:
  forms::TStaticText* FileLabel = nullptr;
  forms::TStaticText* NoteLabel = nullptr;
  forms::TStaticText* PlotNoteLabel = nullptr;  // what the last plot left out

  // Handlers, bound in the window's definition.
  void Setup(forms::TObject* Sender);

  // The File menu's commands.
  void Open();
  // Opens `path`, asking first when the work is not saved; a file that cannot be read is told
  // in a box and changes nothing. `keep` false: the curve is loaded but not as the open file
  // (an example, the last session), so that Save asks for a name.
  void OpenFile(const std::string& path, bool keep = true);
  // False when nothing was saved (cancelled, or the file could not be written).
  bool Save();
  bool SaveAs();
  void ExportPicture();
  void ReopenLastSession();

  // The open file's curve (title, note) with the panel's boxes: what Save writes.
  scene::TCurve Curve() const;
  const std::string& Path() const { return path_; }
  // The boxes differ from what was last opened or saved.
  bool Unsaved() const;
  // The caption and the labels say which file is open and whether it is saved.
  void ShowState();
  // Takes `curve`, which the boxes already show, as the open file `path`'s.
  void Adopt(const scene::TCurve& curve, const std::string& path);

 private:
  bool AskFirst();  // false: the person chose to keep the work as it is
  bool WriteTo(const std::string& path);

  std::string path_;     // empty: untitled
  scene::TCurve saved_;  // as last opened or saved
};

const forms::TFormDef& CurveWindowDefinition();
