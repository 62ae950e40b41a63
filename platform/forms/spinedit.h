// A one-line edit box with a pair of arrow buttons, holding a whole number.
//
// The value is read from the text: an optional sign and digits within the 32-bit range, else
// the minimum; reading does not clamp. The arrows and the Up and Down keys step from the value
// read and write the result clamped to the limits; holding an arrow repeats. Leaving the box
// for another control replaces a number beyond the limits by the nearer limit. Typing takes
// digits, "+", "-", the decimal separator and control keys other than Enter; anything else is
// refused with a beep. OnChange follows every change of the text, and only a change. A held
// Up or Down key whose repeats queue up behind slow plots steps only for the fresh ones.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "platform/forms/controls.h"

class QEvent;
class QLineEdit;
class QObject;
class QToolButton;

namespace forms {

class TSpinEdit : public TControl {
 public:
  TSpinEdit(TForm& form, const TControlDef& def, QWidget* parent);

  std::string Text() const;
  void SetText(const std::string& text);
  std::int32_t Value() const;
  void SetValue(std::int32_t value) { SetText(std::to_string(value)); }
  std::int32_t MaxValue() const { return max_; }
  std::int32_t Increment() const { return increment_; }

  QWidget* FocusWidget() const override;
  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }

  void DoExit() override;
  // The box's name, and its arrows' with the way each goes.
  void SetSpokenName(const std::string& name, bool toolTip = false) override;

  // Any change of the text, before OnChange.
  std::function<void()> OnTextChanged;

  // The time a key's step is taken at, for telling a stale repeat from a fresh one; a test
  // sets its own.
  std::function<std::chrono::steady_clock::time_point()> Clock = std::chrono::steady_clock::now;

 private:
  void Step(std::int64_t delta);
  void Changed();
  bool FilterKey(QObject* watched, QEvent* event);

  QLineEdit* edit_;
  QToolButton* up_;
  QToolButton* down_;
  std::int32_t min_, max_, increment_;
  std::string lastText_;
  // When the last step by a key ended, for telling a stale repeat from a fresh one.
  std::chrono::steady_clock::time_point stepEnded_;
  static constexpr std::chrono::milliseconds kStaleRepeat{5};
  friend class TSpinKeyFilter;
};

}  // namespace forms
