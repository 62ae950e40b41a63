// How near to the eye what a picture shows lies, pixel by pixel, so that a body hides what lies
// behind it: the nearest body drawn at each pixel, and the nearest line. Lines keep the
// picture's own rule among themselves (the later on top); only a body nearer than a line hides
// it, and a line nearer than a body shows over it.
#pragma once

#include <vector>

namespace raster {

class TDepthBuffer {
 public:
  // Nothing drawn yet in a picture of `width` x `height`.
  void Reset(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }

  // A line's pixel at depth `key` (greater is nearer): false where a nearer body hides it,
  // else kept, and its depth noted.
  bool KeepLine(int x, int y, float key);
  // A body's pixel: true, with its depth noted, where nothing drawn so far lies nearer.
  bool KeepBody(int x, int y, float key);

 private:
  int width_ = 0, height_ = 0;
  std::vector<float> body_, line_;
};

}  // namespace raster
