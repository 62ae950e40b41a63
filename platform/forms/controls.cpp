/*
 * Wraps Qt widgets as the controls of a form. A control's constructor makes its widget under the
 * given parent and passes it to TControl, which applies the definition; the static_cast back from
 * Widget() is sound because the same constructor made that widget. Signals from the widgets then
 * run the handlers through Dispatch of the form's host, and without a host those handlers are not
 * run. The connections hold a plain `this`, so they rely on the form destroying the widgets before
 * the controls.
 */
#include "platform/forms/controls.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QWidget>

#include "platform/forms/fonts.h"
#include "platform/forms/form.h"
#include "platform/forms/host.h"
#include "platform/forms/menubuild.h"
#include "platform/forms/qtext.h"

namespace forms {

namespace {

// Keeps the alClient children of a widget filling it.
class TAlignFilter : public QObject {
 public:
  using QObject::QObject;
  static void Apply(QWidget* parent) {
    for (QObject* child : parent->children()) {
      auto* w = qobject_cast<QWidget*>(child);
      // The children include the filter object itself, which is no widget: the cast gives null for
      // it and it is passed over.
      if (w && w->property("alClient").toBool()) w->setGeometry(parent->contentsRect());
    }
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) Apply(static_cast<QWidget*>(watched));
    // False lets the widget handle its own resize as well.
    return false;
  }
};

}  // namespace

TControl::TControl(TForm& form, const TControlDef& def, QWidget* widget)
    : form_(form), name_(def.name), widget_(widget) {
  widget_->setObjectName(Q(def.name));
  widget_->setGeometry(def.left, def.top, def.width, def.height);
  if (def.font) widget_->setFont(MakeFont(*def.font));
  widget_->setEnabled(def.enabled);
  widget_->setVisible(def.visible);
  // Comes last, so that for alClient the parent's client area replaces the geometry set from the
  // definition.
  SetAlign(def.align);
}

int TControl::Left() const {
  return widget_->x();
}
int TControl::Top() const {
  return widget_->y();
}
int TControl::Width() const {
  return widget_->width();
}
int TControl::Height() const {
  return widget_->height();
}
// On an alClient control, a position or size set by these setters lasts only until the parent's
// next resize, when TAlignFilter fills the area again.
void TControl::SetLeft(int v) {
  widget_->move(v, Top());
}
void TControl::SetTop(int v) {
  widget_->move(Left(), v);
}
void TControl::SetWidth(int v) {
  widget_->resize(v, Height());
}
void TControl::SetHeight(int v) {
  widget_->resize(Width(), v);
}
bool TControl::Visible() const {
  // Asks for the control's own state relative to its parent, so a control on a form not yet shown
  // still answers true unless it was hidden itself.
  return widget_->isVisibleTo(widget_->parentWidget());
}
void TControl::SetVisible(bool v) {
  widget_->setVisible(v);
}
bool TControl::Enabled() const {
  // Unlike Visible, this counts the parents too: a control inside a disabled panel answers false.
  return widget_->isEnabled();
}
void TControl::SetEnabled(bool v) {
  widget_->setEnabled(v);
}

void TControl::SetAlign(TAlign align) {
  align_ = align;
  // The property is how TAlignFilter recognises the child; setting another alignment turns it
  // false, and the control then stays at its last geometry.
  widget_->setProperty("alClient", align == alClient);
  QWidget* parent = widget_->parentWidget();
  if (!parent) return;
  if (align == alClient) {
    // One filter serves all aligned children of a parent, so the flag on the parent keeps a second
    // one from being installed. The parent owns the filter.
    if (!parent->property("alignFilter").toBool()) {
      parent->installEventFilter(new TAlignFilter(parent));
      parent->setProperty("alignFilter", true);
    }
    // The filter acts only on a resize, so the first fit is made here.
    widget_->setGeometry(parent->contentsRect());
  }
}

void TControl::SetHint(const std::string& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  QWidget* w = FocusWidget();
  w->setToolTip(Q(hint));
  QPalette palette = w->palette();
  // Without a hint the base colour comes from the application's palette for this kind of widget,
  // not from a remembered earlier colour.
  palette.setColor(QPalette::Base, hint.empty() ? QApplication::palette(w).color(QPalette::Base)
                                                : QColor(255, 236, 179));
  w->setPalette(palette);
}

void TControl::SetSpokenName(const std::string& name, bool toolTip) {
  FocusWidget()->setAccessibleName(Q(name));
  // A hint in force keeps the tooltip, since it explains the tint.
  if (toolTip && hint_.empty()) FocusWidget()->setToolTip(Q(name));
}

void TControl::SetSpokenDescription(const std::string& description) {
  QWidget* w = FocusWidget();
  const QString text = Q(description);
  if (w->accessibleDescription() == text) return;
  w->setAccessibleDescription(text);
  QAccessibleEvent event(w, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}

// Reached from TApplication::FocusChanged, which compares controls rather than widgets: focus
// moving between two widgets of the same control does not count as an exit.
void TControl::DoExit() {
  if (OnExit && Form().Host()) Form().Host()->Dispatch(OnExit, this);
}

TStaticText::TStaticText(TForm& form, const TControlDef& def, QWidget* parent)
    : TControl(form, def, new QLabel(Q(def.text), parent)), label_(static_cast<QLabel*>(Widget())) {
  label_->setFocusPolicy(Qt::NoFocus);
  if (def.wordWrap) {
    label_->setWordWrap(true);
    label_->setFixedWidth(def.width);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  // When wordWrap is set too, the size fixed here wins: the text still wraps, but the height no
  // longer follows it.
  if (def.selectable) {
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label_->setCursor(Qt::IBeamCursor);
    // Its defined size, whatever it shows: a readout changes many times a second, and sizing
    // to each text would lay it out twice.
    label_->setFixedSize(def.width, def.height);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fixedSize_ = true;
  }
  // A static text sizes itself to its caption (its height alone when it wraps).
  if (!fixedSize_) label_->adjustSize();
}

std::string TStaticText::Caption() const {
  return label_->text().toStdString();
}
void TStaticText::SetCaption(const std::string& caption) {
  const QString text = Q(caption);
  if (text == label_->text()) return;  // sizing it again would cost a layout
  label_->setText(text);
  if (!fixedSize_) label_->adjustSize();
}
void TControl::SetTextColour(raster::TColor colour) {
  QPalette palette = widget_->palette();
  const QColor c(colour.red, colour.green, colour.blue);
  // Labels and check boxes draw their text with WindowText, push buttons with ButtonText; setting
  // both lets one method serve them all.
  palette.setColor(QPalette::WindowText, c);
  palette.setColor(QPalette::ButtonText, c);
  widget_->setPalette(palette);
}

TCheckBox::TCheckBox(TForm& form, const TControlDef& def, QWidget* parent)
    : TControl(form, def, new QCheckBox(Q(def.text), parent)),
      box_(static_cast<QCheckBox*>(Widget())) {
  box_->setFocusPolicy(Qt::StrongFocus);
  // `clicked` is not sent by setChecked, so SetChecked does not run OnClick.
  QObject::connect(box_, &QCheckBox::clicked, [this] {
    if (OnClick && Form().Host()) Form().Host()->Dispatch(OnClick, this);
  });
}

bool TCheckBox::Checked() const {
  return box_->isChecked();
}

void TCheckBox::SetChecked(bool checked) {
  box_->setChecked(checked);
}

TEdit::TEdit(TForm& form, const TControlDef& def, QWidget* parent)
    : TControl(form, def, new QLineEdit(Q(def.text), parent)),
      edit_(static_cast<QLineEdit*>(Widget())) {
  // Shows the beginning of a text longer than the box, where the cursor would otherwise stand at
  // its end.
  edit_->setCursorPosition(0);
  // Sent for SetText as well as for typing. OnTextChanged is called directly, outside Dispatch.
  QObject::connect(edit_, &QLineEdit::textChanged, [this] {
    if (OnTextChanged) OnTextChanged();
  });
  QObject::connect(edit_, &QLineEdit::returnPressed, [this] {
    if (OnEnter && Form().Host()) Form().Host()->Dispatch(OnEnter, this);
  });
}

std::string TEdit::Text() const {
  return edit_->text().toStdString();
}
void TEdit::SetText(const std::string& text) {
  edit_->setText(Q(text));
}

TButton::TButton(TForm& form, const TControlDef& def, QWidget* parent)
    : TControl(form, def, new QPushButton(Q(def.text), parent)),
      button_(static_cast<QPushButton*>(Widget())) {
  button_->setFocusPolicy(Qt::StrongFocus);
  // In a QDialog, push buttons are auto-default and could answer an Enter pressed in another
  // control.
  button_->setAutoDefault(false);
  QObject::connect(button_, &QPushButton::clicked, [this] {
    if (OnClick && Form().Host()) Form().Host()->Dispatch(OnClick, this);
  });
}

std::string TButton::Caption() const {
  return button_->text().toStdString();
}

void TButton::SetCaption(const std::string& caption) {
  button_->setText(Q(caption));
}

TListBox::TListBox(TForm& form, const TControlDef& def, QWidget* parent)
    : TControl(form, def, new QListWidget(parent)), list_(static_cast<QListWidget*>(Widget())) {
  list_->setFocusPolicy(Qt::StrongFocus);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Neither signal below is sent by setCurrentRow or by moving through the rows with the arrow
  // keys, so those do not run OnClick.
  const auto chosen = [this] {
    if (OnClick && Form().Host()) Form().Host()->Dispatch(OnClick, this);
  };
  QObject::connect(list_, &QListWidget::itemClicked, chosen);
  QObject::connect(list_, &QListWidget::itemActivated, chosen);
}

void TListBox::SetItems(const std::vector<std::string>& items) {
  if (items == Items()) return;  // the person's place in the list stays
  list_->clear();
  for (const std::string& item : items) list_->addItem(Q(item));
}

std::vector<std::string> TListBox::Items() const {
  std::vector<std::string> items;
  for (int k = 0; k < list_->count(); ++k) items.push_back(list_->item(k)->text().toStdString());
  return items;
}

int TListBox::ItemIndex() const {
  return list_->currentRow();
}

// setCurrentRow sends neither connected signal, hence the explicit dispatch. A row outside the
// list leaves ItemIndex at -1, and OnClick still runs.
void TListBox::Choose(int row) {
  list_->setCurrentRow(row);
  if (OnClick && Form().Host()) Form().Host()->Dispatch(OnClick, this);
}

void TButton::SetMenu(std::function<std::vector<TMenuItem>()> items) {
  // QPushButton::setMenu takes no ownership, so the button is made the menu's parent and the menu
  // goes with it.
  auto* menu = new QMenu(button_);
  QObject::connect(menu, &QMenu::aboutToShow, [this, menu, make = std::move(items)] {
    // Without this the entries of every earlier opening would pile up.
    menu->clear();
    AddMenuItems(menu, make(), Form());
  });
  button_->setMenu(menu);
  // The caption says it; a small button has no room for the arrow too.
  button_->setStyleSheet("QPushButton::menu-indicator { image: none; width: 0; }");
}

TSlider::TSlider(TForm& form, const TControlDef& def, QWidget* parent)
    : TControl(form, def, new QSlider(Qt::Horizontal, parent)),
      slider_(static_cast<QSlider*>(Widget())) {
  slider_->setFocusPolicy(Qt::StrongFocus);
  // The range must precede the value: QSlider starts with 0 to 99, so a value of 150 in a range of
  // 0 to 200 would be cut to 99. Both precede the connection, so building the slider tells no one.
  slider_->setRange(def.minValue, def.maxValue);
  slider_->setValue(def.value);
  slider_->setSingleStep(def.increment);
  slider_->setPageStep(10 * def.increment);
  QObject::connect(slider_, &QSlider::valueChanged, [this] {
    if (!setting_ && OnChange && Form().Host()) Form().Host()->Dispatch(OnChange, this);
  });
}

int TSlider::Value() const {
  return slider_->value();
}

void TSlider::SetValue(int value) {
  // setValue sends valueChanged before it returns, so the flag covers exactly this change. A value
  // outside the range is brought to its nearer end.
  setting_ = true;
  slider_->setValue(value);
  setting_ = false;
}

int TSlider::Minimum() const {
  return slider_->minimum();
}

int TSlider::Maximum() const {
  return slider_->maximum();
}

TTimer::TTimer(TForm& form) : form_(form), timer_(new QTimer) {
  timer_->setSingleShot(true);
  QObject::connect(timer_, &QTimer::timeout, [this] {
    if (OnTimer && form_.Host()) form_.Host()->Dispatch(OnTimer, this);
  });
}

TTimer::~TTimer() {
  // The timer has no Qt parent, so it is deleted here; a timeout still pending is dropped with it.
  delete timer_;
}

void TTimer::Start(int ms) {
  // Starting again while it runs restarts the wait: Start(500), then Start(500) 300 ms later, runs
  // OnTimer once, about 800 ms after the first.
  timer_->start(ms);
}

void TTimer::Stop() {
  timer_->stop();
}

bool TTimer::Active() const {
  // A single-shot timer stops before it sends its timeout, so this is already false inside
  // OnTimer.
  return timer_->isActive();
}

void CopyTextToClipboard(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

// The margins set here shrink contentsRect, which the alignment uses: in a panel of 100 by 50, an
// alClient child gets 98 by 48 at 1, 1.
TPanel::TPanel(TForm& form, const TControlDef& def, QWidget* parent)
    : TControl(form, def, new QWidget(parent)) {
  Widget()->setFocusPolicy(Qt::NoFocus);
  // The bevel: children aligned to the client area sit one pixel in from the edge.
  Widget()->setContentsMargins(1, 1, 1, 1);
  TAlignFilter::Apply(Widget());
}

}  // namespace forms
