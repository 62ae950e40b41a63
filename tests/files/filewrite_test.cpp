// Whole-file writes: what is no file is refused without being opened, a file's mode comes from
// the kernel and never from a changed umask, and what killed writes left beside a target goes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#include "platform/files/fileread.h"
#include "platform/files/filewrite.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// The process's mask as the kernel tells it, read without changing it.
std::string UmaskLine() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("Umask:", 0) == 0) return line;
  return {};
}

class FileWriteTest : public ::testing::Test {
 protected:
  FileWriteTest() {
    char name[] = "/tmp/spacecurve-files-XXXXXX";
    folder = ::mkdtemp(name);
  }
  ~FileWriteTest() override { fs::remove_all(folder); }
  fs::path folder;
  std::string error;
};

// Each is refused at once with its reason, and nothing is opened: a pipe without a reader
// would wait for ever, and the test with it.
TEST_F(FileWriteTest, WhatIsNoFileIsRefusedWithoutBeingOpened) {
  ASSERT_EQ(::mkfifo((folder / "pipe.png").c_str(), 0600), 0);
  fs::create_directory(folder / "folder.png");
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (folder / "socket.png").string();
  socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  fs::create_symlink(folder / "pipe.png", folder / "link-to-pipe.png");
  const struct {
    std::string path, reason;
  } cases[] = {
      {(folder / "pipe.png").string(), "it is a pipe, not a file"},
      {(folder / "link-to-pipe.png").string(), "it is a pipe, not a file"},
      {(folder / "folder.png").string(), "it is a folder, not a file"},
      {socketPath, "it is a socket, not a file"},
      {"/dev/null", "it is a device, not a file"},
      {"/dev/full", "it is a device, not a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    error.clear();
    EXPECT_FALSE(picture::CanWriteWholeFile(c.path, error));
    EXPECT_EQ(error, c.reason);
    error.clear();
    EXPECT_FALSE(picture::WriteWholeFile("bytes", c.path, error));
    EXPECT_EQ(error, c.reason);
    std::string read;
    EXPECT_FALSE(picture::ReadSmallFile(c.path, 100, read, error));
  }
  ::close(sock);
  // Nothing was left beside them.
  EXPECT_EQ(Names(folder),
            (std::set<std::string>{"pipe.png", "link-to-pipe.png", "folder.png", "socket.png"}));
  // A file, or nothing yet, can be written; a missing folder says so.
  EXPECT_TRUE(picture::CanWriteWholeFile((folder / "new.png").string(), error));
  EXPECT_TRUE(picture::WriteWholeFile("new", (folder / "new.png").string(), error)) << error;
  EXPECT_TRUE(picture::CanWriteWholeFile((folder / "new.png").string(), error));
  EXPECT_FALSE(picture::WriteWholeFile("x", (folder / "no" / "x.png").string(), error));
  EXPECT_EQ(error, "No such file or directory");
}

// A new file's mode is 0666 under the mask, an older file's is kept, and the mask itself never
// changes, not even for a moment while a file is written.
TEST_F(FileWriteTest, ModesComeFromTheKernelAndTheMaskStays) {
  const mode_t mask = ::umask(027);
  const std::string line = UmaskLine();
  ASSERT_FALSE(line.empty());
  std::atomic<bool> done = false, changed = false;
  std::thread watcher([&] {
    while (!done)
      if (UmaskLine() != line) changed = true;
  });
  bool written = true;
  for (int k = 0; k < 600 && written; ++k)
    written = picture::WriteWholeFile("x", (folder / std::to_string(k % 10)).string(), error);
  EXPECT_TRUE(written) << error;
  done = true;
  watcher.join();
  EXPECT_FALSE(changed) << "the umask was changed while files were written";
  EXPECT_EQ(ModeOf(folder / "0"), 0640u);
  ::chmod((folder / "1").c_str(), 0604);
  ASSERT_TRUE(picture::WriteWholeFile("again", (folder / "1").string(), error));
  EXPECT_EQ(ModeOf(folder / "1"), 0604u);
  EXPECT_EQ(Slurp(folder / "1"), "again");
  // Through a link: the file it names is replaced, its mode kept, the link stays.
  fs::create_symlink("1", folder / "link");
  ASSERT_TRUE(picture::WriteWholeFile("linked", (folder / "link").string(), error));
  EXPECT_TRUE(fs::is_symlink(folder / "link"));
  EXPECT_EQ(Slurp(folder / "1"), "linked");
  EXPECT_EQ(ModeOf(folder / "1"), 0604u);
  ::umask(mask);
}

// What killed writes left (a part nobody holds) goes with the next write of its target, or all
// of a folder's at once; a write under way (its part locked) and every other file stay.
TEST_F(FileWriteTest, WhatKilledWritesLeftGoesAndNothingElse) {
  const auto make = [this](const std::string& name) { std::ofstream(folder / name) << "left"; };
  make("curve.curve");
  make(".curve.curve.spacecurve-Ab3dE9");  // left by a killed write of curve.curve
  make(".curve.curve.spacecurve-Zz0000");
  make(".other.png.spacecurve-Qw12Er");   // another target's
  make(".curve.curve.spacecurve-Ab3d");   // not a part: too short
  make("curve.curve.spacecurve-Ab3dE9");  // not a part: no dot
  make(".hidden");
  // A write under way holds its part.
  const fs::path held = folder / ".curve.curve.spacecurve-Held00";
  const int fd = ::open(held.c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  ASSERT_TRUE(picture::WriteWholeFile("new", (folder / "curve.curve").string(), error)) << error;
  EXPECT_EQ(Slurp(folder / "curve.curve"), "new");
  EXPECT_EQ(Names(folder),
            (std::set<std::string>{"curve.curve", ".curve.curve.spacecurve-Held00",
                                   ".other.png.spacecurve-Qw12Er", ".curve.curve.spacecurve-Ab3d",
                                   "curve.curve.spacecurve-Ab3dE9", ".hidden"}));
  picture::RemoveLeftovers(folder.string());
  EXPECT_EQ(Names(folder), (std::set<std::string>{"curve.curve", ".curve.curve.spacecurve-Held00",
                                                  ".curve.curve.spacecurve-Ab3d",
                                                  "curve.curve.spacecurve-Ab3dE9", ".hidden"}));
  ::close(fd);
  picture::RemoveLeftovers(folder.string());
  EXPECT_FALSE(fs::exists(held));
}

// A name as long as a file's may be, in UTF-8: its part's name is shortened at a character.
TEST_F(FileWriteTest, TheLongestNameIsWritten) {
  std::string name = "a";
  while (name.size() + 2 + 6 <= 255) name += "\u010d";  // č, two bytes
  name += ".curve";
  ASSERT_EQ(name.size(), 255u);
  ASSERT_TRUE(picture::WriteWholeFile("long", (folder / name).string(), error)) << error;
  EXPECT_EQ(Slurp(folder / name), "long");
  EXPECT_EQ(Names(folder), std::set<std::string>{name});
}

}  // namespace
