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
}

void TBitmap::Fill(TColor c) {
  if (height_ == 0) return;
  // A grey (white, black) is one byte repeated: set at once, as fast as memory takes it.
  if (c.red == c.green && c.green == c.blue) {
    if (stride_ == 3 * width_) {
      std::memset(pixels_.data(), c.red, pixels_.size());
    } else {
      for (int r = 0; r < height_; ++r) std::memset(ScanLine(r), c.red, 3 * width_);
    }
    return;
  }
  // One row pixel by pixel; the others are copies of it.
  for (int x = 0; x < width_; ++x) SetPixel(x, 0, c);
  for (int r = 1; r < height_; ++r) std::copy_n(ScanLine(0), 3 * width_, ScanLine(r));
}

}  // namespace raster
