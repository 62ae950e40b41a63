#include "platform/picture/picturefile.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/picture/filewrite.h"

namespace picture {

namespace {

// The picture's colours (blue, green, red, as its bytes are) and each pixel's index among
// them; false when there are more than a palette holds.
bool Palette(const raster::TBitmap& bitmap, std::vector<std::uint8_t>& colours,
             std::vector<std::uint8_t>& indices) {
  constexpr size_t kMost = 256;
  const int width = bitmap.Width(), height = bitmap.Height();
  indices.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  std::vector<std::uint32_t> seen;
  std::uint32_t last = 0;
  std::uint8_t lastIndex = 0;
  bool any = false;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = bitmap.ScanLine(y);
    std::uint8_t* out = indices.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int x = 0; x < width; ++x, row += 3) {
      const std::uint32_t colour = row[0] | (row[1] << 8) | (std::uint32_t{row[2]} << 16);
      if (!any || colour != last) {
        const auto it = std::find(seen.begin(), seen.end(), colour);
        if (it == seen.end()) {
          if (seen.size() == kMost) return false;
          seen.push_back(colour);
          colours.insert(colours.end(), row, row + 3);
        }
        last = colour;
        lastIndex =
            static_cast<std::uint8_t>(std::find(seen.begin(), seen.end(), colour) - seen.begin());
        any = true;
      }
      out[x] = lastIndex;
    }
  }
  return true;
}

// Through libpng's own writer, unfiltered at a light compression: the picture is mostly one
// colour, and choosing filters row by row cost nine tenths of a plot's time for no gain worth
// it. A picture of few colours (as every plot is) is written with a palette, a third of the
// bytes to compress; the pixels are the same either way.
bool EncodePng(const raster::TBitmap& bitmap, std::string& bytes, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(bitmap.Width());
  image.height = static_cast<png_uint_32>(bitmap.Height());
  image.flags = PNG_IMAGE_FLAG_FAST;
  std::vector<std::uint8_t> colours, indices;
  const void* pixels = bitmap.Bits();
  png_int_32 stride = bitmap.Stride();
  const void* colourmap = nullptr;
  if (Palette(bitmap, colours, indices)) {
    image.format = PNG_FORMAT_BGR_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(colours.size() / 3);
    pixels = indices.data();
    stride = bitmap.Width();
    colourmap = colours.data();
  } else {
    image.format = PNG_FORMAT_BGR;
  }
  // Room for the largest file such a picture can make, left as it is: only what is written is
  // kept.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  const std::unique_ptr<std::uint8_t[]> memory(new std::uint8_t[size]);
  const bool written =
      png_image_write_to_memory(&image, memory.get(), &size, 0, pixels, stride, colourmap) != 0;
  if (!written) {
    error = image.message;
    png_image_free(&image);
    return false;
  }
  bytes.assign(reinterpret_cast<const char*>(memory.get()), size);
  return true;
}

}  // namespace

std::string LowerEnding(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ending = path.substr(dot + 1);
  std::transform(ending.begin(), ending.end(), ending.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ending;
}

TPictureKind KindOfName(const std::string& path, bool smooth) {
  const std::string ending = LowerEnding(path);
  if (ending == "svg") return TPictureKind::Svg;
  if (ending == "pdf") return TPictureKind::Pdf;
  return smooth ? TPictureKind::SmoothPng : TPictureKind::ExactPng;
}

bool SavePng(const raster::TBitmap& bitmap, const std::string& path, std::string& error) {
  std::string bytes;
  return EncodePng(bitmap, bytes, error) && WriteWholeFile(bytes, path, error);
}

bool SavePicture(const raster::TBitmap& bitmap, const TVectorPicture& paths, TPictureKind kind,
                 int scale, const std::string& path, std::string& error) {
  if (kind == TPictureKind::ExactPng) return SavePng(bitmap, path, error);
  std::string bytes;
  return EncodeDrawing(paths, kind, scale, bytes, error) && WriteWholeFile(bytes, path, error);
}

}  // namespace picture
