// Keeping the picture: writing it to a file through Qt's image writers, the clipboard, and
// the dialog that asks where to save it.
#pragma once

#include <string>

#include "platform/raster/bitmap.h"

namespace forms {

// Writes `bitmap` to `path` as a PNG. A regular file is written beside its place and renamed
// over it only when complete, so a failed write (a full disk, say) leaves no truncated or empty
// picture and any older file as it was. False with a reason in `error` when it fails.
bool SavePng(const raster::TBitmap& bitmap, const std::string& path, std::string& error);

// Puts a copy of the picture on the clipboard as an image.
void CopyToClipboard(const raster::TBitmap& bitmap);

class TForm;
// The modal save dialog over `parent`: the chosen file name, or empty when cancelled.
// `filter` in Qt's words ("PNG image (*.png)").
std::string AskSaveFileName(TForm* parent, const std::string& title, const std::string& suggested,
                            const std::string& filter);

}  // namespace forms
