// An animated GIF of exact pictures (giflib): every colour kept as it is, no dithering. Each
// frame after the first stores only the rectangle that changed, its unchanged pixels
// transparent, so that a turn of thin lines on white stays small.
#pragma once

#include <functional>
#include <string>

#include "platform/raster/bitmap.h"

namespace picture {

// Draws frame `k` (0 to count - 1) into `bitmap`; called twice for each frame, in order: once
// to learn the colours, once to encode them. It must draw the same picture both times.
using TDrawFrame = std::function<void(int k, raster::TBitmap& bitmap)>;

// The GIF's delay between frames in hundredths of a second: `ms` rounded to the nearest one,
// halves up, and at least one.
int GifDelay(int ms);

// Writes `count` frames of `width` x `height`, each shown `delayMs` (GifDelay), looping for
// ever, to `path` as WriteWholeFile writes (a failure leaves no partial file). False with the
// reason in `error`: the frames use more than 255 colours, or the file cannot be written.
bool WriteGif(const std::string& path, int width, int height, int count, int delayMs,
              const TDrawFrame& draw, std::string& error);

}  // namespace picture
