// A top-level window made from its definition.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/controls.h"
#include "platform/forms/definitions.h"
#include "platform/forms/object.h"

class QWidget;

namespace forms {

class TApplication;

class TForm : public TObject {
 public:
  TForm();
  ~TForm() override;
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  QWidget* Widget() const { return widget_.get(); }
  const std::string& Name() const { return name_; }

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  int Left() const;
  int Top() const;
  void SetLeft(int left);
  void SetTop(int top);
  int Width() const;  // outer size, frame included
  int Height() const;
  void SetWidth(int width);
  void SetHeight(int height);
  int ClientWidth() const;
  int ClientHeight() const;
  void SetClientWidth(int width);
  void SetClientHeight(int height);
  bool Visible() const;
  // Showing a hidden form makes it the program's active form, as the window system would.
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const;
  void SetEnabled(bool enabled);
  TCloseAction CloseAction() const { return closeAction_; }

  TControl* FindControl(const std::string& name) const;
  // The control that holds, or last held, the focus within this form.
  TControl* FocusedControl() const;
  TControl* ControlOfWidget(const QWidget* widget) const;

  THandler OnCreate, OnActivate;

  // A key (in QKeySequence's words: "F5", "Ctrl+S") that runs `action` while this window is
  // active, guarded like every handler.
  void AddShortcut(const std::string& keys, std::function<void()> action);

 protected:
  // Makes a handler or a control field known by name to the window definitions.
  void Publish(const std::string& name, THandler handler);
  template <class T>
  void PublishField(const std::string& name, T*& field) {
    fields_[name] = [&field](TControl* c) { field = dynamic_cast<T*>(c); };
  }

 private:
  friend class TApplication;
  void Build(const TFormDef& def);
  THandler Bound(const std::string& handlerName) const;

  std::string name_;
  std::unique_ptr<QWidget> widget_;
  std::vector<std::unique_ptr<TControl>> controls_;
  std::map<std::string, THandler> handlers_;
  std::map<std::string, std::function<void(TControl*)>> fields_;
  TCloseAction closeAction_ = TCloseAction::Hide;
  bool activatedOnce_ = false;
  bool destroying_ = false;
  QWidget* firstFocus_ = nullptr;  // a child of widget_
};

}  // namespace forms
