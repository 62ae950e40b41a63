// The depth buffer's two rules, and lines drawn through a filter, in tiny bitmaps.
#include <gtest/gtest.h>

#include <vector>

#include "platform/raster/canvas.h"
#include "platform/raster/depth.h"

namespace {

using raster::TColor;

TEST(DepthBuffer, ABodyHidesTheFartherAndLinesKeepTheirOwnOrder) {
  raster::TDepthBuffer depth;
  depth.Reset(4, 4);
  // Lines over lines: each shows, whatever its depth.
  EXPECT_TRUE(depth.KeepLine(1, 1, 5));
  EXPECT_TRUE(depth.KeepLine(1, 1, -5));
  // A body behind the nearest line there does not show; in front of it, it does.
  EXPECT_FALSE(depth.KeepBody(1, 1, 4));
  EXPECT_TRUE(depth.KeepBody(1, 1, 6));
  // Then a farther line is hidden, and so is a farther body; a nearer one shows.
  EXPECT_FALSE(depth.KeepLine(1, 1, 5.5f));
  EXPECT_FALSE(depth.KeepBody(1, 1, 5.9f));
  EXPECT_TRUE(depth.KeepLine(1, 1, 7));
  EXPECT_TRUE(depth.KeepBody(1, 1, 8));
  // Other pixels are untouched; a reset forgets everything.
  EXPECT_FALSE(depth.Reached(2, 1));
  EXPECT_TRUE(depth.KeepBody(2, 1, -100));
  // Reached where a body was drawn, or would have been but for a nearer line.
  EXPECT_TRUE(depth.Reached(2, 1));
  EXPECT_TRUE(depth.KeepLine(3, 3, 9));
  EXPECT_FALSE(depth.KeepBody(3, 3, 1));
  EXPECT_TRUE(depth.Reached(3, 3));
  // A line behind that body stays hidden, though the body itself is hidden by the nearer line:
  // the nearer line keeps the pixel.
  EXPECT_FALSE(depth.KeepLine(3, 3, 0.5f));
  EXPECT_TRUE(depth.KeepLine(3, 3, 1.5f));
  EXPECT_FALSE(depth.Reached(0, 3));
  depth.Reset(4, 4);
  EXPECT_FALSE(depth.Reached(2, 1));
  EXPECT_TRUE(depth.KeepLine(1, 1, -1000));
}

class TEveryPixel : public raster::TPixelFilter {
 public:
  bool Keep(int x, int y, double share) override {
    seen.push_back({x, y});
    shares.push_back(share);
    return x != 5;  // one column hidden
  }
  std::vector<raster::TPixel> seen;
  std::vector<double> shares;
};

TEST(FilteredLine, TheSamePixelsAsTheLineWithTheirSharesInOrder) {
  for (const int width : {1, 2, 3}) {
    raster::TBitmap plain, filtered;
    for (raster::TBitmap* b : {&plain, &filtered}) {
      b->SetWidth(10);
      b->SetHeight(10);
      b->Fill({255, 255, 255});
    }
    raster::TCanvas(plain).Line({1, 2}, {9, 6}, {0, 0, 0}, width);
    TEveryPixel filter;
    raster::TCanvas(filtered).Line({1, 2}, {9, 6}, {0, 0, 0}, width, filter);
    constexpr TColor kWhite{255, 255, 255};
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x)
        EXPECT_EQ(filtered.Pixel(x, y), x == 5 ? kWhite : plain.Pixel(x, y))
            << x << "," << y << " width " << width;
    // Eight steps along x, each told its share: 0, 1/8, ... 7/8.
    ASSERT_FALSE(filter.shares.empty());
    EXPECT_EQ(filter.shares.front(), 0);
    EXPECT_EQ(filter.shares.back(), 7.0 / 8);
    for (size_t k = 1; k < filter.shares.size(); ++k)
      EXPECT_LE(filter.shares[k - 1], filter.shares[k]);
  }
}

}  // namespace
