// A 24-bit picture in memory: rows of blue, green, red bytes, each row padded to four bytes as
// a device-independent bitmap is, top row first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace raster {

class TBitmap {
 public:
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetWidth(int width) { Resize(width, height_); }
  void SetHeight(int height) { Resize(width_, height); }

  // Bytes from one row start to the next.
  int Stride() const { return stride_; }

  // The pixel memory of one row, 3 bytes per pixel (blue, green, red).
  std::uint8_t* ScanLine(int row) { return pixels_.data() + static_cast<size_t>(row) * stride_; }
  const std::uint8_t* ScanLine(int row) const {
    return pixels_.data() + static_cast<size_t>(row) * stride_;
  }
  const std::uint8_t* Bits() const { return pixels_.data(); }

 private:
  void Resize(int width, int height);

  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace raster
