// The document: the one place the state lives. It holds the sketch, the open file and the state
// it was last opened or saved in, and the history of changes; the windows read it, change it
// through it and are told of each change. No widgets: a test drives it on its own.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/history.h"
#include "scene/curvefile.h"
#include "scene/sketch.h"

namespace document {

// What a plot left: whether it stopped at an error or a fault, and what it left out (a line
// each; none when it drew everything).
struct TPlotReport {
  bool failed = false;
  std::vector<std::string> notes;
  // The further curves left out of the picture as they stand, with why.
  std::vector<scene::TCurveLeftOut> curvesLeftOut;
  // False when the sketch was refused before anything was drawn: the picture shown is an older
  // sketch's, and `refusal` says why.
  bool drawn = true;
  std::string refusal;
};

class TDocument {
 public:
  TDocument();
  TDocument(const TDocument&) = delete;
  TDocument& operator=(const TDocument&) = delete;

  // The sketch as it stands: what the panel's boxes show, a file keeps and a plot draws.
  const scene::TSketch& Sketch() const { return sketch_; }
  // One field set (a box's new text, a switch of the View menu); the views are told when it
  // changed anything.
  void Set(scene::TFieldRef field, const std::string& text);
  // The whole sketch replaced (a file opened, a step undone). Its y2 is not taken: y2 follows
  // x1, x2 and y1 in the panel, as when they are typed.
  void Load(const scene::TSketch& sketch);
  // Told after every change of the sketch, in the order they were added.
  std::vector<std::function<void()>> Changed;

  // The open file: its path (empty: untitled) and its curve as last opened or saved.
  const std::string& Path() const { return path_; }
  const scene::TCurve& Saved() const { return saved_; }
  // The open file's curve (title, note) with the sketch as it stands: what Save writes.
  scene::TCurve Curve() const;
  // The sketch differs from the saved one in what a file keeps.
  bool Unsaved() const;
  // `curve` loaded as a new start: a new history, and its sketch (y2 followed) the saved state
  // of the file `path` (empty: untitled, so that Save asks for a name).
  void Open(const scene::TCurve& curve, const std::string& path);
  // The sketch as it stands was written to `path` as `Curve()`.
  void SavedAs(const std::string& path);
  // The file at `path`, read as `onDisk`, is the open one, beside the sketch as it stands (the
  // last session's work on it).
  void Resume(const std::string& path, const scene::TCurve& onDisk);

  // The sketch's changes, a step each.
  THistory History;
  // The sketch as it stands is a step of the history (joining gesture `gesture`'s, if not 0).
  void Record(const std::string& gestureName = {}, int gesture = 0);
  // A change not yet recorded (a box typed in and not left) as a step of its own.
  void RecordPending();
  // What Undo and Redo would do, a pending change counted as the step it becomes: whether
  // there is a step, and its name ("z(r,s)=").
  bool CanUndo() const;
  bool CanRedo() const;
  std::string UndoName() const;
  std::string RedoName() const;
  // Back before the last step (after the last undone one), and a plot; false when there is
  // none, with nothing changed. A pending change is recorded first, so that it is not lost.
  bool Undo();
  bool Redo();

  // The clock the history and the player go by; the steady clock unless set (a test moves
  // time by hand).
  TClock Clock;
  std::chrono::steady_clock::time_point Now() const;

  // A plot of the sketch as it stands. Requests made before the plot runs give one plot, run
  // through `Later`; with no `Later`, at once.
  void RequestPlot();
  // Runs the plot asked for, if any, now (or starts it on the plotter's worker).
  void Flush();
  // Whether a plot is still being drawn off the windows' thread (told by the plotter).
  std::function<bool()> PlotUnderWay;
  bool Plotting() const { return PlotUnderWay && PlotUnderWay(); }
  // What draws the sketch (the panel's plot), and what runs a call once the events waiting now
  // are handled (the windows' loop).
  std::function<void()> Plot;
  std::function<void(std::function<void()>)> Later;
  // What the last plot left, told by whoever plotted; the views are told in turn.
  void Plotted(TPlotReport report);
  const TPlotReport& LastPlot() const { return lastPlot_; }
  // The last plot ended in a fault (reported by the program's general error report): it failed,
  // and the views keep what they show.
  void Faulted() { lastPlot_.failed = true; }
  std::vector<std::function<void(const TPlotReport&)>> PlotDone;

 private:
  void Tell();
  scene::TSketch sketch_;
  std::string path_;
  scene::TCurve saved_;
  TPlotReport lastPlot_;
  bool plotAsked_ = false;
  int later_ = 0;  // calls of Later not yet run
  // Gone with the document: a call of Later that comes after it does nothing.
  std::shared_ptr<int> alive_ = std::make_shared<int>();
};

}  // namespace document
