/*
 * Opens a path without blocking, then checks the open descriptor rather than the path, so that the
 * file tested is the one read. One function reads it whole and closes it; the other leaves it open
 * for its caller.
 */
#include "platform/files/fileread.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace picture {

bool ReadSmallFile(const std::string& path, std::size_t most, std::string& bytes,
                   std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
    ::close(fd);
    return false;
  }
  bytes.clear();
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // Taken before close, which may change errno.
    if (n < 0) error = std::strerror(errno);
    if (n <= 0) {
      ::close(fd);
      return n == 0;
    }
    bytes.append(buffer, static_cast<size_t>(n));
    // Checked after the append: with `most` 10000, two full reads make 16384 and fail, and those
    // bytes stay in `bytes`.
    if (bytes.size() > most) {
      error = "longer than " + std::to_string(most) + " bytes";
      ::close(fd);
      return false;
    }
  }
}

int OpenRegularFile(const std::string& path, const std::string& what, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = std::strerror(errno);
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? "a folder, not " + what : "not a regular file";
    ::close(fd);
    return -1;
  }
  // The caller must close it; O_NONBLOCK stays set.
  return fd;
}

}  // namespace picture
