// The video writer: segments of frames drawn and encoded on the workers, muxed in order here,
// through the FFmpeg module loaded on first need.
#include "platform/picture/video.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "platform/files/filewrite.h"
#include "platform/picture/inorder.h"
#include "platform/picture/videomodule.h"

namespace picture {

namespace {

// The frames of a segment: each segment starts from a key frame, so that segments are encoded
// at once on several workers; a fixed number, so that the file is the same for any number of
// them. FFmpeg sets its encoders up one at a time (about 16 ms for VP9 at 600 x 600): shorter
// segments wait for that, longer ones leave workers idle.
constexpr int kSegmentFrames = 30;
// x264's encoders disturb each other when several run at once in one process (a segment's bytes
// changed with the number of workers): H.264 is one segment, its frames drawn on the workers.
int SegmentFrames(TVideoKind kind, int count) {
  return kind == TVideoKind::WebM ? kSegmentFrames : count;
}

// An encoder's own memory, about this many bytes a pixel of a frame (measured: 60 to 90 for
// VP9 and x264 from 1920 x 1080 up): no more encoders at once than fit in the workers' bytes.
constexpr std::size_t kEncoderBytesAPixel = 90;

std::string modulePath;  // set before the first video, or found

// Beside the program (the build tree); where it is installed otherwise.
std::string ModulePath() {
  if (!modulePath.empty()) return modulePath;
  char self[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) {
    std::string beside(self, static_cast<size_t>(n));
    beside.erase(beside.find_last_of('/') + 1).append(videomodule::kFileName);
    struct stat info {};
    if (::stat(beside.c_str(), &info) == 0) return beside;
  }
  return std::string(SPACECURVE_MODULE_DIR "/") + videomodule::kFileName;
}

// The module's calls, loaded once (from any thread); null with the reason when it cannot be.
const TVideoCalls* Calls(std::string& error) {
  static std::once_flag once;
  static const TVideoCalls* calls = nullptr;
  static std::string why;
  std::call_once(once, [] {
    const std::string path = ModulePath();
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    const auto entry =
        handle ? reinterpret_cast<TVideoEntry>(::dlsym(handle, videomodule::kEntry)) : nullptr;
    if (entry) calls = entry();
    if (!calls) {
      const char* dl = ::dlerror();
      why = "cannot load the video writer: " + (dl ? std::string(dl) : path);
    }
  });
  if (!calls) error = why;
  return calls;
}

// A worker's drawer, picture and converter.
struct TWorker {
  const TVideoCalls* calls = nullptr;
  TDrawFrame draw;
  raster::TBitmap bitmap;
  void* converter = nullptr;
  ~TWorker() {
    if (converter) calls->freeConverter(converter);
  }
};

// A frame between its worker and its encoder, freed unless it reaches the encoder.
class THeldFrame {
 public:
  THeldFrame() = default;
  THeldFrame(THeldFrame&& other) noexcept { *this = std::move(other); }
  THeldFrame& operator=(THeldFrame&& other) noexcept {
    std::swap(calls_, other.calls_);
    std::swap(frame_, other.frame_);
    return *this;
  }
  ~THeldFrame() {
    if (frame_) calls_->freeFrame(frame_);
  }
  void Hold(const TVideoCalls* calls, void* frame) {
    if (!frame) throw std::bad_alloc();
    if (frame_) calls_->freeFrame(frame_);
    calls_ = calls;
    frame_ = frame;
  }
  void* Release() { return std::exchange(frame_, nullptr); }

 private:
  const TVideoCalls* calls_ = nullptr;
  void* frame_ = nullptr;
};

// A segment as a worker encoded it.
struct TSegmentDone {
  std::shared_ptr<void> segment;
  std::string error;
  bool cancelled = false;
};

}  // namespace

bool VideosBuilt() {
  return SPACECURVE_VIDEOS_BUILT;
}

void UseVideoModule(const std::string& path) {
  modulePath = path;
}

bool WriteVideo(const std::string& path, TVideoKind kind, int width, int height, int count,
                int delayMs, const TGifWork& work, std::string& error) {
  if (!CanWriteWholeFile(path, error)) return false;
  if (kind == TVideoKind::None) {
    error = "its ending is none of .webm, .mp4";
    return false;
  }
  if (!VideosBuilt()) {
    error = kNoVideos;
    return false;
  }
  if (count < 1) {
    error = "a video has one frame at least";
    return false;
  }
  const TVideoCalls* calls = Calls(error);
  if (!calls) return false;
  if (std::max(width, height) > kMostVideoSide || std::int64_t{width} * height > kMostVideoPixels) {
    error = "a video is at most 4096 pixels on a side and 9,437,184 pixels (4096 x 2304)";
    return false;
  }
  // 4:2:0 colour is kept once a square of four pixels: the codecs take even sides only.
  const int evenWidth = width + width % 2, evenHeight = height + height % 2;
  const int length = SegmentFrames(kind, count);
  const int segments = (count + length - 1) / length;
  const std::size_t fit =
      work.workersBytes /
      (kWorkerBytesAPixel * std::max<std::size_t>(1, std::size_t(evenWidth) * evenHeight));
  const int most = static_cast<int>(std::clamp<std::size_t>(fit, 1, count));
  const int jobs = std::clamp(work.jobs, 1, most);
  // Segments are encoded at once, as many as there are workers for, and each has its frames
  // drawn by its share of the workers; with one segment at a time, on this thread.
  const std::size_t pixels = std::size_t(evenWidth) * evenHeight;
  const int encoders =
      std::min({jobs, segments,
                static_cast<int>(std::clamp<std::size_t>(
                    work.workersBytes / (kEncoderBytesAPixel * pixels), 1, segments))});
  const int drawers = std::max(1, jobs / encoders);
  std::vector<std::unique_ptr<TWorker>> workers(static_cast<size_t>(encoders * drawers));
  const auto worker = [&](int w) -> TWorker& {
    std::unique_ptr<TWorker>& worker = workers[static_cast<size_t>(w)];
    if (!worker) {
      worker = std::make_unique<TWorker>();
      worker->calls = calls;
      worker->draw = work.drawer();
      worker->bitmap.SetWidth(width);
      worker->bitmap.SetHeight(height);
      worker->converter = calls->newConverter(width, height);
      if (!worker->converter) throw std::bad_alloc();
    }
    return *worker;
  };
  // Each frame told in order on the calling thread, once it is encoded.
  int told = 0;
  const auto tell = [&](int last) {
    for (; told < last; ++told) {
      if (work.tell) work.tell(told);
      if (work.progress) work.progress(told + 1, count);
    }
  };
  const auto encode = [&](int w, int s, TSegmentDone& done) {
    done = {};
    done.segment = std::shared_ptr<void>(
        calls->newSegment(static_cast<int>(kind), evenWidth, evenHeight, delayMs, &done.error),
        [calls](void* segment) {
          if (segment) calls->freeSegment(segment);
        });
    if (!done.segment) return;
    const int first = s * length, frames = std::min(count, first + length) - first;
    const bool all = InOrder<THeldFrame>(
        frames, drawers, work.cancel,
        [&](int v, int k, THeldFrame& held) {
          TWorker& me = worker(w * drawers + v);
          me.draw(first + k, me.bitmap);
          held.Hold(calls, calls->convert(me.converter, me.bitmap.Bits(), me.bitmap.Stride()));
        },
        [&](int k, THeldFrame& held) {
          if (!calls->encode(done.segment.get(), held.Release(), first + k, &done.error))
            return false;
          if (encoders == 1) tell(first + k + 1);
          return true;
        });
    if (!all) {
      done.cancelled = done.error.empty();
      return;
    }
    calls->encode(done.segment.get(), nullptr, 0, &done.error);
  };
  std::unique_ptr<void, void (*)(void*)> muxer(nullptr, calls->freeMuxer);
  bool failed = false;
  const bool all = InOrder<TSegmentDone>(
      segments, encoders, work.cancel, encode, [&](int s, TSegmentDone& done) {
        if (done.cancelled) return false;
        failed = !done.error.empty();
        if (failed) {
          error = done.error;
          return false;
        }
        if (s == 0)
          muxer.reset(calls->newMuxer(static_cast<int>(kind), done.segment.get(), &error));
        failed = !muxer || !calls->mux(muxer.get(), done.segment.get(), &error);
        if (failed) return false;
        tell(std::min(count, (s + 1) * length));
        return true;
      });
  if (failed) return false;
  if (!all) {
    error = "cancelled";
    return false;
  }
  std::string bytes;
  return calls->finish(muxer.get(), &bytes, &error) && WriteWholeFile(bytes, path, error);
}

}  // namespace picture
