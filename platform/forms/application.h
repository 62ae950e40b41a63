// The application object: creates and owns the forms, runs the event loop, tracks the active
// form, dispatches every handler inside a guard, and shows message boxes and the general error
// report. Needs a QApplication to exist for as long as it does.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/definitions.h"
#include "platform/forms/form.h"
#include "platform/forms/host.h"
#include "platform/forms/object.h"

class QWidget;

namespace forms {

enum class TBoxKind { Error, ErrorReport, Information };
// What a person chose when asked about unsaved work.
enum class TAnswer { Save, Discard, Cancel };

class TApplicationHooks;

class TApplication final : public THost {
 public:
  TApplication();
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // The caption of the general error report.
  std::string Title = "spacecurve";

  // Creates a form of class T from its definition into `reference`; the first form so created
  // is the main form. The reference is set before the form's OnCreate runs.
  // `prepare`, when given, sees the form before it is built. A form's reference is cleared
  // when the form goes, so it may be a field of a form created earlier.
  template <class T>
  void CreateForm(T*& reference, const TFormDef& def,
                  const std::function<void(T&)>& prepare = nullptr) {
    auto form = std::make_unique<T>();
    T* raw = form.get();
    reference = raw;
    resetters_.push_back([&reference] { reference = nullptr; });
    forms_.push_back(std::move(form));
    if (!mainForm_) mainForm_ = raw;
    if (prepare) prepare(*raw);
    raw->Build(*this, def);
  }

  // Runs the event loop until the program ends; returns the exit code. The main form is not
  // shown: it only holds state and would sit on screen as a blank window that takes no input.
  int Run();
  void Terminate() override;
  // Ends the program at once with `code`: the running handler stops here.
  [[noreturn]] void Halt(int code);
  bool Terminated() const { return terminated_; }
  int ExitCode() const { return exitCode_; }

  TForm* MainForm() const { return mainForm_; }
  TForm* ActiveForm() const { return activeForm_; }
  void SetActiveForm(TForm* form) override;
  void Dispatch(const THandler& handler, TObject* sender) override;
  void ShowException(const std::exception& error);
  // A modal message box with one OK button; `detail`, when given, is its informative text under
  // the message.
  void MessageBox(const std::string& text, const std::string& caption, TBoxKind kind,
                  const std::string& detail = {});
  // The modal question whether to save unsaved work first: Save, Discard or Cancel.
  TAnswer AskUnsavedChanges(const std::string& text);
  // When set, questions go here instead of onto the screen.
  std::function<TAnswer(const std::string& text)> QuestionSink;
  // Told, for the next general error report only, what the fault it reports came from.
  void SetFaultDetail(const std::string& detail) { faultDetail_ = detail; }
  void EndPressesAndGrabs() override;

  // When set, message boxes go here instead of onto the screen (programs without a display).
  std::function<void(TBoxKind kind, const std::string& caption, const std::string& text)>
      MessageSink;
  // The same with the box's informative text; when set, it is told instead.
  std::function<void(TBoxKind kind, const std::string& caption, const std::string& text,
                     const std::string& detail)>
      MessageDetailSink;

  // Runs `call` once the events waiting now are handled, guarded like a handler; never once the
  // application is gone.
  void Later(std::function<void()> call);

  void Beep() override;
  int BeepCount() const { return beeps_; }

  TForm* FormOfWidget(const QWidget* widget) const;

 private:
  friend class TApplicationHooks;
  void FocusChanged(QWidget* old, QWidget* now);
  void CheckActiveWindow();

  std::vector<std::unique_ptr<TForm>> forms_;
  std::vector<std::function<void()>> resetters_;
  TForm* mainForm_ = nullptr;
  TForm* activeForm_ = nullptr;
  bool terminated_ = false;
  bool loopRunning_ = false;
  int exitCode_ = 0;
  int beeps_ = 0;
  std::unique_ptr<TApplicationHooks> hooks_;
  std::string faultDetail_;  // Qt's side: the events it watches
};

// The one application object while it exists.
extern TApplication* Application;

}  // namespace forms
