// The program as a screen reader and a keyboard meet it: every control of every window has a
// name in the reader's language, the picture says what it shows after each plot, and the view
// turns, zooms and goes from window to window by keys alone.
#include <algorithm>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controlpanel/curvewindow.h"
#include "support.h"

namespace {

class AccessibilityTest : public ProgramTest {
 protected:
  // Every control a person can reach (boxes, buttons, switches, sliders, the arrows) and the
  // picture, in the three windows, with what a screen reader calls it.
  std::vector<std::pair<std::string, std::string>> Controls() const {
    std::vector<std::pair<std::string, std::string>> found;
    const forms::TForm* windows[] = {Control_Panel, Draw3D, program->curveWindow};
    for (const forms::TForm* form : windows)
      for (QWidget* w : form->Widget()->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(form->Widget())) continue;
        const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) ||
                             qobject_cast<QAbstractSlider*>(w) || w == Draw3D->Image->Widget();
        if (!control) continue;
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(w);
        const std::string name = reader ? reader->text(QAccessible::Name).toStdString() : "";
        found.emplace_back(form->Name() + "." + w->objectName().toStdString() + " (" +
                               w->metaObject()->className() + ")",
                           name);
      }
    return found;
  }
  // Every row of the curve window shown: a parameter the expressions read and a further curve.
  void ShowEveryRow() {
    Doc().Set(&scene::TSketch::z, "r*t");
    Doc().Set(scene::TFieldRef{2, &scene::TCurveFields::x}, "cos(t)");
    Doc().Set(scene::TFieldRef{2, &scene::TCurveFields::y}, "sin(t)");
    Doc().Set(scene::TFieldRef{2, &scene::TCurveFields::z}, "s");
    Settle();
  }
  // With every row shown, every control has a name.
  void ExpectEveryControlNamed() {
    ShowEveryRow();
    const auto controls = Controls();
    EXPECT_GT(controls.size(), 40u);
    for (const auto& [control, name] : controls) EXPECT_FALSE(name.empty()) << control;
  }
  std::string NameOf(QWidget* w) const {
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).toStdString();
  }
};

TEST_F(AccessibilityTest, EveryControlHasANameInEnglish) {
  ExpectEveryControlNamed();
  EXPECT_EQ(NameOf(Control_Panel->EditRovX->FocusWidget()), "x of t");
  EXPECT_EQ(NameOf(Control_Panel->EditX1->FocusWidget()), "left end of the picture");
  EXPECT_EQ(NameOf(Control_Panel->SpinEditAlfa->FocusWidget()), "horizontal angle");
  EXPECT_EQ(NameOf(Control_Panel->SpinEditAlfa->UpButton()), "horizontal angle, a step up");
  EXPECT_EQ(NameOf(Control_Panel->SpinEditBeta->DownButton()), "vertical angle, a step down");
  EXPECT_EQ(NameOf(Control_Panel->Exit_Button->Widget()), "Exit");  // its caption
  EXPECT_EQ(NameOf(Draw3D->Image->Widget()), "picture of the curve");
  TCurveWindow& window = *program->curveWindow;
  EXPECT_EQ(NameOf(window.LapBox->FocusWidget()), "seconds a lap takes");
  EXPECT_EQ(NameOf(window.ParameterRow('r').slider->Widget()), "parameter r");
  EXPECT_EQ(NameOf(window.ParameterRow('s').play->Widget()), "Play parameter s");
  EXPECT_EQ(NameOf(window.CurveRow(2).y->Widget()), "curve 2, y of t");
  EXPECT_EQ(NameOf(window.CurveRow(2).shown->Widget()), "Show curve 2");
  // A sweep's button says so.
  window.SweepOrStop('s');
  EXPECT_EQ(NameOf(window.ParameterRow('s').play->Widget()), "Pause parameter s");
  window.SweepOrStop('s');
}

class CzechAccessibilityTest : public AccessibilityTest {
 protected:
  void SetUp() override {
    czech = std::make_unique<TCzechWords>();
    AccessibilityTest::SetUp();
  }
  void TearDown() override {
    AccessibilityTest::TearDown();
    czech.reset();
  }
  std::unique_ptr<TCzechWords> czech;
};

TEST_F(CzechAccessibilityTest, EveryControlHasANameInCzech) {
  ExpectEveryControlNamed();
  EXPECT_EQ(NameOf(Control_Panel->EditRovX->FocusWidget()), "x v závislosti na t");
  EXPECT_EQ(NameOf(Control_Panel->SpinEditAlfa->UpButton()), "vodorovný úhel, o krok nahoru");
  EXPECT_EQ(NameOf(Draw3D->Image->Widget()), "obrázek křivky");
  EXPECT_EQ(NameOf(program->curveWindow->CurveRow(2).y->Widget()), "křivka 2, y v závislosti na t");
}

// In either language each menu's items are reached by keys of their own: no two items of a
// menu share their access key.
void ExpectAccessKeysOfTheirOwn(QWidget* window) {
  int menus = 0;
  for (QMenu* menu : window->findChildren<QMenu*>()) {
    emit menu->aboutToShow();
    std::map<QChar, QString> keys;
    for (QAction* action : menu->actions()) {
      const QString text = action->text();
      const qsizetype at = text.indexOf('&');
      if (action->isSeparator() || at < 0 || at + 1 >= text.size()) continue;
      const QChar key = text[at + 1].toLower();
      EXPECT_FALSE(keys.count(key)) << text.toStdString() << " and " << keys[key].toStdString()
                                    << " share " << QString(key).toStdString();
      keys[key] = text;
    }
    ++menus;
  }
  EXPECT_GE(menus, 4);
}

TEST_F(CzechAccessibilityTest, EachMenuItemHasAnAccessKeyOfItsOwn) {
  ExpectAccessKeysOfTheirOwn(program->curveWindow->Widget());
}

TEST_F(AccessibilityTest, EachMenuItemHasAnAccessKeyOfItsOwnInEnglish) {
  ExpectAccessKeysOfTheirOwn(program->curveWindow->Widget());
}

// After each plot the picture's description says what it shows: the expressions, t's range,
// the angles, what was left out and the point's numbers.
TEST_F(AccessibilityTest, ThePictureSaysWhatItShows) {
  const auto description = [] {
    return Draw3D->Image->Widget()->accessibleDescription().toStdString();
  };
  Control_Panel->Krivka(Control_Panel);
  Settle();
  EXPECT_NE(description().find("x of t = 2.8*cos(t), y of t = 2.8*sin(t), z of t = t; t from 0 "
                               "to 12.56"),
            std::string::npos)
      << description();
  EXPECT_NE(description().find("horizontal angle 30°, vertical angle 30°"), std::string::npos);
  EXPECT_NE(description().find("curvature"), std::string::npos);  // the readout
  // A change of the view is told; so is what a refined plot leaves out.
  Control_Panel->SpinEditAlfa->SetText("45");
  Settle();
  EXPECT_NE(description().find("horizontal angle 45°"), std::string::npos) << description();
  Doc().Set(&scene::TSketch::adaptive, "on");
  Doc().Set(&scene::TSketch::x, "1/(t-0.37)");
  Doc().RequestPlot();
  Settle();
  EXPECT_NE(description().find("x(r,s)= runs off to infinity near t = 0.37"), std::string::npos)
      << description();
}

// In the picture, Ctrl and the arrows turn the view by the angle boxes' steps, + and - zoom
// about the middle as a notch of the wheel does; each a step of the history. F6 and Shift+F6
// go round the windows.
TEST_F(AccessibilityTest, TheKeyboardTurnsZoomsAndGoesRound) {
  Activate(Draw3D);
  QWidget* picture = Draw3D->Widget();
  QTest::keyClick(picture, Qt::Key_Right, Qt::ControlModifier);
  QTest::keyClick(picture, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(Control_Panel->SpinEditAlfa->Text(), "40");
  QTest::keyClick(picture, Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(Control_Panel->SpinEditBeta->Text(), "31");
  QTest::keyClick(picture, Qt::Key_Down, Qt::ControlModifier);
  QTest::keyClick(picture, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(Control_Panel->SpinEditBeta->Text(), "29");
  QTest::keyClick(picture, Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(Control_Panel->SpinEditAlfa->Text(), "35");
  EXPECT_EQ(Doc().History.UndoName(), "Horizontal angle");  // the one field it changed
  ASSERT_TRUE(Doc().Undo());
  EXPECT_EQ(Control_Panel->SpinEditAlfa->Text(), "40");
  EXPECT_EQ(Control_Panel->SpinEditBeta->Text(), "29");
  // Zoom: the window narrows by a notch's share about its middle, and back.
  const double x1 = std::stod(Control_Panel->EditX1->Text());
  const double x2 = std::stod(Control_Panel->EditX2->Text());
  QTest::keyClick(picture, Qt::Key_Plus);
  const double in1 = std::stod(Control_Panel->EditX1->Text());
  const double in2 = std::stod(Control_Panel->EditX2->Text());
  EXPECT_NEAR(in2 - in1, (x2 - x1) / 1.25, 0.02);
  EXPECT_NEAR((in1 + in2) / 2, (x1 + x2) / 2, 0.02);
  EXPECT_EQ(Doc().History.UndoName(), "Zoom");
  QTest::keyClick(picture, Qt::Key_Minus);
  EXPECT_NEAR(std::stod(Control_Panel->EditX2->Text()) - std::stod(Control_Panel->EditX1->Text()),
              x2 - x1, 0.02);
  ASSERT_TRUE(Doc().Undo());  // the two keys are two steps
  EXPECT_NEAR(std::stod(Control_Panel->EditX1->Text()), in1, 1e-9);
  // Round the windows.
  forms::TForm* order[] = {Draw3D, program->curveWindow, Control_Panel, Draw3D};
  for (int k = 0; k + 1 < 4; ++k) {
    QTest::keyClick(order[k]->Widget(), Qt::Key_F6);
    EXPECT_TRUE(QTest::qWaitForWindowActive(order[k + 1]->Widget())) << k;
    QApplication::processEvents();  // the window system's word, checked after it comes
    EXPECT_EQ(forms::Application->ActiveForm(), order[k + 1]) << k;
  }
  QTest::keyClick(Draw3D->Widget(), Qt::Key_F6, Qt::ShiftModifier);
  EXPECT_TRUE(QTest::qWaitForWindowActive(Control_Panel->Widget()));
  QApplication::processEvents();
  EXPECT_EQ(forms::Application->ActiveForm(), Control_Panel);
}

// Each window is a window to a screen reader, named by its title.
TEST_F(AccessibilityTest, EachWindowIsAWindowNamedByItsTitle) {
  for (forms::TForm* form :
       {static_cast<forms::TForm*>(Control_Panel), static_cast<forms::TForm*>(Draw3D),
        static_cast<forms::TForm*>(program->curveWindow)}) {
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(form->Widget());
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), QAccessible::Window) << form->Name();
    std::string title = form->Caption();
    if (const size_t mark = title.find("[*]"); mark != std::string::npos) title.erase(mark, 3);
    EXPECT_EQ(reader->text(QAccessible::Name).toStdString(), title) << form->Name();
  }
}

}  // namespace
