// Writing the picture to a file, through Qt's image writers.
#pragma once

#include <string>

#include "platform/raster/bitmap.h"

namespace forms {

// Writes `bitmap` to `path` as a PNG. A regular file is written beside its place and renamed
// over it only when complete, so a failed write (a full disk, say) leaves no truncated or empty
// picture and any older file as it was. False with a reason in `error` when it fails.
bool SavePng(const raster::TBitmap& bitmap, const std::string& path, std::string& error);

}  // namespace forms
