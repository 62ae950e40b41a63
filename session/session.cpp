/*
 * Keeps a curve, the path it belongs to and a list of recent paths as text files in one per-user
 * folder, and finds the example curves. The folder is worked out afresh from the environment at
 * each call, and an empty string stands for having none, so the writers test for that before they
 * touch the disk. Paths are made absolute when stored, because a later run may start in another
 * directory, and the readers skip a line that does not begin with a slash or no longer names a
 * regular file.
 */
#include "session/session.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/files/filewrite.h"

namespace session {

namespace {

// stat follows symbolic links, so a link to a regular file counts, while a folder or a dangling
// link does not.
bool IsFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Where the last session's file name is kept, beside its curve.
std::string LastFilePath() {
  const std::string folder = StateFolder();
  return folder.empty() ? std::string() : folder + "/last.file";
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
  if (!MakeFolder(folder, error) ||
      !picture::WriteWholeFile(scene::CurveText(curve), LastSessionPath(), error))
    return false;
  // A curve without a file must drop the path stored earlier, or LastSessionFile would pair this
  // curve with the previous one's file.
  if (openPath.empty()) {
    std::error_code ec;
    std::filesystem::remove(LastFilePath(), ec);
    return true;
  }
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(openPath, ec);
  return picture::WriteWholeFile((ec ? openPath : absolute.string()) + "\n", LastFilePath(), error);
}

std::string LastSessionFile() {
  std::ifstream in(LastFilePath());
  std::string line;
  if (!std::getline(in, line) || line.empty() || line[0] != '/' || !IsFile(line)) return {};
  return line;
}

std::vector<std::string> RecentFiles() {
  std::vector<std::string> files;
  std::ifstream in(RecentPath());
  // The limit counts paths kept, not lines read, so vanished files and repeats take up no place.
  for (std::string line; std::getline(in, line) && files.size() < kRecentFiles;)
    if (!line.empty() && line[0] == '/' && IsFile(line) &&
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
