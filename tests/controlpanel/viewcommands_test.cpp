// The picture's mouse and key commands on the offscreen platform: each writes the panel's
// boxes as typed and plots through them.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QTimer>
#include <QWheelEvent>

#include "graph3d/window_fit.h"
#include "platform/rtl/numformat.h"
#include "support.h"

namespace {

class ViewCommandsTest : public ProgramTest {
 protected:
  QWidget* Picture() const { return Draw3D->Image->Widget(); }
  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(Picture(), Qt::LeftButton, Qt::NoModifier, from);
    // The way there in steps, as a pointer moves.
    for (int k = 1; k <= 10; ++k) {
      const QPoint at = from + (to - from) * k / 10;
      QMouseEvent move(QEvent::MouseMove, at, Picture()->mapToGlobal(at), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(Picture(), &move);
    }
    QApplication::processEvents();
    QTest::mouseRelease(Picture(), Qt::LeftButton, Qt::NoModifier, to);
    Settle();
  }
  void Wheel(int delta, QPoint at) {
    QWheelEvent wheel(at, Picture()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Picture(), &wheel);
    Settle();
  }
  static double Number(forms::TEdit* edit) { return std::stod(edit->Text()); }
};

TEST_F(ViewCommandsTest, DraggingTurnsTheViewThroughTheAngleBoxes) {
  Drag({300, 300}, {400, 300});  // 100 px right: 50 degrees
  EXPECT_EQ(Control_Panel->SpinEditAlfa->Text(), "80");
  EXPECT_EQ(Control_Panel->SpinEditBeta->Text(), "30");
  ASSERT_FALSE(plots.empty());
  EXPECT_EQ(plots.back().alpha, 80);
  // Left past 0 wraps round; up past the top stops at 90 (which the plot steps off, as ever).
  Drag({300, 300}, {100, 100});
  EXPECT_EQ(Control_Panel->SpinEditAlfa->Text(), "340");
  EXPECT_EQ(Control_Panel->SpinEditBeta->Text(), "90");
  EXPECT_EQ(plots.back().beta, 89.9);
  // A press that moves a pixel or two is a click: nothing changes and nothing plots.
  plots.clear();
  Drag({300, 300}, {302, 301});
  EXPECT_EQ(Control_Panel->SpinEditAlfa->Text(), "340");
  EXPECT_TRUE(plots.empty());
}

TEST_F(ViewCommandsTest, WheelZoomsAboutThePointer) {
  const QPoint at(420, 150);
  const graph3d::TView3D& v = Draw3D->View;
  const double u = (at.x() - v.OriginX) / v.ScaleX, w = (v.OriginY - at.y()) / v.ScaleY;
  const double width = v.X2 - v.X1;
  Wheel(240, at);  // two notches in
  EXPECT_NEAR(Number(Control_Panel->EditX2) - Number(Control_Panel->EditX1), width / 1.5625,
              width / 500);
  // The point under the pointer stays there, within the typed numbers' rounding.
  EXPECT_NEAR(v.ScaleX * u + v.OriginX, at.x(), 1);
  EXPECT_NEAR(v.OriginY - v.ScaleY * w, at.y(), 1);
  // The top end followed, as leaving the boxes makes it, and the plot used the boxes.
  EXPECT_EQ(Control_Panel->EditY2->Text(), rtl::FormatFixed(v.Y2, 4, 2));
  EXPECT_EQ(plots.back().x1, Number(Control_Panel->EditX1));
  EXPECT_LE(Control_Panel->EditX1->Text().size(), 7u) << Control_Panel->EditX1->Text();
  Wheel(-240, at);  // and out again
  EXPECT_NEAR(Number(Control_Panel->EditX2) - Number(Control_Panel->EditX1), width, width / 500);
}

// A zoom in and out again gives back the numbers as typed, and nothing is unsaved.
TEST_F(ViewCommandsTest, ZoomInAndOutGivesBackTheTypedNumbers) {
  Control_Panel->ZoomAtCentre(1);
  Settle();
  EXPECT_NE(Control_Panel->EditX1->Text(), "-7");
  EXPECT_TRUE(Doc().Unsaved());
  Control_Panel->ZoomAtCentre(-1);
  Settle();
  EXPECT_EQ(Control_Panel->EditX1->Text(), "-7");
  EXPECT_EQ(Control_Panel->EditX2->Text(), "7");
  EXPECT_EQ(Control_Panel->EditY1->Text(), "-4.2");
  EXPECT_FALSE(Doc().Unsaved());
}

TEST_F(ViewCommandsTest, FitShowsEverythingTheLastPlotDrew) {
  const graph3d::TExtent drawn = Draw3D->View.Drawn;
  ASSERT_FALSE(drawn.Empty());
  // The default helix reaches above the picture.
  EXPECT_GT(drawn.vMax, Draw3D->View.Y2);
  Control_Panel->Fit();
  Settle();
  const graph3d::TView3D& v = Draw3D->View;
  EXPECT_GE(drawn.uMin, v.X1);
  EXPECT_LE(drawn.uMax, v.X2);
  EXPECT_GE(drawn.vMin, v.Y1);
  EXPECT_LE(drawn.vMax, v.Y2);
  // Not much more than the margins: the taller span fills all but a few percent.
  EXPECT_GT((drawn.vMax - drawn.vMin) / (v.Y2 - v.Y1), 0.85);
  for (forms::TEdit* e : {Control_Panel->EditX1, Control_Panel->EditX2, Control_Panel->EditY1})
    EXPECT_LE(e->Text().size(), 5u) << e->Text();
  // Nothing drawn reaches the picture's edge.
  for (int k = 0; k < 600; ++k) {
    EXPECT_TRUE(PixelIs(k, 0, 255, 255, 255) && PixelIs(k, 599, 255, 255, 255)) << k;
    EXPECT_TRUE(PixelIs(0, k, 255, 255, 255) && PixelIs(599, k, 255, 255, 255)) << k;
  }
}

TEST_F(ViewCommandsTest, EnterAndF5RedrawWithTheBoxsLeaveRule) {
  Type(Control_Panel->EditRovZ, "/2");  // z = t/2
  plots.clear();
  QTest::keyClick(Control_Panel->EditRovZ->FocusWidget(), Qt::Key_Return);
  Settle();
  EXPECT_EQ(plots.size(), 1u);
  EXPECT_EQ(QApplication::focusWidget(), Control_Panel->EditRovZ->FocusWidget());
  EXPECT_TRUE(boxes.empty());
  // A new x1 takes effect with its top end.
  Clear(Control_Panel->EditX1);
  QTest::keyClicks(Control_Panel->EditX1->FocusWidget(), "-10");
  plots.clear();
  QTest::keyClick(Control_Panel->EditX1->FocusWidget(), Qt::Key_F5);
  Settle();
  ASSERT_EQ(plots.size(), 1u);
  EXPECT_EQ(plots[0].x1, -10);
  EXPECT_EQ(Control_Panel->EditY2->Text(), "12.80");
  EXPECT_EQ(plots[0].y2, 12.8);
  // F5 in the picture's window plots too.
  Activate(Draw3D);
  plots.clear();
  QTest::keyClick(Draw3D->Widget(), Qt::Key_F5);
  Settle();
  EXPECT_EQ(plots.size(), 1u);
}

TEST_F(ViewCommandsTest, CopyPutsThePictureOnTheClipboard) {
  Activate(Draw3D);
  QTest::keyClick(Draw3D->Widget(), Qt::Key_C, Qt::ControlModifier);
  const QImage copied = QApplication::clipboard()->image();
  ASSERT_EQ(copied.size(), QSize(600, 600));
  EXPECT_EQ(DifferingPixels(copied), 0);
}

TEST_F(ViewCommandsTest, SaveWritesThePngAndAFailedSaveSaysWhy) {
  const auto saveAs = [](const QString& name) {
    WhenModal<QFileDialog>([name](QFileDialog* dialog) {
      // Typed into the name box, as a person would.
      auto* nameBox = dialog->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(nameBox, nullptr);
      nameBox->setText(name);
      QMetaObject::invokeMethod(dialog, "accept");
    });
    Control_Panel->SavePicture();
  };
  // A folder of this run's own: the same test may run at once in another process.
  const QString dir = QDir::tempPath() + "/spacecurve-save-test-" +
                      QString::number(QCoreApplication::applicationPid());
  QDir(dir).removeRecursively();
  QDir().mkpath(dir);
  saveAs(dir + "/picture");  // the ending is added
  const QImage saved(dir + "/picture.png");
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(DifferingPixels(saved), 0);
  EXPECT_TRUE(boxes.empty());
  // The same plot as vector paths, chosen by the name's ending.
  saveAs(dir + "/picture.svg");
  QFile svg(dir + "/picture.svg");
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  const QByteArray text = svg.readAll();
  EXPECT_TRUE(text.contains("<svg") && text.contains("viewBox=\"0 0 600 600\""));
  EXPECT_TRUE(text.contains("#ff0000")) << "no red curve";
  saveAs(dir + "/picture.pdf");
  QFile pdf(dir + "/picture.pdf");
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
  EXPECT_TRUE(boxes.empty());
  // And as a TikZ picture for a LaTeX document.
  saveAs(dir + "/picture.tex");
  QFile tex(dir + "/picture.tex");
  ASSERT_TRUE(tex.open(QIODevice::ReadOnly));
  const QByteArray tikz = tex.readAll();
  EXPECT_TRUE(tikz.contains("\\begin{tikzpicture}") && tikz.contains("{RGB}{255,0,0}"))
      << tikz.left(300).toStdString();
  EXPECT_TRUE(boxes.empty());
  // A name whose ending is no kind of picture is refused, not written as a PNG.
  saveAs(dir + "/picture.jpg");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("none of .png, .svg, .pdf"), std::string::npos) << boxes[0].text;
  EXPECT_FALSE(QFile::exists(dir + "/picture.jpg"));
  boxes.clear();
  saveAs(dir + "/no/such/folder/picture.png");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("no/such/folder/picture.png"), std::string::npos) << boxes[0].text;
  // A sketch refused before anything was drawn: the older picture is not saved as its.
  Doc().Set(&scene::TSketch::n, "1.5");
  Control_Panel->Krivka(nullptr);
  Settle();
  boxes.clear();
  Control_Panel->SavePicture();  // told before any dialog
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text.rfind("Nothing was drawn to save:\n", 0), 0u) << boxes[0].text;
  QDir(dir).removeRecursively();
}

}  // namespace

namespace {

// Undo and Redo: each change a person makes is one step, named; undoing writes every box and
// plots once; the picture's gestures are one step each.
TEST_F(ViewCommandsTest, UndoAndRedoTakeTheStepsBack) {
  document::THistory& history = Doc().History;
  ASSERT_FALSE(history.CanUndo());
  const scene::TSketch start = Doc().Sketch();
  // A box left with a changed text.
  Type(Control_Panel->EditRovZ, "/2");
  PressTab();
  EXPECT_EQ(history.UndoName(), "z(r,s)=");
  // A drag from press to release, however many plots it made.
  Drag({300, 300}, {400, 250});
  EXPECT_EQ(history.UndoName(), "Turn the view");
  const scene::TSketch turned = Doc().Sketch();
  // Two notches of the wheel in a run.
  Wheel(120, {300, 300});
  Wheel(120, {300, 300});
  EXPECT_EQ(history.UndoName(), "Zoom");
  plots.clear();
  ASSERT_TRUE(Doc().Undo());
  Settle();
  EXPECT_EQ(Doc().Sketch().x1, turned.x1);
  EXPECT_EQ(plots.size(), 1u);  // every box written, one plot
  ASSERT_TRUE(Doc().Undo());
  Settle();
  EXPECT_EQ(Control_Panel->SpinEditAlfa->Text(), start.alpha);
  EXPECT_EQ(Control_Panel->EditRovZ->Text(), "t/2");
  EXPECT_EQ(history.RedoName(), "Turn the view");
  // The keys of the curve window's Edit menu work from the picture too.
  QTest::keyClick(Draw3D->Widget(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Control_Panel->EditRovZ->Text(), "t");
  QTest::keyClick(Draw3D->Widget(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Control_Panel->EditRovZ->Text(), "t/2");
  QTest::keyClick(Draw3D->Widget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Doc().Sketch().alpha, turned.alpha);
  // Inside a box, Ctrl+Z is the box's own undo of typing; the sketch's steps stay.
  Type(Control_Panel->EditRovX, "+1");
  QTest::keyClick(Control_Panel->EditRovX->FocusWidget(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Control_Panel->EditRovX->Text(), start.x);
  EXPECT_EQ(Doc().Sketch().alpha, turned.alpha);
  EXPECT_EQ(history.UndoName(), "Turn the view");
}

// A held arrow of an angle box is one step.
TEST_F(ViewCommandsTest, AHeldArrowIsOneStep) {
  FocusOn(Control_Panel->SpinEditAlfa);
  for (int k = 0; k < 12; ++k)
    QTest::keyClick(Control_Panel->SpinEditAlfa->FocusWidget(), Qt::Key_Up);
  Settle();
  EXPECT_NE(Control_Panel->SpinEditAlfa->Text(), "30");
  EXPECT_EQ(Doc().History.UndoName(), "Horizontal angle");
  ASSERT_TRUE(Doc().Undo());
  Settle();
  EXPECT_EQ(Control_Panel->SpinEditAlfa->Text(), "30");
  EXPECT_FALSE(Doc().History.CanUndo());
}

}  // namespace

namespace {

// After a plot slower than a frame, plots are drawn off the windows' thread: the older
// picture stays until the new one is ready, and of the requests made meanwhile only the
// newest is drawn.
TEST_F(ViewCommandsTest, SlowPlotsAreDrawnOffTheWindowsThread) {
  // Slow enough that the requests below come while it is drawn; its texts drawn there too.
  Doc().Set(&scene::TSketch::adaptive, "on");
  Doc().Set(&scene::TSketch::labels, "on");
  Control_Panel->EditRovX->SetText("sin(40*t)*cos(37*t)+sin(sin(sin(sin(sin(t)))))");
  Control_Panel->Krivka(nullptr);
  Control_Panel->BackgroundAfterMs = 0;
  const QImage before = Draw3D->Image->Widget()->grab().toImage();
  plots.clear();
  Control_Panel->SpinEditAlfa->SetText("60");  // plots at once, off the windows' thread
  ASSERT_TRUE(Control_Panel->Plotting());
  EXPECT_EQ(DifferingPixels(before), 0);  // the older picture stays meanwhile
  EXPECT_TRUE(plots.empty());
  Control_Panel->SpinEditAlfa->SetText("70");  // waits
  Control_Panel->SpinEditAlfa->SetText("80");  // and takes the place of the one that waited
  ASSERT_TRUE(QTest::qWaitFor([] { return !Control_Panel->Plotting(); }, 20000));
  ASSERT_EQ(plots.size(), 2u);
  EXPECT_EQ(plots[0].alpha, 60);
  EXPECT_EQ(plots[1].alpha, 80);
  EXPECT_GT(DifferingPixels(before), 0);
  // The picture is the one the windows' own thread draws for the same sketch.
  const int red = CountColour(255, 0, 0);
  Control_Panel->BackgroundAfterMs = -1;
  Control_Panel->Krivka(nullptr);
  EXPECT_EQ(CountColour(255, 0, 0), red);
  // A failure found off the windows' thread is one box, after the picture.
  Control_Panel->BackgroundAfterMs = 0;
  boxes.clear();
  Control_Panel->EditRovY->SetText("ln(t-5)");
  Doc().Set(&scene::TSketch::adaptive, "off");
  Control_Panel->Krivka(nullptr);
  ASSERT_TRUE(QTest::qWaitFor([] { return !Control_Panel->Plotting(); }, 20000));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Záporný argument logaritmu");
  EXPECT_TRUE(Doc().LastPlot().failed);
}

// On the worker a plot keeps what it keeps on the windows' thread: a resize while it is drawn
// gives the picture at the new size, as the windows' thread draws it; a drag and a run of
// wheel notches are one step each by their names; a failure superseded before it is shown
// raises no box.
TEST_F(ViewCommandsTest, TheWorkerKeepsWhatTheWindowsThreadKeeps) {
  Doc().Set(&scene::TSketch::adaptive, "on");
  Control_Panel->EditRovX->SetText("sin(40*t)*cos(37*t)+sin(sin(sin(sin(sin(t)))))");
  Control_Panel->Krivka(nullptr);
  Settle();
  Control_Panel->BackgroundAfterMs = 0;
  Control_Panel->SpinEditAlfa->SetText("60");
  ASSERT_TRUE(Control_Panel->Plotting());
  Draw3D->SetClientWidth(500);
  Draw3D->SetClientHeight(400);
  Settle();
  ASSERT_EQ(Draw3D->View.Bitmap.Width(), 500);
  ASSERT_EQ(Draw3D->View.Bitmap.Height(), 400);
  const QImage worker = Draw3D->Image->Widget()->grab().toImage();
  Control_Panel->BackgroundAfterMs = -1;
  Control_Panel->Krivka(nullptr);
  EXPECT_EQ(DifferingPixels(worker), 0);
  // A drag, its moves drawn on the worker, is one step; so is a run of notches.
  Control_Panel->BackgroundAfterMs = 0;
  forms::TImage& image = *Draw3D->Image;
  image.OnDragStart();
  for (int k = 1; k <= 4; ++k) {
    image.OnDrag(6 * k, -4 * k);
    QTest::qWait(30);
  }
  Settle();
  EXPECT_EQ(Doc().History.UndoName(), "Turn the view");
  ASSERT_TRUE(Doc().Undo());
  Settle();
  EXPECT_EQ(Doc().Sketch().alpha, "60");
  for (int k = 0; k < 3; ++k) Control_Panel->ZoomAt(1, 250, 200);
  Settle();
  EXPECT_EQ(Doc().History.UndoName(), "Zoom");
  ASSERT_TRUE(Doc().Undo());
  EXPECT_EQ(Doc().History.UndoName(), "Horizontal angle");  // the angle typed before
  // A failing sketch superseded by a good one before it is shown: no box.
  Settle();
  boxes.clear();
  Control_Panel->EditRovY->SetText("ln(t-5)");
  Control_Panel->Krivka(nullptr);
  Control_Panel->EditRovY->SetText("2.8*sin(t)");
  Control_Panel->Krivka(nullptr);
  Settle();
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;
  EXPECT_FALSE(Doc().LastPlot().failed);
}

}  // namespace
