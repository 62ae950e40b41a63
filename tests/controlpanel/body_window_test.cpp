// The View menu's Tube and Perspective, and the tube's radius in the curve window, as a person
// uses them: through the menu's own entries and the box.
#include <QMenu>

#include "controlpanel/curvewindow.h"
#include "tests/controlpanel/support.h"

namespace {

class BodyWindowTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    window = program->curveWindow;
    ASSERT_NE(window, nullptr);
  }
  // Chooses the View menu's entry of `caption` (false: there is none).
  bool Choose(const QString& caption) {
    for (QMenu* menu : window->Widget()->findChildren<QMenu*>()) {
      emit menu->aboutToShow();
      for (QAction* action : menu->actions())
        if (action->text() == caption) {
          action->trigger();
          Settle();
          return true;
        }
    }
    return false;
  }
  bool Checked(const QString& caption) {
    for (QMenu* menu : window->Widget()->findChildren<QMenu*>()) {
      emit menu->aboutToShow();
      for (QAction* action : menu->actions())
        if (action->text() == caption) return action->isChecked();
    }
    return false;
  }
  // Pixels in shades of the curve's red: green and blue alike, red well above them, not the
  // line's own red.
  int ShadedRed() const {
    const raster::TBitmap& bitmap = Draw3D->View.Bitmap;
    int n = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
      for (int x = 0; x < bitmap.Width(); ++x) {
        const raster::TColor c = bitmap.Pixel(x, y);
        n += c.green == c.blue && c.red >= c.green + 30 && !(c == raster::TColor{255, 0, 0});
      }
    return n;
  }
  // The picture as it is now.
  QImage Picture() const {
    const raster::TBitmap& bitmap = Draw3D->View.Bitmap;
    return QImage(bitmap.Bits(), bitmap.Width(), bitmap.Height(), bitmap.Stride(),
                  QImage::Format_BGR888)
        .copy();
  }
  TCurveWindow* window = nullptr;
};

TEST_F(BodyWindowTest, TubeDrawsTheCurveShadedWithItsRadiusInTheWindowAndOffAgain) {
  const int lines = CountColour(255, 0, 0);
  ASSERT_GT(lines, 300);
  EXPECT_FALSE(window->TubeBox->Visible());
  EXPECT_FALSE(Checked("T&ube"));
  ASSERT_TRUE(Choose("T&ube"));
  // A fiftieth of the window's width, 14.
  EXPECT_EQ(Doc().Sketch().tube, "0.28");
  EXPECT_TRUE(Checked("T&ube"));
  EXPECT_TRUE(window->Modified());
  EXPECT_EQ(Doc().History.UndoName(), "Tube radius");
  ASSERT_TRUE(Doc().Undo());
  Settle();
  EXPECT_EQ(Doc().Sketch().tube, "0");
  EXPECT_FALSE(window->TubeBox->Visible());
  ASSERT_TRUE(Doc().Redo());
  Settle();
  EXPECT_TRUE(window->TubeBox->Visible());
  EXPECT_EQ(window->TubeBox->Text(), "0.28");
  EXPECT_LT(CountColour(255, 0, 0), lines / 4);  // no line of the curve, a lit tube
  const int thin = ShadedRed();
  EXPECT_GT(thin, 10000);
  // A radius typed in the box: drawn when the box is left, a step of the history.
  window->TubeBox->SetText("0.5");
  window->TubeBox->DoExit();
  Settle();
  EXPECT_EQ(Doc().Sketch().tube, "0.5");
  EXPECT_GT(ShadedRed(), thin * 3 / 2);
  // Off again: the lines as they were, the box gone.
  ASSERT_TRUE(Choose("T&ube"));
  EXPECT_EQ(Doc().Sketch().tube, "0");
  EXPECT_FALSE(window->TubeBox->Visible());
  EXPECT_EQ(CountColour(255, 0, 0), lines);
}

TEST_F(BodyWindowTest, PerspectiveSeesTheCurveFromTheEyeAndParallelAgain) {
  const QImage parallel = Picture();
  ASSERT_TRUE(Choose("Perspecti&ve"));
  EXPECT_EQ(Doc().Sketch().projection, "perspective");
  EXPECT_TRUE(Checked("Perspecti&ve"));
  // The helix's top comes nearer the eye and grows: it reaches past the picture's top.
  EXPECT_GT(DifferingPixels(parallel), 500);
  ASSERT_TRUE(Choose("Perspecti&ve"));
  EXPECT_EQ(Doc().Sketch().projection, "parallel");
  EXPECT_EQ(DifferingPixels(parallel), 0);
}

}  // namespace
