// Qt's painters: the pictures of paths (SVG, PDF, the smooth PNG). What the windows hand to the
// picture writers.
#pragma once

#include <string>

#include "platform/picture/picturefile.h"
#include "platform/picture/vectorpicture.h"

class QPainter;

namespace picture {

// Draws `paths` as `kind` (not ExactPng) at `scale` times the size into `bytes`; false with a
// reason in `error` when it fails. A TEncodeDrawing.
bool EncodeDrawing(const TVectorPicture& paths, TPictureKind kind, int scale, std::string& bytes,
                   std::string& error);

// Paints `picture` (background, paths, texts) with `painter`, in picture coordinates, smooth.
void PaintDrawing(QPainter& painter, const TVectorPicture& picture);

}  // namespace picture
