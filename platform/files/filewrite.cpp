/*
 * Replaces a file in one step: the bytes go to a temporary file, which is flushed, closed and then
 * renamed over the target. Paths that exist but are not regular files are opened and written
 * directly, since a rename would replace the device or pipe itself. Failures put the system's
 * reason in the caller's string.
 */
#include "platform/files/filewrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace picture {

namespace {

bool Fail(std::string& error) {
  error = std::strerror(errno);
  return false;
}

// Every byte, however many calls it takes.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The mode a new file gets: everyone may read and write, less the process's mask.
mode_t NewFileMode() {
  // The mask can be read only by setting it, so it is put back at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool WriteInto(const std::string& path, std::string_view bytes, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return Fail(error);
  bool ok = WriteAll(fd, bytes);
  if (!ok) Fail(error);
  if (::close(fd) != 0 && ok) ok = Fail(error);
  return ok;
}

}  // namespace

bool WriteWholeFile(std::string_view bytes, const std::string& path, std::string& error) {
  struct stat info {};
  const bool exists = ::stat(path.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) return WriteInto(path, bytes, error);
  // A link is followed: the file it names is replaced, the link stays.
  std::string target = path;
  if (exists) {
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                           &std::free);
    if (real) target = real.get();
  }
  // In the target's own directory, because rename cannot cross file systems.
  std::string temp = target + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return Fail(error);
  const mode_t mode = exists ? (info.st_mode & 07777) : NewFileMode();
  // mkstemp creates the file for its owner alone, so the mode is set explicitly. The flush comes
  // before the rename, so the new name never stands for unwritten data.
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  if (!ok) Fail(error);
  // Closing can report a late write error; an earlier failure keeps its own reason.
  if (::close(fd) != 0 && ok) ok = Fail(error);
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) ok = Fail(error);
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace picture
