// The texts of the exact picture (the axes' names and numbers, a scale's ends), drawn with
// FreeType's one-bit glyphs so that the bitmap keeps its few colours. No Qt: each thread has its
// own FreeType library and faces, so workers drawing frames at once share nothing but the
// fonts' file names, found once.
#pragma once

#include "platform/picture/vectorpicture.h"
#include "platform/raster/bitmap.h"

namespace picture {

// Finds the fonts (fontconfig's choice for DejaVu Sans and its bold). Called on the main thread
// before any worker draws a text; later calls do nothing. DrawTextOnBitmap calls it too.
void PrepareBitmapTexts();

// Draws `text` into the bitmap, each pixel of a glyph in the text's colour and no other pixel
// touched; nothing when no font can be had. A graph3d TextPainter.
void DrawTextOnBitmap(raster::TBitmap& bitmap, const TText& text);

}  // namespace picture
