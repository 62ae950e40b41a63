// The sketch and the rules its fields are read by: the angle boxes' reading, y2 following the
// x range, and the plot's reading of the boxes, with where a fault leaves the view.
#include "scene/sketch.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <vector>

#include "platform/rtl/fpfault.h"

namespace {

using scene::TSketch;

TEST(Sketch, FieldsByTheirOneName) {
  std::set<std::string_view> names;
  TSketch s;
  for (const scene::TSketchField& f : scene::kSketchFields) {
    EXPECT_TRUE(names.insert(f.name).second) << f.name;
    ASSERT_EQ(scene::FindSketchField(f.name), &f);
    f.text.Of(s) = std::string(f.name) + "!";
  }
  // Every field reaches a member of its own: no two names share one.
  EXPECT_EQ(s.x, "x!");
  EXPECT_EQ(s.t2, "t2!");
  EXPECT_EQ(s.y1, "y1!");
  EXPECT_EQ(s.beta, "beta!");
  EXPECT_EQ(s.y2, TSketch{}.y2);  // it follows; no name sets it
  for (const char* unknown : {"y2", "X", "", "alpha ", "--x"})
    EXPECT_EQ(scene::FindSketchField(unknown), nullptr) << unknown;
}

// Each field says what it is; the switches, the choices and their words come from there.
TEST(Sketch, TheTableSaysWhatEachFieldIs) {
  using scene::TFieldKind;
  std::set<std::string_view> switches;
  for (const scene::TSketchField& f : scene::kSketchFields) {
    EXPECT_FALSE(f.help.empty()) << f.name;
    const auto choices = scene::Choices(f.name);
    EXPECT_EQ(scene::IsSwitch(f.name), f.kind == TFieldKind::Switch) << f.name;
    if (f.kind == TFieldKind::Switch) {
      switches.insert(f.name);
      EXPECT_EQ(choices, (std::vector<std::string_view>{"on", "off"})) << f.name;
      // Off unless set; a further curve's, like its other fields, is empty until set.
      const bool further = f.name.find('.') != std::string_view::npos;
      EXPECT_EQ(f.text.Of(TSketch{}), further ? "" : "off") << f.name;
      EXPECT_FALSE(scene::IsOn(f.text.Of(TSketch{}))) << f.name;
    } else if (f.kind == TFieldKind::Choice) {
      ASSERT_GE(choices.size(), 2u) << f.name;
      EXPECT_EQ(f.text.Of(TSketch{}), choices.front()) << f.name;  // the first is the default
    } else {
      EXPECT_TRUE(choices.empty()) << f.name;
      EXPECT_FALSE(f.value.empty()) << f.name;  // the usage names its value
    }
  }
  EXPECT_EQ(switches,
            (std::set<std::string_view>{"adaptive", "frame", "circle", "labels", "arrows", "smooth",
                                        "sphere", "hidden.2", "hidden.3", "hidden.4", "hidden.5",
                                        "hidden.6", "hidden.7", "hidden.8", "special-marks"}));
  EXPECT_EQ(scene::Choices("colour-by"), (std::vector<std::string_view>{"off", "t", "depth"}));
  EXPECT_TRUE(scene::Choices("nothing").empty());
}

TEST(Sketch, AngleBoxReading) {
  const struct {
    const char* text;
    int value;
  } cases[] = {{"30", 30}, {"+7", 7}, {"-5", -5}, {"400", 400}, {"45.5", 0}, {"", 0}, {"1e2", 0}};
  for (const auto& c : cases) EXPECT_EQ(scene::AngleValue(c.text), c.value) << c.text;
}

// The window is the text's square at every size: a picture of other proportions shows it whole.
TEST(Sketch, Y2FollowsTheXRangeAsASquare) {
  graph3d::TView3D view;
  const struct {
    const char *x1, *x2, *y1;
    int width;
    const char* y2;
  } cases[] = {
      {"-7", "7", "-4.2", 600, "9.80"},  // the defaults
      {"-7", "7", "-4.2", 1600, "9.80"},
      {"0", "1", "0", 150, "1.00"},
      {"3", "3", "-1", 600, "-1.00"},  // no x range: y2 = y1
      {"7", "-7", "0", 600, "-14.00"},
      {"4,2", "7", "0", 600, "3.00"},  // read as the panel reads it: 4
  };
  for (const auto& c : cases) {
    TSketch s;
    s.x1 = c.x1, s.x2 = c.x2, s.y1 = c.y1;
    ASSERT_TRUE(scene::FollowY2(s, c.width, view));
    EXPECT_EQ(scene::Y2Text(view.Y2), c.y2) << c.x1 << " " << c.x2 << " " << c.y1;
  }
  // No width, no proportions: Y2 keeps what it had.
  view.Y2 = 123;
  EXPECT_FALSE(scene::FollowY2(TSketch{}, 0, view));
  EXPECT_EQ(view.Y2, 123);
  // A number beyond the double range faults with the ones before it stored.
  TSketch bad;
  bad.x1 = "5";
  bad.x2 = "1e400";
  EXPECT_THROW(scene::FollowY2(bad, 600, view), rtl::EOverflow);
  EXPECT_EQ(view.X1, 5);
  EXPECT_EQ(view.Y2, 123);
}

TEST(Sketch, ReadingStepsOffTheViewsThatCannotBeBuilt) {
  const struct {
    const char *alpha, *beta;
    double readAlpha, readBeta;
  } cases[] = {{"30", "30", 30, 30},     {"0", "0", 0.1, 0.1},   {"90", "90", 90.1, 89.9},
               {"180", "45", 180.1, 45}, {"270", "1", 270.1, 1}, {"360", "89", 360, 89},
               {"x", "", 0.1, 0.1},      {"-90", "-1", -90, -1}};
  for (const auto& c : cases) {
    TSketch s;
    s.alpha = c.alpha, s.beta = c.beta;
    graph3d::TView3D view;
    sampling::TExpressions e;
    scene::ReadSketch(s, view, e);
    EXPECT_EQ(view.Alpha, c.readAlpha) << c.alpha;
    EXPECT_EQ(view.Beta, c.readBeta) << c.beta;
  }
}

TEST(Sketch, ReadingTheNumbersAndTheExpressions) {
  TSketch s;
  s.x = "2·t";  // a middle dot: one Windows-1250 byte
  s.t1 = "1", s.t2 = "2,5", s.y2 = "9.80";
  graph3d::TView3D view;
  sampling::TExpressions e;
  scene::ReadSketch(s, view, e);
  EXPECT_EQ(e.x, "2\xB7t");
  EXPECT_EQ(e.z, "t");
  EXPECT_EQ(view.X1, -7);
  EXPECT_EQ(view.Y2, 9.8);
  EXPECT_EQ(view.T1, 1);
  EXPECT_EQ(view.T2, 2);
  // A fault leaves the numbers read before it, and nothing after.
  s.t2 = "-1e999";
  s.x1 = "1";
  view.Alpha = 77;
  EXPECT_THROW(scene::ReadSketch(s, view, e), rtl::EOverflow);
  EXPECT_EQ(view.X1, 1);
  EXPECT_EQ(view.T1, 1);
  EXPECT_EQ(view.Alpha, 77);
}

}  // namespace
