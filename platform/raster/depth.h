// How near to the eye what a picture shows lies, pixel by pixel, so that a body hides what lies
// behind it: the nearest body that reached each pixel (shown there or not: a line behind it is
// behind whatever hides it too), and the nearest line. Lines keep the
// picture's own rule among themselves (the later on top); only a body nearer than a line hides
// it, and a line nearer than a body shows over it.
//
// A plot touches a small part of the picture, so the buffer is forgotten in tiles, each made
// empty the first time a plot touches it: a new plot costs nothing for what it leaves alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace raster {

class TDepthBuffer {
 public:
  // What it takes of memory for each pixel of its picture.
  static constexpr std::size_t kBytesAPixel = 2 * sizeof(float);

  // Nothing drawn yet in a picture of `width` x `height`.
  void Reset(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }

  // A line's pixel at depth `key` (greater is nearer): false where a nearer body hides it,
  // else kept, and its depth noted.
  bool KeepLine(int x, int y, float key);
  // A body's pixel: true, with its depth noted, where nothing drawn so far lies nearer.
  bool KeepBody(int x, int y, float key) { return KeepBodyAt(body_.data() + Touch(x, y), key); }
  // A body reached the pixel in this plot, shown there or behind what is.
  bool Reached(int x, int y) const {
    const size_t tile =
        static_cast<size_t>(y >> kTileShift) * tilesAcross_ + static_cast<size_t>(x >> kTileShift);
    return tiles_[tile] == generation_ &&
           body_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] >
               kNothing;
  }
  // The same for pixels of one row from column `first` to `last`, for a body swept along it:
  // KeepBodyAt(row, x, key) as KeepBody(x, y, key) after Row(y, first, last) gave `row`.
  struct TRow {
    float* body;
  };
  TRow Row(int y, int first, int last);
  bool KeepBodyAt(const TRow& row, int x, float key) { return KeepBodyAt(row.body + x, key); }

 private:
  static constexpr int kTileShift = 4;  // tiles of 16 x 16 pixels
  // The pixel's place, its tile made empty first if this plot has not touched it.
  size_t Touch(int x, int y) {
    const size_t tile =
        static_cast<size_t>(y >> kTileShift) * tilesAcross_ + static_cast<size_t>(x >> kTileShift);
    if (tiles_[tile] != generation_) Empty(tile);
    return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  }
  void Empty(size_t tile);
  // The body's depth at `body`, the line's at the same place in the lines' memory.
  bool KeepBodyAt(float* body, float key) {
    if (!(key > *body)) return false;
    *body = key;
    return key > line_[static_cast<size_t>(body - body_.data())];
  }
  static constexpr float kNothing = -3.0e38f;  // below every depth

  int width_ = 0, height_ = 0;
  size_t tilesAcross_ = 0;
  std::uint32_t generation_ = 0;
  std::vector<std::uint32_t> tiles_;  // the generation each tile was last made empty in
  std::vector<float> body_, line_;
};

}  // namespace raster
