// The last session: one file that holds the curve and the open file's name together, an older
// session of two files still read, and the state folder's small files read without waiting.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "scene/curvefile.h"
#include "session/session.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SessionTest : public ::testing::Test {
 protected:
  SessionTest() {
    char name[] = "/tmp/spacecurve-session-XXXXXX";
    root = ::mkdtemp(name);
    ::setenv("XDG_STATE_HOME", root.c_str(), 1);
    state = root / "spacecurve";
    curve.sketch.x = "2*cos(t)";
    curve.title = "Mine";
  }
  ~SessionTest() override {
    ::unsetenv("XDG_STATE_HOME");
    fs::remove_all(root);
  }
  fs::path Write(const std::string& name, const std::string& text) {
    std::ofstream(root / name) << text;
    return root / name;
  }
  fs::path root, state;
  scene::TCurve curve;
  std::string error;
};

// The curve and its file's name are one write: what is read back is the pair last written,
// whatever an older session left beside it.
TEST_F(SessionTest, TheCurveAndItsFileAreOneFile) {
  const fs::path mine = Write("mine.curve", "spacecurve 1\n");
  const fs::path other = Write("other.curve", "spacecurve 1\n");
  ASSERT_TRUE(session::SaveLastSession(curve, mine.string(), error)) << error;
  EXPECT_EQ(std::distance(fs::directory_iterator(state), fs::directory_iterator{}), 1);
  EXPECT_TRUE(fs::exists(state / "last.curve"));
  EXPECT_EQ(session::LastSessionFile(), mine.string());
  scene::TCurve read;
  ASSERT_TRUE(scene::ReadCurveFile(session::LastSessionPath(), read, error)) << error;
  EXPECT_EQ(read, curve);
  // An older session's name of another file beside it is not read, and goes at the next save.
  std::ofstream(state / "last.file") << other.string() << "\n";
  EXPECT_EQ(session::LastSessionFile(), mine.string());
  ASSERT_TRUE(session::SaveLastSession(curve, "", error)) << error;
  EXPECT_EQ(session::LastSessionFile(), "");
  EXPECT_FALSE(fs::exists(state / "last.file"));
  std::ofstream(state / "last.file") << other.string() << "\n";
  EXPECT_EQ(session::LastSessionFile(), "") << "a session without a file took an older one's";
  // A name no line can hold leaves the work untitled rather than misread.
  ASSERT_TRUE(session::SaveLastSession(curve, (root / "two\nlines.curve").string(), error));
  EXPECT_EQ(session::LastSessionFile(), "");
  // A file that is gone is no file of the session.
  ASSERT_TRUE(session::SaveLastSession(curve, mine.string(), error));
  fs::remove(mine);
  EXPECT_EQ(session::LastSessionFile(), "");
}

// A session written before, as two files: the curve, and its file's name in last.file.
TEST_F(SessionTest, AnOlderSessionOfTwoFilesStillReads) {
  const fs::path mine = Write("mine.curve", "spacecurve 1\n");
  fs::create_directories(state);
  std::ofstream(state / "last.curve") << scene::CurveText(curve);
  std::ofstream(state / "last.file") << mine.string() << "\n";
  EXPECT_EQ(session::LastSessionFile(), mine.string());
  scene::TCurve read;
  ASSERT_TRUE(scene::ReadCurveFile(session::LastSessionPath(), read, error)) << error;
  EXPECT_EQ(read, curve);
}

// The state folder's files are read without waiting on what is no file, and what killed writes
// left there goes at start-up.
TEST_F(SessionTest, TheStateFolderHoldsNothingUp) {
  fs::create_directories(state);
  ASSERT_EQ(::mkfifo((state / "last.file").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((state / "recent").c_str(), 0600), 0);
  std::ofstream(state / "last.curve") << scene::CurveText(curve);
  EXPECT_EQ(session::LastSessionFile(), "");
  EXPECT_TRUE(session::RecentFiles().empty());
  std::ofstream(state / ".last.curve.spacecurve-Ab12Cd") << "spacecurve 1\nx = half";
  std::ofstream(state / ".recent.spacecurve-Xy34Zw") << "/half";
  session::RemoveLeftovers();
  EXPECT_FALSE(fs::exists(state / ".last.curve.spacecurve-Ab12Cd"));
  EXPECT_FALSE(fs::exists(state / ".recent.spacecurve-Xy34Zw"));
  EXPECT_NE(Slurp(state / "last.curve").find("x = 2*cos(t)"), std::string::npos);
}

}  // namespace
