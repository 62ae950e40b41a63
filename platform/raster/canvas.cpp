#include "platform/raster/canvas.h"

#include <algorithm>
#include <cmath>

namespace raster {

namespace {
// Coordinates differ by up to 2^33, and the rounding below multiplies two such differences.
__extension__ typedef __int128 Wide;

// The pixels of columns [c0, c1) and rows [r0, r1) that lie in the bitmap. Inline in the
// line's loop: it runs for every step of a wide pen.
template <class Put>
[[gnu::always_inline]] inline void Block(TBitmap& bitmap, std::int64_t c0, std::int64_t c1,
                                         std::int64_t r0, std::int64_t r1, const Put& put) {
  c0 = std::max<std::int64_t>(c0, 0);
  c1 = std::min<std::int64_t>(c1, bitmap.Width());
  r0 = std::max<std::int64_t>(r0, 0);
  r1 = std::min<std::int64_t>(r1, bitmap.Height());
  for (std::int64_t r = r0; r < r1; ++r)
    for (std::int64_t c = c0; c < c1; ++c) put(static_cast<int>(c), static_cast<int>(r));
}

// The line's pixels, each told to `put` with its step's share of the way from `from` to `to`.
// `kOnce`: `put` sets a pixel the same however often and with whatever share it is told it, so
// a wide pen's square is told only where it adds to the one before.
template <bool kOnce, class Put>
void Walk(TBitmap& bitmap, TPixel from, TPixel to, int width, const Put& put) {
  const int penWidth = width < 1 ? 1 : width;
  const std::int64_t x0 = from.x, y0 = from.y;
  const std::int64_t dx = std::int64_t{to.x} - x0, dy = std::int64_t{to.y} - y0;
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  // Work along the major axis: `a` is the major coordinate, `b` the minor one.
  const std::int64_t a0 = xMajor ? x0 : y0, b0 = xMajor ? y0 : x0;
  const std::int64_t da = xMajor ? dx : dy, db = xMajor ? dy : dx;
  const std::int64_t major = da < 0 ? -da : da, minor = db < 0 ? -db : db;
  if (major == 0) return;
  const std::int64_t sa = da < 0 ? -1 : 1, sb = db < 0 ? -1 : 1;

  // Steps i in [0, major) whose major coordinate lies where the pen can reach the bitmap.
  const std::int64_t reachLow = -(penWidth - 1 - penWidth / 2) - 1;
  const std::int64_t limit = xMajor ? bitmap.Width() : bitmap.Height();
  const std::int64_t reachHigh = limit + penWidth / 2;
  std::int64_t iFirst, iLast;  // inclusive
  if (sa > 0) {
    iFirst = reachLow + 1 - a0;
    iLast = reachHigh - 1 - a0;
  } else {
    iFirst = a0 - (reachHigh - 1);
    iLast = a0 - (reachLow + 1);
  }
  iFirst = std::max<std::int64_t>(iFirst, 0);
  iLast = std::min<std::int64_t>(iLast, major - 1);
  const std::int64_t minorLimit = xMajor ? bitmap.Height() : bitmap.Width();
  if (iFirst > iLast) return;
  // round(i * minor / major), halves away from the start, as a quotient and remainder of
  // (2 i minor + major) / (2 major): found once for the first step (the product needs 66 bits),
  // then carried from step to step.
  const std::int64_t denominator = 2 * major;
  std::int64_t step = 0, remainder = major;  // a line that starts inside: its first step
  if (iFirst > 0) {
    const Wide first = static_cast<Wide>(2 * iFirst) * minor + major;
    step = static_cast<std::int64_t>(first / denominator);
    remainder = static_cast<std::int64_t>(first % denominator);
  }
  if (penWidth == 1) {
    // The common pen: one pixel, set where it lies inside (every step's major coordinate does).
    for (std::int64_t i = iFirst; i <= iLast; ++i) {
      const std::int64_t a = a0 + sa * i, b = b0 + sb * step;
      if (b >= 0 && b < minorLimit) {
        const double share = static_cast<double>(i) / static_cast<double>(major);
        if (xMajor)
          put(static_cast<int>(a), static_cast<int>(b), share);
        else
          put(static_cast<int>(b), static_cast<int>(a), share);
      }
      remainder += 2 * minor;
      if (remainder >= denominator) {
        remainder -= denominator;
        ++step;
      }
    }
    return;
  }
  // Pixels of the pen, as columns along the major axis and rows along the minor one.
  const std::int64_t back = penWidth / 2;
  const auto square = [&](std::int64_t aLow, std::int64_t aHigh, std::int64_t bLow,
                          std::int64_t bHigh, double share) {
    const auto at = [&put, share](int x, int y) { put(x, y, share); };
    if (xMajor)
      Block(bitmap, aLow, aHigh, bLow, bHigh, at);
    else
      Block(bitmap, bLow, bHigh, aLow, aHigh, at);
  };
  bool before = false;  // the step before drew its whole square
  std::int64_t bBefore = 0;
  for (std::int64_t i = iFirst; i <= iLast; ++i) {
    const std::int64_t a = a0 + sa * i, b = b0 + sb * step;
    if (b > reachLow && b < minorLimit + penWidth / 2) {
      const double share = static_cast<double>(i) / static_cast<double>(major);
      const std::int64_t aLow = a - back, bLow = b - back;
      if (kOnce && before) {
        // One step along the major axis adds the square's leading column; a step along the
        // minor axis as well adds its leading row.
        const std::int64_t lead = sa > 0 ? aLow + penWidth - 1 : aLow;
        square(lead, lead + 1, bLow, bLow + penWidth, share);
        if (b != bBefore) {
          const std::int64_t row = sb > 0 ? bLow + penWidth - 1 : bLow;
          square(aLow, aLow + penWidth, row, row + 1, share);
        }
      } else {
        square(aLow, aLow + penWidth, bLow, bLow + penWidth, share);
      }
      before = true;
      bBefore = b;
    } else {
      before = false;
    }
    remainder += 2 * minor;
    if (remainder >= denominator) {
      remainder -= denominator;
      ++step;
    }
  }
}

// A line's pixels marked as written a run of one row at a time, not pixel by pixel: a line
// sets its pixels row after row, or column after column with one pixel a row.
class TRunMarks {
 public:
  explicit TRunMarks(TBitmap& bitmap) : bitmap_(bitmap) {}
  ~TRunMarks() { Flush(); }
  TRunMarks(const TRunMarks&) = delete;
  TRunMarks& operator=(const TRunMarks&) = delete;
  void Add(int x, int y) {
    if (y != row_) {
      Flush();
      row_ = y;
      lo_ = hi_ = x;
      return;
    }
    lo_ = x < lo_ ? x : lo_;
    hi_ = x > hi_ ? x : hi_;
  }

 private:
  void Flush() {
    if (row_ >= 0) bitmap_.Mark(row_, lo_, hi_);
  }
  TBitmap& bitmap_;
  int row_ = -1, lo_ = 0, hi_ = 0;
};

}  // namespace

void TCanvas::Line(TPixel from, TPixel to, TColor colour, int width) {
  TBitmap& bitmap = bitmap_;
  TRunMarks marks(bitmap);
  Walk<true>(bitmap, from, to, width, [&bitmap, &marks, colour](int x, int y, double) {
    marks.Add(x, y);
    bitmap.SetMarkedPixel(x, y, colour);
  });
}

void TCanvas::Line(TPixel from, TPixel to, TColor colour, int width, TPixelFilter& filter) {
  TBitmap& bitmap = bitmap_;
  TRunMarks marks(bitmap);
  Walk<false>(bitmap, from, to, width,
              [&bitmap, &marks, &filter, colour](int x, int y, double share) {
                if (!filter.Keep(x, y, share)) return;
                marks.Add(x, y);
                bitmap.SetMarkedPixel(x, y, colour);
              });
}

void TCanvas::FillConvex(const TPointD* points, int count, TColor colour) {
  if (count < 3) return;
  double top = points[0].y, bottom = points[0].y;
  for (int k = 1; k < count; ++k) {
    top = std::min(top, points[k].y);
    bottom = std::max(bottom, points[k].y);
  }
  if (!(top >= -1e9 && bottom <= 1e9)) return;  // not finite, or far beyond any picture
  const int rowFirst = std::max(0, static_cast<int>(std::ceil(top - 0.5)));
  const int rowLast = std::min(bitmap_.Height() - 1, static_cast<int>(std::ceil(bottom - 0.5)) - 1);
  for (int y = rowFirst; y <= rowLast; ++y) {
    // Where the row's centre line crosses the edges, each edge half-open at its lower end.
    const double c = y + 0.5;
    double left = 1e300, right = -1e300;
    for (int k = 0; k < count; ++k) {
      const TPointD& a = points[k];
      const TPointD& b = points[(k + 1) % count];
      if ((a.y <= c && c < b.y) || (b.y <= c && c < a.y)) {
        const double x = a.x + (c - a.y) * (b.x - a.x) / (b.y - a.y);
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    if (left > right) continue;
    const int first = std::max(0, static_cast<int>(std::ceil(std::max(left, -1e9) - 0.5)));
    const int last =
        std::min(bitmap_.Width() - 1, static_cast<int>(std::ceil(std::min(right, 1e9) - 0.5)) - 1);
    if (first > last) continue;
    bitmap_.Mark(y, first, last);
    for (int x = first; x <= last; ++x) bitmap_.SetMarkedPixel(x, y, colour);
  }
}

}  // namespace raster
