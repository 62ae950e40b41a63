#include "platform/raster/bitmap.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace raster {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// From this size a picture's memory is rounded up to huge pages.
constexpr std::size_t kHugeFrom = std::size_t{256} << 10;

}  // namespace

template <>
std::uint8_t* TPixelAllocator<std::uint8_t>::allocate(std::size_t n) {
  if (n < kHugeFrom) return std::allocator<std::uint8_t>().allocate(n);
  const std::size_t rounded = (n + kHugePage - 1) / kHugePage * kHugePage;
  void* p = std::aligned_alloc(kHugePage, rounded);
  if (!p) throw std::bad_alloc();
  ::madvise(p, rounded, MADV_HUGEPAGE);  // advice only: without huge pages, ordinary ones
  return static_cast<std::uint8_t*>(p);
}

template <>
void TPixelAllocator<std::uint8_t>::deallocate(std::uint8_t* p, std::size_t n) {
  if (n < kHugeFrom) return std::allocator<std::uint8_t>().deallocate(p, n);
  std::free(p);
}

void TBitmap::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  stride_ = (width * 3 + 3) / 4 * 4;
  pixels_.assign(static_cast<size_t>(stride_) * height, 0);
  width_ = width;
  height_ = height;
  Forget();
  filled_ = false;
}

void TBitmap::Forget() {
  written_.assign(static_cast<size_t>(height_), TWritten{width_, -1});
}

void TBitmap::Fill(TColor c) {
  if (height_ == 0) return;
  const bool grey = c.red == c.green && c.green == c.blue;
  if (filled_ && c == fill_) {
    for (int r = 0; r < height_; ++r) {
      TWritten& w = written_[static_cast<size_t>(r)];
      if (w.lo > w.hi) continue;
      std::uint8_t* p = Row(r) + 3 * w.lo;
      if (grey) {
        std::memset(p, c.red, static_cast<size_t>(3 * (w.hi - w.lo + 1)));
      } else {
        for (int x = w.lo; x <= w.hi; ++x, p += 3) p[0] = c.blue, p[1] = c.green, p[2] = c.red;
      }
      w = {width_, -1};
    }
    return;
  }
  // A grey (white, black) is one byte repeated: set at once, as fast as memory takes it.
  if (grey) {
    if (stride_ == 3 * width_) {
      std::memset(pixels_.data(), c.red, pixels_.size());
    } else {
      for (int r = 0; r < height_; ++r) std::memset(Row(r), c.red, 3 * width_);
    }
  } else {
    // One row pixel by pixel; the others are copies of it.
    for (int x = 0; x < width_; ++x) SetMarkedPixel(x, 0, c);
    for (int r = 1; r < height_; ++r) std::copy_n(Row(0), 3 * width_, Row(r));
  }
  Forget();
  filled_ = true;
  fill_ = c;
}

}  // namespace raster
