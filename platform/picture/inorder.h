// Frames drawn on several workers and taken in order by the calling thread: what the GIF and the
// video writers share.
#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace picture {

// The workers of a pass and what they share: a worker's exception stops them all and passes
// to the caller once every worker has ended.
class TPool {
 public:
  std::mutex mutex;
  std::condition_variable changed;
  bool stop = false;  // under `mutex`

  // Runs work(worker) on `jobs` threads.
  void Start(int jobs, const std::function<void(int worker)>& work) {
    for (int w = 0; w < jobs; ++w)
      threads_.emplace_back([this, work, w] {
        try {
          work(w);
        } catch (...) {
          std::lock_guard lock(mutex);
          if (!failure_) failure_ = std::current_exception();
          stop = true;
          changed.notify_all();
        }
      });
  }
  // Stops and joins the workers; `finished`, unless one of them failed.
  bool Finish(bool finished) {
    {
      std::lock_guard lock(mutex);
      stop = true;
      changed.notify_all();
    }
    for (std::thread& t : threads_) t.join();
    threads_.clear();
    if (failure_) std::rethrow_exception(failure_);
    return finished;
  }
  // Stops and joins the workers, their failures dropped: for a caller whose own exception
  // passes instead.
  void Abandon() noexcept {
    {
      std::lock_guard lock(mutex);
      stop = true;
      changed.notify_all();
    }
    for (std::thread& t : threads_) t.join();
    threads_.clear();
  }
  ~TPool() {
    if (!threads_.empty()) Finish(false);
  }

 private:
  std::vector<std::thread> threads_;
  std::exception_ptr failure_;
};

// Runs produce(worker, k) for k = 0 .. count - 1 on `jobs` threads, at most `window` frames
// ahead of the calling thread, which takes each result in order with consume(k, result). False
// when consume says stop or `cancel` is set. With `callerWorks`, the calling thread is worker 0
// and jobs - 1 threads are started: between two results it takes in, it produces one itself
// rather than sleeping until a thread wakes it (a consume that costs little leaves a thread of
// its own idle, and waking it for every frame costs the others their core).
template <class T>
bool InOrder(int count, int jobs, const std::atomic<bool>* cancel,
             const std::function<void(int worker, int k, T& result)>& produce,
             const std::function<bool(int k, T& result)>& consume, bool callerWorks = false) {
  const auto cancelled = [cancel] { return cancel && cancel->load(); };
  if (jobs <= 1) {
    T result{};
    for (int k = 0; k < count; ++k) {
      if (cancelled()) return false;
      produce(0, k, result);
      if (!consume(k, result)) return false;
    }
    return true;
  }
  const int window = 2 * jobs;
  std::vector<T> slots(static_cast<size_t>(window));
  std::vector<char> ready(static_cast<size_t>(window), 0);
  int next = 0, consumed = 0;
  TPool pool;
  // A started thread's work: the next frame not yet taken, while it lies within the window.
  const auto work = [&](int worker) {
    for (;;) {
      int k = 0;
      {
        std::unique_lock lock(pool.mutex);
        pool.changed.wait(lock,
                          [&] { return pool.stop || next >= count || next < consumed + window; });
        if (pool.stop || next >= count) return;
        k = next++;
      }
      T result{};
      produce(worker, k, result);
      std::lock_guard lock(pool.mutex);
      slots[static_cast<size_t>(k % window)] = std::move(result);
      ready[static_cast<size_t>(k % window)] = 1;
      pool.changed.notify_all();
    }
  };
  if (callerWorks) {
    if (count <= 0) return true;
    int started = 0;
    pool.Start(jobs - 1, [&](int thread) {
      {
        std::lock_guard lock(pool.mutex);
        ++started;
        pool.changed.notify_all();
      }
      work(thread + 1);
    });
    // Until every thread runs: a new thread waits on this core until the caller sleeps (a
    // busy caller kept one off its core for milliseconds), and once woken the caller is
    // placed on a core of its own.
    {
      std::unique_lock lock(pool.mutex);
      pool.changed.wait(lock, [&] { return pool.stop || started == jobs - 1; });
    }
    try {
      for (;;) {
        T result{};
        int k = -1;  // the frame produced here, else none
        bool taken = false;
        {
          std::unique_lock lock(pool.mutex);
          if (pool.stop) break;  // a worker failed: Finish says how
          if (ready[static_cast<size_t>(consumed % window)]) {
            result = std::move(slots[static_cast<size_t>(consumed % window)]);
            ready[static_cast<size_t>(consumed % window)] = 0;
            taken = true;
            ++consumed;
            pool.changed.notify_all();
          } else if (next < count && next < consumed + window) {
            k = next++;
          } else {
            pool.changed.wait(
                lock, [&] { return pool.stop || ready[static_cast<size_t>(consumed % window)]; });
            continue;
          }
        }
        if (taken) {
          if (cancelled() || !consume(consumed - 1, result)) return pool.Finish(false);
          if (consumed == count) return pool.Finish(true);
          continue;
        }
        produce(0, k, result);
        std::lock_guard lock(pool.mutex);
        slots[static_cast<size_t>(k % window)] = std::move(result);
        ready[static_cast<size_t>(k % window)] = 1;
      }
    } catch (...) {
      pool.Abandon();
      throw;
    }
    return pool.Finish(count == 0);
  }
  pool.Start(jobs, work);
  for (int k = 0; k < count; ++k) {
    T result{};
    {
      std::unique_lock lock(pool.mutex);
      pool.changed.wait(lock, [&] { return pool.stop || ready[static_cast<size_t>(k % window)]; });
      if (pool.stop) break;  // a worker failed: Finish says how
      result = std::move(slots[static_cast<size_t>(k % window)]);
      ready[static_cast<size_t>(k % window)] = 0;
      consumed = k + 1;
      pool.changed.notify_all();
    }
    if (cancelled() || !consume(k, result)) return pool.Finish(false);
    if (k + 1 == count) return pool.Finish(true);
  }
  return pool.Finish(count == 0);
}

}  // namespace picture
