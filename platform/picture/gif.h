// An animated GIF of exact pictures (giflib): every colour kept as it is, no dithering. Each
// frame after the first stores only the rectangle that changed, its unchanged pixels
// transparent, so that a turn of thin lines on white stays small.
#pragma once

#include <atomic>
#include <cstddef>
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

// How the frames are drawn when there is much to draw.
struct TGifWork {
  // Each worker's own drawer (its own evaluator and view): called once on each worker's thread.
  // A drawer of several workers draws frames out of order, and each frame on one of them.
  std::function<TDrawFrame()> drawer;
  int jobs = 1;  // workers; 1 draws on the calling thread, in order
  // Told on the calling thread, in frame order, once for each frame as it is written: after
  // `tell`'s call for the frame (when set), `progress` with the frames done of `count`.
  std::function<void(int k)> tell;
  std::function<void(int done, int count)> progress;
  // Set (from any thread) to stop: nothing is written, and the error says "cancelled".
  const std::atomic<bool>* cancel = nullptr;
  // The frames' colours are found first, then the frames written; frames are kept between the
  // two as runs of colour up to this many bytes, and drawn again past it.
  std::size_t keepBytes = std::size_t{64} << 20;
  // Each worker holds two pictures and a frame's indices, kWorkerBytesAPixel bytes a pixel: no
  // more workers than fit in this many bytes (one at least), whatever `jobs` says.
  std::size_t workersBytes = std::size_t{1} << 30;
};
inline constexpr std::size_t kWorkerBytesAPixel = 9;
// The same file, whatever `jobs` is, byte for byte.
bool WriteGif(const std::string& path, int width, int height, int count, int delayMs,
              const TGifWork& work, std::string& error);

}  // namespace picture
