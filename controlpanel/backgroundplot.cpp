// Plots off the windows' thread: after a plot slower than a frame, the next ones run on a worker
// of their own (its own evaluator and outcome) while the windows go on. A newer request
// supersedes the one under way: a quick one is let finish, so that its picture follows a drag,
// a slow one gives way at once; only the newest is told with its boxes and notes.
#include <chrono>

#include "controlpanel/controlpanel.h"

namespace {

// How often the windows' thread looks whether the worker is done.
constexpr int kPollMs = 5;
// A superseded plot that has run this long is cancelled rather than waited for.
constexpr auto kGiveWayAfter = std::chrono::milliseconds(250);

}  // namespace

struct TControl_Panel::TJob {
  scene::TPlotRequest request;
  scene::TPlotOutcome outcome;
  calcul::TCalcul calc;
  std::atomic<bool> cancel = false, done = false;
  bool superseded = false;
  std::chrono::steady_clock::time_point started;
};

TControl_Panel::~TControl_Panel() {
  // The worker stops at its next point rather than being waited for.
  if (running_) running_->cancel = true;
}

void TControl_Panel::PlotOnWorker(scene::TPlotRequest request) {
  if (running_) {
    running_->superseded = true;
    if (std::chrono::steady_clock::now() - running_->started > kGiveWayAfter)
      running_->cancel = true;
    waiting_ = std::move(request);
    return;
  }
  auto job = std::make_shared<TJob>();
  job->request = std::move(request);
  job->request.cancel = &job->cancel;
  job->started = std::chrono::steady_clock::now();
  running_ = job;
  if (worker_.joinable()) worker_.join();
  worker_ = std::jthread([job] {
    scene::RunPlot(job->request, job->calc, job->outcome);
    job->done = true;
  });
  if (!poll_) {
    poll_ = std::make_unique<forms::TTimer>(*this);
    poll_->OnTimer = [this](forms::TObject*) { PollWorker(); };
  }
  poll_->Start(kPollMs);
}

void TControl_Panel::PollWorker() {
  const std::shared_ptr<TJob> job = running_;
  if (!job) return;
  if (!job->done) {
    if (job->superseded && std::chrono::steady_clock::now() - job->started > kGiveWayAfter)
      job->cancel = true;
    poll_->Start(kPollMs);
    return;
  }
  worker_.join();
  running_.reset();
  if (!job->superseded) return Apply(job->outcome, job->request, true);
  Apply(job->outcome, job->request, false);
  // The newest request goes next, from what the picture now shows.
  scene::TPlotRequest next = std::move(*waiting_);
  waiting_.reset();
  next.carried = scene::CarriedBy(*View);
  PlotOnWorker(std::move(next));
}
