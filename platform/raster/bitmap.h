// A 24-bit picture in memory: rows of blue, green, red bytes, each row padded to four bytes as
// a device-independent bitmap is, top row first. A new size gives a black picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/raster/colour.h"

namespace raster {

// Memory for a picture's pixels: a large block is asked for in huge pages where the system has
// them, so that it is one page fault rather than hundreds (a picture is cleared whole at once).
template <class T>
struct TPixelAllocator {
  using value_type = T;
  TPixelAllocator() = default;
  template <class U>
  TPixelAllocator(const TPixelAllocator<U>&) {}
  T* allocate(std::size_t n);
  void deallocate(T* p, std::size_t n);
  friend bool operator==(const TPixelAllocator&, const TPixelAllocator&) { return true; }
};

class TBitmap {
 public:
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetWidth(int width) { Resize(width, height_); }
  void SetHeight(int height) { Resize(width_, height); }

  // Bytes from one row start to the next.
  int Stride() const { return stride_; }

  // The pixel memory of one row, 3 bytes per pixel (blue, green, red). Writable, the whole row
  // counts as written; Span writes columns lo to hi alone.
  std::uint8_t* ScanLine(int row) {
    Mark(row, 0, width_ - 1);
    return Row(row);
  }
  const std::uint8_t* ScanLine(int row) const {
    return pixels_.data() + static_cast<size_t>(row) * stride_;
  }
  std::uint8_t* Span(int row, int lo, int hi) {
    Mark(row, lo, hi);
    return Row(row);
  }
  const std::uint8_t* Bits() const { return pixels_.data(); }

  // One pixel; (x, y) must lie inside. In memory its bytes are blue, green, red.
  TColor Pixel(int x, int y) const {
    const std::uint8_t* p = ScanLine(y) + 3 * x;
    return {p[2], p[1], p[0]};
  }
  void SetPixel(int x, int y, TColor c) {
    Mark(y, x, x);
    SetMarkedPixel(x, y, c);
  }
  // A pixel already marked as written (Mark, Span) since the last fill.
  void SetMarkedPixel(int x, int y, TColor c) {
    std::uint8_t* p = Row(y) + 3 * x;
    p[0] = c.blue;
    p[1] = c.green;
    p[2] = c.red;
  }
  // Columns lo to hi of one row inside the picture, as about to be written.
  void Mark(int row, int lo, int hi) {
    TWritten& w = written_[static_cast<size_t>(row)];
    w.lo = lo < w.lo ? lo : w.lo;
    w.hi = hi > w.hi ? hi : w.hi;
  }

  // Every pixel in one colour. A picture filled with this colour before sets only what was
  // written since: the rest already has it.
  void Fill(TColor c);

 private:
  void Resize(int width, int height);
  std::uint8_t* Row(int row) { return pixels_.data() + static_cast<size_t>(row) * stride_; }
  void Forget();

  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  std::vector<std::uint8_t, TPixelAllocator<std::uint8_t>> pixels_;
  // Per row, the columns written since the last fill (none while lo > hi); `filled` tells
  // whether the rest has the colour `fill`.
  struct TWritten {
    int lo, hi;
  };
  std::vector<TWritten> written_;
  bool filled_ = false;
  TColor fill_{};
};

}  // namespace raster
