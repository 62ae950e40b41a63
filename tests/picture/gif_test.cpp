// The animated GIF read back with giflib's own reader: every frame, composed over the ones
// before as a viewer does, is the picture drawn; only changed rectangles are stored; the
// delay, the loop and the limits.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/picture/gif.h"

namespace {

// Frame k of a small test animation: white, a red bar that moves right one pixel a frame, and a
// blue pixel that appears in frame 2.
void Draw(int k, raster::TBitmap& bitmap) {
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) bitmap.SetPixel(x, y, {255, 255, 255});
  for (int y = 2; y < 6; ++y) bitmap.SetPixel(3 + k, y, {255, 0, 0});
  if (k >= 2) bitmap.SetPixel(15, 9, {0, 0, 255});
}

struct TGif {
  GifFileType* file = nullptr;
  explicit TGif(const std::string& path) {
    int error = 0;
    file = DGifOpenFileName(path.c_str(), &error);
    if (file && DGifSlurp(file) != GIF_OK) {
      DGifCloseFile(file, &error);
      file = nullptr;
    }
  }
  ~TGif() {
    int error = 0;
    if (file) DGifCloseFile(file, &error);
  }
};

// Tests run at once, each in its own process: each process writes into a folder of its own,
// which goes when the process ends.
class TTempFolder {
 public:
  TTempFolder() {
    char name[] = "/tmp/spacecurve-gif-XXXXXX";
    if (!::mkdtemp(name)) throw std::runtime_error("no temporary folder");
    path_ = name;
  }
  ~TTempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::string TempPath(const std::string& name) {
  static const TTempFolder folder;
  return (folder.Path() / name).string();
}

TEST(Gif, FramesComposeToThePicturesDrawn) {
  const std::string path = TempPath("moving.gif");
  std::string error;
  ASSERT_TRUE(picture::WriteGif(path, 20, 12, 5, 35, Draw, error)) << error;
  TGif gif(path);
  ASSERT_NE(gif.file, nullptr);
  ASSERT_EQ(gif.file->ImageCount, 5);
  EXPECT_EQ(gif.file->SWidth, 20);
  EXPECT_EQ(gif.file->SHeight, 12);
  // Looping for ever: Netscape's block with a count of 0.
  const SavedImage& first = gif.file->SavedImages[0];
  bool loops = false;
  for (int e = 0; e + 1 < first.ExtensionBlockCount; ++e) {
    const ExtensionBlock& b = first.ExtensionBlocks[e];
    if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
        std::string(reinterpret_cast<char*>(b.Bytes), 11) == "NETSCAPE2.0") {
      const ExtensionBlock& sub = first.ExtensionBlocks[e + 1];
      loops = sub.ByteCount == 3 && sub.Bytes[0] == 1 && sub.Bytes[1] == 0 && sub.Bytes[2] == 0;
    }
  }
  EXPECT_TRUE(loops);
  std::vector<int> canvas(20 * 12, -1);  // colour indexes as a viewer holds them
  raster::TBitmap expected;
  expected.SetWidth(20);
  expected.SetHeight(12);
  for (int k = 0; k < 5; ++k) {
    const SavedImage& image = gif.file->SavedImages[k];
    GraphicsControlBlock control;
    ASSERT_EQ(DGifSavedExtensionToGCB(gif.file, k, &control), GIF_OK);
    EXPECT_EQ(control.DelayTime, 4) << "35 ms is 3.5 hundredths, rounded up";
    EXPECT_EQ(control.DisposalMode, DISPOSE_DO_NOT);
    const GifImageDesc& d = image.ImageDesc;
    if (k > 0) {
      EXPECT_LT(d.Width * d.Height, 20 * 12) << "frame " << k << " is stored whole";
    }
    for (int y = 0; y < d.Height; ++y)
      for (int x = 0; x < d.Width; ++x) {
        const int index = image.RasterBits[y * d.Width + x];
        if (index != control.TransparentColor) canvas[(d.Top + y) * 20 + d.Left + x] = index;
      }
    Draw(k, expected);
    const ColorMapObject* map = gif.file->SColorMap;
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 20; ++x) {
        const int index = canvas[y * 20 + x];
        ASSERT_GE(index, 0);
        const GifColorType c = map->Colors[index];
        const raster::TColor want = expected.Pixel(x, y);
        ASSERT_TRUE(c.Red == want.red && c.Green == want.green && c.Blue == want.blue)
            << "frame " << k << " at " << x << "," << y;
      }
  }
}

TEST(Gif, DelaysAndLimits) {
  const struct {
    int ms, hundredths;
  } delays[] = {{1, 1}, {4, 1}, {14, 1}, {15, 2}, {50, 5}, {54, 5}, {55, 6}, {655350, 65535}};
  for (const auto& d : delays) EXPECT_EQ(picture::GifDelay(d.ms), d.hundredths) << d.ms;

  // 300 colours: refused, and nothing is written.
  const std::string path = TempPath("colourful.gif");
  std::filesystem::remove(path);
  std::string error;
  const auto rainbow = [](int k, raster::TBitmap& bitmap) {
    for (int x = 0; x < bitmap.Width(); ++x)
      bitmap.SetPixel(x, 0, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(k), 0});
  };
  EXPECT_FALSE(picture::WriteGif(path, 150, 1, 2, 50, rainbow, error));
  EXPECT_EQ(error, "the frames use more than 255 colours");
  EXPECT_FALSE(std::filesystem::exists(path));
  // 255 exactly: written.
  EXPECT_TRUE(picture::WriteGif(path, 255, 1, 1, 50, rainbow, error)) << error;
  // A place that cannot be written: the reason, and no file.
  EXPECT_FALSE(picture::WriteGif(path + "/inside.gif", 4, 4, 1, 50, rainbow, error));
  EXPECT_FALSE(error.empty());
}

// Frames drawn by several workers make the file one worker makes, byte for byte, and what is
// told of each frame comes in frame order on the calling thread.
TEST(Gif, WorkersWriteTheSameBytesAndTellInOrder) {
  // Many colours in an order that depends on the frame, and frames that take unequal time.
  const auto draw = [](int k, raster::TBitmap& bitmap) {
    for (int y = 0; y < bitmap.Height(); ++y)
      for (int x = 0; x < bitmap.Width(); ++x)
        bitmap.SetPixel(x, y,
                        {static_cast<std::uint8_t>((x * 7 + k * 13) % 12),
                         static_cast<std::uint8_t>((y + k) % 10), 200});
    if (k % 5 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  };
  std::string reference;
  // Frames kept between the passes, some of them, or none (each drawn again).
  const struct {
    int jobs;
    std::size_t keep;
  } runs[] = {{1, 64 << 20}, {2, 64 << 20}, {3, 64 << 20}, {8, 64 << 20},
              {1, 0},        {3, 0},        {2, 2000}};
  for (const auto [jobs, keep] : runs) {
    const std::string path = TempPath("jobs" + std::to_string(jobs) + ".gif");
    picture::TGifWork work;
    work.drawer = [&] { return picture::TDrawFrame(draw); };
    work.jobs = jobs;
    work.keepBytes = keep;
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<int> told, done;
    work.tell = [&](int k) {
      EXPECT_EQ(std::this_thread::get_id(), caller);
      told.push_back(k);
    };
    work.progress = [&](int d, int count) {
      EXPECT_EQ(count, 24);
      done.push_back(d);
    };
    std::string error;
    ASSERT_TRUE(picture::WriteGif(path, 30, 20, 24, 50, work, error)) << error;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    if (reference.empty()) reference = bytes;
    EXPECT_TRUE(bytes == reference) << jobs << " jobs";
    ASSERT_EQ(told.size(), 24u);
    for (int k = 0; k < 24; ++k) EXPECT_EQ(told[static_cast<size_t>(k)], k);
    EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
    EXPECT_EQ(done.back(), 24);
  }
}

// What is no file is refused before a frame is drawn: a pipe without a reader is never opened.
TEST(Gif, APipeIsRefusedBeforeAnyFrame) {
  const std::string pipe = TempPath("pipe.gif");
  std::filesystem::remove(pipe);
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  int drawn = 0;
  std::string error;
  EXPECT_FALSE(picture::WriteGif(
      pipe, 30, 20, 10, 50, [&drawn](int k, raster::TBitmap& b) { ++drawn, Draw(k, b); }, error));
  EXPECT_EQ(error, "it is a pipe, not a file");
  EXPECT_EQ(drawn, 0);
  std::filesystem::remove(pipe);
}

// Workers are no more than their memory allows (one at least), and the file is the same.
TEST(Gif, NoMoreWorkersThanTheirMemoryAllows) {
  const std::size_t worker = picture::kWorkerBytesAPixel * 30 * 20;
  std::string reference;
  for (const auto& [workers, most] : {std::pair{8 * worker, 8}, {2 * worker, 2}, {worker - 1, 1}}) {
    picture::TGifWork work;
    std::atomic<int> drawers = 0;
    work.drawer = [&] {
      ++drawers;
      return picture::TDrawFrame([](int k, raster::TBitmap& bitmap) {
        Draw(k % 8, bitmap);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      });
    };
    work.jobs = 8;
    work.workersBytes = workers;
    std::string error;
    const std::string path = TempPath("workers.gif");
    ASSERT_TRUE(picture::WriteGif(path, 30, 20, 40, 50, work, error)) << error;
    EXPECT_GE(drawers, 1);
    EXPECT_LE(drawers, most) << workers << " bytes for the workers";
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    if (reference.empty()) reference = bytes;
    EXPECT_TRUE(bytes == reference);
  }
}

// Cancel writes nothing and leaves an older file as it was; a worker's exception reaches the
// caller, and nothing is written then either.
TEST(Gif, CancelAndAWorkersFailureWriteNothing) {
  const std::string path = TempPath("older.gif");
  std::ofstream(path) << "older";
  for (int jobs : {1, 2}) {
    std::atomic<bool> cancel = false;
    picture::TGifWork work;
    work.jobs = jobs;
    work.cancel = &cancel;
    work.drawer = [] { return picture::TDrawFrame(Draw); };
    work.progress = [&](int done, int) {
      if (done == 3) cancel = true;
    };
    std::string error;
    EXPECT_FALSE(picture::WriteGif(path, 20, 12, 10, 50, work, error));
    EXPECT_EQ(error, "cancelled");
    std::ifstream in(path);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "older") << jobs;

    work.cancel = nullptr;
    work.drawer = [] {
      return picture::TDrawFrame([](int k, raster::TBitmap& bitmap) {
        if (k == 7) throw std::runtime_error("frame 7");
        Draw(k, bitmap);
      });
    };
    EXPECT_THROW(picture::WriteGif(path, 20, 12, 10, 50, work, error), std::runtime_error);
    std::ifstream again(path);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), "older") << jobs;
  }
}

// The calling thread draws frames too: a failure on it, or on a thread the workers started,
// reaches the caller once every thread has ended, and nothing is written. The other side's
// frames are slow, so that the failing side surely draws some.
TEST(Gif, AFailureOnTheCallingThreadOrOnAWorkerReachesTheCaller) {
  const std::string path = TempPath("older.gif");
  for (const int jobs : {2, 3})
    for (const bool onCaller : {true, false}) {
      std::ofstream(path) << "older";
      const std::thread::id caller = std::this_thread::get_id();
      std::atomic<int> failed = 0;
      picture::TGifWork work;
      work.jobs = jobs;
      work.drawer = [&] {
        return picture::TDrawFrame([&](int k, raster::TBitmap& bitmap) {
          const bool here = std::this_thread::get_id() == caller;
          if (here == onCaller && k >= 2) {
            ++failed;
            throw std::runtime_error("frame " + std::to_string(k));
          }
          if (here != onCaller) std::this_thread::sleep_for(std::chrono::milliseconds(5));
          Draw(k, bitmap);
        });
      };
      std::string error;
      EXPECT_THROW(picture::WriteGif(path, 20, 12, 30, 50, work, error), std::runtime_error)
          << jobs << " jobs, on the caller " << onCaller;
      EXPECT_GE(failed, 1);
      std::ifstream in(path);
      EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "older") << jobs;
    }
}

}  // namespace
