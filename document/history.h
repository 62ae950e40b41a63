// The sketch's history of changes, for Undo and Redo: each step a name and the sketch before
// and after (a sketch is small, so a step keeps both whole rather than a command to reverse).
// No widgets: the windows record steps and ask for the sketch to go back to.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "scene/sketch.h"

namespace document {

using TClock = std::function<std::chrono::steady_clock::time_point()>;

class THistory {
 public:
  // At least this many steps back; older ones are let go.
  static constexpr std::size_t kMostSteps = 200;
  // Changes of one field this close together are one step (a held arrow key, a dragged
  // slider); so are the changes of one gesture (a drag from press to release).
  static constexpr std::chrono::milliseconds kRun{700};

  explicit THistory(const scene::TSketch& start = {}, TClock clock = {});

  // A new history from `sketch` (a file opened): nothing to undo or redo.
  void Reset(const scene::TSketch& sketch);

  // The change from the last sketch recorded to `now`, as one step, when it changes anything
  // a file keeps (y2 follows, and is none of that). Its name is the changed field's label when
  // one field changed, else `gesture`'s. A step of the same `gesture` (not 0) as the step before,
  // or of the same one field within kRun of it, joins that step. Any new step ends what Redo
  // could bring back.
  void Record(const scene::TSketch& now, const std::string& gestureName = {}, int gesture = 0);

  bool CanUndo() const { return !done_.empty(); }
  bool CanRedo() const { return !undone_.empty(); }
  // The name of the step Undo or Redo would take ("Horizontal angle"); empty when none.
  std::string UndoName() const;
  std::string RedoName() const;
  // The sketch before the last step (after it, for Redo), which becomes the recorded one.
  // Asked with nothing to undo (redo), the recorded sketch as it is.
  scene::TSketch Undo();
  scene::TSketch Redo();

  const scene::TSketch& Recorded() const { return recorded_; }
  // The next step is one of its own, whatever it is (after a save: the saved state is a step's
  // end, never the middle of one).
  void Seal();

  // What a person calls each field, for the steps' names.
  static std::string FieldLabel(const std::string& name);
  // A step's name: its one field's label, else the gesture's name, else "Changes" (boxes typed
  // in and then the panel come back to).
  static std::string StepName(const std::vector<std::string>& fields,
                              const std::string& gestureName = {});

 private:
  struct TStep {
    std::string name;
    scene::TSketch before, after;
    std::vector<std::string> fields;  // the ones that differ
    int gesture = 0;
    std::chrono::steady_clock::time_point at;
  };
  std::chrono::steady_clock::time_point Now() const;

  TClock clock_;
  scene::TSketch recorded_;
  std::deque<TStep> done_;
  std::vector<TStep> undone_;
};

// The fields in which two sketches differ, by name, y2 left out.
std::vector<std::string> ChangedFields(const scene::TSketch& a, const scene::TSketch& b);

}  // namespace document
