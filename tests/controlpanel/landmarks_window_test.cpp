// The special points in the windows: off unless switched on (no marks, no list); on, marks on
// the picture and a row a point in the curve window, a row chosen by the mouse or the keys
// moving the point there; off again, the picture as it was.
#include <QListWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controlpanel/curvewindow.h"
#include "platform/rtl/numformat.h"
#include "support.h"

namespace {

class SpecialPointsWindowTest : public ProgramTest {
 protected:
  void SetUp() override {
    folder = std::filesystem::path(::testing::TempDir()) /
             ("special-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
    setenv("XDG_STATE_HOME", (folder / "state").c_str(), 1);
    ProgramTest::SetUp();
    window = program->curveWindow;
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    ProgramTest::TearDown();
    std::filesystem::remove_all(folder);
  }
  QListWidget* List() const { return static_cast<QListWidget*>(window->SpecialList->Widget()); }
  // The row whose text holds `words`, or -1.
  int Row(const std::string& words) const {
    const std::vector<std::string> rows = window->SpecialList->Items();
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const std::string& row) {
      return row.find(words) != std::string::npos;
    });
    return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
  }
  std::string Rows() const {
    std::string text;
    for (const std::string& row : window->SpecialList->Items()) text += row + "\n";
    return text;
  }
  std::filesystem::path folder;
  TCurveWindow* window = nullptr;
};

constexpr std::uint8_t kMark = 30;  // the marks' grey

TEST_F(SpecialPointsWindowTest, OffUnlessSwitchedOnAndOffAgainAsItWas) {
  EXPECT_FALSE(window->SpecialList->Visible());
  EXPECT_EQ(CountColour(kMark, kMark, kMark), 0);
  const int height = window->ClientHeight();
  window->Toggle(&scene::TSketch::specialMarks, "on");
  Settle();
  EXPECT_EQ(Doc().Sketch().specialMarks, "on");
  EXPECT_TRUE(window->SpecialList->Visible());
  EXPECT_GT(window->ClientHeight(), height);  // the list has room of its own
  // The default helix: its curvature and torsion constant, and where it crosses itself.
  EXPECT_GE(Row("Constant curvature"), 0) << Rows();
  EXPECT_GE(Row("Constant torsion"), 0) << Rows();
  EXPECT_GE(Row("Crossing"), 0) << Rows();
  EXPECT_GT(CountColour(kMark, kMark, kMark), 0);  // the crossing's mark
  window->Toggle(&scene::TSketch::specialMarks, "on");
  Settle();
  EXPECT_EQ(Doc().Sketch().specialMarks, "off");
  EXPECT_FALSE(window->SpecialList->Visible());
  EXPECT_EQ(window->ClientHeight(), height);
  EXPECT_EQ(DifferingPixels(QImage(SPACECURVE_SOURCE_DIR "/tests/fixtures/helix.png")), 0);
}

TEST_F(SpecialPointsWindowTest, ChoosingARowMovesThePointThere) {
  const std::string path = (folder / "inflection.curve").string();
  std::ofstream(path) << "spacecurve 1\nx = t\ny = t^3\nz = t^5\nt1 = -1\nt2 = 1\n"
                         "special-marks = on\n";
  ASSERT_TRUE(window->OpenFile(path));
  Settle();
  ASSERT_TRUE(window->SpecialList->Visible());
  const int inflection = Row("Inflection");
  ASSERT_GE(inflection, 0) << Rows();
  EXPECT_NE(window->SpecialList->Items()[inflection].find("t = 0"), std::string::npos) << Rows();
  // A click on the row, as a person gives it.
  QListWidget* list = List();
  const QRect at = list->visualItemRect(list->item(inflection));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
  Settle();
  EXPECT_EQ(Doc().Sketch().t0, "0");
  // The keys: down to the next row (a curvature maximum, t = 0.4275…), Enter.
  const int next = inflection + 1;
  ASSERT_LT(next, list->count()) << Rows();
  FocusOn(window->SpecialList);
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
  Settle();
  const scene::TSpecialPoint& p = window->SpecialPoints().at(static_cast<size_t>(next));
  EXPECT_EQ(Doc().Sketch().t0, rtl::ShortestText(p.t)) << Rows();
  EXPECT_NE(Doc().Sketch().t0, "0");
}

}  // namespace
