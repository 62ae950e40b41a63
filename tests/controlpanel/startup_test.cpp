/*
 * Checks how the program starts, goes on after trouble and ends, on the windows that the
 * ProgramTest fixture has just opened. Start-up's own plots are dropped before a test begins, so
 * `plots` holds what the test's keys, clicks and activations caused. `boxes` is not emptied, so a
 * message from start-up would show there. To get a plot, tests step the alpha box or go to the
 * view window and back to the panel.
 */
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

#include "support.h"

namespace {

using StartUpTest = ProgramTest;

TEST_F(StartUpTest, WindowsInTheirPlaces) {
  // The evaluator window came first and is the main window, disabled and never shown.
  EXPECT_EQ(app->MainForm(), CalculForm);
  EXPECT_FALSE(CalculForm->Visible());
  EXPECT_FALSE(CalculForm->Enabled());
  EXPECT_EQ(CalculForm->Caption(), "CalculForm");
  EXPECT_EQ(CalculForm->Left(), 1277);
  EXPECT_EQ(CalculForm->Top(), -12);

  EXPECT_TRUE(Control_Panel->Visible());
  EXPECT_EQ(Control_Panel->Caption(), "Control panel");
  EXPECT_EQ(Control_Panel->Left(), 110);
  EXPECT_EQ(Control_Panel->Top(), 2);

  EXPECT_TRUE(Draw3D->Visible());
  EXPECT_EQ(Draw3D->Caption(), "");
  EXPECT_EQ(Draw3D->Left(), 50);
  EXPECT_EQ(Draw3D->Top(), 220);
  EXPECT_EQ(Draw3D->ClientWidth(), 600);
  EXPECT_EQ(Draw3D->ClientHeight(), 600);
  EXPECT_EQ(Draw3D->Panel->Width(), 600);
  EXPECT_EQ(Draw3D->Image->Left(), 1);
  EXPECT_EQ(Draw3D->Image->Top(), 1);
  EXPECT_EQ(Draw3D->Image->Width(), 600);
  EXPECT_EQ(Draw3D->View.Bitmap.Width(), 600);
  EXPECT_EQ(Draw3D->View.Bitmap.Height(), 600);
  EXPECT_FALSE(Draw3D->MemoryImage->Visible());

  // The first activation put the focus in EditX1 and drew the first picture with the
  // evaluator that was created before the panel.
  EXPECT_EQ(Control_Panel->Widget()->focusWidget(), Control_Panel->EditX1->FocusWidget());
  EXPECT_EQ(app->ActiveForm(), Control_Panel);
  EXPECT_TRUE(PixelIs(300, 100, 0, 0, 0));  // on the z axis
  EXPECT_GT(CountColour(255, 0, 0), 0);
  // VarT keeps the last t the evaluator was given. The default range ends at 12.56, so a value
  // above 12 means the first curve was computed almost to its end or beyond.
  EXPECT_GT(CalculForm->Calcul.VarT, 12);
  EXPECT_TRUE(boxes.empty());
}

// A first file that cannot be read is told; the last session's, before one has ended, in words.
TEST_F(StartUpTest, AFirstFileThatCannotBeReadIsTold) {
  const std::string missing = ::testing::TempDir() + "/no-such-session/last.curve";
  const struct {
    bool last;
    forms::TBoxKind kind;
    std::string text;
  } cases[] = {
      {true, forms::TBoxKind::Information,
       "There is no earlier session to open: the panel starts as it does the first time."},
      {false, forms::TBoxKind::Error,
       "Cannot open the curve:\n" + missing + ": No such file or directory"},
  };
  // Both cases pass the same path: `last` alone chooses between the notice, which names no file,
  // and the error, which does. Emptying `boxes` each round makes the size of 1 count a single
  // call.
  for (const auto& c : cases) {
    boxes.clear();
    FirstFileUnread(*program, missing, c.last);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, c.kind);
    EXPECT_EQ(boxes[0].text, c.text);
  }
}

TEST_F(StartUpTest, ExitEndsTheProgramWithZero) {
  QTest::mouseClick(Control_Panel->Exit_Button->PushButton(), Qt::LeftButton);
  EXPECT_TRUE(app->Terminated());
  EXPECT_EQ(app->ExitCode(), 0);
  EXPECT_FALSE(Draw3D->Visible());
}

TEST_F(StartUpTest, ExitFromEditX1RunsSetY2First) {
  Type(Control_Panel->EditX1, "0");  // "-70"
  // The click takes the focus out of EditX1 before the button acts, so SetY2 still runs. The view
  // is 600 by 600, so y2 is y1 plus the x range: -4.2 + (7 + 70) = 72.80.
  QTest::mouseClick(Control_Panel->Exit_Button->PushButton(), Qt::LeftButton);
  EXPECT_EQ(Control_Panel->EditY2->Text(), "72.80");
  EXPECT_TRUE(app->Terminated());
}

TEST_F(StartUpTest, ExitWithTheViewWindowHidden) {
  Draw3D->Widget()->close();
  ASSERT_FALSE(Draw3D->Visible());
  EXPECT_FALSE(app->Terminated());
  QTest::mouseClick(Control_Panel->Exit_Button->PushButton(), Qt::LeftButton);
  EXPECT_TRUE(app->Terminated());
  EXPECT_EQ(app->ExitCode(), 0);
}

TEST_F(StartUpTest, ClosingThePanelEndsTheProgram) {
  Control_Panel->Widget()->close();
  EXPECT_TRUE(app->Terminated());
  EXPECT_EQ(app->ExitCode(), 0);
}

TEST_F(StartUpTest, ClosedViewWindowComesBackWithTheNextPlot) {
  Draw3D->Widget()->close();
  ASSERT_FALSE(Draw3D->Visible());
  FocusOn(Control_Panel->SpinEditAlfa);
  QTest::keyClick(Control_Panel->SpinEditAlfa->FocusWidget(), Qt::Key_Up);
  // The key steps alpha by 5, from 30 to 35. The plot may run on the worker, so the window is
  // looked at only after Settle has waited for it.
  Settle();
  EXPECT_EQ(plots.size(), 1u);
  EXPECT_TRUE(Draw3D->Visible());
  EXPECT_EQ(plots.back().alpha, 35);
}

TEST_F(StartUpTest, ComingBackFromTheViewWindowPlots) {
  Activate(Draw3D);
  EXPECT_TRUE(plots.empty());
  Activate(Control_Panel);
  EXPECT_EQ(plots.size(), 1u);
  // The focus went back to the control that had it.
  EXPECT_EQ(QApplication::focusWidget(), Control_Panel->EditX1->FocusWidget());
}

TEST_F(StartUpTest, FaultInAHandlerGoesToTheErrorReportAndTheProgramGoesOn) {
  // An x range of no width makes the plot divide by zero. Setting the text plots nothing by
  // itself; the fault comes when the panel is activated again.
  Control_Panel->EditX1->SetText("5");
  Control_Panel->EditX2->SetText("5");
  Activate(Draw3D);
  Activate(Control_Panel);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].kind, forms::TBoxKind::ErrorReport);
  EXPECT_EQ(boxes[0].caption, "spacecurve");
  EXPECT_EQ(boxes[0].text, "Floating point division by zero.");
  // The picture stays as ClearImage left it: white.
  EXPECT_EQ(CountColour(255, 255, 255), 600 * 600);
  // The next plot works again.
  Control_Panel->EditX1->SetText("-7");
  Control_Panel->EditX2->SetText("7");
  Activate(Draw3D);
  Activate(Control_Panel);
  // Still 1, because `boxes` was not emptied in between: the second plot raised no message.
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_GT(CountColour(255, 0, 0), 0);
}

}  // namespace
