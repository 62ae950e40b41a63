// The system's word to end: SIGTERM and SIGHUP (a shutdown, a logout, a terminal closed) end the
// event loop as Exit does, so that what the program does after it (keeping the session) is
// done; a second one ends the program at once. The handler only writes a byte into a pipe that
// the event loop reads.
#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace forms {

class TEndOnSignals {
 public:
  // `end` is called on the windows' thread, from the event loop, with the signal that came
  // first. Needs Qt's application object; one at a time.
  explicit TEndOnSignals(std::function<void(int signal)> end);
  // The handlers are the system's again.
  ~TEndOnSignals();
  TEndOnSignals(const TEndOnSignals&) = delete;
  TEndOnSignals& operator=(const TEndOnSignals&) = delete;

  // The signal that came first; 0 while none has.
  static int Received();

 private:
  std::unique_ptr<QSocketNotifier> notifier_;
  std::function<void(int)> end_;
};

}  // namespace forms
