// The controls a form is made of. Each wraps one Qt widget.
#pragma once

#include <QPointer>
#include <QWidget>
#include <string>

#include "platform/forms/definitions.h"
#include "platform/forms/object.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace forms {

class TForm;

// The nearest font the machine has to `def`, no taller than its character height.
QFont MakeFont(const TFontDef& def);

class TControl : public TObject {
 public:
  TControl(TForm& form, const TControlDef& def, QWidget* widget);
  ~TControl() override = default;

  const std::string& Name() const { return name_; }
  TForm& Form() const { return form_; }
  QWidget* Widget() const { return widget_; }
  // The widget that holds the keyboard focus for this control.
  virtual QWidget* FocusWidget() const { return widget_; }

  int Left() const { return widget_->x(); }
  int Top() const { return widget_->y(); }
  int Width() const { return widget_->width(); }
  int Height() const { return widget_->height(); }
  void SetLeft(int v) { widget_->move(v, Top()); }
  void SetTop(int v) { widget_->move(Left(), v); }
  void SetWidth(int v) { widget_->resize(v, Height()); }
  void SetHeight(int v) { widget_->resize(Width(), v); }
  bool Visible() const { return widget_->isVisibleTo(widget_->parentWidget()); }
  void SetVisible(bool v) { widget_->setVisible(v); }
  bool Enabled() const { return widget_->isEnabled(); }
  void SetEnabled(bool v) { widget_->setEnabled(v); }
  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);

  THandler OnExit, OnClick, OnChange;

  // The focus has moved from this control to another control of the same form.
  virtual void DoExit();

 private:
  TForm& form_;
  std::string name_;
  QPointer<QWidget> widget_;
  TAlign align_ = alNone;
};

class TStaticText : public TControl {
 public:
  TStaticText(TForm& form, const TControlDef& def, QWidget* parent);
  std::string Caption() const;
  void SetCaption(const std::string& text);

 private:
  QLabel* label_;
};

class TEdit : public TControl {
 public:
  TEdit(TForm& form, const TControlDef& def, QWidget* parent);
  std::string Text() const;
  void SetText(const std::string& text);
  QLineEdit* LineEdit() const { return edit_; }

  // The Enter key in the box.
  THandler OnEnter;

 private:
  QLineEdit* edit_;
};

class TButton : public TControl {
 public:
  TButton(TForm& form, const TControlDef& def, QWidget* parent);
  std::string Caption() const;
  QPushButton* PushButton() const { return button_; }

 private:
  QPushButton* button_;
};

class TPanel : public TControl {
 public:
  TPanel(TForm& form, const TControlDef& def, QWidget* parent);
};

}  // namespace forms
