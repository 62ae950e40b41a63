// Reading a small file whole, without waiting on what is no file.
#pragma once

#include <cstddef>
#include <string>

namespace picture {

// Reads the regular file at `path` (a link to one is followed), at most `most` bytes of it.
// False with the reason in `error` when it cannot be read, is longer, or is a folder, a pipe or
// a device: the path is opened without waiting, so a pipe without a writer holds nothing up.
bool ReadSmallFile(const std::string& path, std::size_t most, std::string& bytes,
                   std::string& error);

// Opens the regular file at `path` (a link to one is followed) for reading, without waiting on a
// pipe or a device that never ends a read. -1, with the reason in `error` ("a folder, not
// `what`" for a folder), when it cannot be opened or is no regular file.
int OpenRegularFile(const std::string& path, const std::string& what, std::string& error);

}  // namespace picture
