// Writing a whole file so that a failure, or the program killed at any moment, leaves nothing
// half-written: the bytes go into a file of their own beside the target, renamed over it only
// when complete.
#pragma once

#include <string>
#include <string_view>

namespace picture {

// Whether a whole file can be written to `path`: nothing is there yet, or a regular file (a
// link to one is followed). False with the reason in `error` for a folder, a pipe, a device or
// a socket, which are never opened: a pipe without a reader would wait for ever. Opens nothing.
bool CanWriteWholeFile(const std::string& path, std::string& error);

// Writes `bytes` to `path` (CanWriteWholeFile): into a new file beside it, named "." + the
// target's name + ".spacecurve-" + six letters or digits (the name shortened where the whole
// would be too long), flushed to the disk and renamed over the target only when complete. A new
// file's permissions are the kernel's for 0666 under the process's mask; an older file's are kept.
// A failed write (a full disk, say) leaves no truncated or empty file and any older file as it was;
// what writes killed before left beside the target goes first. False with the reason in `error`
// when it fails.
bool WriteWholeFile(std::string_view bytes, const std::string& path, std::string& error);

// Removes the files that killed writes left in `folder`, of any target (a write under way,
// which holds a lock on its file, is left alone).
void RemoveLeftovers(const std::string& folder);

}  // namespace picture
