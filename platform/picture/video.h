// Videos of exact pictures through FFmpeg's libraries: WebM (VP9) and MP4 (H.264), the frames
// drawn and encoded on workers in segments, each from a key frame, and muxed in order. A build
// without the libraries refuses them (VideosBuilt).
#pragma once

#include <string>

#include "platform/picture/gif.h"
#include "platform/picture/picturefile.h"

namespace picture {

enum class TVideoKind { None, WebM, Mp4 };

// The video a file name asks for by its ending (.webm, .mp4, in any case); None for any other.
inline TVideoKind VideoKindOfName(const std::string& path) {
  const std::string ending = LowerEnding(path);
  return ending == "webm" ? TVideoKind::WebM : ending == "mp4" ? TVideoKind::Mp4 : TVideoKind::None;
}

// Whether this build writes videos: false when it was made without FFmpeg's libraries.
bool VideosBuilt();
// What a build without them says of a video's name.
inline constexpr char kNoVideos[] =
    "this build of spacecurve has no video: it was made without FFmpeg's libraries "
    "(libavcodec, libavformat, libavutil, libswscale)";

// The video writer's module (videomodule.h) at `path`, for a program that is not beside it nor
// installed (a test); called before the first video.
void UseVideoModule(const std::string& path);

// The largest frames a video takes: what H.264's level 5.1 plays (4096 x 2304), and what an
// encoder's memory allows.
inline constexpr int kMostVideoSide = 4096;
inline constexpr long long kMostVideoPixels = 4096LL * 2304;

// Writes `count` frames of `width` x `height` (an odd side padded with one row or column of
// white, as the codecs' 4:2:0 colour needs) at 1000 / `delayMs` frames a second, drawn as
// `work` says (its drawer, jobs, tell, progress and cancel, as for the GIF), to `path` as
// WriteWholeFile writes: a failure or a cancel leaves no partial file. The same bytes whatever
// `work.jobs` is. Frames larger than kMostVideoSide or kMostVideoPixels are refused before any
// is drawn. False with the reason in `error`.
bool WriteVideo(const std::string& path, TVideoKind kind, int width, int height, int count,
                int delayMs, const TGifWork& work, std::string& error);

}  // namespace picture
