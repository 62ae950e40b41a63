// Writing a picture to a file: the exact bitmap as a PNG (libpng, no Qt), or a picture of
// paths as SVG, PDF or a smooth PNG, drawn by the painters the program hands in (Qt's, in
// painters.h; the render tool's, through a module of its own).
#pragma once

#include <string>

#include "platform/picture/vectorpicture.h"
#include "platform/raster/bitmap.h"

namespace picture {

// Writes `bitmap` to `path` as a PNG. A regular file is written beside its place and renamed
// over it only when complete, so a failed write (a full disk, say) leaves no truncated or empty
// picture and any older file as it was. False with a reason in `error` when it fails.
bool SavePng(const raster::TBitmap& bitmap, const std::string& path, std::string& error);

// The kinds of picture file: the exact bitmap as a PNG, and the paths drawn as vector paths
// (SVG, PDF) or smoothly at `scale` times the size (PNG), or written as a TikZ picture (.tex,
// tikz.h, `scale` times its size in centimetres).
enum class TPictureKind { ExactPng, SmoothPng, Svg, Pdf, Tikz };

// A file name's ending after its last ".", in small letters; empty when it has none.
std::string LowerEnding(const std::string& path);

// The kind a file name asks for by its ending (.svg, .pdf, .tex; anything else is a PNG).
TPictureKind KindOfName(const std::string& path, bool smooth);

// Draws `paths` as `kind` (not ExactPng) at `scale` times the size into `bytes`; false with a
// reason in `error` when it fails.
using TEncodeDrawing = bool (*)(const TVectorPicture& paths, TPictureKind kind, int scale,
                                std::string& bytes, std::string& error);

// Writes the picture to `path` as `kind`: the exact `bitmap`, or `paths` (what drew it) drawn
// again by `encode` (written as TikZ without it), at `scale` times the size for SmoothPng and
// Tikz; written beside and renamed as SavePng does.
bool SavePicture(const raster::TBitmap& bitmap, const TVectorPicture& paths, TPictureKind kind,
                 int scale, const std::string& path, std::string& error, TEncodeDrawing encode);

}  // namespace picture
