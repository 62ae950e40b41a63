#include "document/document.h"

#include <memory>
#include <utility>

namespace document {

TDocument::TDocument() : History({}, [this] { return Now(); }) {
  saved_.sketch = sketch_;
}

std::chrono::steady_clock::time_point TDocument::Now() const {
  return Clock ? Clock() : std::chrono::steady_clock::now();
}

void TDocument::Tell() {
  // A view may add to the list while it is told (a window made on the way): by index.
  for (std::size_t k = 0; k < Changed.size(); ++k)
    if (Changed[k]) Changed[k]();
}

void TDocument::Set(scene::TFieldRef field, const std::string& text) {
  std::string& now = field.Of(sketch_);
  if (now == text) return;
  now = text;
  Tell();
}

void TDocument::Load(const scene::TSketch& sketch) {
  scene::TSketch next = sketch;
  next.y2 = sketch_.y2;
  if (next == sketch_) return;
  sketch_ = std::move(next);
  Tell();
}

scene::TCurve TDocument::Curve() const {
  scene::TCurve curve = saved_;
  curve.sketch = sketch_;
  return curve;
}

bool TDocument::Unsaved() const {
  // y2 follows the other boxes and is not kept in a file.
  scene::TSketch now = sketch_;
  now.y2 = saved_.sketch.y2;
  return now != saved_.sketch;
}

void TDocument::Open(const scene::TCurve& curve, const std::string& path) {
  path_ = path;
  saved_ = curve;
  saved_.sketch = sketch_;  // until the views have shown the new one: nothing is unsaved
  Load(curve.sketch);
  // The sketch as loaded (y2 followed) is the saved state and the history's start.
  saved_.sketch = sketch_;
  History.Reset(sketch_);
  Tell();
}

void TDocument::SavedAs(const std::string& path) {
  RecordPending();
  History.Seal();
  saved_ = Curve();
  path_ = path;
  Tell();
}

void TDocument::Resume(const std::string& path, const scene::TCurve& onDisk) {
  path_ = path;
  saved_ = onDisk;
  Tell();
}

void TDocument::Record(const std::string& gestureName, int gesture) {
  History.Record(sketch_, gestureName, gesture);
}

void TDocument::RecordPending() {
  if (ChangedFields(History.Recorded(), sketch_).empty()) return;
  History.Seal();
  History.Record(sketch_);
}

bool TDocument::CanUndo() const {
  return History.CanUndo() || !ChangedFields(History.Recorded(), sketch_).empty();
}

bool TDocument::CanRedo() const {
  // A pending change becomes a step, which ends what Redo could bring back.
  return History.CanRedo() && ChangedFields(History.Recorded(), sketch_).empty();
}

std::string TDocument::UndoName() const {
  const std::vector<std::string> pending = ChangedFields(History.Recorded(), sketch_);
  return pending.empty() ? History.UndoName() : THistory::StepName(pending);
}

std::string TDocument::RedoName() const {
  return CanRedo() ? History.RedoName() : std::string();
}

bool TDocument::Undo() {
  RecordPending();
  if (!History.CanUndo()) return false;
  Load(History.Undo());
  RequestPlot();
  return true;
}

bool TDocument::Redo() {
  RecordPending();
  if (!History.CanRedo()) return false;
  Load(History.Redo());
  RequestPlot();
  return true;
}

void TDocument::RequestPlot() {
  plotAsked_ = true;
  if (!Later) return Flush();
  if (later_ > 0) return;  // the call on its way plots this request too
  ++later_;
  Later([this, alive = std::weak_ptr<int>(alive_)] {
    if (alive.expired()) return;
    --later_;
    Flush();
  });
}

void TDocument::Flush() {
  if (!plotAsked_) return;
  plotAsked_ = false;
  if (Plot) Plot();
}

void TDocument::Plotted(TPlotReport report) {
  lastPlot_ = std::move(report);
  for (std::size_t k = 0; k < PlotDone.size(); ++k)
    if (PlotDone[k]) PlotDone[k](lastPlot_);
}

}  // namespace document
