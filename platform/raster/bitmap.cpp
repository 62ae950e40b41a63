#include "platform/raster/bitmap.h"

#include <algorithm>
#include <cstring>

namespace raster {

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
