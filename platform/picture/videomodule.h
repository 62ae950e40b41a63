// The video writer's FFmpeg half, a module of its own: FFmpeg's libraries are many, and loading
// them would cost every start of the programs; they are loaded when a video is first written.
#pragma once

#include <string>

extern "C" {

// What the module offers. A video is encoded in segments of frames, each on its own from a key
// frame (so that segments are encoded on several workers at once), and the segments' packets
// are muxed in order into one file. A converter (one a worker) turns a 24-bit picture into a
// frame for an encoder.
struct TVideoCalls {
  // A segment's encoder of `kind` (picture::TVideoKind) for frames of `width` x `height` (even),
  // shown `delayMs` each; null with the reason in `error`.
  void* (*newSegment)(int kind, int width, int height, int delayMs, std::string* error);
  // Frame `k` of the whole (the frame freed here), or the segment's end when `frame` is null.
  bool (*encode)(void* segment, void* frame, long long k, std::string* error);
  void (*freeSegment)(void* segment);
  // A muxer of `kind` whose stream is the first segment's.
  void* (*newMuxer)(int kind, const void* firstSegment, std::string* error);
  // A segment's packets, after its end.
  bool (*mux)(void* muxer, const void* segment, std::string* error);
  // After the last segment: the whole file.
  bool (*finish)(void* muxer, std::string* bytes, std::string* error);
  void (*freeMuxer)(void* muxer);
  // A converter of pictures of `width` x `height` into frames of the even sides around them,
  // padded with white; null when there is no memory for it.
  void* (*newConverter)(int width, int height);
  // The picture (rows of blue, green, red, `stride` bytes apart) as a frame; null when there is
  // no memory for it.
  void* (*convert)(void* converter, const unsigned char* pixels, int stride);
  void (*freeFrame)(void* frame);
  void (*freeConverter)(void* converter);
};
using TVideoEntry = const TVideoCalls* (*)();
}

namespace videomodule {

inline constexpr const char* kFileName = "spacecurve-video.so";
inline constexpr const char* kEntry = "spacecurve_video_calls";

}  // namespace videomodule
