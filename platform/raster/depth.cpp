#include "platform/raster/depth.h"

#include <algorithm>
#include <limits>

namespace raster {

namespace {
constexpr float kNothing = -std::numeric_limits<float>::infinity();
// A line on a body's surface (an axis through a tube's wall, say) shows: within this much of a
// body's depth it counts as in front.
constexpr float kOnSurface = 1e-4f;
}  // namespace

void TDepthBuffer::Reset(int width, int height) {
  width_ = width;
  height_ = height;
  const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
  body_.assign(n, kNothing);
  line_.assign(n, kNothing);
}

bool TDepthBuffer::KeepLine(int x, int y, float key) {
  const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  if (key + kOnSurface < body_[at]) return false;
  line_[at] = std::max(line_[at], key);
  return true;
}

bool TDepthBuffer::KeepBody(int x, int y, float key) {
  const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  if (!(key > body_[at]) || !(key > line_[at])) return false;
  body_[at] = key;
  return true;
}

}  // namespace raster
