// The controls a form is made of. Each wraps one Qt widget.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/definitions.h"
#include "platform/forms/menu.h"
#include "platform/forms/object.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QTimer;
class QWidget;

namespace forms {

class TForm;

class TControl : public TObject {
 public:
  TControl(TForm& form, const TControlDef& def, QWidget* widget);
  ~TControl() override = default;

  const std::string& Name() const { return name_; }
  TForm& Form() const { return form_; }
  QWidget* Widget() const { return widget_; }
  // The widget that holds the keyboard focus for this control.
  virtual QWidget* FocusWidget() const { return widget_; }

  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetLeft(int v);
  void SetTop(int v);
  void SetWidth(int v);
  void SetHeight(int v);
  bool Visible() const;
  void SetVisible(bool v);
  bool Enabled() const;
  void SetEnabled(bool v);
  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);

  THandler OnExit, OnClick, OnChange;

  // The focus has moved from this control to another control of the same form.
  virtual void DoExit();

  // A word on how the control's text is read: a warning tint and the text as its tooltip.
  // Empty takes them away.
  void SetHint(const std::string& hint);
  const std::string& Hint() const { return hint_; }
  // What the control is, as a person says it ("parameter r"): what a screen reader reads, and
  // the tooltip of a control without a caption of its own.
  virtual void SetSpokenName(const std::string& name, bool toolTip = false);
  // What a screen reader reads of it beyond its name (the picture's contents), told to the
  // reader as it changes.
  void SetSpokenDescription(const std::string& description);
  // The text's colour (a curve's, beside its row).
  void SetTextColour(raster::TColor colour);

 private:
  TForm& form_;
  std::string name_;
  QWidget* widget_;  // owned by its parent widget, which the form destroys first
  TAlign align_ = alNone;
  std::string hint_;
};

class TStaticText : public TControl {
 public:
  TStaticText(TForm& form, const TControlDef& def, QWidget* parent);
  std::string Caption() const;
  void SetCaption(const std::string& caption);

 private:
  QLabel* label_;
  bool fixedSize_ = false;
};

class TEdit : public TControl {
 public:
  TEdit(TForm& form, const TControlDef& def, QWidget* parent);
  std::string Text() const;
  void SetText(const std::string& text);

  // The Enter key in the box; any change of its text.
  THandler OnEnter;
  std::function<void()> OnTextChanged;

 private:
  QLineEdit* edit_;
};

class TButton : public TControl {
 public:
  TButton(TForm& form, const TControlDef& def, QWidget* parent);
  std::string Caption() const;
  void SetCaption(const std::string& caption);
  QPushButton* PushButton() const { return button_; }
  // Pressed, it opens a menu of `items`, made each time it opens.
  void SetMenu(std::function<std::vector<TMenuItem>()> items);

 private:
  QPushButton* button_;
};

// A box to tick beside its caption; OnClick tells the person's ticks alone.
class TCheckBox : public TControl {
 public:
  TCheckBox(TForm& form, const TControlDef& def, QWidget* parent);
  bool Checked() const;
  void SetChecked(bool checked);

 private:
  QCheckBox* box_;
};

// A horizontal slider over whole values from its definition's minValue to maxValue.
class TSlider : public TControl {
 public:
  TSlider(TForm& form, const TControlDef& def, QWidget* parent);
  int Value() const;
  // Moves the handle without telling OnChange, which tells the person's moves alone.
  void SetValue(int value);
  int Minimum() const;
  int Maximum() const;

 private:
  QSlider* slider_;
  bool setting_ = false;
};

// Rows of text, one chosen at a time; OnClick tells the person's choice alone (a click, or Enter
// on the row the keys moved to), with ItemIndex the row chosen.
class TListBox : public TControl {
 public:
  TListBox(TForm& form, const TControlDef& def, QWidget* parent);
  // The rows, as given; none chosen.
  void SetItems(const std::vector<std::string>& items);
  std::vector<std::string> Items() const;
  int ItemIndex() const;  // -1: none
  // Chooses `row` as a person would: OnClick is told.
  void Choose(int row);

 private:
  QListWidget* list_;
};

// Runs OnTimer once, `ms` milliseconds after Start, guarded like every handler. Owned by a
// form, and stopped with it.
class TTimer : public TObject {
 public:
  explicit TTimer(TForm& form);
  ~TTimer() override;
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;
  void Start(int ms);
  void Stop();
  bool Active() const;
  THandler OnTimer;

 private:
  TForm& form_;
  QTimer* timer_;
};

// Puts `text` on the clipboard.
void CopyTextToClipboard(const std::string& text);

class TPanel : public TControl {
 public:
  TPanel(TForm& form, const TControlDef& def, QWidget* parent);
};

}  // namespace forms
