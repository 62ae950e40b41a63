// How near to the eye what a picture shows lies, pixel by pixel, so that a body hides what lies
// behind it: the nearest body drawn at each pixel, and the nearest line. Lines keep the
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
  // Nothing drawn yet in a picture of `width` x `height`.
  void Reset(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }

  // A line's pixel at depth `key` (greater is nearer): false where a nearer body hides it,
  // else kept, and its depth noted.
  bool KeepLine(int x, int y, float key);
  // A body's pixel: true, with its depth noted, where nothing drawn so far lies nearer.
  bool KeepBody(int x, int y, float key) {
    const size_t at = Touch(x, y);
    reached_[at] = 1;
    if (!(key > body_[at]) || !(key > line_[at])) return false;
    body_[at] = key;
    return true;
  }
  // A body reached the pixel in this plot, shown there or behind what is.
  bool Reached(int x, int y) const {
    const size_t tile =
        static_cast<size_t>(y >> kTileShift) * tilesAcross_ + static_cast<size_t>(x >> kTileShift);
    return tiles_[tile] == generation_ &&
           reached_[static_cast<size_t>(y) * static_cast<size_t>(width_) +
                    static_cast<size_t>(x)] != 0;
  }
  // The same for pixels of one row from column `first` to `last`, for a body swept along it:
  // KeepBodyAt(row, x, key) as KeepBody(x, y, key) after Row(y, first, last) gave `row`.
  struct TRow {
    float* body;
    const float* line;
    std::uint8_t* reached;
  };
  TRow Row(int y, int first, int last);
  static bool KeepBodyAt(const TRow& row, int x, float key) {
    row.reached[x] = 1;
    if (!(key > row.body[x]) || !(key > row.line[x])) return false;
    row.body[x] = key;
    return true;
  }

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

  int width_ = 0, height_ = 0;
  size_t tilesAcross_ = 0;
  std::uint32_t generation_ = 0;
  std::vector<std::uint32_t> tiles_;  // the generation each tile was last made empty in
  std::vector<float> body_, line_;
  std::vector<std::uint8_t> reached_;
};

}  // namespace raster
