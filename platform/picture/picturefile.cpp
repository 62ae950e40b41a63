#include "platform/picture/picturefile.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/files/filewrite.h"
#include "platform/picture/tikz.h"

namespace picture {

namespace {

// The picture's colours (blue, green, red, as its bytes are) and each pixel's index among
// them; false when there are more than a palette holds.
bool Palette(const raster::TBitmap& bitmap, std::vector<std::uint8_t>& colours,
             std::vector<std::uint8_t>& indices) {
  constexpr size_t kMost = 256;
  constexpr std::uint32_t kWhite = 0xFFFFFF;
  const int width = bitmap.Width(), height = bitmap.Height();
  indices.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  std::vector<std::uint32_t> seen;
  const auto indexOf = [&](std::uint32_t colour, const std::uint8_t* bgr, std::uint8_t& index) {
    const auto it = std::find(seen.begin(), seen.end(), colour);
    if (it == seen.end()) {
      if (seen.size() == kMost) return false;
      seen.push_back(colour);
      colours.insert(colours.end(), bgr, bgr + 3);
    }
    index = static_cast<std::uint8_t>(std::find(seen.begin(), seen.end(), colour) - seen.begin());
    return true;
  };
  const size_t rowBytes = static_cast<size_t>(width) * 3;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = bitmap.ScanLine(y);
    std::uint8_t* out = indices.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    std::uint32_t last = 0xFFFFFFFF;
    std::uint8_t lastIndex = 0;
    for (int x = 0; x < width;) {
      const std::uint8_t* p = row + static_cast<size_t>(x) * 3;
      const std::uint32_t colour = p[0] | (p[1] << 8) | (std::uint32_t{p[2]} << 16);
      if (colour != last) {
        if (!indexOf(colour, p, lastIndex)) return false;
        last = colour;
      }
      // Most of a plot is white: a stretch of it is passed eight bytes at a time.
      if (colour == kWhite) {
        size_t b = static_cast<size_t>(x) * 3;
        std::uint64_t word = 0;
        while (b + 8 <= rowBytes && (std::memcpy(&word, row + b, 8), word == ~std::uint64_t{0}))
          b += 8;
        const int end = std::max(x + 1, static_cast<int>(b / 3));
        std::fill(out + x, out + end, lastIndex);
        x = end;
        continue;
      }
      out[x++] = lastIndex;
    }
  }
  return true;
}

// The bytes libpng writes, appended to a string; a failure to grow it is libpng's error.
void AppendBytes(png_structp png, png_bytep data, size_t length) {
  auto* bytes = static_cast<std::string*>(png_get_io_ptr(png));
  try {
    bytes->append(reinterpret_cast<const char*>(data), length);
  } catch (const std::bad_alloc&) {
    png_error(png, "out of memory");
  }
}
void FlushNothing(png_structp) {}

// The picture's rows as PNG writes them: a palette's indices packed at the fewest bits that
// hold them (the picture is mostly one colour, and a plot of six colours packs two pixels to a
// byte), else the pixels as red, green, blue.
struct TPngRows {
  int bitDepth = 8, colourType = PNG_COLOR_TYPE_PALETTE;
  std::vector<png_color> palette;
  std::vector<std::uint8_t> data;
  std::vector<png_bytep> rows;
};
void PackRows(const raster::TBitmap& bitmap, TPngRows& png) {
  const int width = bitmap.Width(), height = bitmap.Height();
  std::vector<std::uint8_t> colours, indices;
  if (Palette(bitmap, colours, indices)) {
    const size_t count = colours.size() / 3;
    for (size_t k = 0; k < count; ++k)
      png.palette.push_back({colours[3 * k + 2], colours[3 * k + 1], colours[3 * k]});
    png.bitDepth = count <= 2 ? 1 : count <= 4 ? 2 : count <= 16 ? 4 : 8;
    const int perByte = 8 / png.bitDepth;
    const size_t rowBytes = (static_cast<size_t>(width) + perByte - 1) / perByte;
    png.data.assign(rowBytes * static_cast<size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* in = indices.data() + static_cast<size_t>(y) * width;
      std::uint8_t* out = png.data.data() + static_cast<size_t>(y) * rowBytes;
      if (perByte == 1) {
        std::memcpy(out, in, static_cast<size_t>(width));
        continue;
      }
      // perByte pixels to a byte, the first in the high bits.
      for (size_t b = 0; b < rowBytes; ++b) {
        std::uint8_t packed = 0;
        for (int k = 0; k < perByte; ++k) {
          const size_t x = b * perByte + k;
          packed = static_cast<std::uint8_t>(packed << png.bitDepth |
                                             (x < static_cast<size_t>(width) ? in[x] : 0));
        }
        out[b] = packed;
      }
    }
    for (int y = 0; y < height; ++y)
      png.rows.push_back(png.data.data() + static_cast<size_t>(y) * rowBytes);
    return;
  }
  png.colourType = PNG_COLOR_TYPE_RGB;
  png.data.resize(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = bitmap.ScanLine(y);
    std::uint8_t* out = png.data.data() + static_cast<size_t>(y) * width * 3;
    for (int x = 0; x < width; ++x, in += 3, out += 3) {
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
    }
    png.rows.push_back(png.data.data() + static_cast<size_t>(y) * width * 3);
  }
}

// Through libpng's writer, unfiltered at its quickest compression: a picture of long runs of
// one colour packs well at any level, and the process's own time is mostly this. The pixels
// are the same whatever the packing.
bool EncodePng(const raster::TBitmap& bitmap, std::string& bytes, std::string& error) {
  TPngRows rows;
  PackRows(bitmap, rows);
  bytes.clear();
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    error = "out of memory";
    return false;
  }
  // Nothing with a destructor is made from here to the end: libpng's errors jump back here.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = "the PNG could not be encoded";
    return false;
  }
  png_set_write_fn(png, &bytes, AppendBytes, FlushNothing);
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.Width()),
               static_cast<png_uint_32>(bitmap.Height()), rows.bitDepth, rows.colourType,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (rows.colourType == PNG_COLOR_TYPE_PALETTE)
    png_set_PLTE(png, info, rows.palette.data(), static_cast<int>(rows.palette.size()));
  png_write_info(png, info);
  png_write_image(png, rows.rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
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
  if (ending == "tex") return TPictureKind::Tikz;
  return smooth ? TPictureKind::SmoothPng : TPictureKind::ExactPng;
}

bool SavePng(const raster::TBitmap& bitmap, const std::string& path, std::string& error) {
  std::string bytes;
  return EncodePng(bitmap, bytes, error) && WriteWholeFile(bytes, path, error);
}

bool SavePicture(const raster::TBitmap& bitmap, const TVectorPicture& paths, TPictureKind kind,
                 int scale, const std::string& path, std::string& error, TEncodeDrawing encode) {
  if (kind == TPictureKind::ExactPng) return SavePng(bitmap, path, error);
  std::string bytes;
  if (kind == TPictureKind::Tikz)
    return TikzText(paths, scale, bytes, error) && WriteWholeFile(bytes, path, error);
  return encode(paths, kind, scale, bytes, error) && WriteWholeFile(bytes, path, error);
}

}  // namespace picture
