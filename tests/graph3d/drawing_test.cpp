#include <gtest/gtest.h>

#include "graph3d/recording.h"
#include "graph3d/view3d.h"
#include "platform/rtl/fpfault.h"

#include <vector>

namespace {

using graph3d::TPoint3D;
using graph3d::TView3D;
using raster::TColor;

// The segments as the view hands them on: their pixel ends, colour and width.
class TSegments : public graph3d::TSegmentDestination {
 public:
  void Clear(TColor) override { all.clear(); }
  void Segment(const graph3d::TSegment& s) override { all.push_back(s); }
  std::vector<graph3d::TSegment> all;
};

// The panel's default window and angles on a white 600 x 600 picture.
class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    v.Bitmap.SetWidth(600);
    v.Bitmap.SetHeight(600);
    v.ClearImage({255, 255, 255});
    v.Destination = &segments;
    v.SetWindow(-7, 7, -4.2, 9.8);
    v.SetView(30, 30);
  }
  bool IsWhite(int x, int y) const { return v.Bitmap.Pixel(x, y) == raster::TColor{255, 255, 255}; }
  int Inked() const {
    int n = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 600; ++x) n += !IsWhite(x, y);
    return n;
  }
  TView3D v;
  TSegments segments;
};

TEST_F(DrawingTest, AxisEndPixels) {
  const struct {
    TPoint3D end;
    int column, row;
  } axes[] = {{{5, 0, 0}, 193, 513}, {{0, 5, 0}, 486, 474}, {{0, 0, 10}, 300, 49}};
  for (const auto& a : axes) {
    v.DrawSegment({0, 0, 0}, a.end, {0, 0, 0}, 1);
    EXPECT_EQ(segments.all.back().x2, a.column);
    EXPECT_EQ(segments.all.back().y2, a.row);
    EXPECT_FALSE(IsWhite(300, 420));
  }
}

// Each segment in the colour and width it is given, whatever came before it.
TEST_F(DrawingTest, ColourAndWidthPerSegment) {
  v.DrawSegment({0, 0, 0}, {1, 1, 1}, {0, 200, 0}, 2);
  const graph3d::TSegment first = segments.all.back();
  EXPECT_EQ(v.Bitmap.Pixel(first.x1, first.y1), (TColor{0, 200, 0}));
  EXPECT_EQ(v.Bitmap.Pixel(first.x1 - 1, first.y1 - 1), (TColor{0, 200, 0}));  // width 2
  EXPECT_EQ(first.penWidth, 2);
  v.DrawSegment({0, 0, 0}, {1, 1, 1}, {1, 2, 3}, 1);
  EXPECT_EQ(v.Bitmap.Pixel(first.x1, first.y1), (TColor{1, 2, 3}));
  EXPECT_EQ(v.Bitmap.Pixel(first.x1 - 1, first.y1 - 1), (TColor{0, 200, 0}));
  EXPECT_EQ(segments.all.back().colour, (TColor{1, 2, 3}));
  EXPECT_EQ(segments.all.back().penWidth, 1);
}

TEST_F(DrawingTest, PolylineCounts) {
  graph3d::TPointArray pts{};
  for (int k = 0; k < 801; ++k) pts[k] = {k * 0.01 - 4, 0, 0};
  constexpr TColor kRed{255, 0, 0};
  v.DrawPolyline(pts, 0, kRed, 1);
  v.DrawPolyline(pts, 1, kRed, 1);
  EXPECT_EQ(Inked(), 0);
  EXPECT_TRUE(segments.all.empty());
  v.DrawPolyline(pts, 2, kRed, 1);
  const int one = Inked();
  EXPECT_GT(one, 0);
  v.DrawPolyline(pts, 801, kRed, 1);
  EXPECT_GT(Inked(), one);
  // The chain ends at the pixel of the last point.
  double uv[2];
  v.ProjectPoint(pts[800], uv);
  EXPECT_EQ(segments.all.back().x2, v.ScreenX(uv[0]));
  EXPECT_EQ(segments.all.back().y2, v.ScreenY(uv[1]));
  EXPECT_THROW(v.DrawPolyline(pts, 802, {0, 0, 0}, 1), std::out_of_range);
}

TEST_F(DrawingTest, SegmentPartlyOutsideShowsItsInsidePart) {
  v.DrawSegment({0, 0, 0}, {0, 0, 1000}, {0, 0, 0}, 1);
  EXPECT_FALSE(IsWhite(300, 0));
  EXPECT_FALSE(IsWhite(300, 419));
  EXPECT_EQ(Inked(), 421);  // rows 0..420 of column 300
}

TEST_F(DrawingTest, FarPixelFaultsBeforeTheSegmentAndKeepsEarlierOnes) {
  graph3d::TPointArray pts{};
  pts[0] = {0, 0, 0};
  pts[1] = {0, 0, 1};
  pts[2] = {0, 0, 1e9};  // a row far beyond the 32-bit range
  pts[3] = {0, 0, 2};
  EXPECT_THROW(v.DrawPolyline(pts, 4, {0, 0, 255}, 1), rtl::EInvalidOp);
  const int drawn = Inked();
  EXPECT_GT(drawn, 0);
  EXPECT_FALSE(IsWhite(300, 400));
  EXPECT_TRUE(IsWhite(300, 300));  // nothing of the failed segment
}

// The parts a plot names are kept with the paths as cut to the picture: a path cut in two or
// cut away moves where the next part starts; texts are counted as told. A part with nothing in
// it is kept, starting where the next does.
TEST(Recording, PartsFollowThePathsAsCut) {
  graph3d::TRecording r;
  const TColor black{0, 0, 0};
  r.Layer("cleared");
  r.Clear({255, 255, 255});
  r.Segment({10, 10, 20, 20, black, 1});  // in no part
  r.Layer("off");
  r.Segment({-500, -500, -400, -400, black, 1});  // wholly off the picture
  r.Layer("split");
  r.BeginPolyline();  // in, out and in again: two pieces of one path
  r.Segment({10, 50, 50, 50, black, 1});
  r.Segment({50, 50, 50, -900, black, 1});
  r.Segment({50, -900, 60, -900, black, 1});
  r.Segment({60, -900, 60, 50, black, 1});
  r.EndPolyline();
  r.Layer("empty");
  r.Layer("last");
  r.Text({{5, 5}, "a", black, 12, -1, 1, false});
  r.Segment({30, 30, 40, 30, black, 2});
  const picture::TVectorPicture picture = r.Picture(100, 100);
  const std::vector<picture::TLayer> want = {
      {"off", 1, 0}, {"split", 1, 0}, {"empty", 3, 0}, {"last", 3, 0}};
  EXPECT_EQ(picture.layers, want);
  ASSERT_EQ(picture.paths.size(), 4u);
  EXPECT_EQ(picture.paths[3].penWidth, 2);
  EXPECT_EQ(picture.texts.size(), 1u);
  // The same paths as without parts.
  const std::vector<picture::TPath> plain = r.Paths(100, 100);
  ASSERT_EQ(plain.size(), picture.paths.size());
  for (size_t k = 0; k < plain.size(); ++k) EXPECT_EQ(plain[k].points, picture.paths[k].points);
}

}  // namespace
