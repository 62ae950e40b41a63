// Keeping the picture from a window: the clipboard, and the dialog that asks where to save it.
// Writing the file itself is the picture floor's (platform/picture/picturefile.h).
#pragma once

#include <string>

#include "platform/raster/bitmap.h"

namespace forms {

// Puts a copy of the picture on the clipboard as an image.
void CopyToClipboard(const raster::TBitmap& bitmap);

class TForm;
// The modal save dialog over `parent`: the chosen file name, or empty when cancelled. `filters`
// in Qt's words ("PNG image (*.png);;SVG image (*.svg)"); a name typed without an ending gets
// the one of the filter chosen.
std::string AskSaveFileName(TForm* parent, const std::string& title, const std::string& suggested,
                            const std::string& filters);

// The modal open dialog over `parent`: the chosen file's name, or empty when cancelled.
std::string AskOpenFileName(TForm* parent, const std::string& title, const std::string& folder,
                            const std::string& filters);

}  // namespace forms
