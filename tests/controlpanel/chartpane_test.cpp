// The curve window's totals and chart: what the totals say of a closed curve, the chart under
// them with its line at t0, and a click or a drag on it moving t0.
#include <QTest>
#include <cmath>
#include <string>

#include "controlpanel/curvewindow.h"
#include "support.h"

namespace {

class ChartPaneTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    window = program->curveWindow;
    ASSERT_NE(window, nullptr);
  }
  // The panel's curve, as a file would load it, drawn.
  void Load(const char* x, const char* y, const char* z, const char* t2) {
    scene::TSketch sketch;
    sketch.x = x;
    sketch.y = y;
    sketch.z = z;
    sketch.t2 = t2;
    Doc().Load(sketch);
    Doc().Record();
    Doc().RequestPlot();
    Settle();
  }
  // The column of the chart's line at t0 in the pane's bitmap, or -1.
  int LineColumn() const {
    const raster::TBitmap& bitmap = window->ChartBitmap();
    for (int x = 0; x < bitmap.Width(); ++x)
      if (bitmap.Pixel(x, 40) == raster::TColor{200, 0, 0}) return x;
    return -1;
  }
  double T0() const { return std::stod(Doc().Sketch().t0); }
  TCurveWindow* window = nullptr;
};

TEST_F(ChartPaneTest, TheTotalsSayWhatAClosedCurveMeans) {
  // The default helix: its totals, and nothing of closed curves.
  const std::string helix = window->TotalsLabel->Caption();
  EXPECT_EQ(helix.rfind("total curvature \u222b\u03ba ds  11.82827841 \u00b1 ", 0), 0u) << helix;
  EXPECT_NE(helix.find("\ntotal torsion \u222b\u03c4 ds  4.224385146 \u00b1 "), std::string::npos)
      << helix;
  EXPECT_FALSE(window->ClosedLabel->Visible());
  const int height = window->ClientHeight();
  struct Case {
    const char *x, *y, *z, *t2, *says;
  };
  const Case cases[] = {
      {"3*cos(t)", "3*sin(t)", "0", "6.283185307179586", "at most 4\u03c0, so it is not knotted"},
      {"sin(t)+2*sin(2*t)", "cos(t)-2*cos(2*t)", "-sin(3*t)", "6.283185307179586",
       "above 4\u03c0, so it could be knotted"},
  };
  for (const Case& c : cases) {
    Load(c.x, c.y, c.z, c.t2);
    const std::string text = window->ClosedLabel->Caption();
    EXPECT_NE(text.find("Closed: a closed curve turns by 2\u03c0 at least (Fenchel)"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
    EXPECT_TRUE(window->Totals().closed);
    EXPECT_TRUE(window->ClosedLabel->Visible());
    EXPECT_EQ(window->ClosedLabel->Top(),
              window->TotalsLabel->Top() + window->TotalsLabel->Height() + 4);
    EXPECT_GT(window->ClientHeight(), height);  // room for the sentence
  }
  EXPECT_GT(window->Totals().curvature.value, 4 * 3.141592653589793);  // the trefoil's
  // A total that has none says why: a line does not bend. Open again, the window is as it was.
  Load("t", "2*t", "0", "1");
  EXPECT_FALSE(window->ClosedLabel->Visible());
  EXPECT_EQ(window->ClientHeight(), height);
  EXPECT_NE(window->TotalsLabel->Caption().find("total torsion \u222b\u03c4 ds  undefined: "),
            std::string::npos)
      << window->TotalsLabel->Caption();
}

TEST_F(ChartPaneTest, TheChartGoesUnderTheTotalsAndTheRowsUnderIt) {
  Load("r*cos(t)", "r*sin(t)", "t", "12.56");
  const forms::TSlider* slider = window->ParameterRow('r').slider;
  ASSERT_TRUE(slider->Visible());
  const int rowTop = slider->Top(), height = window->ClientHeight();
  const int readoutTop = window->Readout->Top();
  EXPECT_FALSE(window->ChartImage->Visible());
  EXPECT_EQ(window->TotalsLabel->Top(), window->Readout->Top() + window->Readout->Height() + 4);
  window->ShowChartOf(scene::TChartQuantity::Speed);
  EXPECT_TRUE(window->ChartImage->Visible());
  EXPECT_EQ(window->ChartImage->Top(),
            window->TotalsLabel->Top() + window->TotalsLabel->Height() + 4);
  const int shift = window->ChartImage->Height() + 4;
  EXPECT_EQ(slider->Top(), rowTop + shift);
  EXPECT_EQ(window->ClientHeight(), height + shift);
  EXPECT_EQ(window->Readout->Top(), readoutTop);  // what is above keeps its place
  // Chosen again from the menu, it goes, and everything is where it was.
  forms::TMenuItem menu = window->ChartMenu();
  const std::vector<forms::TMenuItem> items = menu.submenu();
  ASSERT_EQ(items.size(), 5u);
  EXPECT_TRUE(items[2].checked());
  items[2].action();
  EXPECT_FALSE(window->ChartImage->Visible());
  EXPECT_EQ(slider->Top(), rowTop);
  EXPECT_EQ(window->ClientHeight(), height);
  items[1].action();
  EXPECT_EQ(window->ChartQuantity(), scene::TChartQuantity::Torsion);
  items[4].action();
  EXPECT_EQ(window->ChartAxis(), scene::TChartAxis::ArcLength);
}

TEST_F(ChartPaneTest, TheLineFollowsThePointAndAClickOrADragMovesIt) {
  window->ShowChartOf(scene::TChartQuantity::Curvature);
  Settle();
  // The helix's flat curvature, one stretch over the whole range.
  ASSERT_EQ(window->Chart().stretches.size(), 1u);
  for (const scene::TChartSample& s : window->Chart().stretches[0])
    EXPECT_NEAR(s.value, 2.8 / 8.84, 1e-12);
  const raster::TBitmap& bitmap = window->ChartBitmap();
  const scene::TChartFrame frame = scene::FrameOf(window->Chart(), bitmap.Width(), bitmap.Height());
  const auto column = [&frame](double t) { return static_cast<int>(std::lround(frame.X(t))); };
  EXPECT_EQ(LineColumn(), column(1));
  window->MoveTo("6");
  Settle();
  EXPECT_EQ(LineColumn(), column(6));
  // A click at a column puts t0 there, and the line with it.
  QTest::mouseClick(window->ChartImage->Widget(), Qt::LeftButton, {}, QPoint(column(9), 60));
  Settle();
  EXPECT_NEAR(T0(), 9, 0.05);
  EXPECT_EQ(LineColumn(), column(9));
  EXPECT_EQ(window->PointBox->Text(), Doc().Sketch().t0);
  // From the t0 box, a click on the chart leaves the box, which then shows the new t0 and does
  // not put its old text back.
  FocusOn(window->PointBox);
  QTest::mouseClick(window->ChartImage->Widget(), Qt::LeftButton, {}, QPoint(column(7), 60));
  Settle();
  EXPECT_NEAR(T0(), 7, 0.05);
  EXPECT_EQ(window->PointBox->Text(), Doc().Sketch().t0);
  PressTab();
  Settle();
  EXPECT_NEAR(T0(), 7, 0.05);
  // A drag takes it along; past the end of the area it stays at t2.
  QWidget* widget = window->ChartImage->Widget();
  QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(column(2), 60));
  for (double t : {3.0, 4.0, 5.0}) {
    QTest::mouseMove(widget, QPoint(column(t), 60));
    Settle();
    EXPECT_NEAR(T0(), t, 0.05);
    EXPECT_EQ(LineColumn(), column(t));
  }
  QTest::mouseMove(widget, QPoint(bitmap.Width() - 2, 60));
  Settle();
  QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(bitmap.Width() - 2, 60));
  EXPECT_EQ(T0(), 12.56);
  // Against s the same click finds the t whose s is there.
  window->ChartAgainst(scene::TChartAxis::ArcLength);
  const scene::TChartFrame byS = scene::FrameOf(window->Chart(), bitmap.Width(), bitmap.Height());
  QTest::mouseClick(widget, Qt::LeftButton, {},
                    QPoint(static_cast<int>(std::lround(byS.X(3 * std::sqrt(8.84)))), 60));
  Settle();
  EXPECT_NEAR(T0(), 3, 0.05);
}

}  // namespace
