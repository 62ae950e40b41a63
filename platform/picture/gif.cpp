#include "platform/picture/gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/files/filewrite.h"
#include "platform/picture/inorder.h"

namespace picture {

namespace {

// The most colours a frame may use: a GIF's table holds 256, and one index stays free to mean
// "as in the frame before".
constexpr int kMostColours = 255;

std::uint32_t Key(const std::uint8_t* bgr) {
  return std::uint32_t{bgr[2]} << 16 | std::uint32_t{bgr[1]} << 8 | bgr[0];
}
constexpr std::uint32_t kWhite = 0xFFFFFF;

// From pixel x of a row of `width` (x white), the first pixel past the run of white: most of a
// plot is white, and a run of it is passed eight bytes at a time.
int PastWhite(const std::uint8_t* row, int x, int width) {
  const size_t bytes = static_cast<size_t>(width) * 3;
  size_t b = static_cast<size_t>(x) * 3;
  std::uint64_t word = 0;
  while (b + 8 <= bytes && (std::memcpy(&word, row + b, 8), word == ~std::uint64_t{0})) b += 8;
  return std::max(x + 1, static_cast<int>(b / 3));
}

// The colours of all frames, in the order they first appear, and each one's index.
// A frame's palette indices, a byte a pixel, in ordinary pages: a third of a picture, they
// would take a whole huge page, and a huge page new to the process took 5-7 ms to fault in
// where the ordinary pages took 0.2.
using TIndices = std::vector<std::uint8_t>;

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
  std::uint8_t IndexOf(std::uint32_t colour) const { return index_.at(colour); }
  void Index(const raster::TBitmap& bitmap, TIndices& out) const {
    out.resize(static_cast<size_t>(bitmap.Width()) * bitmap.Height());
    std::uint8_t* o = out.data();
    std::uint32_t last = 0xFFFFFFFF;
    std::uint8_t lastIndex = 0;
    const int width = bitmap.Width();
    for (int y = 0; y < bitmap.Height(); ++y) {
      const std::uint8_t* row = bitmap.ScanLine(y);
      for (int x = 0; x < width;) {
        const std::uint32_t key = Key(row + 3 * static_cast<size_t>(x));
        if (key != last) {
          last = key;
          lastIndex = index_.at(key);
        }
        const int end = key == kWhite ? PastWhite(row, x, width) : x + 1;
        std::fill(o, o + (end - x), lastIndex);
        o += end - x;
        x = end;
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
  // The code size of the frames' data: the table's bits, at least 2.
  int CodeSize() const {
    int bits = 1;
    while ((1 << bits) < static_cast<int>(colours_.size()) + 1) ++bits;
    return std::max(2, bits);
  }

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

// A frame's pixels compressed as a GIF's image data (GIF89a's variable-length LZW, least
// significant bit first), cut into sub-blocks of at most 255 bytes, each after its length; the
// same codes giflib's own writer makes, so that frames are compressed on the workers.
class TLzw {
 public:
  std::string Encode(const std::uint8_t* pixels, size_t count, int minCodeSize) {
    clear_ = 1 << minCodeSize;
    end_ = clear_ + 1;
    minBits_ = minCodeSize + 1;
    data_.clear();
    bits_ = 0;
    held_ = 0;
    Restart();
    Output(clear_);
    int current = count ? pixels[0] : 0;
    for (size_t k = 1; k < count; ++k) {
      const std::uint32_t key = static_cast<std::uint32_t>(current) << 8 | pixels[k];
      if (const int code = Find(key); code >= 0) {
        current = code;
        continue;
      }
      Output(current);
      current = pixels[k];
      if (running_ >= kMostCode) {
        // The table is full: start it again.
        Output(clear_);
        Restart();
      } else {
        Insert(key, running_++);
      }
    }
    if (count) Output(current);
    Output(end_);
    if (held_ > 0) data_.push_back(static_cast<char>(bits_ & 0xFF));
    std::string blocks;
    for (size_t from = 0; from < data_.size(); from += 255) {
      const size_t n = std::min<size_t>(255, data_.size() - from);
      blocks.push_back(static_cast<char>(n));
      blocks.append(data_, from, n);
    }
    return blocks;
  }

 private:
  static constexpr int kMostCode = 4095;
  static constexpr size_t kTable = 8192;  // a power of two above 4096 codes
  void Restart() {
    running_ = end_ + 1;
    bits_in_code_ = minBits_;
    limit_ = 1 << bits_in_code_;
    keys_.assign(kTable, kEmpty);
  }
  void Output(int code) {
    bits_ |= static_cast<std::uint64_t>(code) << held_;
    held_ += bits_in_code_;
    while (held_ >= 8) {
      data_.push_back(static_cast<char>(bits_ & 0xFF));
      bits_ >>= 8;
      held_ -= 8;
    }
    // The codes grow a bit once the table outgrows them, as a reader's table does.
    if (running_ >= limit_ && code <= kMostCode) limit_ = 1 << ++bits_in_code_;
  }
  static size_t Slot(std::uint32_t key) { return (key * 2654435761u) >> 19 & (kTable - 1); }
  int Find(std::uint32_t key) const {
    for (size_t s = Slot(key);; s = (s + 1) & (kTable - 1)) {
      if (keys_[s] == kEmpty) return -1;
      if (keys_[s] == key) return codes_[s];
    }
  }
  void Insert(std::uint32_t key, int code) {
    size_t s = Slot(key);
    while (keys_[s] != kEmpty) s = (s + 1) & (kTable - 1);
    keys_[s] = key;
    codes_[s] = static_cast<std::uint16_t>(code);
  }
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;
  int clear_ = 0, end_ = 0, minBits_ = 0, running_ = 0, bits_in_code_ = 0, limit_ = 0;
  std::uint64_t bits_ = 0;
  int held_ = 0;
  std::string data_;
  std::vector<std::uint32_t> keys_;
  std::array<std::uint16_t, kTable> codes_{};
};

// Where `now` differs from `before`; a single pixel at the corner when nowhere.
TRect Changed(const TIndices& before, const TIndices& now, int width, int height) {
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

  // A frame whose image data was compressed beforehand (TLzw), placed at `at`.
  void CodedFrame(const TRect& at, const std::string& blocks, int delay, int transparent) {
    if (!ok_) return;
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;  // the next frame is drawn over this one
    control.UserInputFlag = false;
    control.DelayTime = delay;
    control.TransparentColor = transparent;
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    Check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension));
    // The description writes the code size; the blocks follow as they are, then their end.
    Check(EGifPutImageDesc(gif_, at.left, at.top, at.width, at.height, false, nullptr));
    for (size_t from = 0; from < blocks.size() && ok_;) {
      const auto* block = reinterpret_cast<const GifByteType*>(blocks.data() + from);
      Check(EGifPutCodeNext(gif_, block));
      from += static_cast<size_t>(block[0]) + 1;
    }
    Check(EGifPutCodeNext(gif_, nullptr));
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

// A frame's colours in the order they first appear in it; false past kMostColours of them.
// A frame kept from the first pass for the second: runs of one colour, each its colour's place
// among the frame's colours and its length (a frame of a curve is mostly runs of white).
struct TRun {
  std::uint32_t length;
  std::uint8_t place;
};

// The frame's colours in the order they first appear; with `runs`, the frame as runs of them.
bool FrameColours(const raster::TBitmap& bitmap, std::vector<std::uint32_t>& colours,
                  std::vector<TRun>* runs = nullptr) {
  colours.clear();
  if (runs) runs->clear();
  std::uint32_t last = 0xFFFFFFFF;
  std::uint8_t place = 0;
  const int width = bitmap.Width();
  for (int y = 0; y < bitmap.Height(); ++y) {
    const std::uint8_t* row = bitmap.ScanLine(y);
    for (int x = 0; x < width;) {
      const std::uint32_t key = Key(row + 3 * static_cast<size_t>(x));
      const int end = key == kWhite ? PastWhite(row, x, width) : x + 1;
      if (key != last) {
        last = key;
        const auto found = std::find(colours.begin(), colours.end(), key);
        if (found == colours.end()) {
          if (static_cast<int>(colours.size()) == kMostColours) return false;
          colours.push_back(key);
        }
        place = static_cast<std::uint8_t>(std::find(colours.begin(), colours.end(), key) -
                                          colours.begin());
      }
      if (runs) {
        if (!runs->empty() && runs->back().place == place)
          runs->back().length += static_cast<std::uint32_t>(end - x);
        else
          runs->push_back({static_cast<std::uint32_t>(end - x), place});
      }
      x = end;
    }
  }
  return true;
}

// A frame as written: where it goes, its compressed data and its transparent index.
struct TCoded {
  TRect at;
  std::string blocks;
  int transparent = NO_TRANSPARENT_COLOR;
};

// The second pass: each frame's indices (index), then its data against the frame before
// (encode), both on `jobs` workers, and each written here in order (write). A worker that
// encodes frame k waits for frame k - 1's indices; a frame's indices are kept until the frame
// after it is written. With `cheapBefore` (every frame kept, so that indexing one again costs
// no drawing), the worker indexes frame k - 1 itself instead: no worker waits for another, nor
// reads the indices another core wrote. False when write says stop or `cancel` is set; a
// worker's exception passes to the caller once every worker has ended.
bool EncodeFrames(
    int count, int jobs, bool cheapBefore, const std::atomic<bool>* cancel,
    const std::function<void(int worker, int k, TIndices&)>& index,
    const std::function<TCoded(int k, const TIndices& now, const TIndices* before)>& encode,
    const std::function<bool(int k, const TCoded&)>& write) {
  const auto cancelled = [cancel] { return cancel && cancel->load(); };
  if (jobs <= 1) {
    TIndices before, now;
    for (int k = 0; k < count; ++k) {
      if (cancelled()) return false;
      index(0, k, now);
      if (!write(k, encode(k, now, k > 0 ? &before : nullptr))) return false;
      before.swap(now);
    }
    return true;
  }
  if (cheapBefore) {
    // Each worker's two frames, on buffers of its own.
    std::vector<std::array<TIndices, 2>> frames(static_cast<size_t>(jobs));
    return InOrder<TCoded>(
        count, jobs, cancel,
        [&](int worker, int k, TCoded& coded) {
          auto& [now, before] = frames[static_cast<size_t>(worker)];
          index(worker, k, now);
          if (k > 0) index(worker, k - 1, before);
          coded = encode(k, now, k > 0 ? &before : nullptr);
        },
        write, true);
  }
  struct TSlot {
    int frame = -1;
    bool indexed = false, ready = false;
    TIndices indices;
    TCoded coded;
  };
  const int window = 2 * jobs + 2;
  std::vector<TSlot> slots(static_cast<size_t>(window));
  const auto slot = [&](int k) -> TSlot& { return slots[static_cast<size_t>(k % window)]; };
  int next = 0, written = 0;
  TPool pool;
  pool.Start(jobs, [&](int worker) {
    for (;;) {
      int k = 0;
      {
        std::unique_lock lock(pool.mutex);
        pool.changed.wait(
            lock, [&] { return pool.stop || next >= count || next < written + window - 1; });
        if (pool.stop || next >= count) return;
        k = next++;
        slot(k).frame = k;
        slot(k).indexed = slot(k).ready = false;
      }
      index(worker, k, slot(k).indices);
      const TIndices* before = nullptr;
      {
        std::unique_lock lock(pool.mutex);
        slot(k).indexed = true;
        pool.changed.notify_all();
        if (k > 0) {
          pool.changed.wait(lock, [&] {
            return pool.stop || (slot(k - 1).frame == k - 1 && slot(k - 1).indexed);
          });
          if (pool.stop) return;
          before = &slot(k - 1).indices;
        }
      }
      TCoded coded = encode(k, slot(k).indices, before);
      std::lock_guard lock(pool.mutex);
      slot(k).coded = std::move(coded);
      slot(k).ready = true;
      pool.changed.notify_all();
    }
  });
  for (int k = 0; k < count; ++k) {
    {
      std::unique_lock lock(pool.mutex);
      pool.changed.wait(lock, [&] { return pool.stop || (slot(k).frame == k && slot(k).ready); });
      if (pool.stop) break;  // a worker failed: Finish says how
    }
    if (cancelled() || !write(k, slot(k).coded)) return pool.Finish(false);
    if (k + 1 == count) return pool.Finish(true);
    std::lock_guard lock(pool.mutex);
    written = k + 1;
    pool.changed.notify_all();
  }
  return pool.Finish(count == 0);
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
  // What is no file is told before any frame is drawn.
  if (!CanWriteWholeFile(path, error)) return false;
  // No more workers than their memory allows: a frame of 8000 x 8000 takes 576 MB of each.
  const std::size_t fit =
      work.workersBytes /
      (kWorkerBytesAPixel * std::max<std::size_t>(1, std::size_t(width) * height));
  const int most = static_cast<int>(std::clamp<std::size_t>(fit, 1, std::max(1, count)));
  const int jobs = std::clamp(work.jobs, 1, most);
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
  // Frames are kept from the first pass to the second as runs, while they fit in kKeptBytes:
  // a kept frame is not drawn again.
  struct TKept {
    std::vector<std::uint32_t> colours;
    std::vector<TRun> runs;
  };
  std::vector<TKept> kept(static_cast<size_t>(std::max(count, 0)));
  size_t keptBytes = 0;
  struct TColours {
    std::vector<std::uint32_t> colours;
    std::vector<TRun> runs;
    bool fits = true;
  };
  bool fits = true;
  const bool coloured = InOrder<TColours>(
      count, jobs, work.cancel,
      [&](int w, int k, TColours& c) { c.fits = FrameColours(drawn(w, k), c.colours, &c.runs); },
      [&](int k, TColours& c) {
        fits = c.fits && palette.Add(c.colours);
        const size_t bytes = c.runs.size() * sizeof(TRun);
        if (fits && keptBytes + bytes <= work.keepBytes) {
          keptBytes += bytes;
          kept[static_cast<size_t>(k)] = {std::move(c.colours), std::move(c.runs)};
        }
        advance();
        return fits;
      },
      true);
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
    const int codeSize = palette.CodeSize();
    const auto unchanged = static_cast<std::uint8_t>(palette.Unchanged());
    const bool allKept = std::none_of(kept.begin(), kept.end(),
                                      [](const TKept& frame) { return frame.runs.empty(); });
    const bool encoded = EncodeFrames(
        count, jobs, allKept, work.cancel,
        [&](int w, int k, TIndices& now) {
          TKept& frame = kept[static_cast<size_t>(k)];
          if (frame.runs.empty()) return palette.Index(drawn(w, k), now);
          std::array<std::uint8_t, 256> global{};
          for (size_t c = 0; c < frame.colours.size(); ++c)
            global[c] = palette.IndexOf(frame.colours[c]);
          now.resize(static_cast<size_t>(width) * height);
          std::uint8_t* out = now.data();
          for (const TRun& run : frame.runs) out = std::fill_n(out, run.length, global[run.place]);
          // Each frame is indexed twice when all are kept (as itself and as the one before).
          if (!allKept) std::vector<TRun>().swap(frame.runs);
        },
        [&](int, const TIndices& now, const TIndices* before) {
          TLzw lzw;
          if (!before)
            return TCoded{{0, 0, width, height}, lzw.Encode(now.data(), now.size(), codeSize)};
          const TRect r = Changed(*before, now, width, height);
          // Within the rectangle, what stayed is transparent: long runs of one index pack well.
          // Kept from frame to frame on each thread: a new one each time costs its pages.
          thread_local TIndices shown;
          shown.resize(static_cast<size_t>(r.width) * r.height);
          for (int y = 0; y < r.height; ++y) {
            const size_t from = static_cast<size_t>(r.top + y) * width + r.left;
            std::uint8_t* out = shown.data() + static_cast<size_t>(y) * r.width;
            for (int x = 0; x < r.width; ++x)
              out[x] = now[from + x] == (*before)[from + x] ? unchanged : now[from + x];
          }
          return TCoded{r, lzw.Encode(shown.data(), shown.size(), codeSize), unchanged};
        },
        [&](int k, const TCoded& coded) {
          gif.CodedFrame(coded.at, coded.blocks, GifDelay(delayMs), coded.transparent);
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
