#include "session/session.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "platform/files/fileread.h"
#include "platform/files/filewrite.h"

namespace session {

namespace {

// The session's line that names the open file, a comment to the curve file's reader; a session
// without one is an older session's, whose file name is in last.file beside it.
constexpr std::string_view kOpenFile = "# open file: ", kNoOpenFile = "# no open file";
// The state folder's small files: a file name, the list of recent ones.
constexpr std::size_t kMostListBytes = 64 * 1024;

// stat follows symbolic links, so a link to a regular file counts, while a folder or a dangling
// link does not.
bool IsFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Where an older session kept its file's name, beside its curve.
std::string LastFilePath() {
  const std::string folder = StateFolder();
  return folder.empty() ? std::string() : folder + "/last.file";
}

// The lines of the small file at `path`; none when it cannot be read.
std::vector<std::string> Lines(const std::string& path, std::size_t most) {
  std::string text, error;
  std::vector<std::string> lines;
  if (path.empty() || !picture::ReadSmallFile(path, most, text, error)) return lines;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string RecentPath() {
  const std::string folder = StateFolder();
  return folder.empty() ? std::string() : folder + "/recent";
}

// Makes the folder and the ones above it; false when it cannot be had.
bool MakeFolder(const std::string& folder, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!ec) return true;
  error = folder + ": " + ec.message();
  return false;
}

std::string ProgramFolder() {
  char self[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return {};
  // readlink writes no terminating zero, so the string is built from the returned length.
  std::string path(self, static_cast<size_t>(n));
  return path.substr(0, path.find_last_of('/'));
}

}  // namespace

std::string StateFolder() {
  // A relative XDG_STATE_HOME is passed over as if unset, and HOME is tried next.
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/')
    return std::string(state) + "/spacecurve";
  if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
    return std::string(home) + "/.local/state/spacecurve";
  return {};
}

std::string LastSessionPath() {
  const std::string folder = StateFolder();
  return folder.empty() ? std::string() : folder + "/last.curve";
}

bool SaveLastSession(const scene::TCurve& curve, const std::string& openPath, std::string& error) {
  const std::string folder = StateFolder();
  if (folder.empty()) {
    error = "no state folder: neither XDG_STATE_HOME nor HOME is set";
    return false;
  }
  // The file's name under the curve's first line, so that one write keeps both: a kill leaves
  // the older session or the newer, never one's curve with the other's file. A name that no
  // line can hold leaves the work untitled.
  std::error_code ec;
  const std::string absolute =
      openPath.empty() ? std::string() : std::filesystem::absolute(openPath, ec).string();
  const std::string named = !absolute.empty() && !ec && absolute.find('\n') == std::string::npos
                                ? std::string(kOpenFile) + absolute
                                : std::string(kNoOpenFile);
  std::string text = scene::CurveText(curve);
  text.insert(text.find('\n') + 1, named + "\n");
  if (!MakeFolder(folder, error) || !picture::WriteWholeFile(text, LastSessionPath(), error))
    return false;
  // An older session's file name, no longer read.
  std::filesystem::remove(LastFilePath(), ec);
  return true;
}

std::string LastSessionFile() {
  // The line under the curve's first.
  const std::vector<std::string> lines = Lines(LastSessionPath(), scene::kMaxCurveBytes);
  const std::string line = lines.size() > 1 ? lines[1] : std::string();
  if (line == kNoOpenFile) return {};
  std::string named;
  if (line.rfind(kOpenFile, 0) == 0) {
    named = line.substr(kOpenFile.size());
  } else {
    const std::vector<std::string> older = Lines(LastFilePath(), kMostListBytes);
    if (!older.empty()) named = older.front();
  }
  if (named.empty() || named[0] != '/' || !IsFile(named)) return {};
  return named;
}

void RemoveLeftovers() {
  const std::string folder = StateFolder();
  if (!folder.empty()) picture::RemoveLeftovers(folder);
}

std::vector<std::string> RecentFiles() {
  std::vector<std::string> files;
  for (const std::string& line : Lines(RecentPath(), kMostListBytes))
    if (files.size() < kRecentFiles && !line.empty() && line[0] == '/' && IsFile(line) &&
        std::find(files.begin(), files.end(), line) == files.end())
      files.push_back(line);
  return files;
}

void RememberRecent(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec || RecentPath().empty()) return;
  std::vector<std::string> files = RecentFiles();
  // Erasing before inserting keeps each path once: opening b with a, b, c stored gives b, a, c.
  // With eight others stored the list reaches nine and the last is cut.
  files.erase(std::remove(files.begin(), files.end(), absolute.string()), files.end());
  files.insert(files.begin(), absolute.string());
  if (files.size() > kRecentFiles) files.resize(kRecentFiles);
  std::string text, error;
  for (const std::string& f : files) text += f + "\n";
  // The list is a convenience: when it cannot be written, the work goes on without it.
  if (MakeFolder(StateFolder(), error)) picture::WriteWholeFile(text, RecentPath(), error);
}

std::vector<std::string> ExampleFiles() {
  const std::string program = ProgramFolder();
  std::vector<std::string> files;
  for (const std::string& folder :
       {program + "/examples", program + "/../share/spacecurve/examples"}) {
    std::error_code ec;
    // With an error code given, a folder that cannot be opened yields an empty range instead of
    // throwing, and the next one is tried.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
      if (entry.path().extension() == ".curve") files.push_back(entry.path().string());
    if (!files.empty()) break;
  }
  // Directory iteration has no set order.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace session
