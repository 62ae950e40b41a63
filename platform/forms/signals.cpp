#include "platform/forms/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace forms {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP};

// What the handler may touch: the pipe's end it writes, and the first signal.
int wakeUp[2] = {-1, -1};
std::atomic<int> received{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler's atomic takes no lock");

// Async-signal-safe: an atomic, write, signal and raise only.
void OnSignal(int signal) {
  int none = 0;
  if (!received.compare_exchange_strong(none, signal)) {
    // The second: the program ends as it would have without a handler.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(wakeUp[1], &byte, 1);
  errno = saved;
}

}  // namespace

TEndOnSignals::TEndOnSignals(std::function<void(int signal)> end) : end_(std::move(end)) {
  if (wakeUp[0] >= 0) throw std::logic_error("one TEndOnSignals at a time");
  if (::pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("no pipe for signals");
  received = 0;
  notifier_ = std::make_unique<QSocketNotifier>(wakeUp[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
    char bytes[16];
    while (::read(wakeUp[0], bytes, sizeof bytes) > 0) {
    }
    if (end_) end_(received);
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // Each signal's handler runs with the others held back: the first one is told whole.
  for (const int s : kSignals) sigaddset(&action.sa_mask, s);
  action.sa_flags = SA_RESTART;
  for (const int s : kSignals) ::sigaction(s, &action, nullptr);
}

TEndOnSignals::~TEndOnSignals() {
  for (const int s : kSignals) std::signal(s, SIG_DFL);
  notifier_.reset();
  ::close(wakeUp[0]);
  ::close(wakeUp[1]);
  wakeUp[0] = wakeUp[1] = -1;
}

int TEndOnSignals::Received() {
  return received;
}

}  // namespace forms
