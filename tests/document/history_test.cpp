// Undo and redo of the sketch: steps, their names, runs that are one step, the limit, and a
// history started anew.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "document/history.h"

namespace {

using document::THistory;
using namespace std::chrono_literals;

// A clock moved by hand.
struct TManualClock {
  std::chrono::steady_clock::time_point now{};
  document::TClock Clock() {
    return [this] { return now; };
  }
};

scene::TSketch With(const char* field, const std::string& value, scene::TSketch s = {}) {
  scene::FindSketchField(field)->text.Of(s) = value;
  return s;
}

TEST(History, StepsAreUndoneAndRedoneInOrderByName) {
  TManualClock clock;
  THistory history({}, clock.Clock());
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.UndoName(), "");
  const scene::TSketch a = With("x", "cos(t)");
  const scene::TSketch b = With("alpha", "45", a);
  const scene::TSketch c = With("frame", "on", b);
  history.Record(a);
  clock.now += 1s;
  history.Record(b);
  clock.now += 1s;
  history.Record(c);
  EXPECT_EQ(history.UndoName(), "Moving frame");
  EXPECT_EQ(history.Undo(), b);
  EXPECT_EQ(history.UndoName(), "Horizontal angle");
  EXPECT_EQ(history.RedoName(), "Moving frame");
  EXPECT_EQ(history.Undo(), a);
  EXPECT_EQ(history.Undo(), scene::TSketch{});
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.Undo(), scene::TSketch{});  // nothing more: where it is
  EXPECT_EQ(history.Redo(), a);
  EXPECT_EQ(history.Redo(), b);
  // A new change ends what Redo could bring back.
  history.Record(With("t2", "6", b));
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.UndoName(), "t to");
}

TEST(History, WhatIsNoChangeIsNoStep) {
  THistory history;
  scene::TSketch same;
  same.y2 = "3.14";  // follows the other boxes: not a change of its own
  history.Record(same);
  history.Record(scene::TSketch{});
  EXPECT_FALSE(history.CanUndo());
}

TEST(History, RunsAndGesturesAreOneStep) {
  TManualClock clock;
  THistory history({}, clock.Clock());
  // A held arrow: one field, steps a few hundredths apart.
  for (int a = 31; a <= 60; ++a) {
    clock.now += 30ms;
    history.Record(With("alpha", std::to_string(a)));
  }
  // A pause, then the same field again: a step of its own.
  clock.now += 2s;
  history.Record(With("alpha", "61"));
  EXPECT_EQ(history.Undo(), With("alpha", "60"));
  EXPECT_EQ(history.Undo(), scene::TSketch{});
  EXPECT_FALSE(history.CanUndo());
  history.Redo();
  history.Redo();
  // A drag, slow or not, is one step from press to release, named by the gesture once it
  // changes both angles.
  scene::TSketch s = history.Recorded();
  for (int k = 0; k < 10; ++k) {
    clock.now += 3s;
    s = With("alpha", std::to_string(100 + k), s);
    if (k > 4) s = With("beta", std::to_string(10 + k), s);
    history.Record(s, "Turn the view", 7);
  }
  EXPECT_EQ(history.UndoName(), "Turn the view");
  EXPECT_EQ(history.Undo(), With("alpha", "61"));
  // A run that comes back where it started is no step at all.
  history.Redo();
  const scene::TSketch before = history.Recorded();
  history.Record(With("t0", "2", before), "", 0);
  clock.now += 10ms;
  history.Record(before, "", 0);
  EXPECT_EQ(history.UndoName(), "Turn the view");
}

// A save seals the step before it: what is typed next, however soon, is a step of its own.
TEST(History, NoStepJoinsAcrossASeal) {
  TManualClock clock;
  THistory history({}, clock.Clock());
  for (const char* steps : {"a", "ab"}) history.Record(With("z", steps), "", 0);
  ASSERT_EQ(history.Undo(), scene::TSketch{});  // one run of one field
  history.Redo();
  history.Seal();
  clock.now += 10ms;
  history.Record(With("z", "abc"), "", 0);
  clock.now += 10ms;
  history.Record(With("z", "abcd"), "", 0);
  EXPECT_EQ(history.Undo(), With("z", "ab"));
  // A gesture's next move after the seal starts a new step too.
  history.Record(With("alpha", "40", history.Recorded()), "Turn the view", 3);
  history.Seal();
  history.Record(With("alpha", "50", history.Recorded()), "Turn the view", 3);
  EXPECT_EQ(history.Undo(), With("alpha", "40", With("z", "ab")));
}

TEST(History, KeepsAtLeastAHundredStepsAndStartsAnew) {
  TManualClock clock;
  THistory history({}, clock.Clock());
  for (int k = 0; k < 300; ++k) {
    clock.now += 1s;
    history.Record(With(k % 2 ? "x" : "y", "t+" + std::to_string(k)));
  }
  int steps = 0;
  while (history.CanUndo()) {
    history.Undo();
    ++steps;
  }
  EXPECT_GE(steps, 100);
  EXPECT_EQ(steps, static_cast<int>(THistory::kMostSteps));
  history.Reset(With("z", "0"));
  EXPECT_FALSE(history.CanUndo() || history.CanRedo());
  EXPECT_EQ(history.Recorded(), With("z", "0"));
}

}  // namespace
