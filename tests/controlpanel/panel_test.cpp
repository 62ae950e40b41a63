#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QProcess>
#include <QToolButton>
#include <chrono>
#include <map>
#include <string_view>

#include "platform/rtl/fpfault.h"
#include "scene/curvefile.h"
#include "support.h"

namespace {

using PanelTest = ProgramTest;

TEST_F(PanelTest, ControlsFromTheDefinition) {
  TControl_Panel& p = *Control_Panel;
  const struct {
    forms::TControl* control;
    int left, top;
  } places[] = {{p.SpinEditAlfa, 117, 41}, {p.SpinEditBeta, 117, 67}, {p.EditX1, 202, 42},
                {p.EditX2, 248, 42},       {p.EditY1, 202, 68},       {p.EditY2, 248, 68},
                {p.EditT1, 182, 120},      {p.EditT2, 228, 120},      {p.EditRovX, 52, 94},
                {p.EditRovY, 52, 120},     {p.EditRovZ, 52, 146},     {p.Exit_Button, 228, 152},
                {p.StaticText10, 13, 22},  {p.StaticText1, 169, 94}};
  for (const auto& c : places) {
    EXPECT_EQ(c.control->Left(), c.left) << c.control->Name();
    EXPECT_EQ(c.control->Top(), c.top) << c.control->Name();
  }
  EXPECT_EQ(p.EditRovX->Text(), "2.8*cos(t)");
  EXPECT_EQ(p.EditRovY->Text(), "2.8*sin(t)");
  EXPECT_EQ(p.EditRovZ->Text(), "t");
  EXPECT_EQ(p.EditT2->Text(), "12.56");
  EXPECT_EQ(p.EditY2->Text(), "9.8");
  EXPECT_FALSE(p.EditY2->Enabled());
  EXPECT_EQ(p.SpinEditAlfa->Value(), 30);
  EXPECT_EQ(p.SpinEditAlfa->MaxValue(), 359);
  EXPECT_EQ(p.SpinEditAlfa->Increment(), 5);
  EXPECT_EQ(p.SpinEditBeta->MaxValue(), 90);
  EXPECT_EQ(p.StaticText7->Caption(), "Horizont. angle");
  EXPECT_EQ(p.Exit_Button->Caption(), "Exit");
  // Character heights: 15 pixels for static texts, 10 for the rest.
  const int labelHeight = QFontMetrics(p.StaticText4->Widget()->font()).height();
  const int editHeight = QFontMetrics(p.EditX1->Widget()->font()).height();
  EXPECT_LE(labelHeight, 15);
  EXPECT_GE(labelHeight, 13);
  EXPECT_LE(editHeight, 10);
  EXPECT_GE(editHeight, 8);
}

// Every field set away from its default goes from the panel (its boxes typed, the rest set
// as the curve window's menus set them) into the sketch, a file, the render tool's options and
// back, the same.
TEST_F(PanelTest, EveryFieldThroughThePanelAFileAndTheRenderTool) {
  TControl_Panel& p = *Control_Panel;
  const std::map<std::string_view, forms::TEdit*> edits = {
      {"x", p.EditRovX}, {"y", p.EditRovY}, {"z", p.EditRovZ}, {"t1", p.EditT1},
      {"t2", p.EditT2},  {"x1", p.EditX1},  {"x2", p.EditX2},  {"y1", p.EditY1}};
  const std::map<std::string_view, forms::TSpinEdit*> spins = {{"alpha", p.SpinEditAlfa},
                                                               {"beta", p.SpinEditBeta}};
  scene::TSketch away;
  for (const scene::TSketchField& f : scene::kSketchFields) {
    std::string& value = f.text.Of(away);
    switch (f.kind) {
      case scene::TFieldKind::Expression:
        value = "t*" + std::string(f.name);
        break;
      case scene::TFieldKind::Number:
        value = std::to_string(2 + (&f - scene::kSketchFields.data())) + ".5";
        break;
      case scene::TFieldKind::Angle:
        value = f.name == "alpha" ? "45" : "60";
        break;
      case scene::TFieldKind::Count:
        value = "9";
        break;
      case scene::TFieldKind::Colour:
        value = "teal";
        break;
      case scene::TFieldKind::File:
        value = QDir::temp().filePath(QString::fromStdString(f.name + ".csv")).toStdString();
        break;
      case scene::TFieldKind::List:
        value = "evolute,binormal-indicatrix";
        break;
      case scene::TFieldKind::Switch:
      case scene::TFieldKind::Choice:
        value = std::string(scene::Choices(f.name).back() == "off" ? scene::Choices(f.name).front()
                                                                   : scene::Choices(f.name).back());
        break;
    }
    ASSERT_NE(value, f.text.Of(scene::TSketch{})) << f.name;
    if (edits.count(f.name))
      edits.at(f.name)->SetText(value);
    else if (spins.count(f.name))
      spins.at(f.name)->SetText(value);
    else
      Doc().Set(f.text, value);
  }
  scene::TSketch held = Doc().Sketch();
  held.y2 = away.y2;  // it follows the others
  EXPECT_EQ(held, away);
  scene::TCurve curve, back;
  curve.sketch = held;
  std::string error;
  ASSERT_TRUE(scene::ParseCurve(scene::CurveText(curve), "f", back, error)) << error;
  EXPECT_EQ(back.sketch, away);
  // The file's fields as the render tool's options, and what it writes of them.
  QStringList options;
  for (const scene::TSketchField& f : scene::kSketchFields)
    options << QString::fromStdString("--" + std::string(f.name) + "=" + f.text.Of(back.sketch));
  const QString out = QDir::temp().filePath("spacecurve_every_field.curve");
  options << "-o" << out;
  QProcess tool;
  tool.start(SPACECURVE_RENDER, options);
  ASSERT_TRUE(tool.waitForFinished(30000));
  ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  scene::TCurve fromTool;
  ASSERT_TRUE(scene::ReadCurveFile(out.toStdString(), fromTool, error)) << error;
  QFile::remove(out);
  fromTool.sketch.y2 = away.y2;
  EXPECT_EQ(fromTool.sketch, away);
  // And the document loaded from it is what the boxes show.
  Doc().Load(scene::TSketch{});
  Doc().Load(fromTool.sketch);
  for (const auto& [name, box] : edits)
    EXPECT_EQ(box->Text(), scene::FindSketchField(name)->text.Of(away)) << name;
  for (const auto& [name, box] : spins)
    EXPECT_EQ(box->Text(), scene::FindSketchField(name)->text.Of(away)) << name;
}

TEST_F(PanelTest, TabOrderRoundTrip) {
  TControl_Panel& p = *Control_Panel;
  const std::vector<forms::TControl*> order = {
      p.EditX1,   p.EditX2,   p.EditY1,   p.Exit_Button,  p.EditT1,       p.EditT2,
      p.EditRovX, p.EditRovY, p.EditRovZ, p.SpinEditAlfa, p.SpinEditBeta, p.EditX1};
  FocusOn(p.EditX1);
  for (size_t k = 1; k < order.size(); ++k) {
    PressTab();
    EXPECT_EQ(QApplication::focusWidget(), order[k]->FocusWidget())
        << "step " << k << " at " << QApplication::focusWidget()->metaObject()->className() << " "
        << QApplication::focusWidget()->parentWidget()->objectName().toStdString();
  }
  for (size_t k = order.size() - 1; k-- > 0;) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), order[k]->FocusWidget()) << "back to " << k;
  }
}

TEST_F(PanelTest, LeavingTheXRangeSetsY2) {
  TControl_Panel& p = *Control_Panel;
  FocusOn(p.EditX1);
  PressTab();
  EXPECT_EQ(p.EditY2->Text(), "9.80");

  Type(p.EditX2, ".333");               // "7.333"
  EXPECT_EQ(p.EditY2->Text(), "9.80");  // not before the focus leaves
  PressTab();
  EXPECT_EQ(p.EditY2->Text(), "10.13");
  Activate(Draw3D);
  Activate(Control_Panel);
  ASSERT_EQ(plots.size(), 1u);
  EXPECT_EQ(plots[0].y2, 10.13);
  EXPECT_EQ(plots[0].x2, 7.333);
}

// A wider view window shows the square window whole, centred, at the scale of its height: y2
// stays the square's top, and the picture shows more on either side.
TEST_F(PanelTest, AWiderViewWindowShowsMoreOfThePlane) {
  Draw3D->SetClientWidth(800);
  Settle();
  FocusOn(Control_Panel->EditX1);
  PressTab();
  EXPECT_EQ(Control_Panel->EditY2->Text(), "9.80");
  EXPECT_DOUBLE_EQ(Draw3D->View.Y2, 9.8);
  Activate(Draw3D);
  Activate(Control_Panel);
  const graph3d::TView3D& v = Draw3D->View;
  EXPECT_DOUBLE_EQ(v.ScaleX, 600.0 / 14);
  EXPECT_DOUBLE_EQ(v.ScaleY, 600.0 / 14);
  EXPECT_DOUBLE_EQ(v.OriginX, 400);  // x = 0 in the middle of 800
  // A window with no width keeps the last Y2.
  Draw3D->SetClientWidth(0);
  ASSERT_EQ(Draw3D->ClientWidth(), 0);
  Control_Panel->EditX2->SetText("9");
  Control_Panel->SetY2(nullptr);
  EXPECT_EQ(Control_Panel->EditY2->Text(), "9.80");
  EXPECT_EQ(Draw3D->View.X2, 9);
}

TEST_F(PanelTest, EditsSideBySideAndReversedAreNotRefused) {
  TControl_Panel& p = *Control_Panel;
  p.EditX2->SetText("-7");
  p.SetY2(nullptr);
  EXPECT_EQ(p.EditY2->Text(), "-4.20");
  p.EditX2->SetText("-9");
  p.SetY2(nullptr);
  EXPECT_EQ(p.EditY2->Text(), "-6.20");
}

TEST_F(PanelTest, FocusToAnotherWindowRunsNoOnExit) {
  Type(Control_Panel->EditX1, "0");
  Activate(Draw3D);
  EXPECT_EQ(Control_Panel->EditY2->Text(), "9.8");
  // Coming back plots with the new X1 and the old Y2.
  Activate(Control_Panel);
  ASSERT_EQ(plots.size(), 1u);
  EXPECT_EQ(plots[0].x1, -70);
  EXPECT_EQ(plots[0].y2, 9.8);
}

TEST_F(PanelTest, ReadParametersConversions) {
  TControl_Panel& p = *Control_Panel;
  p.EditX1->SetText("-7 ");
  p.EditT1->SetText("abc");
  p.EditY1->SetText("-4.2x");
  std::string x, y, z;
  p.ReadParameters(x, y, z);
  EXPECT_EQ(Draw3D->View.X1, 7);
  EXPECT_EQ(Draw3D->View.T1, 0);
  EXPECT_EQ(Draw3D->View.Y1, 42);
  EXPECT_EQ(x, "2.8*cos(t)");
  p.EditRovZ->SetText("Č(t)");
  p.ReadParameters(x, y, z);
  EXPECT_EQ(z, "\xC8(t)");  // the evaluator's code page
}

TEST_F(PanelTest, AngleAdjustments) {
  TControl_Panel& p = *Control_Panel;
  const struct {
    const char *alpha, *beta;
    double a, b;
  } cases[] = {{"0", "30", 0.1, 30},     {"90", "0", 90.1, 0.1}, {"180", "90", 180.1, 89.9},
               {"270", "45", 270.1, 45}, {"95", "1", 95, 1},     {"360", "-5", 360, -5},
               {"-90", "100", -90, 100}, {"", "12.5", 0.1, 0.1}};
  for (const auto& c : cases) {
    p.SpinEditAlfa->SetText(c.alpha);
    p.SpinEditBeta->SetText(c.beta);
    std::string x, y, z;
    p.ReadParameters(x, y, z);
    EXPECT_EQ(Draw3D->View.Alpha, c.a) << c.alpha;
    EXPECT_EQ(Draw3D->View.Beta, c.b) << c.beta;
    EXPECT_EQ(p.SpinEditAlfa->Text(), c.alpha);  // the box keeps showing its text
  }
}

TEST_F(PanelTest, OverflowStopsWhereItStands) {
  TControl_Panel& p = *Control_Panel;
  // In SetY2: the fields are stored, Y2 and its text are not.
  p.EditX1->SetText("-1e308");
  p.EditX2->SetText("1e308");
  FocusOn(p.EditX1);
  PressTab();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Floating point overflow.");
  EXPECT_EQ(p.EditY2->Text(), "9.8");
  EXPECT_EQ(Draw3D->View.X2, 1e308);
  // In ReadParameters: the fields before the bad one are new, the rest old, and no plot.
  p.EditX1->SetText("-8");
  p.EditX2->SetText("8");
  p.EditY1->SetText("1e999");
  Activate(Draw3D);
  Activate(Control_Panel);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, "Floating point overflow.");
  EXPECT_EQ(Draw3D->View.X1, -8);
  EXPECT_EQ(Draw3D->View.Y1, -4.2);
  EXPECT_TRUE(plots.empty());
}

// The spin boxes, driven by keys and clicks, with the plots they cause.
class SpinTest : public ProgramTest {
 protected:
  std::vector<double> Alphas() const {
    std::vector<double> out;
    for (const auto& p : plots) out.push_back(p.alpha);
    return out;
  }
};

TEST_F(SpinTest, ArrowsStepAndClampAndOnlyAChangePlots) {
  forms::TSpinEdit* alfa = Control_Panel->SpinEditAlfa;
  alfa->SetText("355");
  plots.clear();
  FocusOn(Control_Panel->EditX1);
  QTest::mouseClick(alfa->UpButton(), Qt::LeftButton);
  EXPECT_EQ(alfa->Text(), "359");
  EXPECT_EQ(Alphas(), std::vector<double>{359});
  // The arrow took the focus into the box, so EditX1's OnExit ran.
  EXPECT_EQ(QApplication::focusWidget(), alfa->FocusWidget());
  EXPECT_EQ(Control_Panel->EditY2->Text(), "9.80");
  QTest::mouseClick(alfa->UpButton(), Qt::LeftButton);
  EXPECT_EQ(alfa->Text(), "359");
  EXPECT_EQ(plots.size(), 1u);
  alfa->SetText("0");
  plots.clear();
  QTest::keyClick(alfa->FocusWidget(), Qt::Key_Down);
  EXPECT_EQ(alfa->Text(), "0");
  EXPECT_TRUE(plots.empty());
  QTest::keyClick(alfa->FocusWidget(), Qt::Key_Up);
  EXPECT_EQ(Alphas(), std::vector<double>{5});
  QTest::mouseClick(Control_Panel->SpinEditBeta->DownButton(), Qt::LeftButton);
  EXPECT_EQ(Control_Panel->SpinEditBeta->Text(), "29");
}

TEST_F(SpinTest, HoldingAnArrowRepeats) {
  forms::TSpinEdit* beta = Control_Panel->SpinEditBeta;
  // Repeats come at once here, not after the platform's delay: the test waits for them.
  beta->UpButton()->setAutoRepeatDelay(1);
  beta->UpButton()->setAutoRepeatInterval(1);
  QTest::mousePress(beta->UpButton(), Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([beta] { return beta->Value() > 32; }, 10000));
  QTest::mouseRelease(beta->UpButton(), Qt::LeftButton);
  EXPECT_GT(beta->Value(), 32);
  EXPECT_EQ(plots.size(), static_cast<size_t>(beta->Value() - 30));
}

// Repeats of a held key that waited behind a plot are dropped; a fresh repeat, and every
// separate press, steps.
TEST_F(SpinTest, StaleKeyRepeatsAreDropped) {
  forms::TSpinEdit* alfa = Control_Panel->SpinEditAlfa;
  FocusOn(alfa);
  plots.clear();
  auto now = std::chrono::steady_clock::time_point{};
  alfa->Clock = [&now] { return now; };
  const auto repeat = [alfa] {
    QKeyEvent event(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(alfa->FocusWidget(), &event);
  };
  QTest::keyPress(alfa->FocusWidget(), Qt::Key_Up);
  for (int k = 0; k < 5; ++k) repeat();  // delivered at once, as after a plot that held them
  EXPECT_EQ(alfa->Text(), "35");
  now += std::chrono::milliseconds(40);  // a repeat that comes well after the last step
  repeat();
  EXPECT_EQ(alfa->Text(), "40");
  QTest::keyClick(alfa->FocusWidget(), Qt::Key_Up);
  QTest::keyClick(alfa->FocusWidget(), Qt::Key_Up);
  EXPECT_EQ(alfa->Text(), "50");
  EXPECT_EQ(Alphas(), (std::vector<double>{35, 40, 45, 50}));
}

TEST_F(SpinTest, StepsGoFromTheValueRead) {
  forms::TSpinEdit* alfa = Control_Panel->SpinEditAlfa;
  FocusOn(alfa);
  alfa->SetText("abc");  // reads as the minimum
  QTest::keyClick(alfa->FocusWidget(), Qt::Key_Up);
  EXPECT_EQ(alfa->Text(), "5");
  alfa->SetText("400");  // read unclamped, written clamped
  QTest::keyClick(alfa->FocusWidget(), Qt::Key_Down);
  EXPECT_EQ(alfa->Text(), "359");
  alfa->SetText("99999999999");  // beyond 32 bits: the minimum
  EXPECT_EQ(alfa->Value(), 0);
}

// The boxes make the sketch as typed, and loading one writes them as a person would: y2
// follows the x range, and the whole sketch is plotted once, with no error from a half-written
// panel (LN(t) with the old t1 = 0 would fail).
TEST_F(PanelTest, SketchOfTheBoxesAndLoadingOne) {
  EXPECT_EQ(Doc().Sketch(), scene::TSketch{});
  scene::TSketch s;
  s.x = "LN(t)";
  s.t1 = "1";
  s.t2 = "5";
  s.x1 = "-2";
  s.x2 = "2";
  s.y1 = "-1";
  s.alpha = "45";
  s.beta = "60";
  Doc().Load(s);
  Doc().RequestPlot();
  Settle();
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;
  ASSERT_EQ(plots.size(), 1u);
  EXPECT_EQ(plots[0].alpha, 45);
  EXPECT_EQ(plots[0].beta, 60);
  EXPECT_EQ(plots[0].x1, -2);
  EXPECT_EQ(plots[0].y2, 3);
  EXPECT_EQ(plots[0].t1, 1);
  scene::TSketch shown = s;
  shown.y2 = "3.00";
  EXPECT_EQ(Doc().Sketch(), shown);
  // Loading what the boxes hold plots again, the same.
  Doc().Load(shown);
  Doc().RequestPlot();
  Settle();
  ASSERT_EQ(plots.size(), 2u);
  EXPECT_EQ(plots[1].y2, 3);
}

TEST_F(SpinTest, TypingPlotsOnEveryChange) {
  forms::TSpinEdit* alfa = Control_Panel->SpinEditAlfa;
  Clear(alfa);
  EXPECT_EQ(Alphas(), std::vector<double>{0.1});
  plots.clear();
  QTest::keyClicks(alfa->FocusWidget(), "120");
  EXPECT_EQ(Alphas(), (std::vector<double>{1, 12, 120}));

  Clear(alfa);
  plots.clear();
  QTest::keyClicks(alfa->FocusWidget(), "400");
  EXPECT_EQ(Alphas(), (std::vector<double>{4, 40, 400}));
  PressTab();  // leaving the box clamps to the limit, and that is a change too
  EXPECT_EQ(alfa->Text(), "359");
  EXPECT_EQ(Alphas(), (std::vector<double>{4, 40, 400, 359}));
}

TEST_F(SpinTest, EmptiedBoxStaysEmpty) {
  forms::TSpinEdit* beta = Control_Panel->SpinEditBeta;
  Clear(beta);
  ASSERT_EQ(plots.size(), 1u);
  EXPECT_EQ(plots[0].beta, 0.1);
  PressTab();
  EXPECT_EQ(beta->Text(), "");
  EXPECT_EQ(plots.size(), 1u);
}

TEST_F(SpinTest, RefusedKeysBeepAndChangeNothing) {
  forms::TSpinEdit* alfa = Control_Panel->SpinEditAlfa;
  FocusOn(alfa);
  QTest::keyClick(alfa->FocusWidget(), Qt::Key_End);
  const int beeps = app->BeepCount();
  for (Qt::Key key : {Qt::Key_A, Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Slash})
    QTest::keyClick(alfa->FocusWidget(), key);
  EXPECT_EQ(app->BeepCount(), beeps + 5);
  EXPECT_EQ(alfa->Text(), "30");
  EXPECT_TRUE(plots.empty());
  // Digits, signs, the point and Backspace go through.
  QTest::keyClicks(alfa->FocusWidget(), "-+.");
  QTest::keyClick(alfa->FocusWidget(), Qt::Key_Backspace);
  EXPECT_EQ(alfa->Text(), "30-+");
  EXPECT_EQ(app->BeepCount(), beeps + 5);
}

}  // namespace
