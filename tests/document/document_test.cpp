// The document without windows: who is told of a change, the unsaved mark through undo and
// saving, a new file's history, and plot requests that gather into one.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/document.h"

namespace {

using document::TDocument;
using S = scene::TSketch;
using namespace std::chrono_literals;

// The windows' loop, by hand: calls wait until the test runs them.
struct TLoop {
  std::vector<std::function<void()>> waiting;
  void Run() {
    auto calls = std::move(waiting);
    waiting.clear();
    for (auto& call : calls) call();
  }
};

TEST(Document, RequestsBeforeThePlotRunsGiveOnePlot) {
  TLoop loop;
  auto doc = std::make_unique<TDocument>();
  int plots = 0;
  doc->Plot = [&plots] { ++plots; };
  // No loop: at once.
  doc->RequestPlot();
  EXPECT_EQ(plots, 1);
  doc->Later = [&loop](std::function<void()> call) { loop.waiting.push_back(std::move(call)); };
  for (int k = 0; k < 5; ++k) doc->RequestPlot();
  EXPECT_EQ(plots, 1);
  EXPECT_EQ(loop.waiting.size(), 1u);
  loop.Run();
  EXPECT_EQ(plots, 2);
  loop.Run();
  EXPECT_EQ(plots, 2);
  // Flush draws what was asked now; the call on its way then has nothing left to do.
  doc->RequestPlot();
  doc->Flush();
  EXPECT_EQ(plots, 3);
  doc->Flush();
  loop.Run();
  EXPECT_EQ(plots, 3);
  // A plot asked while one runs (a box of the plot's own) comes after it.
  doc->Plot = [&] {
    if (++plots == 4) doc->RequestPlot();
  };
  doc->RequestPlot();
  loop.Run();
  EXPECT_EQ(plots, 4);
  loop.Run();
  EXPECT_EQ(plots, 5);
  // A call that comes after the document is gone does nothing.
  doc->RequestPlot();
  doc.reset();
  loop.Run();
  EXPECT_EQ(plots, 5);
}

TEST(Document, ViewsAreToldOfChangesOnly) {
  TDocument doc;
  int told = 0;
  doc.Changed.push_back([&told] { ++told; });
  doc.Set(&S::x, S{}.x);
  EXPECT_EQ(told, 0);
  doc.Set(&S::x, "cos(t)");
  EXPECT_EQ(told, 1);
  EXPECT_EQ(doc.Sketch().x, "cos(t)");
  // A loaded sketch's y2 is not taken: it follows in the panel.
  S loaded;
  loaded.x1 = "-9";
  loaded.y2 = "123";
  doc.Set(&S::y2, "5.00");
  doc.Load(loaded);
  EXPECT_EQ(doc.Sketch().x1, "-9");
  EXPECT_EQ(doc.Sketch().x, S{}.x);
  EXPECT_EQ(doc.Sketch().y2, "5.00");
  EXPECT_EQ(told, 3);
  doc.Load(doc.Sketch());
  EXPECT_EQ(told, 3);
}

TEST(Document, TheUnsavedMarkFollowsUndoAndSaving) {
  TDocument doc;
  std::chrono::steady_clock::time_point now{};
  doc.Clock = [&now] { return now; };
  scene::TCurve curve;
  curve.title = "Helix";
  curve.sketch.z = "t/2";
  doc.Set(&S::alpha, "45");
  doc.Record();
  ASSERT_TRUE(doc.History.CanUndo());
  // A file opened: its sketch, saved, with a new history.
  doc.Open(curve, "/f/helix.curve");
  EXPECT_EQ(doc.Sketch().z, "t/2");
  EXPECT_EQ(doc.Sketch().alpha, S{}.alpha);
  EXPECT_EQ(doc.Path(), "/f/helix.curve");
  EXPECT_FALSE(doc.Unsaved());
  EXPECT_FALSE(doc.History.CanUndo());
  // y2 is none of what a file keeps.
  doc.Set(&S::y2, "1.00");
  EXPECT_FALSE(doc.Unsaved());
  int plots = 0;
  doc.Plot = [&plots] { ++plots; };
  doc.Set(&S::beta, "60");
  doc.Record();
  EXPECT_TRUE(doc.Unsaved());
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(plots, 1);
  EXPECT_FALSE(doc.Unsaved());
  EXPECT_FALSE(doc.Undo());
  EXPECT_EQ(plots, 1);
  ASSERT_TRUE(doc.Redo());
  EXPECT_TRUE(doc.Unsaved());
  EXPECT_EQ(doc.Curve().title, "Helix");
  EXPECT_EQ(doc.Curve().sketch.beta, "60");
  doc.SavedAs("/f/other.curve");
  EXPECT_FALSE(doc.Unsaved());
  EXPECT_EQ(doc.Saved().sketch.beta, "60");
  // Undone past the save, the work differs from the file again.
  ASSERT_TRUE(doc.Undo());
  EXPECT_TRUE(doc.Unsaved());
}

// The history goes by the document's clock: changes of one field close together are one step.
TEST(Document, TheHistoryGoesByTheDocumentsClock) {
  TDocument doc;
  std::chrono::steady_clock::time_point now{};
  doc.Clock = [&now] { return now; };
  for (const char* t0 : {"2", "3", "4"}) {
    doc.Set(&S::t0, t0);
    doc.Record();
    now += 100ms;
  }
  now += 1s;
  doc.Set(&S::t0, "5");
  doc.Record();
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(doc.Sketch().t0, "4");
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(doc.Sketch().t0, S{}.t0);
  EXPECT_EQ(doc.Now(), now);
}

}  // namespace
