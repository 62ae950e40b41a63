#include "platform/picture/gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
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
  bool Add(const raster::TBitmap& bitmap) {
    for (int y = 0; y < bitmap.Height(); ++y) {
      const std::uint8_t* p = bitmap.ScanLine(y);
      for (int x = 0; x < bitmap.Width(); ++x, p += 3) {
        const std::uint32_t key = Key(p);
        if (key == last_) continue;  // a run of one colour is the common case
        last_ = key;
        if (index_.count(key)) continue;
        if (static_cast<int>(colours_.size()) == kMostColours) return false;
        index_.emplace(key, static_cast<std::uint8_t>(colours_.size()));
        colours_.push_back(key);
      }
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
  std::uint32_t last_ = 0xFFFFFFFF;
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

bool WriteGif(const std::string& path, int width, int height, int count, int delayMs,
              const TDrawFrame& draw, std::string& error) {
  raster::TBitmap bitmap;
  bitmap.SetWidth(width);
  bitmap.SetHeight(height);
  TPalette palette;
  for (int k = 0; k < count; ++k) {
    draw(k, bitmap);
    if (!palette.Add(bitmap)) {
      error = "the frames use more than 255 colours";
      return false;
    }
  }
  std::string bytes;
  {
    TEncoder gif(bytes);
    const auto map = palette.Map();
    gif.Start(width, height, map.get());
    std::vector<std::uint8_t> before, now;
    for (int k = 0; k < count; ++k) {
      draw(k, bitmap);
      palette.Index(bitmap, now);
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
    }
    if (!gif.Finish()) {
      error = "the GIF could not be encoded";
      return false;
    }
  }
  return WriteWholeFile(bytes, path, error);
}

}  // namespace picture
