#include "controlpanel/workers.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

// More threads than this would wait on the memory rather than compute.
constexpr unsigned kMostThreads = 8;

}  // namespace

void OnEveryCore(int count, const std::function<void(int)>& task) {
  const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
  const int threads = std::min(count, static_cast<int>(cores));
  std::atomic<int> next = 0;
  const auto work = [&] {
    for (int k = next++; k < count; k = next++) {
      try {
        task(k);
      } catch (...) {  // it ends this task alone
      }
    }
  };
  std::vector<std::jthread> helpers;
  for (int h = 1; h < threads; ++h) helpers.emplace_back(work);
  work();
}
