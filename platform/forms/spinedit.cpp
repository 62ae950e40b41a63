/*
 * Builds a number box from a line edit and two arrow buttons, with the edit's text as the sole
 * store of the value. Arrows and the Up and Down keys go through Step(), which reads the text,
 * adds and clamps, and writes the text back. Typed and written changes alike then arrive in
 * Changed() by the edit's signal, which tells the handlers. Keys pass FilterKey() before the edit
 * sees them.
 */
#include "platform/forms/spinedit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/forms/form.h"
#include "platform/forms/host.h"
#include "platform/forms/qtext.h"
#include "platform/forms/tr.h"
#include "platform/rtl/numconv.h"

namespace forms {

// Forwards the edit's events to the private FilterKey(), which it reaches as a friend; a result of
// true keeps the event from the edit.
class TSpinKeyFilter : public QObject {
 public:
  TSpinKeyFilter(TSpinEdit& spin, QObject* parent) : QObject(parent), spin_(spin) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    return spin_.FilterKey(watched, event);
  }

 private:
  TSpinEdit& spin_;
};

namespace {

QToolButton* ArrowButton(Qt::ArrowType arrow, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setArrowType(arrow);
  // Auto-repeat emits pressed again and again while the arrow is held, and each one makes a step.
  button->setAutoRepeat(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  button->setFixedWidth(15);
  return button;
}

}  // namespace

TSpinEdit::TSpinEdit(TForm& form, const TControlDef& def, QWidget* parent)
    : TControl(form, def, new QWidget(parent)),
      min_(def.minValue),
      max_(def.maxValue),
      increment_(def.increment) {
  QWidget* box = Widget();
  box->setFocusPolicy(Qt::NoFocus);
  edit_ = new QLineEdit(QString::number(def.value), box);
  up_ = ArrowButton(Qt::UpArrow, box);
  down_ = ArrowButton(Qt::DownArrow, box);
  auto* arrows = new QVBoxLayout;
  arrows->setContentsMargins(0, 0, 0, 0);
  arrows->setSpacing(0);
  arrows->addWidget(up_);
  arrows->addWidget(down_);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(edit_);
  row->addLayout(arrows);
  // Recorded before the signal is connected, so the starting value does not count as a change.
  lastText_ = edit_->text().toStdString();

  // The edit is the filter's parent and deletes it.
  edit_->installEventFilter(new TSpinKeyFilter(*this, edit_));
  QObject::connect(edit_, &QLineEdit::textChanged, [this] { Changed(); });
  // An arrow takes the focus into the box first, as a click there would, then steps.
  auto arrowPressed = [this](std::int64_t delta) {
    edit_->setFocus(Qt::MouseFocusReason);
    Step(delta);
  };
  QObject::connect(up_, &QToolButton::pressed, [this, arrowPressed] { arrowPressed(increment_); });
  QObject::connect(down_, &QToolButton::pressed,
                   [this, arrowPressed] { arrowPressed(-std::int64_t{increment_}); });
}

QWidget* TSpinEdit::FocusWidget() const {
  return edit_;
}

std::string TSpinEdit::Text() const {
  return edit_->text().toStdString();
}

void TSpinEdit::SetText(const std::string& text) {
  // Setting equal text would still move the cursor and clear the undo history.
  if (text == Text()) return;
  edit_->setText(Q(text));
}

std::int32_t TSpinEdit::Value() const {
  return rtl::ParseWhole(Text()).value_or(min_);
}

void TSpinEdit::Step(std::int64_t delta) {
  // The sum is taken in 64 bits, so it cannot overflow near the 32-bit ends. With limits 0 to 100
  // and an increment of 10, 95 steps up to 100, and a typed 500 steps down to 100.
  const std::int64_t next = std::clamp<std::int64_t>(std::int64_t{Value()} + delta, min_, max_);
  SetValue(static_cast<std::int32_t>(next));
}

void TSpinEdit::Changed() {
  if (OnTextChanged) OnTextChanged();
  const std::string text = Text();
  // If OnTextChanged set another text, the nested call has already recorded and dispatched it, so
  // the outer call ends here.
  if (text == lastText_) return;
  lastText_ = text;
  if (OnChange && Form().Host()) Form().Host()->Dispatch(OnChange, this);
}

void TSpinEdit::SetSpokenName(const std::string& name, bool toolTip) {
  TControl::SetSpokenName(name, toolTip);
  up_->setAccessibleName(QString::fromStdString(Tr("%1, a step up", {name})));
  down_->setAccessibleName(QString::fromStdString(Tr("%1, a step down", {name})));
}

void TSpinEdit::DoExit() {
  // Text that does not parse is left as it is, and Value() reads it as the minimum. The correction
  // precedes the base class's exit handling.
  if (const auto value = rtl::ParseWhole(Text()); value && (*value < min_ || *value > max_))
    SetValue(std::clamp(*value, min_, max_));
  TControl::DoExit();
}

bool TSpinEdit::FilterKey(QObject*, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
    // A held key's repeats arrive far apart; one that comes the moment the last step's plot
    // ended waited behind it, and drawing it would only queue more stale plots.
    const auto now = Clock();
    // A repeat 2 ms after the last step ended is swallowed, one 30 ms after steps. A swallowed
    // repeat does not move stepEnded_, so the window is not extended.
    if (key->isAutoRepeat() && now - stepEnded_ < kStaleRepeat) return true;
    Step(key->key() == Qt::Key_Up ? std::int64_t{increment_} : -std::int64_t{increment_});
    // The clock is read anew: with `now`, a slow step's own duration would make a queued repeat
    // look fresh.
    stepEnded_ = Clock();
    return true;
  }
  const QString text = key->text();
  // Cursor movement, and Ctrl combinations (select all, copy, paste), are control keys.
  if (text.isEmpty() || (key->modifiers() & Qt::ControlModifier)) return false;
  const QChar c = text.at(0);
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  const QString point = QLocale::system().decimalPoint();
  // Enter's text is a carriage return, itself below 0x20, so it has to be excluded separately from
  // control characters such as Backspace.
  const bool accepted =
      !enter && ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' || text == point ||
                 (c.unicode() < 0x20 && c.unicode() != 0));
  if (accepted) return false;
  if (Form().Host()) Form().Host()->Beep();
  return true;
}

}  // namespace forms
