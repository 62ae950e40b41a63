#include "platform/raster/bitmap.h"

#include <algorithm>

namespace raster {

void TBitmap::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  const int stride = (width * 3 + 3) / 4 * 4;
  // Keep what fits of the old picture, as a resized bitmap does; new pixels are black.
  std::vector<std::uint8_t> pixels(static_cast<size_t>(stride) * height, 0);
  const int keepRows = std::min(height, height_);
  const int keepBytes = std::min(stride, stride_);
  for (int r = 0; r < keepRows; ++r)
    std::copy_n(pixels_.data() + static_cast<size_t>(r) * stride_, keepBytes,
                pixels.data() + static_cast<size_t>(r) * stride);
  pixels_ = std::move(pixels);
  width_ = width;
  height_ = height;
  stride_ = stride;
}

}  // namespace raster
