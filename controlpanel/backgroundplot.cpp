// Plots off the windows' thread: after a plot slower than a frame, the next ones are drawn by a
// worker of their own (its own evaluator, view and recording) while the windows go on; the
// picture and its state are taken over when the worker is done, and a newer request waits in
// place of any older one that waited.
#include <atomic>
#include <chrono>
#include <exception>

#include "controlpanel/controlpanel.h"
#include "platform/forms/application.h"
#include "platform/picture/bitmaptext.h"
#include "platform/rtl/fpfault.h"
#include "report/explain.h"

namespace {

// How often the windows' thread looks whether the worker is done.
constexpr int kPollMs = 5;

// The state and the picture a plot leaves in its view, taken over by the view on screen.
void TakeOver(graph3d::TView3D& to, const graph3d::TView3D& from) {
  to.TakeStateOf(from);
  to.Bitmap = from.Bitmap;
}

}  // namespace

struct TControl_Panel::TBackgroundPlot {
  scene::TSketch sketch;
  // Made on the windows' thread, where words are translated; a fault in making them is the
  // worker's to throw, after its own reading of the sketch, as a plot on this thread would.
  scene::TPlotOptions options;
  std::exception_ptr optionsFault;
  graph3d::TView3D view;
  graph3d::TRecording recording;
  calcul::TCalcul calc;
  scene::TProgress progress;
  scene::TPlotResult result;
  std::exception_ptr fault;
  double ms = 0;
  std::atomic<bool> done = false;
};

void TControl_Panel::PlotInBackground(const scene::TSketch& sketch) {
  if (background_) {
    waiting_ = sketch;
    return;
  }
  PictureWindow->SetVisible(true);
  auto job = std::make_shared<TBackgroundPlot>();
  job->sketch = sketch;
  try {
    job->options = scene::PlotOptionsOf(sketch, PictureWords());
  } catch (const rtl::EMathError&) {
    job->optionsFault = std::current_exception();
  }
  // The next plot starts from the state the last one left (the axes take its pen width).
  TakeOver(job->view, *View);
  job->view.TextPainter = picture::DrawTextOnBitmap;
  job->view.Destination = &job->recording;
  background_ = job;
  if (backgroundWorker_.joinable()) backgroundWorker_.join();
  backgroundWorker_ = std::jthread([job] {
    const auto start = std::chrono::steady_clock::now();
    try {
      sampling::TExpressions e;
      scene::ReadSketch(job->sketch, job->view, e);
      if (job->optionsFault) std::rethrow_exception(job->optionsFault);
      job->result = scene::Plot(job->view, job->calc, e, job->progress, job->options);
    } catch (...) {
      job->fault = std::current_exception();
    }
    job->ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    job->done = true;
  });
  if (!backgroundPoll_) {
    backgroundPoll_ = std::make_unique<forms::TTimer>(*this);
    backgroundPoll_->OnTimer = [this](forms::TObject*) { ShowBackgroundPlot(); };
  }
  backgroundPoll_->Start(kPollMs);
}

void TControl_Panel::ShowBackgroundPlot() {
  const std::shared_ptr<TBackgroundPlot> job = background_;
  if (!job) return;
  if (!job->done) {
    backgroundPoll_->Start(kPollMs);
    return;
  }
  backgroundWorker_.join();
  background_.reset();
  TakeOver(*View, job->view);
  lastPlot_ = std::move(job->recording);
  View->Destination = &lastPlot_;
  if (View->PictureChanged) View->PictureChanged();
  if (PlotStarted) PlotStarted();
  lastPlotMs_ = job->ms;
  // The newest request waiting goes next, whatever this one did.
  if (waiting_) {
    const scene::TSketch next = *waiting_;
    waiting_.reset();
    PlotInBackground(next);
  }
  if (job->fault) {
    Document->Faulted();
    ShowPicture();
    try {
      std::rethrow_exception(job->fault);
    } catch (const rtl::EMathError& fault) {
      forms::Application->SetFaultDetail(
          FaultCause(fault, job->progress, job->sketch, job->view, job->calc.VarT));
      throw;
    }
  }
  PlotDone(job->result);
}
