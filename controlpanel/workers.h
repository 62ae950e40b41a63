// The windows' workers for the curves of one plot: the calling thread and one more for each
// further core, a few at most.
#pragma once

#include <functional>

// Runs task(0) to task(count - 1), each once, and returns when all are done. A task's exception
// is the task's own business: it ends that task alone.
void OnEveryCore(int count, const std::function<void(int)>& task);
