// Keeping the picture: writing it to a file through Qt's image writers, the clipboard, and
// the dialog that asks where to save it.
#pragma once

#include <string>

#include "graph3d/recording.h"
#include "platform/raster/bitmap.h"

namespace forms {

// Writes `bitmap` to `path` as a PNG. A regular file is written beside its place and renamed
// over it only when complete, so a failed write (a full disk, say) leaves no truncated or empty
// picture and any older file as it was. False with a reason in `error` when it fails.
bool SavePng(const raster::TBitmap& bitmap, const std::string& path, std::string& error);

// The kinds of picture file: the exact bitmap as a PNG, and the recorded plot drawn again as
// vector paths (SVG, PDF) or smoothly at `scale` times the size (PNG).
enum class TPictureKind { ExactPng, SmoothPng, Svg, Pdf };

// The kind a file name asks for by its ending (.svg, .pdf; anything else is a PNG).
TPictureKind KindOfName(const std::string& path, bool smooth);

// Writes the picture to `path` as `kind`: the exact `bitmap`, or `recording` (what drew it)
// drawn again, at `scale` times the size for SmoothPng; written beside and renamed as SavePng
// does.
bool SavePicture(const raster::TBitmap& bitmap, const graph3d::TRecording& recording,
                 TPictureKind kind, int scale, const std::string& path, std::string& error);

// Puts a copy of the picture on the clipboard as an image.
void CopyToClipboard(const raster::TBitmap& bitmap);

class TForm;
// The modal save dialog over `parent`: the chosen file name, or empty when cancelled. `filters`
// in Qt's words ("PNG image (*.png);;SVG image (*.svg)"); a name typed without an ending gets
// the one of the filter chosen.
std::string AskSaveFileName(TForm* parent, const std::string& title, const std::string& suggested,
                            const std::string& filters);

}  // namespace forms
