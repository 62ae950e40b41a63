// What outlives the program, in the user's state folder ($XDG_STATE_HOME/spacecurve, else
// ~/.local/state/spacecurve): the last session's curve and the files opened lately. And where
// the examples are.
#pragma once

#include <string>
#include <vector>

#include "scene/curvefile.h"

namespace session {

inline constexpr size_t kRecentFiles = 8;

// Empty when neither XDG_STATE_HOME (absolute) nor HOME is set.
std::string StateFolder();
std::string LastSessionPath();
// Writes the curve as the last session with the file it was opened from or saved to
// (`openPath`, empty when none), both in one file replaced whole (a curve file, the file's
// name in a comment under its first line); makes the folder when it is missing.
bool SaveLastSession(const scene::TCurve& curve, const std::string& openPath, std::string& error);
// The file the last session's curve was opened from or saved to; empty when none, or when it
// is no longer a file. An older session, whose file's name is in last.file beside the curve,
// still reads.
std::string LastSessionFile();
// Removes what writes killed before left in the state folder (at start-up).
void RemoveLeftovers();

// The files opened lately, the latest first; files that are gone are left out.
std::vector<std::string> RecentFiles();
// Puts `path` first among them.
void RememberRecent(const std::string& path);

// The example curves, by name: beside the program in the build tree, or where it is installed.
std::vector<std::string> ExampleFiles();

}  // namespace session
