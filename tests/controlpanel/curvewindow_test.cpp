// The curve window: opening a file into the boxes, the unsaved mark, saving, a bad file, the
// question before unsaved work is replaced, and what is kept in the state folder.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <sys/stat.h>

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QProgressDialog>
#include <QSpinBox>
#include <QTimer>
#include <QUrl>

#include "controlpanel/curvewindow.h"
#include "platform/files/filewrite.h"
#include "platform/picture/video.h"
#include "session/session.h"
#include "support.h"

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class CurveWindowTest : public ProgramTest {
 protected:
  void SetUp() override {
    folder = std::filesystem::path(::testing::TempDir()) /
             ("curves-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    setenv("XDG_STATE_HOME", (folder / "state").c_str(), 1);
    ProgramTest::SetUp();
    // A question on screen would wait for ever: one that is not expected fails the test.
    app->QuestionSink = [](const std::string& text) {
      ADD_FAILURE() << "asked: " << text;
      return forms::TAnswer::Cancel;
    };
    window = program->curveWindow;
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    ProgramTest::TearDown();
    std::filesystem::remove_all(folder);
  }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (folder / name).string();
    std::ofstream(path) << text;
    return path;
  }
  std::filesystem::path folder;
  TCurveWindow* window = nullptr;
};

TEST_F(CurveWindowTest, OpenLoadsTheBoxesAndTypingMarksTheWorkUnsaved) {
  EXPECT_FALSE(window->Modified());
  EXPECT_NE(window->Caption().find("untitled"), std::string::npos) << window->Caption();
  const std::string path =
      Write("half.curve", "spacecurve 1\ntitle = Half\nz = t/2\nx1 = -9\nalpha = 45\n");
  window->OpenFile(path);
  Settle();
  EXPECT_TRUE(boxes.empty());
  ASSERT_EQ(plots.size(), 1u);
  EXPECT_EQ(plots[0].alpha, 45);
  EXPECT_EQ(Control_Panel->EditRovZ->Text(), "t/2");
  EXPECT_EQ(Control_Panel->EditY2->Text(), "11.80");  // followed: 7 - -9 above -4.2
  EXPECT_NE(window->Caption().find("half.curve"), std::string::npos) << window->Caption();
  EXPECT_EQ(window->FileLabel->Caption(), "Half (half.curve)");
  EXPECT_FALSE(window->Modified());
  Type(Control_Panel->EditRovZ, "+1");
  EXPECT_TRUE(window->Modified());
  // Saving writes the boxes into the open file, silently, and the mark goes.
  ASSERT_TRUE(window->Save());
  EXPECT_FALSE(window->Modified());
  scene::TCurve saved;
  std::string error;
  ASSERT_TRUE(scene::ReadCurveFile(path, saved, error)) << error;
  EXPECT_EQ(saved.sketch.z, "t/2+1");
  EXPECT_EQ(saved.title, "Half");
  EXPECT_EQ(session::RecentFiles(), std::vector<std::string>{path});
}

TEST_F(CurveWindowTest, ABadFileIsToldAndChangesNothing) {
  const std::string path = Write("bad.curve", "spacecurve 1\nx = t\nwidth = 3\n");
  Type(Control_Panel->EditRovZ, "*2");
  app->QuestionSink = [](const std::string&) { return forms::TAnswer::Discard; };
  window->OpenFile(path);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].kind, forms::TBoxKind::Error);
  EXPECT_EQ(boxes[0].text, "Cannot open the curve:\n" + path + ":3: unknown name \"width\"");
  EXPECT_TRUE(plots.empty());
  EXPECT_EQ(Control_Panel->EditRovZ->Text(), "t*2");
  EXPECT_EQ(Control_Panel->EditRovX->Text(), "2.8*cos(t)");
  EXPECT_TRUE(window->Modified());
}

TEST_F(CurveWindowTest, UnsavedWorkIsAskedAboutFirst) {
  const std::string mine = Write("mine.curve", "spacecurve 1\nz = t/3\n");
  const std::string other = Write("other.curve", "spacecurve 1\nz = t/4\n");
  window->OpenFile(mine);
  Type(Control_Panel->EditRovZ, "+1");
  std::vector<forms::TAnswer> answers = {forms::TAnswer::Cancel, forms::TAnswer::Save};
  int asked = 0;
  app->QuestionSink = [&](const std::string&) { return answers[asked++]; };
  window->OpenFile(other);  // cancelled: the work stays
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Control_Panel->EditRovZ->Text(), "t/3+1");
  window->OpenFile(other);  // saved first, then the other opens
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(Control_Panel->EditRovZ->Text(), "t/4");
  EXPECT_NE(Slurp(mine).find("z = t/3+1\n"), std::string::npos) << Slurp(mine);
  window->OpenFile(mine);  // nothing unsaved: no question
  EXPECT_EQ(asked, 2);
}

// Open a file, change it, end; come back twice: still that file, still unsaved, and Save
// writes into it. Whatever the boxes hold comes back, characters no expression can use and all.
TEST_F(CurveWindowTest, WorkOnAFileOutlivesTwoRestarts) {
  const std::string mine = Write("mine.curve", "spacecurve 1\ntitle = Mine\nz = t/3\n");
  window->OpenFile(mine);
  Control_Panel->EditRovZ->SetText("t/3+\u03b1");
  ASSERT_TRUE(window->Modified());
  for (int restart = 0; restart < 2; ++restart) {
    std::string error;
    ASSERT_TRUE(session::SaveLastSession(Doc().Curve(), Doc().Path(), error)) << error;
    EXPECT_EQ(session::LastSessionFile(), std::filesystem::absolute(mine).string());
    Clear(Control_Panel->EditRovZ);
    app->QuestionSink = [](const std::string&) { return forms::TAnswer::Discard; };
    window->ReopenLastSession();
    EXPECT_EQ(Control_Panel->EditRovZ->Text(), "t/3+\u03b1") << restart;
    EXPECT_NE(window->Caption().find("mine.curve"), std::string::npos) << window->Caption();
    EXPECT_TRUE(window->Modified()) << restart;
  }
  ASSERT_TRUE(window->Save());
  EXPECT_FALSE(window->Modified());
  EXPECT_NE(Slurp(mine).find("z = t/3+\u03b1\n"), std::string::npos) << Slurp(mine);
  EXPECT_NE(Slurp(mine).find("title = Mine\n"), std::string::npos) << Slurp(mine);
  // Untitled work has no file to name.
  std::string error;
  window->OpenFile(Write("other.curve", "spacecurve 1\n"), false);
  ASSERT_TRUE(session::SaveLastSession(Doc().Curve(), Doc().Path(), error)) << error;
  EXPECT_EQ(session::LastSessionFile(), "");
}

// The player by a clock moved by hand: a second of a 5-second lap moves the point a fifth of
// [t1, t2], and frames with no time between them leave it where it is.
TEST_F(CurveWindowTest, PlayingGoesByTheClock) {
  std::chrono::steady_clock::time_point now{};
  Doc().Clock = [&now] { return now; };
  Clear(Control_Panel->EditT2);
  Type(Control_Panel->EditT2, "10");
  window->MoveTo("9");
  window->PlayOrPause();
  now += std::chrono::seconds(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Doc().Sketch().t0 != "9"; }, 2000));
  EXPECT_EQ(Doc().Sketch().t0, "1");  // 9 + 2 wraps at t2 = 10 to t1 + 1
  QTest::qWait(100);                  // frames without time going by
  EXPECT_EQ(Doc().Sketch().t0, "1");
  now += std::chrono::milliseconds(250);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Doc().Sketch().t0 != "1"; }, 2000));
  EXPECT_EQ(Doc().Sketch().t0, "1.5");
  window->PlayOrPause();
  EXPECT_FALSE(window->Playing());
}

// Undoing back to the saved state clears the unsaved mark; opening a file starts a new history.
TEST_F(CurveWindowTest, UndoFollowsTheUnsavedMark) {
  window->OpenFile(Write("mine.curve", "spacecurve 1\nz = t/3\n"));
  EXPECT_FALSE(Doc().History.CanUndo());
  window->Toggle(&scene::TSketch::frame, "on");
  EXPECT_TRUE(window->Modified());
  QTest::keyClick(window->Widget(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Doc().Sketch().frame, "off");
  EXPECT_FALSE(window->Modified());
  QTest::keyClick(window->Widget(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Doc().Sketch().frame, "on");
  EXPECT_TRUE(window->Modified());
  app->QuestionSink = [](const std::string&) { return forms::TAnswer::Discard; };
  window->OpenFile(Write("other.curve", "spacecurve 1\n"));
  EXPECT_FALSE(Doc().History.CanUndo());
  EXPECT_FALSE(Doc().History.CanRedo());
}

TEST_F(CurveWindowTest, TheLastSessionAndTheRecentFilesAreKept) {
  Type(Control_Panel->EditRovZ, "/5");
  std::string error;
  ASSERT_TRUE(session::SaveLastSession(Doc().Curve(), "", error)) << error;
  EXPECT_EQ(session::LastSessionPath(), (folder / "state/spacecurve/last.curve").string());
  Clear(Control_Panel->EditRovZ);
  app->QuestionSink = [](const std::string&) { return forms::TAnswer::Discard; };
  window->ReopenLastSession();
  EXPECT_EQ(Control_Panel->EditRovZ->Text(), "t/5");
  EXPECT_NE(window->Caption().find("untitled"), std::string::npos);  // not a file of the user's
  // The latest first, each once, at most eight, and the ones that are gone left out.
  std::vector<std::string> files;
  for (int k = 0; k < 10; ++k)
    files.push_back(Write(std::to_string(k) + ".curve", "spacecurve 1\n"));
  for (const std::string& f : files) session::RememberRecent(f);
  session::RememberRecent(files[3]);
  std::filesystem::remove(files[9]);
  const std::vector<std::string> recent = session::RecentFiles();
  ASSERT_EQ(recent.size(), 7u);
  EXPECT_EQ(recent[0], files[3]);
  EXPECT_EQ(recent[1], files[8]);
  EXPECT_EQ(recent[6], files[2]);
}

// With adaptive sampling (a file's switch), an undefined stretch is a note in the curve window,
// not an error box; the note goes when the curve is defined everywhere.
TEST_F(CurveWindowTest, AdaptiveSamplingTellsWhatIsUndefinedInTheWindow) {
  window->OpenFile(Write("log.curve", "spacecurve 1\nx = ln(t-1)\nt2 = 5\nadaptive = on\n"));
  Settle();
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(Doc().Sketch().adaptive, "on");
  EXPECT_EQ(window->PlotNoteLabel->Caption().rfind("x(r,s)= is undefined for t from 0 to 1\n", 0),
            0u)
      << window->PlotNoteLabel->Caption();
  EXPECT_FALSE(window->Modified());
  Doc().Set(&scene::TSketch::adaptive, "off");  // as the View menu's entry does
  window->ShowState();
  EXPECT_TRUE(window->Modified());
  Clear(Control_Panel->EditRovX);
  Type(Control_Panel->EditRovX, "t");
  Doc().Set(&scene::TSketch::adaptive, "on");
  Control_Panel->Krivka(Control_Panel);
  Settle();
  EXPECT_EQ(window->PlotNoteLabel->Caption(), "");
}

// A curve file dropped on a window opens it; a save that fails says why and keeps the mark.
TEST_F(CurveWindowTest, ADroppedFileOpensAndAFailedSaveSaysWhy) {
  const std::string path = Write("dropped.curve", "spacecurve 1\nz = t/6\n");
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
  // As the window system delivers a drop: entering first, then the drop itself.
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Draw3D->Widget(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Draw3D->Widget(), &drop);
  EXPECT_EQ(Control_Panel->EditRovZ->Text(), "t/6");
  EXPECT_EQ(Doc().Path(), path);
  Type(Control_Panel->EditRovZ, "+1");
  std::filesystem::remove_all(folder / "dropped.curve");
  std::filesystem::create_directory(folder / "dropped.curve");  // now a folder: no file there
  EXPECT_FALSE(window->Save());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text.rfind("Cannot save the curve to " + path + ":\n", 0), 0u)
      << boxes[0].text;
  EXPECT_TRUE(window->Modified());
  EXPECT_TRUE(std::filesystem::is_directory(folder / "dropped.curve"));
  // Now a pipe, which nobody reads: refused at once, never opened.
  std::filesystem::remove(folder / "dropped.curve");
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  boxes.clear();
  EXPECT_FALSE(window->Save());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Cannot save the curve to " + path + ":\nit is a pipe, not a file");
  EXPECT_TRUE(window->Modified());
}

// A file with a long note and a long paste: too long to be read again, so not written.
TEST_F(CurveWindowTest, ACurveTooLongToReadIsNotWritten) {
  const std::string longPath =
      Write("long.curve", "spacecurve 1\nnote = " + std::string(63000, 'n') + "\n");
  ASSERT_TRUE(window->OpenFile(longPath));
  QApplication::clipboard()->setText(QString(3000, '1'));
  FocusOn(Control_Panel->EditRovY);
  QTest::keyClick(Control_Panel->EditRovY->FocusWidget(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_FALSE(window->Save());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Cannot save the curve to " + longPath +
                               ":\ntoo large for a curve file (more than 64 kB)");
  scene::TCurve onDisk;
  std::string readError;
  ASSERT_TRUE(scene::ReadCurveFile(longPath, onDisk, readError)) << readError;
  EXPECT_EQ(onDisk.sketch.y, scene::TSketch{}.y);  // as it was
}

// The moving point: a file's t0, frame and circle; the steps and their ends; the readout and
// what Copy takes; playing, which an error box stops.
TEST_F(CurveWindowTest, ThePointMovesAndTellsItsNumbers) {
  window->OpenFile(Write("point.curve", "spacecurve 1\nt0 = 3\nframe = on\ncircle = on\n"));
  Settle();
  EXPECT_EQ(Doc().Sketch().t0, "3");
  EXPECT_EQ(window->PointBox->Text(), "3");
  EXPECT_EQ(window->PointSlider->Value(), 239);  // 3 / 12.56 of 1000
  // The frame's colours are in the picture.
  EXPECT_GT(CountColour(255, 140, 0), 0);
  EXPECT_GT(CountColour(128, 128, 128), 0);
  EXPECT_NE(window->Readout->Caption().find("curvature \u03ba  0.3167420814"), std::string::npos)
      << window->Readout->Caption();
  EXPECT_NE(window->ReadoutText().find("\ncurvature 0.31674208144796"), std::string::npos)
      << window->ReadoutText();
  window->Step(1);
  EXPECT_EQ(Doc().Sketch().t0, "3.1256");
  EXPECT_TRUE(window->Modified());
  for (int k = 0; k < 120; ++k) window->Step(1);
  EXPECT_EQ(Doc().Sketch().t0, "12.56");
  window->MoveTo("-5");  // typed below t1: the slider stays at its end, the numbers are at -5
  Settle();
  EXPECT_EQ(window->PointSlider->Value(), 0);
  EXPECT_EQ(window->Geometry().t, -5);
  EXPECT_NEAR(window->Geometry().arcLength, -5 * std::sqrt(8.84), 1e-12);
  // Undefined at the point: said, and nothing drawn from it.
  Clear(Control_Panel->EditRovX);
  Type(Control_Panel->EditRovX, "ln(t)");
  window->MoveTo("-1");
  Settle();
  EXPECT_NE(window->Readout->Caption().find("point  undefined: x is undefined at t = -1"),
            std::string::npos)
      << window->Readout->Caption();
  EXPECT_EQ(CountColour(255, 140, 0), 0);
  // Playing stops at the first frame whose plot fails, with one box.
  boxes.clear();
  window->PlayOrPause();
  EXPECT_TRUE(window->Playing());
  for (int k = 0; k < 50 && window->Playing(); ++k) QTest::qWait(20);
  EXPECT_FALSE(window->Playing());
  EXPECT_EQ(window->PlayButton->Caption(), "Play");
  EXPECT_EQ(boxes.size(), 1u);
  // With t2 not above t1 there is nowhere to go, and a box says so instead of a still point.
  boxes.clear();
  Control_Panel->EditT2->SetText("-1");
  window->PlayOrPause();
  EXPECT_FALSE(window->Playing());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("t2 not above t1"), std::string::npos) << boxes[0].text;
  // The t0 box says how it reads a text that is not quite a number, as the panel's boxes do.
  window->PointBox->SetText("1.5s");
  EXPECT_EQ(window->PointBox->Hint(), "Read as 15");
  window->PointBox->SetText("1.5");
  EXPECT_EQ(window->PointBox->Hint(), "");
}

// File > Export animation's writing: the GIF of the panel's sketch; a place that cannot be
// written, and frames whose plot fails, each one box.
TEST_F(CurveWindowTest, ExportsAnAnimationAndSaysWhatWentWrong) {
  scene::TAnimation animation;
  animation.frames = 6;
  const std::string path = (folder / "turn.gif").string();
  EXPECT_TRUE(window->ExportAnimationTo(path, animation));
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(Slurp(path).substr(0, 6), "GIF89a");
  EXPECT_FALSE(window->ExportAnimationTo((folder / "turn.gif" / "x.gif").string(), animation));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text.rfind("Cannot export the animation to ", 0), 0u) << boxes[0].text;
  // A pipe, which nobody reads, is refused and never opened.
  const std::string pipe = (folder / "pipe.gif").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  boxes.clear();
  EXPECT_FALSE(window->ExportAnimationTo(pipe, animation));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "Cannot export the animation to " + pipe + ":\nit is a pipe, not a file");
  boxes.clear();
  Clear(Control_Panel->EditRovZ);
  Type(Control_Panel->EditRovZ, "ln(t-5)");
  boxes.clear();
  animation.motion = scene::TAnimation::TMotion::Point;
  EXPECT_TRUE(window->ExportAnimationTo((folder / "point.gif").string(), animation));
  ASSERT_EQ(boxes.size(), 1u);  // six frames fail alike: one box
  EXPECT_EQ(boxes[0].text, "Záporný argument logaritmu");
  // The frames are the picture as the window is sized.
  Draw3D->SetClientWidth(800);
  Draw3D->SetClientHeight(500);
  Settle();
  const std::string sized = (folder / "sized.gif").string();
  EXPECT_TRUE(window->ExportAnimationTo(sized, animation));
  const QImage frame(QString::fromStdString(sized));
  EXPECT_EQ(frame.size(), QSize(800, 500));
}

// A long export runs off the windows' thread: the picture redraws meanwhile, and Cancel
// writes nothing and leaves an older file as it was.
TEST_F(CurveWindowTest, ALongExportLeavesTheWindowsAnsweringAndCancels) {
  scene::TAnimation animation;
  animation.frames = scene::kMostFrames;
  const std::string path = (folder / "long.gif").string();
  bool redrawn = false;
  window->WhileExporting = [&] {
    EXPECT_FALSE(std::filesystem::exists(path));  // the export is still drawing
    const int red = CountColour(255, 0, 0);
    // A turn, drawn at once (here, not on the plots' worker: no waiting inside the dialog).
    const int after = Control_Panel->BackgroundAfterMs;
    Control_Panel->BackgroundAfterMs = -1;
    Control_Panel->SpinEditAlfa->SetText("75");
    Control_Panel->BackgroundAfterMs = after;
    EXPECT_NE(CountColour(255, 0, 0), red);
    redrawn = true;
  };
  EXPECT_TRUE(window->ExportAnimationTo(path, animation));
  EXPECT_TRUE(redrawn);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(Slurp(path).substr(0, 6), "GIF89a");
  // Cancel as soon as the dialog shows.
  const std::string older = Write("older.gif", "older");
  window->WhileExporting = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<QProgressDialog*>(w); dialog && dialog->isVisible())
        dialog->cancel();
  };
  EXPECT_FALSE(window->ExportAnimationTo(older, animation));
  EXPECT_EQ(Slurp(older), "older");
  EXPECT_TRUE(boxes.empty());
  // The program ending meanwhile stops it too, with nothing written.
  window->WhileExporting = [] { QCoreApplication::exit(0); };
  EXPECT_FALSE(window->ExportAnimationTo(older, animation));
  EXPECT_EQ(Slurp(older), "older");
  // The ending stays asked for until the application's own loop has run and ended: without
  // that, every dialog of the tests after this one would end as soon as it opened.
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

// The View entries that make the picture readable: each redraws, marks the work unsaved and
// is kept in the file; colouring by t and by depth exclude each other.
TEST_F(CurveWindowTest, ViewEntriesForReadingThePicture) {
  const int red = CountColour(255, 0, 0);
  ASSERT_GT(red, 0);
  window->Toggle(&scene::TSketch::colourBy, "t");
  Settle();
  EXPECT_EQ(Doc().Sketch().colourBy, "t");
  EXPECT_TRUE(window->Modified());
  EXPECT_EQ(CountColour(255, 0, 0), 0);  // the curve is on the scale now
  EXPECT_GT(CountColour(68, 1, 84), 0);  // its t1 end
  window->Toggle(&scene::TSketch::colourBy, "depth");
  Settle();
  EXPECT_EQ(Doc().Sketch().colourBy, "depth");  // the other one, not both
  EXPECT_GT(CountColour(140, 0, 0), 0);         // the nearest colour
  window->Toggle(&scene::TSketch::colourBy, "depth");
  Settle();
  EXPECT_EQ(Doc().Sketch().colourBy, "off");
  EXPECT_EQ(CountColour(255, 0, 0), red);
  window->Toggle(&scene::TSketch::labels, "on");
  window->Toggle(&scene::TSketch::arrows, "on");
  Settle();
  EXPECT_GT(CountColour(70, 70, 70), 0);  // the ticks' numbers, drawn as text
  const std::string path = (folder / "readable.curve").string();
  std::string error;
  ASSERT_TRUE(picture::WriteWholeFile(scene::CurveText(Doc().Curve()), path, error)) << error;
  const std::string text = Slurp(path);
  EXPECT_NE(text.find("\nlabels = on\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\narrows = on\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\ncolour-by = off\n"), std::string::npos) << text;
}

}  // namespace

namespace {

// Smooth picture: drawn from the plot's paths, antialiased, at the screen's own resolution (a
// device pixel ratio of 2 gives twice the pixels each way; the suite runs once more so); off,
// the exact picture again.
TEST_F(CurveWindowTest, TheSmoothPictureIsDrawnAtTheScreensResolution) {
  QWidget* image = Draw3D->Image->Widget();
  const double ratio = image->devicePixelRatioF();
  if (const char* expected = std::getenv("SPACECURVE_EXPECT_RATIO")) {
    ASSERT_EQ(ratio, std::atof(expected));
  }
  const QImage exact = image->grab().toImage().convertToFormat(QImage::Format_RGB888);
  window->Toggle(&scene::TSketch::smooth, "on");
  Settle();
  ASSERT_TRUE(Draw3D->Image->ShowsSmoothPicture());
  EXPECT_TRUE(window->Modified());
  const QImage smooth = image->grab().toImage().convertToFormat(QImage::Format_RGB888);
  ASSERT_EQ(smooth.width(), std::lround(image->width() * ratio));
  ASSERT_EQ(smooth.height(), std::lround(image->height() * ratio));
  // Antialiased: many shades where the exact picture has a few colours.
  const auto colours = [](const QImage& picture) {
    std::set<QRgb> seen;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) seen.insert(picture.pixel(x, y));
    return seen.size();
  };
  EXPECT_LE(colours(exact), 8u);
  EXPECT_GE(colours(smooth), 40u);
  // The curve where the exact picture has it: every red pixel has a reddish one within a pixel
  // of its place at the screen's resolution.
  const raster::TBitmap& bitmap = Draw3D->View.Bitmap;
  int red = 0, missed = 0;
  for (int y = 2; y + 2 < bitmap.Height(); y += 3)
    for (int x = 2; x + 2 < bitmap.Width(); x += 3) {
      if (!(bitmap.Pixel(x, y) == raster::TColor{255, 0, 0})) continue;
      ++red;
      bool found = false;
      const int cx = std::lround((x + 0.5) * ratio), cy = std::lround((y + 0.5) * ratio);
      const int reach = static_cast<int>(std::ceil(1.5 * ratio));
      for (int dy = -reach; dy <= reach && !found; ++dy)
        for (int dx = -reach; dx <= reach && !found; ++dx) {
          const QRgb c = smooth.pixel(std::clamp(cx + dx, 0, smooth.width() - 1),
                                      std::clamp(cy + dy, 0, smooth.height() - 1));
          found = qRed(c) > 200 && qGreen(c) < 150 && qBlue(c) < 150;
        }
      missed += !found;
    }
  EXPECT_GT(red, 50);
  EXPECT_EQ(missed, 0);
  window->Toggle(&scene::TSketch::smooth, "on");
  Settle();
  EXPECT_FALSE(Draw3D->Image->ShowsSmoothPicture());
  EXPECT_EQ(image->grab().toImage().convertToFormat(QImage::Format_RGB888), exact);
}

// The picture window at another size: the picture fills it, y2 follows its proportions, and the
// picture is the render tool's at that size.
TEST_F(CurveWindowTest, ThePictureFillsAResizedWindow) {
  Draw3D->SetClientWidth(800);
  Draw3D->SetClientHeight(450);
  Settle();
  EXPECT_EQ(Draw3D->View.Bitmap.Width(), 800);
  EXPECT_EQ(Draw3D->View.Bitmap.Height(), 450);
  EXPECT_EQ(Draw3D->Image->Widget()->width(), 800);
  EXPECT_EQ(Control_Panel->EditY2->Text(), "9.80");  // the square's top, shown whole
  EXPECT_EQ(Doc().Sketch().y2, "9.80");
  EXPECT_FALSE(window->Modified());  // y2 is none of what a file keeps
  const std::string out = (folder / "sized.png").string();
  QProcess tool;
  tool.start(SPACECURVE_RENDER, {"--size", "800x450", "-o", QString::fromStdString(out)});
  ASSERT_TRUE(tool.waitForFinished(30000));
  ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  QImage rendered(QString::fromStdString(out));
  ASSERT_EQ(rendered.size(), QSize(800, 450));
  EXPECT_EQ(DifferingPixels(rendered), 0);
  // Fit and the wheel work at this size too: the curve stays whole in the picture.
  Control_Panel->Fit();
  Settle();
  EXPECT_GT(CountColour(255, 0, 0), 0);
  const graph3d::TExtent drawn = Draw3D->View.Drawn;
  EXPECT_GE(Draw3D->View.ScreenX(drawn.uMin), 0);
  EXPECT_LT(Draw3D->View.ScreenX(drawn.uMax), 800);
  EXPECT_GE(Draw3D->View.ScreenY(drawn.vMax), 0);
  EXPECT_LT(Draw3D->View.ScreenY(drawn.vMin), 450);
  // Back at 600 x 600, the picture as it has always been.
  Draw3D->SetClientWidth(600);
  Draw3D->SetClientHeight(600);
  Control_Panel->EditX1->SetText("-7");
  Control_Panel->EditX2->SetText("7");
  Control_Panel->EditY1->SetText("-4.2");
  Control_Panel->SetY2(nullptr);
  Settle();
  EXPECT_EQ(Control_Panel->EditY2->Text(), "9.80");
  Control_Panel->Krivka(nullptr);
  Settle();
  EXPECT_EQ(DifferingPixels(QImage(SPACECURVE_SOURCE_DIR "/tests/fixtures/helix.png")), 0);
}

}  // namespace

namespace {

// A row for each parameter the expressions read, and only those: its slider plots at once and
// is one step of the history; the picture is what the value typed in draws.
TEST_F(CurveWindowTest, AParameterRowAppearsForWhatTheExpressionsRead) {
  const auto visible = [this](char letter) {
    return window->ParameterRow(letter).slider->Visible();
  };
  for (char letter : {'r', 's', 'c', 'j', 'n'}) EXPECT_FALSE(visible(letter)) << letter;
  const int height = window->ClientHeight();
  Control_Panel->EditRovX->SetText("r*cos(t)");
  Control_Panel->EditRovY->SetText("r*sin(t)");
  EXPECT_TRUE(visible('r'));
  EXPECT_FALSE(visible('s'));
  EXPECT_FALSE(visible('c'));  // the c of cos is no parameter
  EXPECT_GT(window->ClientHeight(), height);
  // And goes once no expression reads it.
  Control_Panel->EditRovY->SetText("s*sin(t)");
  EXPECT_TRUE(visible('s'));
  Control_Panel->EditRovY->SetText("r*sin(t)");
  EXPECT_FALSE(visible('s'));
  Control_Panel->Krivka(nullptr);  // a step of its own: the typed expressions
  Settle();
  // The slider to 2.8 of [-5, 5]: the default helix, pixel for pixel.
  window->SlideParameter('r', 0.78);
  Settle();
  EXPECT_EQ(Doc().Sketch().r, "2.8");
  EXPECT_EQ(window->ParameterRow('r').value->Text(), "2.8");
  EXPECT_EQ(DifferingPixels(QImage(SPACECURVE_SOURCE_DIR "/tests/fixtures/helix.png")), 0);
  EXPECT_NE(window->Readout->Caption().find("curvature \u03ba  0.3167420814"), std::string::npos)
      << window->Readout->Caption();
  EXPECT_EQ(Doc().History.UndoName(), "Parameter r");
  // With the slider focused, the arrows step it: a hundredth of the range each.
  QWidget* slider = window->ParameterRow('r').slider->Widget();
  slider->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(slider, Qt::Key_Right);
  QTest::keyClick(slider, Qt::Key_Right);
  Settle();
  EXPECT_EQ(Doc().Sketch().r, "3");
  EXPECT_EQ(window->ParameterRow('r').value->Text(), "3");
  // A value typed outside the range widens the slider's; the range's ends are fields.
  window->ParameterRow('r').value->SetText("8");
  window->ParameterRow('r').value->DoExit();
  Settle();
  EXPECT_EQ(Doc().Sketch().r, "8");
  EXPECT_EQ(window->ParameterRow('r').slider->Value(), 1000);
  ASSERT_TRUE(Doc().Undo());
  ASSERT_TRUE(Doc().Undo());
  Settle();
  EXPECT_EQ(Doc().Sketch().r, "0");
  EXPECT_EQ(window->ParameterRow('r').value->Text(), "0");
  // n: its slider keeps to whole numbers; a value it cannot hold is one box, and no plot.
  Control_Panel->EditRovZ->SetText("n*t/10");
  EXPECT_TRUE(visible('n'));
  window->SlideParameter('n', 0.63);
  Settle();
  EXPECT_EQ(Doc().Sketch().n, "1");
  boxes.clear();
  window->ParameterRow('n').value->SetText("1.5");
  window->ParameterRow('n').value->DoExit();
  Settle();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("whole number"), std::string::npos) << boxes[0].text;
  // Gone from the expressions, the rows go and the window is as it was.
  Control_Panel->EditRovX->SetText("2.8*cos(t)");
  Control_Panel->EditRovY->SetText("2.8*sin(t)");
  Control_Panel->EditRovZ->SetText("t");
  EXPECT_FALSE(visible('r'));
  EXPECT_FALSE(visible('n'));
  EXPECT_EQ(window->ClientHeight(), height);
}

// Sweeping goes by the clock from one end of the range to the other and back.
TEST_F(CurveWindowTest, ASweepGoesByTheClockAndTurnsAtTheEnds) {
  std::chrono::steady_clock::time_point now{};
  Doc().Clock = [&now] { return now; };
  Control_Panel->EditRovX->SetText("r*cos(t)");
  window->SweepOrStop('r');
  EXPECT_EQ(window->Sweeping(), 'r');
  EXPECT_EQ(window->ParameterRow('r').play->Caption(), "Pause");
  now += std::chrono::seconds(2);  // 2 s of a 5-second sweep over [-5, 5]: 0 + 4
  ASSERT_TRUE(QTest::qWaitFor([&] { return Doc().Sketch().r != "0"; }, 2000));
  EXPECT_EQ(Doc().Sketch().r, "4");
  now += std::chrono::milliseconds(1500);  // 3 more: to 5 and back 2
  ASSERT_TRUE(QTest::qWaitFor([&] { return Doc().Sketch().r != "4"; }, 2000));
  EXPECT_EQ(Doc().Sketch().r, "3");
  now += std::chrono::seconds(1);  // on the way down
  ASSERT_TRUE(QTest::qWaitFor([&] { return Doc().Sketch().r != "3"; }, 2000));
  EXPECT_EQ(Doc().Sketch().r, "1");
  window->SweepOrStop('r');
  EXPECT_EQ(window->Sweeping(), 0);
  EXPECT_EQ(window->ParameterRow('r').play->Caption(), "Play");
}

}  // namespace

namespace {

// The curve window by keys alone: Tab goes through its controls as they are read, the rows
// shown among them, and every box takes typing. What is typed is the document's at once, a
// change from elsewhere (a zoom) never writes over it, and leaving the box makes it a step and
// a plot; saved, the file has it all.
TEST_F(CurveWindowTest, EveryBoxTakesTheKeyboardAndKeepsWhatIsTyped) {
  Type(Control_Panel->EditRovX, "*r");
  PressTab();
  ASSERT_TRUE(window->AddCurve());
  Settle();
  Activate(window);
  const TCurveWindow::TParameterRow& r = window->ParameterRow('r');
  const TCurveWindow::TCurveRow& curve = window->CurveRow(2);
  ASSERT_TRUE(r.value->Visible());
  const std::vector<forms::TControl*> order = {window->PointSlider,
                                               window->PointBox,
                                               window->PlayButton,
                                               window->LapBox,
                                               window->CopyButton,
                                               r.slider,
                                               r.value,
                                               r.low,
                                               r.high,
                                               r.play,
                                               r.seconds,
                                               curve.shown,
                                               curve.colour,
                                               curve.x,
                                               curve.y,
                                               curve.z,
                                               curve.t1,
                                               curve.t2,
                                               curve.points,
                                               curve.remove};
  window->PointSlider->FocusWidget()->setFocus(Qt::TabFocusReason);
  for (size_t k = 1; k < order.size(); ++k) {
    PressTab();
    ASSERT_EQ(QApplication::focusWidget(), order[k]->FocusWidget()) << "after " << k << " tabs";
  }
  // Typed into three kinds of box, a wheel notch in the middle of each.
  const auto typeInto = [this](forms::TEdit* box, const char* first, const char* rest) {
    box->FocusWidget()->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box->FocusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box->FocusWidget(), first);
    Control_Panel->ZoomAtCentre(1);
    Settle();
    EXPECT_EQ(box->Text(), first) << "written over by the zoom";
    QTest::keyClicks(box->FocusWidget(), rest);
  };
  typeInto(window->PointBox, "2", ".5");
  EXPECT_EQ(Doc().Sketch().t0, "2.5");
  const size_t before = plots.size();
  QTest::keyClick(window->PointBox->FocusWidget(), Qt::Key_Return);
  Settle();
  EXPECT_EQ(Doc().History.UndoName(), "Point t0");
  EXPECT_EQ(plots.size(), before + 1);
  typeInto(r.value, "1", ".5");
  typeInto(curve.z, "t", "/3");
  PressTab();  // left: a step and a plot
  Settle();
  EXPECT_EQ(Doc().History.UndoName(), "Curve 2: z(t)");
  const std::string path = (folder / "typed.curve").string();
  std::string error;
  ASSERT_TRUE(picture::WriteWholeFile(scene::CurveText(Doc().Curve()), path, error)) << error;
  scene::TCurve saved;
  ASSERT_TRUE(scene::ReadCurveFile(path, saved, error)) << error;
  EXPECT_EQ(saved.sketch.t0, "2.5");
  EXPECT_EQ(saved.sketch.r, "1.5");
  EXPECT_EQ(saved.sketch.curves[0].z, "t/3");
  // An emptied row stays while the person is in it.
  curve.x->FocusWidget()->setFocus(Qt::MouseFocusReason);
  for (forms::TEdit* box : {curve.x, curve.y, curve.z}) {
    box->FocusWidget()->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box->FocusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box->FocusWidget(), Qt::Key_Delete);
  }
  Settle();
  EXPECT_TRUE(curve.z->Visible());
  EXPECT_EQ(Doc().Sketch().curves[0].x, "");
}

// Undo with an edit not yet left in a box: the edit is a step of its own first, so Undo takes
// it back and Redo brings it again; nothing typed is lost.
TEST_F(CurveWindowTest, UndoAndRedoKeepAPendingEdit) {
  window->MoveTo("2");  // a step of another field before
  Settle();
  Clear(Control_Panel->EditRovZ);
  QTest::keyClicks(Control_Panel->EditRovZ->FocusWidget(), "t/4");
  Activate(Draw3D);
  ASSERT_EQ(Doc().Sketch().z, "t/4");
  // The menus name the step Undo takes: the pending edit's.
  EXPECT_EQ(Doc().UndoName(), "z(r,s)=");
  EXPECT_TRUE(Doc().CanUndo());
  ASSERT_TRUE(Doc().Undo());
  Settle();
  EXPECT_EQ(Doc().Sketch().z, "t");
  EXPECT_EQ(Control_Panel->EditRovZ->Text(), "t");
  ASSERT_TRUE(Doc().Redo());
  Settle();
  EXPECT_EQ(Doc().Sketch().z, "t/4");
  EXPECT_EQ(Control_Panel->EditRovZ->Text(), "t/4");
  // Typed within a moment of a save, it is not joined to the step before the save.
  Type(Control_Panel->EditRovZ, "+1");
  PressTab();
  const std::string path = (folder / "saved.curve").string();
  std::string error;
  ASSERT_TRUE(picture::WriteWholeFile(scene::CurveText(Doc().Curve()), path, error)) << error;
  Doc().SavedAs(path);
  Type(Control_Panel->EditRovZ, "+2");
  PressTab();
  ASSERT_TRUE(Doc().Undo());
  Settle();
  EXPECT_EQ(Doc().Sketch().z, "t/4+1");
  EXPECT_FALSE(window->Modified());
}

// A further curve that cannot be drawn as it stands (a box emptied, a colour that is none) is
// left out with its message and its row marked; the axes, curve 1 and the other curves are drawn.
TEST_F(CurveWindowTest, ACurveThatCannotBeDrawnIsLeftOutAndItsRowSaysWhy) {
  ASSERT_TRUE(window->AddCurve());
  ASSERT_TRUE(window->AddCurve());
  Doc().Set(scene::TFieldRef{3, &scene::TCurveFields::x}, "2*cos(t)");
  Doc().Set(scene::TFieldRef{3, &scene::TCurveFields::y}, "2*sin(t)");
  Control_Panel->Krivka(nullptr);
  Settle();
  const auto& two = window->CurveRow(2);
  const int third = CountColour(0x56, 0xB4, 0xE9);  // curve 3 in the palette's second colour
  ASSERT_GT(third, 100);
  Clear(two.z);
  PressTab();
  Settle();
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;
  EXPECT_EQ(CountColour(0xE6, 0x9F, 0x00), 0);      // curve 2 left out
  EXPECT_GE(CountColour(0x56, 0xB4, 0xE9), third);  // where curve 2 lay over it, too
  EXPECT_GT(CountColour(255, 0, 0), 100);           // curve 1
  EXPECT_GT(CountColour(0, 0, 0), 100);             // the axes
  EXPECT_EQ(two.shown->Hint(), "curve 2 has no z: a curve needs x, y and z");
  EXPECT_NE(window->PlotNoteLabel->Caption().find("curve 2 has no z"), std::string::npos);
  EXPECT_EQ(window->CurveRow(3).shown->Hint(), "");
  // Mended, the mark goes.
  Type(two.z, "t");
  PressTab();
  Settle();
  EXPECT_EQ(two.shown->Hint(), "");
  EXPECT_GT(CountColour(0xE6, 0x9F, 0x00), 100);
}

// Further curves in the curve window: Add curve appends one with a row, its boxes edit it in
// place (each a step), Remove takes it out, and Undo brings it back.
TEST_F(CurveWindowTest, FurtherCurvesAreAddedEditedAndRemoved) {
  const auto& row = window->CurveRow(2);
  EXPECT_FALSE(row.x->Visible());
  const int height = window->ClientHeight();
  ASSERT_TRUE(window->AddCurve());
  Settle();
  EXPECT_TRUE(row.x->Visible());
  EXPECT_EQ(row.x->Text(), "cos(t)");
  EXPECT_GT(window->ClientHeight(), height);
  EXPECT_TRUE(window->Modified());
  EXPECT_EQ(Doc().History.UndoName(), "Add curve");
  EXPECT_GT(CountColour(0xE6, 0x9F, 0x00), 100);  // in the palette's first colour
  // Edited in place: a box left is a step and a plot.
  row.y->SetText("0");
  row.y->DoExit();
  Settle();
  EXPECT_EQ(Doc().Sketch().curves[0].y, "0");
  EXPECT_EQ(Doc().History.UndoName(), "Curve 2: y(t)");
  // A failure names its curve.
  boxes.clear();
  row.z->SetText("ln(t-3)");
  row.z->DoExit();
  Settle();
  ASSERT_EQ(boxes.size(), 1u);
  window->RemoveCurve(2);
  Settle();
  EXPECT_FALSE(row.x->Visible());
  EXPECT_EQ(window->ClientHeight(), height);
  EXPECT_EQ(CountColour(0xE6, 0x9F, 0x00), 0);
  ASSERT_TRUE(Doc().Undo());
  Settle();
  EXPECT_TRUE(row.x->Visible());
  EXPECT_EQ(row.z->Text(), "ln(t-3)");
  // Seven at most: then Edit, Add curve is greyed, saying why.
  const auto addCurve = [this] {
    for (QMenu* menu : window->Widget()->findChildren<QMenu*>())
      for (QAction* action : menu->actions())
        if (action->text() == "&Add curve") {
          emit menu->aboutToShow();
          return action;
        }
    return static_cast<QAction*>(nullptr);
  };
  ASSERT_NE(addCurve(), nullptr);
  EXPECT_TRUE(addCurve()->isEnabled());
  for (int k = 3; k <= 8; ++k) EXPECT_TRUE(window->AddCurve()) << k;
  EXPECT_FALSE(window->AddCurve());
  EXPECT_FALSE(addCurve()->isEnabled());
  EXPECT_NE(addCurve()->toolTip().toStdString().find("Eight curves"), std::string::npos);
}

// A further curve's switch hides it from the picture (and a file says so) and shows it again;
// its number asks for its colour. Each is a step of the history with a name a person reads.
TEST_F(CurveWindowTest, FurtherCurvesAreHiddenShownAndColoured) {
  ASSERT_TRUE(window->AddCurve());
  Settle();
  const auto& row = window->CurveRow(2);
  ASSERT_TRUE(row.shown->Visible());
  EXPECT_TRUE(row.shown->Checked());
  const int drawn = CountColour(0xE6, 0x9F, 0x00);
  EXPECT_GT(drawn, 100);
  QTest::mouseClick(row.shown->Widget(), Qt::LeftButton);
  Settle();
  EXPECT_FALSE(row.shown->Checked());
  EXPECT_EQ(Doc().Sketch().curves[0].hidden, "on");
  EXPECT_EQ(Doc().History.UndoName(), "Curve 2: hidden");
  EXPECT_EQ(CountColour(0xE6, 0x9F, 0x00), 0);
  EXPECT_TRUE(row.x->Visible());  // still listed, to be shown again
  scene::TCurve curve;
  curve.sketch = Doc().Sketch();
  EXPECT_NE(scene::CurveText(curve).find("hidden.2 = on\n"), std::string::npos);
  ASSERT_TRUE(Doc().Undo());
  Settle();
  EXPECT_TRUE(row.shown->Checked());
  EXPECT_EQ(CountColour(0xE6, 0x9F, 0x00), drawn);
  // Shown again by the switch, the file holds no word of it.
  QTest::mouseClick(row.shown->Widget(), Qt::LeftButton);
  QTest::mouseClick(row.shown->Widget(), Qt::LeftButton);
  Settle();
  EXPECT_EQ(Doc().Sketch().curves[0].hidden, "");
  // The colour dialog: cancelled changes nothing; a colour chosen is the curve's.
  const auto answer = [](bool accept) {
    QTimer::singleShot(0, [accept] {
      auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
      accept ? dialog->accept() : dialog->reject();
    });
  };
  answer(false);
  EXPECT_FALSE(window->ChooseColour(2));
  EXPECT_EQ(Doc().Sketch().curves[0].colour, "");
  answer(true);
  EXPECT_TRUE(window->ChooseColour(2));
  Settle();
  EXPECT_EQ(Doc().Sketch().curves[0].colour, "#123456");
  EXPECT_EQ(Doc().History.UndoName(), "Curve 2: colour");
  EXPECT_EQ(CountColour(0xE6, 0x9F, 0x00), 0);
  EXPECT_GT(CountColour(0x12, 0x34, 0x56), 100);
  EXPECT_EQ(row.colour->Widget()->palette().color(QPalette::ButtonText), QColor(0x12, 0x34, 0x56));
  window->RemoveCurve(2);
  EXPECT_EQ(Doc().Sketch(), scene::TSketch{});
}

// File > Export animation offers the GIF and the videos, the kind by the name's ending, as a
// person chooses them in the dialogs; a name of no kind is refused with nothing written.
TEST_F(CurveWindowTest, ExportAnimationWritesTheKindItsNameEndsIn) {
  if (!picture::VideosBuilt()) GTEST_SKIP() << "built without FFmpeg's libraries";
  picture::UseVideoModule(
      (std::filesystem::path(SPACECURVE_RENDER).parent_path() / "spacecurve-video.so").string());
  const auto exportAs = [this](const std::string& name) {
    WhenModal<QDialog>([name](QDialog* question) {
      const auto boxes = question->findChildren<QSpinBox*>();
      ASSERT_EQ(boxes.size(), 2);
      boxes[0]->setValue(4);  // frames
      WhenModal<QFileDialog>([name](QFileDialog* dialog) {
        EXPECT_EQ(dialog->nameFilters(), QStringList({"GIF animation (*.gif)",
                                                      "WebM video (*.webm)", "MP4 video (*.mp4)"}));
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(name));
        QMetaObject::invokeMethod(dialog, "accept");
      });
      question->accept();
    });
    window->ExportAnimation();
  };
  exportAs((folder / "turn.webm").string());
  EXPECT_EQ(Slurp((folder / "turn.webm").string()).substr(0, 4), "\x1A\x45\xDF\xA3");  // EBML
  exportAs((folder / "turn.MP4").string());
  EXPECT_EQ(Slurp((folder / "turn.MP4").string()).substr(4, 4), "ftyp");
  EXPECT_TRUE(boxes.empty());
  exportAs((folder / "turn.avi").string());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Cannot export the animation to " + (folder / "turn.avi").string() +
                               ":\nits ending is none of .gif, .webm, .mp4");
  EXPECT_FALSE(std::filesystem::exists(folder / "turn.avi"));
}

}  // namespace

// A curve through a table's points: opened from the File menu's command or a row's, one step
// each, its t the table's, its numbers the interpolation's; a curve file finds its table beside
// it, and one gone since is told, not a crash.
TEST_F(CurveWindowTest, CurvesFromTablesOfPoints) {
  std::string table = "t;x;y;z\n";
  for (int k = 0; k < 400; ++k) {
    const double t = 12.56 * k / 399;
    char row[128];
    std::snprintf(row, sizeof row, "%.17g;%.17g;%.17g;%.17g\n", t, 2.8 * std::cos(t),
                  2.8 * std::sin(t), t);
    table += row;
  }
  const std::string helix = Write("helix.csv", table);
  Write("m.curve", "spacecurve 1\nt2 = 3\npoints = helix.csv\nt0 = 5\n");
  ASSERT_TRUE(window->OpenFile((folder / "m.curve").string()));
  Settle();
  EXPECT_EQ(Doc().Sketch().points, helix);
  EXPECT_TRUE(boxes.empty()) << boxes.back().text;
  EXPECT_EQ(window->Readout->Caption().rfind("from 400 points\n", 0), 0u)
      << window->Readout->Caption();
  EXPECT_NE(window->Readout->Caption().find("curvature \u03ba  0.3167"), std::string::npos)
      << window->Readout->Caption();
  // The File menu takes the panel's curve back to its expressions, a step of its own.
  const auto expressions = [this] {
    for (QMenu* menu : window->Widget()->findChildren<QMenu*>())
      for (QAction* action : menu->actions())
        if (action->text() == "C&urve from the expressions") {
          emit menu->aboutToShow();
          return action;
        }
    return static_cast<QAction*>(nullptr);
  };
  ASSERT_NE(expressions(), nullptr);
  ASSERT_TRUE(expressions()->isEnabled());
  expressions()->trigger();
  Settle();
  EXPECT_EQ(Doc().Sketch().points, "");
  EXPECT_FALSE(expressions()->isEnabled());
  EXPECT_EQ(window->Readout->Caption().find("points"), std::string::npos);
  ASSERT_TRUE(Doc().Undo());
  Settle();
  EXPECT_EQ(Doc().Sketch().points, helix);
  // Curve 2 from the same table: its row shows the table's t.
  ASSERT_TRUE(window->OpenPointsFile(helix, 2));
  Settle();
  EXPECT_TRUE(window->CurveRow(2).points->Visible());
  EXPECT_FALSE(window->CurveRow(2).x->Enabled());
  EXPECT_EQ(window->CurveRow(2).t2->Text(), "12.56");
  EXPECT_EQ(Doc().Sketch().curves[0].points, helix);
  EXPECT_EQ(Doc().UndoName(), "Open points");
  ASSERT_TRUE(Doc().Undo());
  EXPECT_EQ(Doc().Sketch().curves[0].points, "");
  // A table that cannot be read changes nothing and says why, with its line.
  const std::string bad = Write("bad.csv", "0,0,0,0\n1,zero,0,0\n");
  const scene::TSketch before = Doc().Sketch();
  EXPECT_FALSE(window->OpenPointsFile(bad, 1));
  EXPECT_EQ(Doc().Sketch(), before);
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes.back().text.find(bad + ":2: \"zero\" where a number should be"),
            std::string::npos)
      << boxes.back().text;
  // The panel's curve from points sets its t boxes as it opens; a table dropped on the picture
  // opens so too.
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(helix))});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Draw3D->Widget(), &enter);
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Draw3D->Widget(), &drop);
  Settle();
  EXPECT_EQ(Doc().Sketch().points, helix);
  EXPECT_EQ(Doc().Path(), (folder / "m.curve").string()) << "a table opens no curve file";
  EXPECT_EQ(Control_Panel->EditT2->Text(), "12.56");
  // Gone on reopening: the file opens, the plot tells what is missing.
  boxes.clear();
  ASSERT_TRUE(Doc().Undo());
  std::filesystem::remove(helix);
  ASSERT_TRUE(window->OpenFile((folder / "m.curve").string()));
  Settle();
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes.back().text.find(helix + ": No such file or directory"), std::string::npos)
      << boxes.back().text;
  EXPECT_EQ(window->Readout->Caption(), helix + ": No such file or directory");
}
