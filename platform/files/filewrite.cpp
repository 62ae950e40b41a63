#include "platform/files/filewrite.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>

namespace picture {

namespace {

// A write's file: "." NAME ".spacecurve-" and six of kLetters. While it is written its writer
// holds a lock on it; a file of this name that nobody holds was left by a write that was killed.
constexpr std::string_view kMark = ".spacecurve-";
constexpr size_t kRandom = 6;
constexpr size_t kMostName = 255;  // a file name's bytes on the file systems of Linux
constexpr std::string_view kLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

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

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string PartPrefix(const std::string& target) {
  std::string name = target.substr(target.rfind('/') + 1);
  // Shortened at the start of a character, so that a UTF-8 name stays one.
  const size_t room = kMostName - 1 - kMark.size() - kRandom;
  if (name.size() > room) {
    size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return "." + name + std::string(kMark);
}

bool RandomTail(std::string_view name) {
  if (name.size() < kRandom) return false;
  for (const char c : name.substr(name.size() - kRandom))
    if (kLetters.find(c) == std::string_view::npos) return false;
  return true;
}

// A part of the target whose parts start with `prefix`.
bool IsPartOf(std::string_view name, std::string_view prefix) {
  return name.size() == prefix.size() + kRandom && name.substr(0, prefix.size()) == prefix &&
         RandomTail(name);
}

// A part of any target.
bool IsPart(std::string_view name) {
  if (name.size() < 2 + kMark.size() + kRandom || name[0] != '.') return false;
  return name.substr(name.size() - kRandom - kMark.size(), kMark.size()) == kMark &&
         RandomTail(name);
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the part at `path` when no write holds it. Opened without waiting and without
// following a link, and only a regular file is removed.
void RemoveIfLeft(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat held {};
  struct stat named {};
  if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      ::lstat(path.c_str(), &named) == 0 && SameFile(held, named))
    ::unlink(path.c_str());
  ::close(fd);
}

void RemoveParts(const std::string& folder, const std::function<bool(std::string_view)>& part) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir))
    if (part(entry->d_name)) RemoveIfLeft(folder + "/" + entry->d_name);
  ::closedir(dir);
}

// A new part beside the target, open for writing and locked; -1 with errno when none can be
// made. Its mode is the kernel's for 0666 under the process's mask.
int CreatePart(const std::string& folder, const std::string& prefix, std::string& part) {
  std::random_device random;
  std::uniform_int_distribution<size_t> letter(0, kLetters.size() - 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    part = folder + "/" + prefix;
    for (size_t k = 0; k < kRandom; ++k) part.push_back(kLetters[letter(random)]);
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    // Between its making and its lock, a tidier may have taken it for a leftover: then the name
    // is gone, and another is made.
    struct stat held {};
    struct stat named {};
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &held) == 0 &&
        ::lstat(part.c_str(), &named) == 0 && SameFile(held, named))
      return fd;
    ::close(fd);
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

bool CanWriteWholeFile(const std::string& path, std::string& error) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno == ENOENT || Fail(error);
  if (S_ISREG(info.st_mode)) return true;
  error = S_ISDIR(info.st_mode)                            ? "it is a folder, not a file"
          : S_ISFIFO(info.st_mode)                         ? "it is a pipe, not a file"
          : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? "it is a device, not a file"
          : S_ISSOCK(info.st_mode)                         ? "it is a socket, not a file"
                                                           : "it is not a regular file";
  return false;
}

bool WriteWholeFile(std::string_view bytes, const std::string& path, std::string& error) {
  if (!CanWriteWholeFile(path, error)) return false;
  struct stat info {};
  const bool exists = ::stat(path.c_str(), &info) == 0;
  // A link is followed: the file it names is replaced, the link stays.
  std::string target = path;
  if (exists) {
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                           &std::free);
    if (real) target = real.get();
  }
  const std::string folder = FolderOf(target), prefix = PartPrefix(target);
  RemoveParts(folder, [&prefix](std::string_view name) { return IsPartOf(name, prefix); });
  std::string part;
  const int fd = CreatePart(folder, prefix, part);
  if (fd < 0) return Fail(error);
  bool ok = (!exists || ::fchmod(fd, info.st_mode & 07777) == 0) && WriteAll(fd, bytes) &&
            ::fsync(fd) == 0;
  if (!ok) Fail(error);
  // Renamed while it is still locked, so that no tidier takes it meanwhile.
  if (ok && ::rename(part.c_str(), target.c_str()) != 0) ok = Fail(error);
  if (!ok) ::unlink(part.c_str());
  ::close(fd);
  return ok;
}

void RemoveLeftovers(const std::string& folder) {
  RemoveParts(folder, IsPart);
}

}  // namespace picture
