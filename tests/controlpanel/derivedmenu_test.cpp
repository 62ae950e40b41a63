// The curves made from the curve and the osculating sphere, switched on and off through the
// View menu as a person would.
#include <QMenu>
#include <QPushButton>
#include <chrono>

#include "controlpanel/curvewindow.h"
#include "support.h"

namespace {

class DerivedMenuTest : public ProgramTest {
 protected:
  // The item of the menu titled `title`, as it shows when opened (its checks asked again).
  QAction* Item(const QString& title, const QString& text) {
    for (QMenu* menu : program->curveWindow->Widget()->findChildren<QMenu*>()) {
      if (menu->title() != title) continue;
      emit menu->aboutToShow();
      for (QAction* action : menu->actions())
        if (action->text() == text) return action;
    }
    return nullptr;
  }
  // Chooses an item and waits for the plot.
  void Choose(const QString& title, const QString& text) {
    now += std::chrono::seconds(5);  // a person's pace: each choice a step of its own
    QAction* action = Item(title, text);
    ASSERT_NE(action, nullptr) << text.toStdString();
    action->trigger();
    Settle();
  }
  void SetUp() override {
    ProgramTest::SetUp();
    Doc().Clock = [this] { return now; };
  }
  std::chrono::steady_clock::time_point now{};
  bool Checked(const QString& text) {
    QAction* action = Item("Der&ived curves", text);
    return action && action->isCheckable() && action->isChecked();
  }
};

TEST_F(DerivedMenuTest, TheSubmenuEditsTheListOfDerivedCurves) {
  const QString submenu = "Der&ived curves";
  ASSERT_NE(Item("&View", submenu), nullptr);
  ASSERT_EQ(CountColour(0, 120, 0), 0);
  EXPECT_FALSE(Checked("&Evolute"));
  Choose(submenu, "&Evolute");
  EXPECT_EQ(Doc().Sketch().derived, "evolute");
  EXPECT_TRUE(Checked("&Evolute"));
  EXPECT_FALSE(Checked("&Involute"));
  EXPECT_GT(CountColour(0, 120, 0), 50);  // the evolute's colour
  EXPECT_TRUE(program->curveWindow->Modified());
  Choose(submenu, "&Binormal indicatrix");
  EXPECT_EQ(Doc().Sketch().derived, "evolute,binormal-indicatrix");
  EXPECT_GT(CountColour(190, 190, 190), 50);  // the unit sphere under it
  Choose(submenu, "&Evolute");
  EXPECT_EQ(Doc().Sketch().derived, "binormal-indicatrix");
  EXPECT_FALSE(Checked("&Evolute"));
  EXPECT_TRUE(Checked("&Binormal indicatrix"));
  EXPECT_EQ(CountColour(0, 120, 0), 0);
  // Each a step of the history.
  ASSERT_TRUE(Doc().Undo());
  Settle();
  EXPECT_EQ(Doc().Sketch().derived, "evolute,binormal-indicatrix");
  EXPECT_TRUE(Checked("&Evolute"));
  // Every one of the six is offered, each editing its own word.
  const struct {
    const char* caption;
    const char* word;
  } items[] = {{"&Evolute", "evolute"},
               {"&Focal curve", "focal"},
               {"&Involute", "involute"},
               {"&Tangent indicatrix", "tangent-indicatrix"},
               {"&Normal indicatrix", "normal-indicatrix"},
               {"&Binormal indicatrix", "binormal-indicatrix"}};
  Doc().Set(&scene::TSketch::derived, "");
  for (const auto& item : items) {
    Choose(submenu, item.caption);
    EXPECT_EQ(Doc().Sketch().derived, item.word) << item.caption;
    Choose(submenu, item.caption);
    EXPECT_EQ(Doc().Sketch().derived, "") << item.caption;
  }
}

TEST_F(DerivedMenuTest, TheOsculatingSphereIsASwitch) {
  const QString item = "Osculatin&g sphere";
  ASSERT_NE(Item("&View", item), nullptr);
  EXPECT_FALSE(Item("&View", item)->isChecked());
  ASSERT_EQ(CountColour(130, 130, 40), 0);
  Choose("&View", item);
  EXPECT_EQ(Doc().Sketch().sphere, "on");
  EXPECT_TRUE(Item("&View", item)->isChecked());
  EXPECT_GT(CountColour(130, 130, 40), 50);  // its outline
  Choose("&View", item);
  EXPECT_EQ(Doc().Sketch().sphere, "off");
  EXPECT_EQ(CountColour(130, 130, 40), 0);
}

}  // namespace

namespace {

// A further curve's row has a menu of its own for the curves made from it, drawn for that
// curve in their colours blended with its own.
TEST_F(DerivedMenuTest, AFurtherCurvesRowSwitchesItsOwn) {
  TCurveWindow* window = program->curveWindow;
  ASSERT_TRUE(window->AddCurve());
  Settle();
  const TCurveWindow::TCurveRow& row = window->CurveRow(2);
  ASSERT_TRUE(row.derived->Visible());
  QMenu* menu = row.derived->PushButton()->menu();
  ASSERT_NE(menu, nullptr);
  const auto item = [menu](const QString& text) {
    emit menu->aboutToShow();
    for (QAction* action : menu->actions())
      if (action->text() == text) return action;
    return static_cast<QAction*>(nullptr);
  };
  ASSERT_NE(item("&Evolute"), nullptr);
  EXPECT_FALSE(item("&Evolute")->isChecked());
  // The evolute's green halfway to the palette's first colour, 0xE69F00.
  ASSERT_EQ(CountColour(115, 140, 0), 0);
  now += std::chrono::seconds(5);
  item("&Evolute")->trigger();
  Settle();
  EXPECT_EQ(Doc().Sketch().curves[0].derived, "evolute");
  EXPECT_EQ(Doc().Sketch().derived, "");
  EXPECT_EQ(Doc().History.UndoName(), "Curve 2: derived curves");
  EXPECT_TRUE(item("&Evolute")->isChecked());
  EXPECT_GT(CountColour(115, 140, 0), 50);
  EXPECT_EQ(CountColour(0, 120, 0), 0);  // the first curve's stays off
  scene::TCurve curve;
  curve.sketch = Doc().Sketch();
  EXPECT_NE(scene::CurveText(curve).find("\nderived.2 = evolute\n"), std::string::npos);
  // Hidden, the curve takes its derived curves with it.
  QTest::mouseClick(row.shown->Widget(), Qt::LeftButton);
  Settle();
  EXPECT_EQ(CountColour(115, 140, 0), 0);
}

}  // namespace
