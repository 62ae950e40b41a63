#include "platform/forms/application.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <stdexcept>

#include "platform/forms/fonts.h"
#include "platform/forms/tr.h"
#include "platform/rtl/fpfault.h"

namespace forms {

TApplication* Application = nullptr;

namespace {

// Thrown by Halt to leave the running handler; caught where handlers are dispatched.
struct EHalt {
  int code;
};

}  // namespace

// The window system's events the application follows: focus moving between controls, and
// windows becoming active.
class TApplicationHooks : public QObject {
 public:
  explicit TApplicationHooks(TApplication& app) : app_(app) {
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* old, QWidget* now) { app_.FocusChanged(old, now); });
    qApp->installEventFilter(this);
  }
  ~TApplicationHooks() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate && watched->isWidgetType() &&
        app_.FormOfWidget(static_cast<QWidget*>(watched)))
      QTimer::singleShot(0, this, [this] { app_.CheckActiveWindow(); });
    return false;
  }

 private:
  TApplication& app_;
};

TApplication::TApplication() {
  if (!qApp) throw std::logic_error("TApplication needs a QApplication");
  Application = this;
  // Closing the last visible window is not the end: the forms say what their closing does.
  QApplication::setQuitOnLastWindowClosed(false);
  InstallFontSubstitutions();
  hooks_ = std::make_unique<TApplicationHooks>(*this);
  rtl::SetTranslator(QtTranslate);
}

TApplication::~TApplication() {
  hooks_.reset();
  // Forms go in the reverse order of their creation, each reference cleared as its form goes
  // (while a form that holds it still exists).
  while (!forms_.empty()) {
    forms_.pop_back();
    resetters_.back()();
    resetters_.pop_back();
  }
  if (Application == this) {
    Application = nullptr;
    rtl::SetTranslator(nullptr);
  }
}

void TApplication::Later(std::function<void()> call) {
  QTimer::singleShot(0, hooks_.get(), [this, call = std::move(call)] {
    Dispatch([&call](TObject*) { call(); }, nullptr);
  });
}

int TApplication::Run() {
  if (terminated_) return exitCode_;
  loopRunning_ = true;
  const int code = QApplication::exec();
  loopRunning_ = false;
  return terminated_ ? exitCode_ : code;
}

void TApplication::Terminate() {
  terminated_ = true;
  exitCode_ = 0;
  if (loopRunning_) QApplication::exit(0);
}

void TApplication::Halt(int code) {
  terminated_ = true;
  exitCode_ = code;
  throw EHalt{code};
}

void TApplication::Dispatch(const THandler& handler, TObject* sender) {
  if (!handler) return;
  try {
    handler(sender);
  } catch (const EHalt& halt) {
    for (const auto& form : forms_) form->Widget()->hide();
    if (loopRunning_) QApplication::exit(halt.code);
  } catch (const std::exception& error) {
    ShowException(error);
  }
}

void TApplication::ShowException(const std::exception& error) {
  const std::string detail = std::move(faultDetail_);
  faultDetail_.clear();
  MessageBox(rtl::ErrorReportText(error.what()), Title, TBoxKind::ErrorReport, detail);
}

void TApplication::Beep() {
  ++beeps_;
  QApplication::beep();
}

TForm* TApplication::FormOfWidget(const QWidget* widget) const {
  for (const auto& form : forms_)
    if (!form->Destroying() && form->Widget() == widget) return form.get();
  return nullptr;
}

void TApplication::SetActiveForm(TForm* form) {
  if (!form || form == activeForm_) return;
  activeForm_ = form;
  if (form->OnActivate) Dispatch(form->OnActivate, form);
}

// The window system's word on which window is active. Several activations can be queued at
// once (a form shown during start-up, then another), so only the state they leave counts.
void TApplication::CheckActiveWindow() {
  if (TForm* form = FormOfWidget(QApplication::activeWindow())) SetActiveForm(form);
}

void TApplication::FocusChanged(QWidget* old, QWidget* now) {
  if (!old || !now || old->window() != now->window()) return;
  TForm* form = FormOfWidget(old->window());
  if (!form) return;
  TControl* left = form->ControlOfWidget(old);
  if (left && left != form->ControlOfWidget(now)) left->DoExit();
}

}  // namespace forms
