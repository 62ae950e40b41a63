// A colour as it travels through the program: three bytes, red, green, blue. The pen's colour
// word and the bitmap's byte order are spelled out here and in TBitmap, nowhere else.
#pragma once

#include <cstdint>

namespace raster {

struct TColor {
  std::uint8_t red = 0, green = 0, blue = 0;

  // The pen colour word: red + 256 * green + 65536 * blue.
  constexpr std::uint32_t Word() const { return red + 256u * green + 65536u * blue; }
  static constexpr TColor FromWord(std::uint32_t word) {
    return {static_cast<std::uint8_t>(word & 0xFF), static_cast<std::uint8_t>((word >> 8) & 0xFF),
            static_cast<std::uint8_t>((word >> 16) & 0xFF)};
  }
  friend constexpr bool operator==(TColor, TColor) = default;
};

}  // namespace raster
