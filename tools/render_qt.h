// spacecurve-render's way to Qt: the module loaded on first need, for the tool's translations,
// its pictures of paths and the texts of its exact pictures.
#pragma once

#include <string>

#include "platform/picture/picturefile.h"
#include "platform/picture/vectorpicture.h"
#include "platform/raster/bitmap.h"

namespace render {

// Loads the module and starts Qt (with its painters when `painters`); false with a reason when
// the module cannot be loaded. Later calls do nothing more.
bool StartQt(bool painters, std::string& error);
// Ends Qt, when it was started.
void StopQt();

// What the tool hands in: an rtl::TTranslate (untranslated when the module cannot be had, so
// that the words still say what went wrong), a picture::TEncodeDrawing, and the view's text
// painter (a text is left out unless Qt's painters were started before the plot).
std::string Translate(const char* text);
bool EncodeDrawing(const picture::TVectorPicture& paths, picture::TPictureKind kind, int scale,
                   std::string& bytes, std::string& error);
void DrawText(raster::TBitmap& bitmap, const picture::TText& text);

}  // namespace render
