#include "platform/raster/canvas.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A 10 x 10 white bitmap; pixels are read back as the colour word.
class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bitmap.SetWidth(10);
    bitmap.SetHeight(10);
    for (int r = 0; r < 10; ++r)
      for (int c = 0; c < 30; ++c) bitmap.ScanLine(r)[c] = 255;
    canvas.SetPenColor(kRed);
  }
  std::uint32_t At(int x, int y) const { return bitmap.Pixel(x, y).Word(); }
  // The picture as rows of "#" (pen) and "." (untouched).
  std::string Rows() const {
    std::string out;
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 10; ++x) out += At(x, y) == kWhite ? '.' : '#';
      out += '\n';
    }
    return out;
  }
  int Count() const {
    int n = 0;
    for (char c : Rows()) n += c == '#';
    return n;
  }
  static constexpr std::uint32_t kRed = 255, kWhite = 0xFFFFFF;
  raster::TBitmap bitmap;
  raster::TCanvas canvas{bitmap};
};

TEST_F(CanvasTest, PixelBytesAreBlueGreenRed) {
  canvas.SetPenColor(0x0A141E);  // red 30, green 20, blue 10
  canvas.MoveTo(2, 3);
  canvas.LineTo(3, 3);
  const std::uint8_t* p = bitmap.ScanLine(3) + 6;
  EXPECT_EQ(p[0], 10);
  EXPECT_EQ(p[1], 20);
  EXPECT_EQ(p[2], 30);
}

TEST_F(CanvasTest, EndPixelIsNotSetAndTheStartIs) {
  canvas.MoveTo(1, 1);
  canvas.LineTo(5, 1);
  EXPECT_EQ(Count(), 4);
  EXPECT_EQ(At(1, 1), kRed);
  EXPECT_EQ(At(4, 1), kRed);
  EXPECT_EQ(At(5, 1), kWhite);
  EXPECT_EQ(canvas.PenX(), 5);
}

TEST_F(CanvasTest, ZeroLengthLineSetsNothing) {
  canvas.MoveTo(4, 4);
  canvas.LineTo(4, 4);
  EXPECT_EQ(Count(), 0);
}

TEST_F(CanvasTest, DiagonalAndShallowLinesRoundHalvesAwayFromTheStart) {
  canvas.MoveTo(0, 0);
  canvas.LineTo(4, 2);  // steps 0..3: minor 0, 0.5 -> 1, 1, 1.5 -> 2
  EXPECT_EQ(Rows(),
            "#.........\n"
            ".##.......\n"
            "...#......\n"
            "..........\n..........\n..........\n..........\n..........\n..........\n"
            "..........\n");
}

TEST_F(CanvasTest, ReverseDirectionIsTheMirrorOfItsOwnStart) {
  canvas.MoveTo(4, 2);
  canvas.LineTo(0, 0);
  EXPECT_EQ(At(4, 2), kRed);
  EXPECT_EQ(At(0, 0), kWhite);
  EXPECT_EQ(Count(), 4);
}

TEST_F(CanvasTest, WidthTwoPenPaintsTheUpperLeftSquare) {
  canvas.SetPenWidth(2);
  canvas.MoveTo(5, 5);
  canvas.LineTo(6, 5);
  EXPECT_EQ(Count(), 4);
  EXPECT_EQ(At(4, 4), kRed);
  EXPECT_EQ(At(5, 4), kRed);
  EXPECT_EQ(At(4, 5), kRed);
  EXPECT_EQ(At(5, 5), kRed);
}

TEST_F(CanvasTest, ClipsLinesFarOutsideAndTouchesNothingBeyond) {
  // A line through the whole 32-bit range crosses the bitmap's row 5 and nothing else.
  canvas.MoveTo(-2147483647 - 1, 5);
  canvas.LineTo(2147483647, 5);
  EXPECT_EQ(Count(), 10);
  for (int x = 0; x < 10; ++x) EXPECT_EQ(At(x, 5), kRed);
  // Wholly outside, also with a wide pen whose square would reach in from one pixel away.
  canvas.SetPenColor(0);
  canvas.SetPenWidth(2);
  canvas.MoveTo(-2000000000, -2000000000);
  canvas.LineTo(-2000000000, 2000000000);
  canvas.MoveTo(-1, 0);
  canvas.LineTo(-1, 3);
  EXPECT_EQ(At(0, 0), kWhite);  // the square reaches left and up only
  canvas.MoveTo(10, 0);
  canvas.LineTo(10, 3);
  EXPECT_EQ(At(9, 1), 0u);
}

TEST_F(CanvasTest, SteepClippedLineMatchesTheUnclippedOne) {
  // The same segment drawn whole on a big bitmap and clipped on the small one.
  raster::TBitmap big;
  big.SetWidth(400);
  big.SetHeight(400);
  raster::TCanvas bigCanvas(big);
  bigCanvas.SetPenColor(kRed);
  bigCanvas.MoveTo(300 + 3, 300 - 290);
  bigCanvas.LineTo(300 - 7, 300 + 97);
  canvas.MoveTo(3, -290);
  canvas.LineTo(-7, 97);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      EXPECT_EQ(big.Pixel(300 + x, 300 + y).Word() == kRed, At(x, y) == kRed) << x << "," << y;
    }
}

}  // namespace
