// Animations as videos, read back through FFmpeg's own demuxer and decoders: the codec, the
// size, the rate and the number of frames are what was asked, frame 0 is the picture within
// the codec's loss, and a cancel or a failure leaves no file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "platform/picture/video.h"
#include "scene/animation.h"

#ifdef SPACECURVE_VIDEO
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}
#endif

namespace {

class VideoTest : public ::testing::Test {
 protected:
  VideoTest() {
    char folder[] = "/tmp/spacecurve-video-XXXXXX";
    folder_ = ::mkdtemp(folder);
#ifdef SPACECURVE_VIDEO
    picture::UseVideoModule(SPACECURVE_VIDEO_MODULE);
#endif
  }
  ~VideoTest() override {
    std::filesystem::remove_all(folder_);
  }
  std::string folder_;
};

bool Write(const scene::TSketch& sketch, const scene::TAnimation& animation,
           const std::string& path, std::string& error, const scene::TAnimationWork& work = {}) {
  return scene::WriteAnimation(sketch, scene::PlotOptionsOf(sketch), animation, path, {}, {}, error,
                               work);
}

#ifdef SPACECURVE_VIDEO

// The sketch's own picture: what the render tool writes as a PNG.
raster::TBitmap Picture(const scene::TSketch& sketch, int width, int height) {
  scene::TPlotRequest request;
  request.sketch = sketch;
  request.width = width;
  request.height = height;
  calcul::TCalcul calc;
  scene::TPlotOutcome outcome;
  scene::RunPlot(request, calc, outcome);
  return outcome.view.Bitmap;
}

// What FFmpeg reads in a video file: its codec, size, rate, frame count and first frame as
// 24-bit pixels (in the colours its stream says it holds).
struct TReadBack {
  std::string codec, container;
  int width = 0, height = 0, frames = 0;
  AVRational rate{0, 1};
  raster::TBitmap first;
};

bool ReadBack(const std::string& path, TReadBack& back, std::string& error) {
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) {
    error = "cannot open";
    return false;
  }
  struct TClose {
    AVFormatContext*& f;
    ~TClose() { avformat_close_input(&f); }
  } close{format};
  if (avformat_find_stream_info(format, nullptr) < 0) return error = "no stream info", false;
  const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (index < 0) return error = "no video stream", false;
  const AVStream* stream = format->streams[index];
  const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
  if (!decoder) return error = "no decoder", false;
  back.codec = avcodec_get_name(stream->codecpar->codec_id);
  back.container = format->iformat->name;
  back.rate = stream->avg_frame_rate;
  AVCodecContext* codec = avcodec_alloc_context3(decoder);
  struct TFree {
    AVCodecContext*& c;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    ~TFree() {
      avcodec_free_context(&c);
      av_frame_free(&frame);
      av_packet_free(&packet);
    }
  } owned{codec};
  avcodec_parameters_to_context(codec, stream->codecpar);
  if (avcodec_open2(codec, decoder, nullptr) < 0) return error = "cannot decode", false;
  back.width = codec->width;
  back.height = codec->height;
  const auto take = [&]() -> bool {
    while (avcodec_receive_frame(codec, owned.frame) == 0) {
      if (back.frames++ == 0) {
        const AVFrame* f = owned.frame;
        back.first.SetWidth(f->width);
        back.first.SetHeight(f->height);
        SwsContext* convert = sws_getContext(
            f->width, f->height, static_cast<AVPixelFormat>(f->format), f->width, f->height,
            AV_PIX_FMT_BGR24, SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr,
            nullptr);
        const int* table =
            sws_getCoefficients(f->colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_DEFAULT);
        sws_setColorspaceDetails(convert, table, f->color_range == AVCOL_RANGE_JPEG, table, 1, 0,
                                 1 << 16, 1 << 16);
        std::uint8_t* out[1] = {back.first.ScanLine(0)};
        const int strides[1] = {back.first.Stride()};
        sws_scale(convert, f->data, f->linesize, 0, f->height, out, strides);
        sws_freeContext(convert);
      }
      av_frame_unref(owned.frame);
    }
    return true;
  };
  while (av_read_frame(format, owned.packet) >= 0) {
    if (owned.packet->stream_index == index) avcodec_send_packet(codec, owned.packet);
    av_packet_unref(owned.packet);
    take();
  }
  avcodec_send_packet(codec, nullptr);
  take();
  return true;
}

// How far a decoded picture lies from the exact one, in brightness (BT.709's weights): the
// mean difference a pixel, and the share of pixels off by more than `far`. Brightness, because
// the codecs keep it for every pixel but colour only once for each square of four (4:2:0): a
// one-pixel blue line's colour spreads half onto the white beside it and the line itself goes
// darker, by up to 190 in a byte, while its brightness stays within the quantiser's step.
struct TLoss {
  double mean = 0, farShare = 0;
};
TLoss Loss(const raster::TBitmap& exact, const raster::TBitmap& decoded, double far) {
  const auto luma = [](const raster::TBitmap& b, int x, int y) {
    const std::uint8_t* p = b.ScanLine(y) + 3 * x;
    return 0.0722 * p[0] + 0.7152 * p[1] + 0.2126 * p[2];
  };
  double sum = 0, farPixels = 0;
  for (int y = 0; y < exact.Height(); ++y)
    for (int x = 0; x < exact.Width(); ++x) {
      const double d = std::abs(luma(exact, x, y) - luma(decoded, x, y));
      sum += d;
      farPixels += d > far;
    }
  const double pixels = 1.0 * exact.Width() * exact.Height();
  return {sum / pixels, farPixels / pixels};
}

// Within the codecs' loss: measured 0.14 to 0.28 of a level on average, and 0.003 % to 0.05 %
// of the pixels off by more than 32 (the ends of lines, where the quantiser rounds hardest). A
// frame of nothing but white is off at the 2 % of the pixels that the lines cover, a frame
// turned one step on at more.
void ExpectWithinTheCodecsLoss(const raster::TBitmap& exact, const raster::TBitmap& decoded) {
  const TLoss loss = Loss(exact, decoded, 32);
  EXPECT_LT(loss.mean, 1.0);
  EXPECT_LT(loss.farShare, 0.002);
}

// The picture's own pixels of a frame padded to even sides.
raster::TBitmap Cut(const raster::TBitmap& b, int width, int height) {
  raster::TBitmap cut;
  cut.SetWidth(width);
  cut.SetHeight(height);
  for (int y = 0; y < height; ++y) std::memcpy(cut.ScanLine(y), b.ScanLine(y), 3 * width);
  return cut;
}

TEST_F(VideoTest, ReadBackByFfmpegItHoldsTheFramesSizeAndRateAndFrameZeroIsThePicture) {
  struct TCase {
    const char* name;
    const char* codec;
    int width, height, frames, delayMs;
    AVRational rate;
    int evenWidth, evenHeight;  // an odd side gets a row or column of white
  };
  const TCase cases[] = {
      {"turn.webm", "vp9", 600, 600, 60, 50, {20, 1}, 600, 600},
      {"turn.mp4", "h264", 600, 600, 60, 50, {20, 1}, 600, 600},
      {"odd.webm", "vp9", 401, 241, 12, 40, {25, 1}, 402, 242},
      {"slow.mp4", "h264", 241, 400, 5, 300, {10, 3}, 242, 400},
      {"one.mp4", "h264", 200, 200, 1, 1000, {1, 1}, 200, 200},
  };
  const scene::TSketch sketch;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    scene::TAnimation animation;
    animation.frames = c.frames;
    animation.delayMs = c.delayMs;
    animation.width = c.width;
    animation.height = c.height;
    const std::string path = folder_ + "/" + c.name;
    std::string error;
    ASSERT_TRUE(Write(sketch, animation, path, error)) << error;
    TReadBack back;
    ASSERT_TRUE(ReadBack(path, back, error)) << error;
    EXPECT_EQ(back.codec, c.codec);
    EXPECT_EQ(back.width, c.evenWidth);
    EXPECT_EQ(back.height, c.evenHeight);
    EXPECT_EQ(back.frames, c.frames);
    EXPECT_EQ(av_cmp_q(back.rate, c.rate), 0) << back.rate.num << "/" << back.rate.den;
    ExpectWithinTheCodecsLoss(Picture(sketch, c.width, c.height),
                              Cut(back.first, c.width, c.height));
    // The white padding is white.
    if (c.evenWidth > c.width) {
      EXPECT_GT(back.first.Pixel(c.width, c.height / 2).red, 240);
    }
  }
}

TEST_F(VideoTest, TheFileIsTheSameForAnyNumberOfWorkers) {
  scene::TAnimation animation;
  animation.frames = 70;  // three segments, the last a short one
  animation.width = animation.height = 200;
  for (const char* ending : {".webm", ".mp4"}) {
    std::string first;
    for (const int jobs : {1, 2, 5}) {
      SCOPED_TRACE(std::string(ending) + ", " + std::to_string(jobs) + " jobs");
      const std::string path = folder_ + "/jobs" + std::to_string(jobs) + ending;
      std::string error;
      scene::TAnimationWork work;
      work.jobs = jobs;
      ASSERT_TRUE(Write({}, animation, path, error, work)) << error;
      std::ifstream in(path, std::ios::binary);
      const std::string bytes{std::istreambuf_iterator<char>(in), {}};
      if (first.empty()) first = bytes;
      EXPECT_TRUE(bytes == first);
    }
    TReadBack back;
    std::string error;
    ASSERT_TRUE(ReadBack(folder_ + "/jobs1" + ending, back, error)) << error;
    EXPECT_EQ(back.frames, 70);
  }
}

TEST_F(VideoTest, ACancelOrAFailureLeavesNoFileAndAnOlderOneAsItWas) {
  scene::TAnimation animation;
  animation.frames = 90;
  animation.width = animation.height = 200;
  const std::string older = folder_ + "/older.webm";
  std::ofstream(older) << "older";
  for (const int jobs : {1, 4}) {
    SCOPED_TRACE(jobs);
    std::atomic<bool> cancel{false};
    scene::TAnimationWork work;
    work.jobs = jobs;
    work.cancel = &cancel;
    work.progress = [&cancel](int done, int) {
      if (done >= 30) cancel = true;
    };
    std::string error;
    EXPECT_FALSE(Write({}, animation, older, error, work));
    EXPECT_EQ(error, "cancelled");
    std::ifstream in(older);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "older");
  }
  std::string error;
  EXPECT_FALSE(Write({}, animation, folder_ + "/no/such/folder.mp4", error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(Write({}, animation, folder_, error)) << "a folder is no video";
  // Frames larger than a player plays, refused before any is drawn.
  for (const auto& [width, height] : {std::pair{4098, 100}, std::pair{4096, 2306}}) {
    animation.width = width;
    animation.height = height;
    EXPECT_FALSE(Write({}, animation, folder_ + "/large.mp4", error));
    EXPECT_EQ(error, "a video is at most 4096 pixels on a side and 9,437,184 pixels (4096 x 2304)");
  }
  // Nothing but the older file, and no file left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
}

#else

TEST_F(VideoTest, WithoutFfmpegAVideoIsRefusedAndNothingIsWritten) {
  EXPECT_FALSE(picture::VideosBuilt());
  for (const char* name : {"turn.webm", "turn.mp4"}) {
    std::string error;
    EXPECT_FALSE(Write({}, {}, folder_ + "/" + name, error));
    EXPECT_EQ(error, picture::kNoVideos);
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/" + name));
  }
}

#endif

}  // namespace
