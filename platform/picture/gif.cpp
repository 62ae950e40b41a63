#include "platform/picture/gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/picture/filewrite.h"

namespace picture {

namespace {

// The most colours a frame may use: a GIF's table holds 256, and one index stays free to mean
// "as in the frame before".
constexpr int kMostColours = 255;

std::uint32_t Key(const std::uint8_t* bgr) {
  return std::uint32_t{bgr[2]} << 16 | std::uint32_t{bgr[1]} << 8 | bgr[0];
}

// The colours of all frames, in the order they first appear, and each one's index.
class TPalette {
 public:
  // False when a colour would be one too many.
  bool Add(const std::vector<std::uint32_t>& colours) {
    for (const std::uint32_t key : colours) {
      if (index_.count(key)) continue;
      if (static_cast<int>(colours_.size()) == kMostColours) return false;
      index_.emplace(key, static_cast<std::uint8_t>(colours_.size()));
      colours_.push_back(key);
    }
    return true;
  }
  void Index(const raster::TBitmap& bitmap, std::vector<std::uint8_t>& out) const {
    out.resize(static_cast<size_t>(bitmap.Width()) * bitmap.Height());
    std::uint8_t* o = out.data();
    std::uint32_t last = 0xFFFFFFFF;
    std::uint8_t lastIndex = 0;
    for (int y = 0; y < bitmap.Height(); ++y) {
      const std::uint8_t* p = bitmap.ScanLine(y);
      for (int x = 0; x < bitmap.Width(); ++x, p += 3) {
        const std::uint32_t key = Key(p);
        if (key != last) {
          last = key;
          lastIndex = index_.at(key);
        }
        *o++ = lastIndex;
      }
    }
  }
  // The table giflib writes: a power of two from 2 up, the free index after the colours.
  std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> Map() const {
    int size = 2;
    while (size < static_cast<int>(colours_.size()) + 1) size *= 2;
    std::vector<GifColorType> entries(size, GifColorType{0, 0, 0});
    for (size_t k = 0; k < colours_.size(); ++k)
      entries[k] = {static_cast<GifByteType>(colours_[k] >> 16),
                    static_cast<GifByteType>(colours_[k] >> 8 & 0xFF),
                    static_cast<GifByteType>(colours_[k] & 0xFF)};
    return {GifMakeMapObject(size, entries.data()), GifFreeMapObject};
  }
  int Unchanged() const { return static_cast<int>(colours_.size()); }

 private:
  std::map<std::uint32_t, std::uint8_t> index_;
  std::vector<std::uint32_t> colours_;
};

int Append(GifFileType* gif, const GifByteType* bytes, int count) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), count);
  return count;
}

struct TRect {
  int left = 0, top = 0, width = 0, height = 0;
};

// Where `now` differs from `before`; a single pixel at the corner when nowhere.
TRect Changed(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& now,
              int width, int height) {
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* a = before.data() + static_cast<size_t>(y) * width;
    const std::uint8_t* b = now.data() + static_cast<size_t>(y) * width;
    if (std::equal(a, a + width, b)) continue;
    top = std::min(top, y);
    bottom = y;
    int x0 = 0, x1 = width - 1;
    while (a[x0] == b[x0]) ++x0;
    while (a[x1] == b[x1]) --x1;
    left = std::min(left, x0);
    right = std::max(right, x1);
  }
  if (bottom < 0) return {0, 0, 1, 1};
  return {left, top, right - left + 1, bottom - top + 1};
}

// giflib's calls, each checked: the first failure ends the file.
class TEncoder {
 public:
  explicit TEncoder(std::string& bytes) {
    int error = 0;
    gif_ = EGifOpen(&bytes, Append, &error);
    ok_ = gif_ != nullptr;
  }
  ~TEncoder() {
    if (gif_) EGifCloseFile(gif_, nullptr);
  }
  TEncoder(const TEncoder&) = delete;
  TEncoder& operator=(const TEncoder&) = delete;

  void Start(int width, int height, const ColorMapObject* map) {
    if (!ok_) return;
    EGifSetGifVersion(gif_, true);
    Check(EGifPutScreenDesc(gif_, width, height, 8, 0, map));
    // Netscape's loop block: 0, for ever.
    static const GifByteType kLoop[] = {1, 0, 0};
    Check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE));
    Check(EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0"));
    Check(EGifPutExtensionBlock(gif_, 3, kLoop));
    Check(EGifPutExtensionTrailer(gif_));
  }

  void Frame(const TRect& r, const std::uint8_t* pixels, int stride, int delay, int transparent) {
    if (!ok_) return;
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;  // the next frame is drawn over this one
    control.UserInputFlag = false;
    control.DelayTime = delay;
    control.TransparentColor = transparent;
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    Check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension));
    Check(EGifPutImageDesc(gif_, r.left, r.top, r.width, r.height, false, nullptr));
    std::vector<GifPixelType> line(r.width);
    for (int y = 0; y < r.height && ok_; ++y) {
      const std::uint8_t* row = pixels + static_cast<size_t>(r.top + y) * stride + r.left;
      line.assign(row, row + r.width);
      Check(EGifPutLine(gif_, line.data(), r.width));
    }
  }

  bool Finish() {
    if (!gif_) return false;
    const bool closed = EGifCloseFile(gif_, nullptr) == GIF_OK;
    gif_ = nullptr;
    return ok_ && closed;
  }

 private:
  void Check(int status) { ok_ = ok_ && status == GIF_OK; }
  GifFileType* gif_ = nullptr;
  bool ok_ = false;
};

}  // namespace

int GifDelay(int ms) {
  return std::max(1, (ms + 5) / 10);
}

namespace {

// Runs produce(worker, k) for k = 0 .. count - 1 on `jobs` threads, at most `window` frames
// ahead of the calling thread, which takes each result in order with consume(k, result). False
// when consume says stop or `cancel` is set; an exception of a worker passes to the caller
// once every worker has ended.
template <class T>
bool InOrder(int count, int jobs, const std::atomic<bool>* cancel,
             const std::function<void(int worker, int k, T& result)>& produce,
             const std::function<bool(int k, T& result)>& consume) {
  const auto cancelled = [cancel] { return cancel && cancel->load(); };
  if (jobs <= 1) {
    T result{};
    for (int k = 0; k < count; ++k) {
      if (cancelled()) return false;
      produce(0, k, result);
      if (!consume(k, result)) return false;
    }
    return true;
  }
  const int window = 2 * jobs;
  std::vector<T> slots(static_cast<size_t>(window));
  std::vector<char> ready(static_cast<size_t>(window), 0);
  std::mutex mutex;
  std::condition_variable changed;
  int next = 0, consumed = 0;
  bool stop = false;
  std::exception_ptr failure;
  const auto work = [&](int worker) {
    for (;;) {
      int k = 0;
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return stop || next >= count || next < consumed + window; });
        if (stop || next >= count) return;
        k = next++;
      }
      T result{};
      try {
        produce(worker, k, result);
      } catch (...) {
        std::lock_guard lock(mutex);
        if (!failure) failure = std::current_exception();
        stop = true;
        changed.notify_all();
        return;
      }
      std::lock_guard lock(mutex);
      slots[static_cast<size_t>(k % window)] = std::move(result);
      ready[static_cast<size_t>(k % window)] = 1;
      changed.notify_all();
    }
  };
  std::vector<std::thread> workers;
  for (int w = 0; w < jobs; ++w) workers.emplace_back(work, w);
  bool finished = true;
  for (int k = 0; k < count; ++k) {
    T result{};
    {
      std::unique_lock lock(mutex);
      changed.wait(lock, [&] { return stop || ready[static_cast<size_t>(k % window)]; });
      if (stop) {
        finished = false;
        break;
      }
      result = std::move(slots[static_cast<size_t>(k % window)]);
      ready[static_cast<size_t>(k % window)] = 0;
      consumed = k + 1;
      changed.notify_all();
    }
    if (cancelled() || !consume(k, result)) {
      finished = false;
      break;
    }
  }
  {
    std::lock_guard lock(mutex);
    stop = true;
    changed.notify_all();
  }
  for (std::thread& w : workers) w.join();
  if (failure) std::rethrow_exception(failure);
  return finished;
}

// A frame's colours in the order they first appear in it; false past kMostColours of them.
bool FrameColours(const raster::TBitmap& bitmap, std::vector<std::uint32_t>& colours) {
  colours.clear();
  std::uint32_t last = 0xFFFFFFFF;
  for (int y = 0; y < bitmap.Height(); ++y) {
    const std::uint8_t* p = bitmap.ScanLine(y);
    for (int x = 0; x < bitmap.Width(); ++x, p += 3) {
      const std::uint32_t key = Key(p);
      if (key == last) continue;
      last = key;
      if (std::find(colours.begin(), colours.end(), key) != colours.end()) continue;
      if (static_cast<int>(colours.size()) == kMostColours) return false;
      colours.push_back(key);
    }
  }
  return true;
}

}  // namespace

bool WriteGif(const std::string& path, int width, int height, int count, int delayMs,
              const TDrawFrame& draw, std::string& error) {
  TGifWork work;
  work.drawer = [&draw] { return draw; };
  return WriteGif(path, width, height, count, delayMs, work, error);
}

bool WriteGif(const std::string& path, int width, int height, int count, int delayMs,
              const TGifWork& work, std::string& error) {
  const int jobs = std::clamp(work.jobs, 1, std::max(1, count));
  // Each worker's drawer and bitmap, made on its own thread when it starts.
  struct TWorker {
    TDrawFrame draw;
    raster::TBitmap bitmap;
  };
  std::vector<std::unique_ptr<TWorker>> workers(static_cast<size_t>(jobs));
  const auto drawn = [&](int w, int k) -> const raster::TBitmap& {
    std::unique_ptr<TWorker>& worker = workers[static_cast<size_t>(w)];
    if (!worker) {
      worker = std::make_unique<TWorker>();
      worker->draw = work.drawer();
      worker->bitmap.SetWidth(width);
      worker->bitmap.SetHeight(height);
    }
    worker->draw(k, worker->bitmap);
    return worker->bitmap;
  };
  int done = 0;
  const auto advance = [&] {
    ++done;
    if (work.progress) work.progress(done / 2, count);
  };
  // The palette: each frame's colours, merged in frame order, are the colours in the order
  // they first appear in the whole, as one thread drawing frame after frame would find them.
  TPalette palette;
  struct TColours {
    std::vector<std::uint32_t> colours;
    bool fits = true;
  };
  bool fits = true;
  const bool coloured = InOrder<TColours>(
      count, jobs, work.cancel,
      [&](int w, int k, TColours& c) { c.fits = FrameColours(drawn(w, k), c.colours); },
      [&](int, TColours& c) {
        fits = c.fits && palette.Add(c.colours);
        advance();
        return fits;
      });
  if (!fits) {
    error = "the frames use more than 255 colours";
    return false;
  }
  if (!coloured) {
    error = "cancelled";
    return false;
  }
  std::string bytes;
  {
    TEncoder gif(bytes);
    const auto map = palette.Map();
    gif.Start(width, height, map.get());
    std::vector<std::uint8_t> before;
    const bool encoded = InOrder<std::vector<std::uint8_t>>(
        count, jobs, work.cancel,
        [&](int w, int k, std::vector<std::uint8_t>& now) { palette.Index(drawn(w, k), now); },
        [&](int k, std::vector<std::uint8_t>& now) {
          if (k == 0) {
            gif.Frame({0, 0, width, height}, now.data(), width, GifDelay(delayMs),
                      NO_TRANSPARENT_COLOR);
          } else {
            const TRect r = Changed(before, now, width, height);
            // Within the rectangle, what stayed is transparent: long runs of one index pack well.
            std::vector<std::uint8_t> shown(now);
            for (size_t p = 0; p < shown.size(); ++p)
              if (shown[p] == before[p]) shown[p] = static_cast<std::uint8_t>(palette.Unchanged());
            gif.Frame(r, shown.data(), width, GifDelay(delayMs), palette.Unchanged());
          }
          before.swap(now);
          if (work.tell) work.tell(k);
          advance();
          return true;
        });
    if (!encoded) {
      error = "cancelled";
      return false;
    }
    if (!gif.Finish()) {
      error = "the GIF could not be encoded";
      return false;
    }
  }
  return WriteWholeFile(bytes, path, error);
}

}  // namespace picture
