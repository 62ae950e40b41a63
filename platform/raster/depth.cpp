#include "platform/raster/depth.h"

#include <algorithm>

namespace raster {

namespace {
// A line on a body's surface (an axis through a tube's wall, say) shows: within this much of a
// body's depth it counts as in front.
constexpr float kOnSurface = 1e-4f;
}  // namespace

void TDepthBuffer::Reset(int width, int height) {
  ++generation_;
  if (width == width_ && height == height_ && generation_ != 0) return;
  width_ = width;
  height_ = height;
  const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
  body_.assign(n, kNothing);
  line_.assign(n, kNothing);
  tilesAcross_ = (static_cast<size_t>(width) >> kTileShift) + 1;
  const size_t tilesDown = (static_cast<size_t>(height) >> kTileShift) + 1;
  // Every tile already empty, as of this generation.
  generation_ = 1;
  tiles_.assign(tilesAcross_ * tilesDown, generation_);
}

void TDepthBuffer::Empty(size_t tile) {
  tiles_[tile] = generation_;
  const int x0 = static_cast<int>(tile % tilesAcross_) << kTileShift;
  const int y0 = static_cast<int>(tile / tilesAcross_) << kTileShift;
  const int x1 = std::min(width_, x0 + (1 << kTileShift));
  const int y1 = std::min(height_, y0 + (1 << kTileShift));
  for (int y = y0; y < y1; ++y) {
    const size_t row = static_cast<size_t>(y) * static_cast<size_t>(width_);
    std::fill(body_.begin() + row + x0, body_.begin() + row + x1, kNothing);
    std::fill(line_.begin() + row + x0, line_.begin() + row + x1, kNothing);
  }
}

TDepthBuffer::TRow TDepthBuffer::Row(int y, int first, int last) {
  for (int x = first & ~((1 << kTileShift) - 1); x <= last; x += 1 << kTileShift) Touch(x, y);
  const size_t row = static_cast<size_t>(y) * static_cast<size_t>(width_);
  return {body_.data() + row};
}

bool TDepthBuffer::KeepLine(int x, int y, float key) {
  const size_t at = Touch(x, y);
  if (key + kOnSurface < body_[at]) return false;
  line_[at] = std::max(line_[at], key);
  return true;
}

}  // namespace raster
