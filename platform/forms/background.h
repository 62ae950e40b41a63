// Long work off the windows' thread: a progress dialog with Cancel over a window while the
// work runs on a thread of its own, and the windows go on drawing and answering meanwhile.
#pragma once

#include <atomic>
#include <functional>
#include <string>

namespace forms {

class TForm;

// What the work and the dialog share: the steps done of how many, and whether Cancel was
// pressed. The work sets `done` and `count` and reads `cancel`, from its own thread.
struct TBackground {
  std::atomic<int> done = 0, count = 0;
  std::atomic<bool> cancel = false;
};

// Runs `work` on a thread of its own and returns when it has ended, its exception (if any)
// thrown here. Meanwhile a dialog over `owner` (which alone it blocks) shows `label` with the
// steps done of their count, and Cancel sets `state.cancel`, as the program's ending does
// (the work is waited for, told to stop). When set, `started` is called on the windows'
// thread once the dialog shows (a test's chance to act while the work runs).
void RunInBackground(TForm* owner, const std::string& title, const std::string& label,
                     TBackground& state, const std::function<void()>& work,
                     const std::function<void()>& started = {});

}  // namespace forms
