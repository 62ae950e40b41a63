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

}  // namespace picture
