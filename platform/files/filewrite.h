// Writing a whole file so that a failure leaves nothing half-written.
#pragma once

#include <string>
#include <string_view>

namespace picture {

// Writes `bytes` to `path`. A regular file (or a new one) is written beside its place, flushed
// to the disk and renamed over it only when complete, keeping an older file's permissions: a
// failed write (a full disk, say) leaves no truncated or empty file and any older file as it
// was. A device or a pipe (/dev/stdout, /dev/full) is written into. False with the system's
// reason in `error` when it fails.
bool WriteWholeFile(std::string_view bytes, const std::string& path, std::string& error);

}  // namespace picture
