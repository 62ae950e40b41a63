// The video module: FFmpeg's encoders, muxers and colour conversion behind the calls of
// videomodule.h. Each encoder runs on one thread, so that the bytes are the same on every
// machine and for any number of workers.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <numeric>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "platform/picture/video.h"
#include "platform/picture/videomodule.h"

namespace {

using picture::TVideoKind;

bool Failed(const char* what, int code, std::string* error) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  *error = std::string("the video could not be encoded (") + what + ": " + text + ")";
  return false;
}

// One tick a frame: the delay between frames in seconds, as a fraction in lowest terms.
AVRational Tick(int delayMs) {
  const int common = std::gcd(delayMs, 1000);
  return AVRational{delayMs / common, 1000 / common};
}

// A segment: its encoder and the packets it made, kept until they are muxed.
struct TSegment {
  AVCodecContext* codec = nullptr;
  std::vector<AVPacket*> packets;
  ~TSegment() {
    avcodec_free_context(&codec);
    for (AVPacket*& p : packets) av_packet_free(&p);
  }
};

void* NewSegment(int kind, int width, int height, int delayMs, std::string* error) {
  // FFmpeg's notes go nowhere: what fails is told in `error`.
  av_log_set_level(AV_LOG_QUIET);
  const bool webm = static_cast<TVideoKind>(kind) == TVideoKind::WebM;
  const char* name = webm ? "libvpx-vp9" : "libx264";
  const AVCodec* encoder = avcodec_find_encoder_by_name(name);
  if (!encoder) {
    *error = std::string("FFmpeg has no ") + (webm ? "VP9" : "H.264") + " encoder (" + name + ")";
    return nullptr;
  }
  auto segment = std::make_unique<TSegment>();
  AVCodecContext* c = segment->codec = avcodec_alloc_context3(encoder);
  if (!c) return Failed("the encoder", AVERROR(ENOMEM), error), nullptr;
  c->width = width;
  c->height = height;
  c->pix_fmt = AV_PIX_FMT_YUV420P;
  c->time_base = Tick(delayMs);
  c->framerate = av_inv_q(c->time_base);
  // A segment's first frame is its one key frame unless the encoder sees a new scene.
  c->gop_size = 1 << 16;
  // Said in the file, so that a player turns the YUV back into the picture's own colours.
  c->colorspace = AVCOL_SPC_BT709;
  c->color_primaries = AVCOL_PRI_BT709;
  c->color_trc = AVCOL_TRC_BT709;
  c->color_range = AVCOL_RANGE_MPEG;
  // One thread: x264's bytes change with its threads' timing, and VP9's segments run at once.
  c->thread_count = 1;
  c->flags |= AV_CODEC_FLAG_BITEXACT;
  // MP4 keeps the stream's parameters in its header, WebM needs none.
  if (!webm) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  AVDictionary* options = nullptr;
  if (webm) {
    // Constant quality at libvpx's quickest: thin lines on white stay sharp, and without
    // frames held back to look ahead a frame costs about 2 ms at 600 x 600, not 5.
    c->bit_rate = 0;
    av_dict_set(&options, "crf", "24", 0);
    av_dict_set(&options, "deadline", "realtime", 0);
    av_dict_set(&options, "cpu-used", "8", 0);
    av_dict_set(&options, "lag-in-frames", "0", 0);
  } else {
    av_dict_set(&options, "crf", "18", 0);
    av_dict_set(&options, "preset", "veryfast", 0);
    av_dict_set(&options, "profile", "high", 0);  // what every player plays
  }
  const int opened = avcodec_open2(c, encoder, &options);
  av_dict_free(&options);
  if (opened < 0) return Failed("the encoder", opened, error), nullptr;
  return segment.release();
}

bool Encode(void* s, void* f, long long k, std::string* error) {
  auto* segment = static_cast<TSegment*>(s);
  AVFrame* frame = static_cast<AVFrame*>(f);
  if (frame) frame->pts = k;
  const int sent = avcodec_send_frame(segment->codec, frame);
  av_frame_free(&frame);
  if (sent < 0) return Failed("a frame", sent, error);
  for (;;) {
    AVPacket* packet = av_packet_alloc();
    if (!packet) return Failed("a frame", AVERROR(ENOMEM), error);
    const int code = avcodec_receive_packet(segment->codec, packet);
    if (code < 0) {
      av_packet_free(&packet);
      return code == AVERROR(EAGAIN) || code == AVERROR_EOF || Failed("a frame", code, error);
    }
    segment->packets.push_back(packet);
  }
}

void FreeSegment(void* s) {
  delete static_cast<TSegment*>(s);
}

// The muxer writes into memory, seeking back as MP4 does to fill in its index.
struct TSink {
  std::string bytes;
  std::int64_t at = 0;

  static int Write(void* opaque, std::uint8_t* data, int size) {
    auto* sink = static_cast<TSink*>(opaque);
    const auto end = static_cast<size_t>(sink->at) + static_cast<size_t>(size);
    if (end > sink->bytes.size()) sink->bytes.resize(end);
    std::memcpy(sink->bytes.data() + sink->at, data, static_cast<size_t>(size));
    sink->at = static_cast<std::int64_t>(end);
    return size;
  }
  static std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
    auto* sink = static_cast<TSink*>(opaque);
    const auto size = static_cast<std::int64_t>(sink->bytes.size());
    switch (whence & ~AVSEEK_FORCE) {
      case AVSEEK_SIZE:
        return size;
      case SEEK_SET:
        break;
      case SEEK_CUR:
        offset += sink->at;
        break;
      case SEEK_END:
        offset += size;
        break;
      default:
        return AVERROR(EINVAL);
    }
    if (offset < 0) return AVERROR(EINVAL);
    sink->at = offset;
    return offset;
  }
};

struct TMuxer {
  AVFormatContext* format = nullptr;
  AVStream* stream = nullptr;
  AVRational tick{1, 1};
  TSink sink;
  ~TMuxer() {
    if (!format) return;
    if (format->pb) {
      av_freep(&format->pb->buffer);
      avio_context_free(&format->pb);
    }
    avformat_free_context(format);
  }
};

void* NewMuxer(int kind, const void* first, std::string* error) {
  const AVCodecContext* codec = static_cast<const TSegment*>(first)->codec;
  auto muxer = std::make_unique<TMuxer>();
  const bool webm = static_cast<TVideoKind>(kind) == TVideoKind::WebM;
  if (int code =
          avformat_alloc_output_context2(&muxer->format, nullptr, webm ? "webm" : "mp4", nullptr);
      code < 0)
    return Failed("the muxer", code, error), nullptr;
  // No random identifier, no version of the libraries: the same frames make the same file.
  muxer->format->flags |= AVFMT_FLAG_BITEXACT;
  muxer->stream = avformat_new_stream(muxer->format, nullptr);
  if (!muxer->stream) return Failed("the stream", AVERROR(ENOMEM), error), nullptr;
  muxer->tick = codec->time_base;
  muxer->stream->time_base = codec->time_base;
  muxer->stream->avg_frame_rate = codec->framerate;
  if (int code = avcodec_parameters_from_context(muxer->stream->codecpar, codec); code < 0)
    return Failed("the stream", code, error), nullptr;
  constexpr int kBuffer = 1 << 16;
  auto* buffer = static_cast<unsigned char*>(av_malloc(kBuffer));
  if (buffer)
    muxer->format->pb =
        avio_alloc_context(buffer, kBuffer, 1, &muxer->sink, nullptr, TSink::Write, TSink::Seek);
  if (!muxer->format->pb) {
    av_free(buffer);
    return Failed("the output", AVERROR(ENOMEM), error), nullptr;
  }
  if (int code = avformat_write_header(muxer->format, nullptr); code < 0)
    return Failed("the header", code, error), nullptr;
  return muxer.release();
}

bool Mux(void* m, const void* s, std::string* error) {
  auto* muxer = static_cast<TMuxer*>(m);
  for (AVPacket* packet : static_cast<const TSegment*>(s)->packets) {
    av_packet_rescale_ts(packet, muxer->tick, muxer->stream->time_base);
    packet->stream_index = muxer->stream->index;
    if (int code = av_interleaved_write_frame(muxer->format, packet); code < 0)
      return Failed("a frame", code, error);
  }
  return true;
}

bool Finish(void* m, std::string* bytes, std::string* error) {
  auto* muxer = static_cast<TMuxer*>(m);
  if (int code = av_write_trailer(muxer->format); code < 0) return Failed("the index", code, error);
  avio_flush(muxer->format->pb);
  bytes->swap(muxer->sink.bytes);
  return true;
}

void FreeMuxer(void* m) {
  delete static_cast<TMuxer*>(m);
}

// A worker's converter: the picture's pixels as they are, into BT.709 YUV of the studio range
// (as the stream says), from a copy padded with white when a side is odd. Frames come from a
// pool: a new frame's pages each time would cost more than its conversion.
struct TConverter {
  int width = 0, height = 0, evenWidth = 0, evenHeight = 0;
  SwsContext* sws = nullptr;
  AVBufferPool* pool = nullptr;
  std::vector<std::uint8_t> padded;
  ~TConverter() {
    sws_freeContext(sws);
    av_buffer_pool_uninit(&pool);
  }
};

void* NewConverter(int width, int height) {
  auto c = std::make_unique<TConverter>();
  c->width = width;
  c->height = height;
  c->evenWidth = width + width % 2;
  c->evenHeight = height + height % 2;
  c->sws =
      sws_getContext(c->evenWidth, c->evenHeight, AV_PIX_FMT_BGR24, c->evenWidth, c->evenHeight,
                     AV_PIX_FMT_YUV420P, SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INP,
                     nullptr, nullptr, nullptr);
  const int size = av_image_get_buffer_size(AV_PIX_FMT_YUV420P, c->evenWidth, c->evenHeight, 32);
  c->pool = size > 0 ? av_buffer_pool_init(static_cast<size_t>(size), av_buffer_allocz) : nullptr;
  if (!c->sws || !c->pool) return nullptr;
  const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
  sws_setColorspaceDetails(c->sws, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
  if (c->evenWidth != width || c->evenHeight != height)
    c->padded.assign(static_cast<size_t>(c->evenWidth) * 3 * c->evenHeight, 255);
  return c.release();
}

void* Convert(void* converter, const unsigned char* pixels, int stride) {
  auto* c = static_cast<TConverter*>(converter);
  if (!c->padded.empty()) {
    const size_t row = static_cast<size_t>(c->evenWidth) * 3;
    for (int y = 0; y < c->height; ++y)
      std::memcpy(c->padded.data() + y * row, pixels + static_cast<size_t>(y) * stride,
                  static_cast<size_t>(c->width) * 3);
    pixels = c->padded.data();
    stride = static_cast<int>(row);
  }
  AVFrame* frame = av_frame_alloc();
  if (!frame) return nullptr;
  frame->format = AV_PIX_FMT_YUV420P;
  frame->width = c->evenWidth;
  frame->height = c->evenHeight;
  frame->color_range = AVCOL_RANGE_MPEG;
  frame->colorspace = AVCOL_SPC_BT709;
  frame->buf[0] = av_buffer_pool_get(c->pool);
  if (!frame->buf[0] ||
      av_image_fill_arrays(frame->data, frame->linesize, frame->buf[0]->data, AV_PIX_FMT_YUV420P,
                           c->evenWidth, c->evenHeight, 32) < 0) {
    av_frame_free(&frame);
    return nullptr;
  }
  const std::uint8_t* planes[1] = {pixels};
  const int strides[1] = {stride};
  sws_scale(c->sws, planes, strides, 0, c->evenHeight, frame->data, frame->linesize);
  return frame;
}

void FreeFrame(void* f) {
  AVFrame* frame = static_cast<AVFrame*>(f);
  av_frame_free(&frame);
}

void FreeConverter(void* c) {
  delete static_cast<TConverter*>(c);
}

const TVideoCalls kCalls = {NewSegment, Encode,       FreeSegment, NewMuxer,  Mux,          Finish,
                            FreeMuxer,  NewConverter, Convert,     FreeFrame, FreeConverter};

}  // namespace

extern "C" __attribute__((visibility("default"))) const TVideoCalls* spacecurve_video_calls() {
  return &kCalls;
}
