// spacecurve-render's way to Qt: the module loaded on first need, for the tool's translations
// and its pictures of paths. Qt is the main thread's alone: called on another thread, nothing
// starts Qt (words stay English, a drawing fails).
#pragma once

#include <string>

#include "platform/picture/picturefile.h"
#include "platform/picture/vectorpicture.h"

namespace render {

// Loads the module and starts Qt (with its painters when `painters`); false with a reason when
// the module cannot be loaded. Later calls do nothing more.
bool StartQt(bool painters, std::string& error);
// Ends Qt, when it was started; it is not started again.
void StopQt();

// What the tool hands in: an rtl::TTranslate (untranslated when the module cannot be had, so
// that the words still say what went wrong) and a picture::TEncodeDrawing.
std::string Translate(const char* text);
bool EncodeDrawing(const picture::TVectorPicture& paths, picture::TPictureKind kind, int scale,
                   std::string& bytes, std::string& error);

}  // namespace render
