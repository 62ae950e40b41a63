#include "platform/picture/bitmaptext.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace picture {

namespace {

// The family the vector pictures name too, so that both kinds of picture read alike.
constexpr const char* kFamily = "DejaVu Sans";
// A text anchored further off than this lies far outside any picture: nothing of it shows.
constexpr double kFarthest = 1e6;

struct TFontFile {
  std::string path;
  int index = 0;
};
struct TFontFiles {
  TFontFile regular, bold;
};

TFontFile Match(FcConfig* config, int weight) {
  TFontFile file;
  FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, kFamily, FC_WEIGHT,
                                      FcTypeInteger, weight, static_cast<const char*>(nullptr));
  if (!pattern) return file;
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
    FcChar8* path = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
      file.path = reinterpret_cast<const char*>(path);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) file.index = index;
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return file;
}

// Found once, by whichever thread comes first (the main thread, when it prepares).
const TFontFiles& FontFiles() {
  static const TFontFiles files = [] {
    TFontFiles found;
    if (FcConfig* config = FcInitLoadConfigAndFonts()) {
      found.regular = Match(config, FC_WEIGHT_REGULAR);
      found.bold = Match(config, FC_WEIGHT_BOLD);
      FcConfigDestroy(config);
    }
    return found;
  }();
  return files;
}

// This thread's FreeType: a library and the two faces, opened when first drawn with.
class TFaces {
 public:
  TFaces() {
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
  }
  ~TFaces() {
    for (FT_Face face : {regular_, bold_})
      if (face) FT_Done_Face(face);
    if (library_) FT_Done_FreeType(library_);
  }
  TFaces(const TFaces&) = delete;
  TFaces& operator=(const TFaces&) = delete;

  FT_Face Face(bool bold) {
    FT_Face& face = bold ? bold_ : regular_;
    bool& tried = bold ? triedBold_ : triedRegular_;
    if (!face && !tried && library_) {
      tried = true;
      const TFontFile& file = bold ? FontFiles().bold : FontFiles().regular;
      if (file.path.empty() || FT_New_Face(library_, file.path.c_str(), file.index, &face) != 0)
        face = nullptr;
    }
    return face;
  }

 private:
  FT_Library library_ = nullptr;
  FT_Face regular_ = nullptr, bold_ = nullptr;
  bool triedRegular_ = false, triedBold_ = false;
};

TFaces& Faces() {
  thread_local TFaces faces;
  return faces;
}

// The code points of UTF-8 text; a byte that starts no character is left out.
std::vector<char32_t> CodePoints(std::string_view text) {
  std::vector<char32_t> points;
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const int more = byte < 0x80       ? 0
                     : byte >> 5 == 6  ? 1
                     : byte >> 4 == 14 ? 2
                     : byte >> 3 == 30 ? 3
                                       : -1;
    if (more < 0 || i + more >= text.size()) {
      ++i;
      continue;
    }
    char32_t point = more == 0 ? byte : byte & (0x3F >> more);
    bool whole = true;
    for (int k = 1; k <= more; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if (next >> 6 != 2) whole = false;
      point = point << 6 | (next & 0x3F);
    }
    i += whole ? static_cast<size_t>(more) + 1 : 1;
    if (whole) points.push_back(point);
  }
  return points;
}

// A glyph of the text and where its origin lies on the baseline, in 64ths of a pixel from the
// text's start.
struct TPlaced {
  FT_UInt glyph;
  FT_Pos x;
};

}  // namespace

void PrepareBitmapTexts() {
  FontFiles();
}

void DrawTextOnBitmap(raster::TBitmap& bitmap, const TText& text) {
  if (!(std::abs(text.at.x) < kFarthest && std::abs(text.at.y) < kFarthest)) return;
  FT_Face face = Faces().Face(text.bold);
  if (!face || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(text.pixelSize)) != 0) return;
  // Hinted for one-bit pixels: whole-pixel advances, stems on the grid.
  constexpr FT_Int32 kLoad = FT_LOAD_TARGET_MONO;
  std::vector<TPlaced> placed;
  FT_Pos pen = 0;
  FT_UInt previous = 0;
  for (const char32_t point : CodePoints(text.text)) {
    const FT_UInt glyph = FT_Get_Char_Index(face, point);
    if (previous && FT_HAS_KERNING(face)) {
      FT_Vector kerning{};
      if (FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &kerning) == 0)
        pen += kerning.x;
    }
    if (FT_Load_Glyph(face, glyph, kLoad) != 0) continue;
    placed.push_back({glyph, pen});
    pen += face->glyph->advance.x;
    previous = glyph;
  }
  // The anchor, as the vector pictures place it: the left end, middle or right end across, the
  // top, middle or bottom of the font's line upright.
  const double width = pen / 64.0;
  const double ascent = face->size->metrics.ascender / 64.0;
  const double descent = -face->size->metrics.descender / 64.0;
  const double x = text.at.x - (text.across + 1) / 2.0 * width;
  const double y = text.upright < 0   ? text.at.y + ascent
                   : text.upright > 0 ? text.at.y - descent
                                      : text.at.y + (ascent - descent) / 2;
  const long left = std::lround(x), baseline = std::lround(y);
  for (const TPlaced& p : placed) {
    if (FT_Load_Glyph(face, p.glyph, kLoad | FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot slot = face->glyph;
    if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_MONO &&
        FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0)
      continue;
    const FT_Bitmap& glyph = slot->bitmap;
    const long x0 = left + (p.x >> 6) + slot->bitmap_left, y0 = baseline - slot->bitmap_top;
    for (unsigned row = 0; row < glyph.rows; ++row) {
      const long py = y0 + row;
      if (py < 0 || py >= bitmap.Height()) continue;
      const unsigned char* bits = glyph.buffer + static_cast<long>(row) * glyph.pitch;
      for (unsigned column = 0; column < glyph.width; ++column) {
        const long px = x0 + column;
        if (px < 0 || px >= bitmap.Width() || !(bits[column >> 3] & (0x80 >> (column & 7))))
          continue;
        bitmap.SetPixel(static_cast<int>(px), static_cast<int>(py), text.colour);
      }
    }
  }
}

}  // namespace picture
