#include "platform/raster/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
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
  static constexpr raster::TColor kInk{255, 0, 0};
  static constexpr std::uint32_t kRed = kInk.Word(), kWhite = 0xFFFFFF;
  raster::TBitmap bitmap;
  raster::TCanvas canvas{bitmap};
};

TEST_F(CanvasTest, PixelBytesAreBlueGreenRed) {
  canvas.Line({2, 3}, {3, 3}, {30, 20, 10}, 1);
  const std::uint8_t* p = bitmap.ScanLine(3) + 6;
  EXPECT_EQ(p[0], 10);
  EXPECT_EQ(p[1], 20);
  EXPECT_EQ(p[2], 30);
}

TEST_F(CanvasTest, EndPixelIsNotSetAndTheStartIs) {
  canvas.Line({1, 1}, {5, 1}, kInk, 1);
  EXPECT_EQ(Count(), 4);
  EXPECT_EQ(At(1, 1), kRed);
  EXPECT_EQ(At(4, 1), kRed);
  EXPECT_EQ(At(5, 1), kWhite);
}

TEST_F(CanvasTest, ZeroLengthLineSetsNothing) {
  canvas.Line({4, 4}, {4, 4}, kInk, 1);
  EXPECT_EQ(Count(), 0);
}

TEST_F(CanvasTest, DiagonalAndShallowLinesRoundHalvesAwayFromTheStart) {
  canvas.Line({0, 0}, {4, 2}, kInk, 1);  // steps 0..3: minor 0, 0.5 -> 1, 1, 1.5 -> 2
  EXPECT_EQ(Rows(),
            "#.........\n"
            ".##.......\n"
            "...#......\n"
            "..........\n..........\n..........\n..........\n..........\n..........\n"
            "..........\n");
}

TEST_F(CanvasTest, ReverseDirectionIsTheMirrorOfItsOwnStart) {
  canvas.Line({4, 2}, {0, 0}, kInk, 1);
  EXPECT_EQ(At(4, 2), kRed);
  EXPECT_EQ(At(0, 0), kWhite);
  EXPECT_EQ(Count(), 4);
}

TEST_F(CanvasTest, WidthTwoPenPaintsTheUpperLeftSquare) {
  canvas.Line({5, 5}, {6, 5}, kInk, 2);
  EXPECT_EQ(Count(), 4);
  EXPECT_EQ(At(4, 4), kRed);
  EXPECT_EQ(At(5, 4), kRed);
  EXPECT_EQ(At(4, 5), kRed);
  EXPECT_EQ(At(5, 5), kRed);
}

TEST_F(CanvasTest, ClipsLinesFarOutsideAndTouchesNothingBeyond) {
  // A line through the whole 32-bit range crosses the bitmap's row 5 and nothing else.
  canvas.Line({-2147483647 - 1, 5}, {2147483647, 5}, kInk, 1);
  EXPECT_EQ(Count(), 10);
  for (int x = 0; x < 10; ++x) EXPECT_EQ(At(x, 5), kRed);
  // Wholly outside, also with a wide pen whose square would reach in from one pixel away.
  constexpr raster::TColor kBlack{0, 0, 0};
  canvas.Line({-2000000000, -2000000000}, {-2000000000, 2000000000}, kBlack, 2);
  canvas.Line({-1, 0}, {-1, 3}, kBlack, 2);
  EXPECT_EQ(At(0, 0), kWhite);  // the square reaches left and up only
  canvas.Line({10, 0}, {10, 3}, kBlack, 2);
  EXPECT_EQ(At(9, 1), 0u);
}

// Segments that cross the 10 x 10 bitmap from far outside, drawn clipped there and whole on a
// bitmap big enough to hold them: the clipped one has ink exactly where the whole one has.
TEST_F(CanvasTest, ClippedLinesMatchTheUnclippedOnes) {
  const struct {
    int x1, y1, x2, y2;
  } segments[] = {
      {3, -290, 6, 300},       // steep, downward
      {8, -250, 1, 260},       // steep, leaning the other way
      {-290, 4, 300, 7},       // shallow
      {-200, -190, 210, 215},  // diagonal
      {-5, 300, 12, -280},     // steep, upward
  };
  constexpr int kOffset = 320;
  for (const auto& seg : segments)
    for (int width : {1, 2})
      for (bool reversed : {false, true}) {
        const int x1 = reversed ? seg.x2 : seg.x1, y1 = reversed ? seg.y2 : seg.y1;
        const int x2 = reversed ? seg.x1 : seg.x2, y2 = reversed ? seg.y1 : seg.y2;
        raster::TBitmap big;
        big.SetWidth(2 * kOffset);
        big.SetHeight(2 * kOffset);
        raster::TCanvas whole(big);
        whole.Line({kOffset + x1, kOffset + y1}, {kOffset + x2, kOffset + y2}, kInk, width);
        SetUp();
        canvas.Line({x1, y1}, {x2, y2}, kInk, width);
        int inked = 0;
        for (int y = 0; y < 10; ++y)
          for (int x = 0; x < 10; ++x) {
            const bool expected = big.Pixel(kOffset + x, kOffset + y).Word() == kRed;
            inked += expected;
            EXPECT_EQ(At(x, y) == kRed, expected) << x1 << "," << y1 << " to " << x2 << "," << y2
                                                  << " width " << width << " at " << x << "," << y;
          }
        EXPECT_GT(inked, 0) << x1 << "," << y1 << " to " << x2 << "," << y2;
      }
}

// A wide pen's line is drawn as the union of the pen's squares at its steps. The plain line
// sets only what each square adds to the one before; a filter that keeps every pixel is told
// each square whole. Both must ink the same pixels, for every direction, width and clipping.
TEST(CanvasWidePen, EachSquareAddsWhatTheWholeSquaresInk) {
  struct TKeepAll : raster::TPixelFilter {
    bool Keep(int, int, double) override { return true; }
  } keepAll;
  constexpr int kSide = 40;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(-30, kSide + 30);
  for (int k = 0; k < 3000; ++k) {
    const raster::TPixel from{coordinate(random), coordinate(random)};
    const raster::TPixel to{coordinate(random), coordinate(random)};
    const int width = 2 + k % 5;
    raster::TBitmap plain, whole;
    for (raster::TBitmap* b : {&plain, &whole}) {
      b->SetWidth(kSide);
      b->SetHeight(kSide);
      b->Fill({255, 255, 255});
    }
    raster::TCanvas(plain).Line(from, to, {255, 0, 0}, width);
    raster::TCanvas(whole).Line(from, to, {255, 0, 0}, width, keepAll);
    for (int y = 0; y < kSide; ++y)
      ASSERT_TRUE(std::equal(plain.ScanLine(y), plain.ScanLine(y) + 3 * kSide, whole.ScanLine(y)))
          << from.x << "," << from.y << " to " << to.x << "," << to.y << " width " << width
          << " row " << y;
  }
}

}  // namespace

// Fill paints every pixel of every row and leaves the padding at the row ends as it was, for
// widths with and without padding and for greys (one byte repeated) and other colours.
TEST(BitmapTest, FillPaintsEveryPixelAndNoPadding) {
  for (const int width : {1, 4, 5, 6, 600}) {
    for (const raster::TColor colour : {raster::TColor{255, 255, 255}, raster::TColor{0, 0, 0},
                                        raster::TColor{10, 20, 30}, raster::TColor{7, 7, 8}}) {
      raster::TBitmap bitmap;
      bitmap.SetWidth(width);
      bitmap.SetHeight(3);
      bitmap.Fill(colour);
      for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < width; ++x)
          ASSERT_EQ(bitmap.Pixel(x, y).Word(), colour.Word()) << width << " " << x << "," << y;
        for (int b = 3 * width; b < bitmap.Stride(); ++b)
          ASSERT_EQ(bitmap.ScanLine(y)[b], 0) << width << " padding byte " << b;
      }
    }
  }
}

// A fill in the colour of the last one sets only what was written since. Whatever was drawn
// (lines of every pen, filtered lines, polygons, single pixels, spans and whole rows), the
// picture after it is the colour's alone, and what is drawn next is what a fresh picture shows.
TEST(BitmapTest, AFillInTheSameColourLeavesNothingOfWhatWasDrawn) {
  struct THalf : raster::TPixelFilter {
    bool Keep(int x, int y, double) override { return (x + y) % 2 == 0; }
  } half;
  constexpr int kWidth = 61, kHeight = 47;
  std::mt19937 random(11);
  std::uniform_int_distribution<int> coordinate(-40, 100);
  const auto draw = [&](raster::TBitmap& b, std::mt19937& r) {
    raster::TCanvas canvas(b);
    const raster::TColor ink{static_cast<std::uint8_t>(r() % 200), 10, 20};
    const auto at = [&] { return raster::TPixel{coordinate(r), coordinate(r)}; };
    switch (r() % 6) {
      case 0:
        canvas.Line(at(), at(), ink, 1 + static_cast<int>(r() % 6));
        break;
      case 1:
        canvas.Line(at(), at(), ink, 1 + static_cast<int>(r() % 4), half);
        break;
      case 2: {
        const raster::TCanvas::TPointD p[] = {{coordinate(r) * 0.7, coordinate(r) * 0.6},
                                              {coordinate(r) * 0.7, coordinate(r) * 0.6},
                                              {coordinate(r) * 0.7, coordinate(r) * 0.6}};
        canvas.FillConvex(p, 3, ink);
        break;
      }
      case 3:
        b.SetPixel(static_cast<int>(r() % kWidth), static_cast<int>(r() % kHeight), ink);
        break;
      case 4: {
        const int y = static_cast<int>(r() % kHeight), lo = static_cast<int>(r() % kWidth);
        const int hi = lo + static_cast<int>(r() % static_cast<unsigned>(kWidth - lo));
        std::uint8_t* row = b.Span(y, lo, hi);
        for (int x = lo; x <= hi; ++x) row[3 * x] = ink.red;
        break;
      }
      default:
        b.ScanLine(static_cast<int>(r() % kHeight))[3 * static_cast<int>(r() % kWidth) + 1] = 9;
    }
  };
  for (const raster::TColor background : {raster::TColor{255, 255, 255}, raster::TColor{1, 2, 3}})
    for (int round = 0; round < 300; ++round) {
      raster::TBitmap reused, fresh;
      for (raster::TBitmap* b : {&reused, &fresh}) {
        b->SetWidth(kWidth);
        b->SetHeight(kHeight);
        b->Fill(background);
      }
      std::mt19937 before(static_cast<unsigned>(round));
      for (int k = 0; k < 1 + round % 20; ++k) draw(reused, before);
      reused.Fill(background);
      const unsigned seed = random();
      std::mt19937 a(seed), b(seed);
      for (int k = 0; k < 1 + round % 7; ++k) {
        draw(reused, a);
        draw(fresh, b);
      }
      for (int y = 0; y < kHeight; ++y)
        ASSERT_TRUE(
            std::equal(reused.ScanLine(y), reused.ScanLine(y) + reused.Stride(), fresh.ScanLine(y)))
            << "round " << round << " row " << y;
    }
}
