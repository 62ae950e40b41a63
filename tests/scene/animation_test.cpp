// Animations drawn by several workers at once: every word a frame shows or tells is made on
// the calling thread before the workers start, and the file is the same for any number of them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/picture/bitmaptext.h"
#include "platform/rtl/words.h"
#include "scene/animation.h"

namespace {

// The threads the translator was called on; its words are marked so that a test sees them used.
std::mutex mutex;
// Marked adds to this under the mutex; the test empties it before each run, so it holds the
// callers of one run only.
std::set<std::thread::id> translatingThreads;

// Turns "abc" into "<abc>" and notes the calling thread. The lock matters if a worker does call
// it: the set must survive that for the test to report it.
std::string Marked(const char* text) {
  std::lock_guard lock(mutex);
  translatingThreads.insert(std::this_thread::get_id());
  std::string marked(1, '<');
  marked.append(text).push_back('>');
  return marked;
}

// A file that can't be opened gives an empty string, which the caller's size check then catches.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The folder and the translator last for one test, so all cases, motions and job counts in it
// share the same folder.
class AnimationTest : public ::testing::Test {
 protected:
  AnimationTest() {
    char folder[] = "/tmp/spacecurve-animation-XXXXXX";
    // mkdtemp writes the final name over the X's, so the template has to be a writable array.
    folder_ = ::mkdtemp(folder);
    rtl::SetTranslator(Marked);
  }
  ~AnimationTest() override {
    // The translator is global to the process; left in place, Marked would reach tests that run
    // later.
    rtl::SetTranslator(nullptr);
    std::system(("rm -rf '" + folder_ + "'").c_str());
  }
  std::string folder_;
};

TEST_F(AnimationTest, WordsAreMadeBeforeTheWorkersAndTheFileIsTheSameForAnyNumberOfThem) {
  using TMotion = scene::TAnimation::TMotion;
  struct TCase {
    const char* what;
    std::vector<std::pair<scene::TFieldRef, std::string>> fields;
    bool refused;  // refused before any frame, in words of ours: nothing is written
  };
  // The refused cases must stay first: paths differ only by job count, so a file left by a drawn
  // case could be found by the check that a refused one wrote nothing.
  const TCase cases[] = {
      {"a further curve without y and z", {{{2, &scene::TCurveFields::x}, "t"}}, true},
      {"n not a whole number", {{&scene::TSketch::n, "abc"}}, true},
      {"the depth's scale and the axes' names and numbers",
       {{&scene::TSketch::colourBy, "depth"}, {&scene::TSketch::labels, "on"}},
       false},
      {"refined, with a family on r: curves kept from frame to frame",
       {{&scene::TSketch::adaptive, "on"},
        {&scene::TSketch::x, "r*cos(t)"},
        {&scene::TSketch::r, "2"},
        {&scene::TSketch::family, "r"},
        {{2, &scene::TCurveFields::x}, "cos(3*t)"},
        {{2, &scene::TCurveFields::y}, "sin(2*t)"},
        {{2, &scene::TCurveFields::z}, "t/4"}},
       false},
  };
  picture::PrepareBitmapTexts();
  for (const TCase& c : cases) {
    scene::TSketch sketch;
    for (const auto& [field, value] : c.fields) field.Of(sketch) = value;
    for (const TMotion motion : {TMotion::Turn, TMotion::Point, TMotion::Sweep}) {
      scene::TAnimation animation;
      animation.motion = motion;
      // One frame more than the largest job count, 8.
      animation.frames = 9;
      animation.width = animation.height = 200;
      std::string first;
      // One job must come first: its bytes are what the runs with 2 and 8 are compared to, afresh
      // for each motion.
      for (const int jobs : {1, 2, 8}) {
        SCOPED_TRACE(std::string(c.what) + ", motion " + std::to_string(static_cast<int>(motion)) +
                     ", " + std::to_string(jobs) + " jobs");
        // Emptied before PlotOptionsOf, so that words made there are counted along with those of
        // WriteAnimation.
        translatingThreads.clear();
        const scene::TPlotOptions options = scene::PlotOptionsOf(sketch, {"<near>", "<far>"});
        std::vector<std::string> told;
        scene::TFrameFailures failures;
        failures.error = [&told](const scene::TPlotResult& r) { told.push_back(r.message); };
        scene::TAnimationWork work;
        work.jobs = jobs;
        const std::string path = folder_ + "/" + std::to_string(jobs) + ".gif";
        std::string error;
        const bool written = scene::WriteAnimation(sketch, options, animation, path, failures,
                                                   picture::DrawTextOnBitmap, error, work);
        // Empty means that no word was translated in this run; a single worker's id beside the
        // caller's makes the sets differ.
        EXPECT_TRUE(translatingThreads.empty() ||
                    translatingThreads == std::set{std::this_thread::get_id()});
        // Holds for refused cases too: their message comes back in error, not through the
        // callback.
        EXPECT_TRUE(told.empty());
        if (c.refused) {
          EXPECT_FALSE(written);
          // More than two characters, so that bare marks around an empty message don't pass.
          EXPECT_TRUE(error.size() > 2 && error.front() == '<' && error.back() == '>') << error;
          EXPECT_FALSE(std::filesystem::exists(path));
          continue;
        }
        ASSERT_TRUE(written) << error;
        const std::string bytes = Slurp(path);
        ASSERT_GT(bytes.size(), 100u);
        if (jobs == 1)
          first = bytes;
        else
          EXPECT_TRUE(bytes == first) << "the file differs from one job's";
      }
    }
  }
}

}  // namespace
