#include <QImage>

#include "support.h"

namespace {

class KrivkaTest : public ProgramTest {
 protected:
  void Plot(const char* x, const char* y, const char* z) {
    Control_Panel->EditRovX->SetText(x);
    Control_Panel->EditRovY->SetText(y);
    Control_Panel->EditRovZ->SetText(z);
    boxes.clear();
    Activate(Draw3D);
    Activate(Control_Panel);
  }
  int Blue() const { return CountColour(0, 0, 255); }
  int Magenta() const { return CountColour(255, 0, 255); }
  int Green() const { return CountColour(0, 200, 0); }
  int Red() const { return CountColour(255, 0, 0); }
  int Black() const { return CountColour(0, 0, 0); }
  void ExpectErrorBox(const char* text) {
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, forms::TBoxKind::Error);
    EXPECT_EQ(boxes[0].text, text);
  }
};

TEST_F(KrivkaTest, DefaultSceneMatchesTheGoldenPicture) {
  const std::string path = std::string(SPACECURVE_SOURCE_DIR) + "/tests/fixtures/helix.png";
  QImage golden(QString::fromStdString(path));
  ASSERT_FALSE(golden.isNull()) << path;
  golden = golden.convertToFormat(QImage::Format_RGB888);
  ASSERT_EQ(golden.width(), 600);
  int differ = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 600; ++x) {
      const QRgb c = golden.pixel(x, y);
      differ += !PixelIs(x, y, qRed(c), qGreen(c), qBlue(c));
    }
  EXPECT_EQ(differ, 0);
  // Redrawing draws the same, nothing accumulates.
  Plot("2.8*cos(t)", "2.8*sin(t)", "t");
  int again = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 600; ++x) {
      const QRgb c = golden.pixel(x, y);
      again += !PixelIs(x, y, qRed(c), qGreen(c), qBlue(c));
    }
  EXPECT_EQ(again, 0);
}

TEST_F(KrivkaTest, XFailingAtT1LeavesOnlyTheAxes) {
  Plot("LN(t)", "2.8*sin(t)", "t");
  ExpectErrorBox("Záporný argument logaritmu");
  EXPECT_GT(Black(), 0);
  EXPECT_EQ(Blue() + Magenta() + Green() + Red(), 0);
  EXPECT_EQ(CountColour(255, 255, 255) + Black(), 600 * 600);
}

TEST_F(KrivkaTest, XFailingWithAGoodYStillFails) {
  Plot("SQRT(t-1)", "t", "t");
  ExpectErrorBox("Záporný argument odmocniny");
  EXPECT_EQ(Blue(), 0);
}

TEST_F(KrivkaTest, ZFailingAtT1DrawsAllButTheSpaceCurve) {
  Plot("2.8*cos(t)", "2.8*sin(t)", "LN(t)");
  ExpectErrorBox("Záporný argument logaritmu");
  EXPECT_GT(Blue(), 0);
  EXPECT_GT(Magenta(), 0);
  EXPECT_GT(Green(), 0);
  EXPECT_EQ(Red(), 0);
}

TEST_F(KrivkaTest, ZFailingEverywhereStopsAtTheVerticalLineAndTheNextAxesAreWide) {
  Plot("2.8*cos(t)", "2.8*sin(t)", "t");
  // A width-1 z axis at x = 300 leaves column 299 white.
  EXPECT_TRUE(PixelIs(300, 200, 0, 0, 0));
  EXPECT_TRUE(PixelIs(299, 200, 255, 255, 255));
  Plot("2.8*cos(t)", "2.8*sin(t)", "SQRT(-1)");
  ExpectErrorBox("Záporný argument odmocniny");
  EXPECT_GT(Green(), 0);
  EXPECT_EQ(Red(), 0);
  EXPECT_EQ(Draw3D->View.LastPenWidth, 2);
  // The vertical line's end stands where the radius ends; nothing black was drawn there.
  const int blackBefore = Black();
  Plot("2.8*cos(t)", "2.8*sin(t)", "t");
  EXPECT_TRUE(PixelIs(299, 200, 0, 0, 0));  // the axes took the width the last run left
  EXPECT_GT(Black(), blackBefore);
}

TEST_F(KrivkaTest, ClosingTheBoxStartsNoNewPlot) {
  Plot("LN(t)", "t", "t");
  ASSERT_EQ(plots.size(), 1u);
  // The box was a message box, not a form: the panel stays the active form.
  QApplication::processEvents();
  EXPECT_EQ(app->ActiveForm(), Control_Panel);
  EXPECT_EQ(plots.size(), 1u);
}

TEST_F(KrivkaTest, EveryInputStaysBounded) {
  // Steps of 0, negative, and too small to move t: each loop stops at the points' capacity.
  const struct {
    const char *t1, *t2;
  } limits[] = {{"0", "0"}, {"5", "1"}, {"1e17", "100000000000000100"}, {"0", "0.001"}};
  for (const auto& l : limits) {
    Control_Panel->EditT1->SetText(l.t1);
    Control_Panel->EditT2->SetText(l.t2);
    // z stays small: a z of 1e17 would put pixels beyond the 32-bit range, a fault of its own.
    Plot("2.8*cos(t)", "2.8*sin(t)", "1");
    EXPECT_TRUE(boxes.empty()) << l.t1 << ".." << l.t2;
  }
}

// Whole multiples of 90 typed beyond the angle boxes draw the whole scene, with no fault; the
// horizontal angles a whole turn apart draw the same picture.
TEST_F(KrivkaTest, AnglesTypedBeyondTheBoxesDraw) {
  const struct {
    forms::TSpinEdit* box;
    const char* text;
  } cases[] = {{Control_Panel->SpinEditAlfa, "360"}, {Control_Panel->SpinEditAlfa, "450"},
               {Control_Panel->SpinEditAlfa, "720"}, {Control_Panel->SpinEditAlfa, "-90"},
               {Control_Panel->SpinEditBeta, "180"}, {Control_Panel->SpinEditBeta, "-90"},
               {Control_Panel->SpinEditBeta, "360"}};
  for (const auto& c : cases) {
    const std::string before = c.box->Text();
    boxes.clear();
    c.box->SetText(c.text);  // the change plots
    EXPECT_TRUE(boxes.empty()) << c.text << ": " << (boxes.empty() ? "" : boxes[0].text);
    EXPECT_GT(Red(), 0) << c.text;
    EXPECT_GT(Black(), 0) << c.text;
    c.box->SetText(before);
  }
  const auto picture = [] {
    const raster::TBitmap& bm = Draw3D->View.Bitmap;
    return std::string(reinterpret_cast<const char*>(bm.ScanLine(0)),
                       static_cast<size_t>(bm.Stride()) * bm.Height());
  };
  Control_Panel->SpinEditAlfa->SetText("360");
  const std::string turn = picture();
  for (const char* text : {"720", "1080"}) {
    Control_Panel->SpinEditAlfa->SetText(text);
    EXPECT_TRUE(picture() == turn) << text;
  }
}

}  // namespace
