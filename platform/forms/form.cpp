/*
 * Turns a window definition into a live Qt window with its controls, and carries Qt's events back
 * to the program's handlers. The constructor makes just the bare widget; Build then applies the
 * definition, makes the controls, binds handlers and fields, sets the tab order and last of all
 * shows the window. File drops, resizes, shortcuts and menu choices run through THost::Dispatch
 * and do nothing while host_ is null. Menus are filled from TMenuItem descriptions, whose
 * callbacks for state and submenus are asked again as a menu opens.
 */
#include "platform/forms/form.h"

#include "platform/forms/menubuild.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPalette>
#include <QResizeEvent>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <stdexcept>

#include "platform/forms/fonts.h"
#include "platform/forms/host.h"
#include "platform/forms/image.h"
#include "platform/forms/qtext.h"
#include "platform/forms/spinedit.h"
#include "platform/forms/tr.h"

namespace forms {

namespace {

// The QWidget behind a TForm, turning Qt's virtual event methods into the form's callbacks. It
// holds a plain reference: the form owns this widget and destroys it in its own destructor, so the
// reference outlives the widget.
class TFormWidget : public QWidget {
 public:
  explicit TFormWidget(TForm& form) : form_(form) { setAcceptDrops(true); }

 protected:
  // A single local file is taken when the window wants drops.
  static QString DroppedFile(const QMimeData* data) {
    // Two files at once, or one web link, give an empty string, which both callers read as nothing
    // to take.
    if (!data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile())
      return {};
    return data->urls().front().toLocalFile();
  }
  void dragEnterEvent(QDragEnterEvent* event) override {
    // Qt sends the later drop only to a widget that accepted the drag as it entered, so this test
    // must let through whatever dropEvent is to handle.
    if (form_.OnFileDropped && !DroppedFile(event->mimeData()).isEmpty())
      event->acceptProposedAction();
  }
  void dropEvent(QDropEvent* event) override {
    const QString path = DroppedFile(event->mimeData());
    if (!form_.OnFileDropped || path.isEmpty()) return;
    event->acceptProposedAction();
    const std::string file = path.toStdString();
    if (THost* host = form_.Host())
      host->Dispatch([this, file](TObject*) { form_.OnFileDropped(file); }, nullptr);
  }

  // Qt sends this for sizes set in code too, such as through SetWidth, so a handler that resizes
  // the form can be entered again.
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (form_.OnResize && form_.Host())
      form_.Host()->Dispatch([this](TObject*) { form_.OnResize(); }, nullptr);
  }

  void closeEvent(QCloseEvent* event) override {
    // Closing destroys nothing: the form and its controls stay, and unless the action ends the
    // program the window can be shown again as it was left.
    if (form_.CloseAction() == TCloseAction::EndProgram && form_.Host()) form_.Host()->Terminate();
    event->accept();  // the window hides
  }

 private:
  TForm& form_;
};

// A form's widget is a window to a screen reader, named by its title.
QAccessibleInterface* WindowAccessible(const QString&, QObject* object) {
  if (auto* window = dynamic_cast<TFormWidget*>(object))
    return new QAccessibleWidget(window, QAccessible::Window);
  // Null tells Qt that this factory does not know the object, so it goes on to its other ones.
  return nullptr;
}

std::unique_ptr<TControl> MakeControl(TForm& form, const TControlDef& def, QWidget* parent) {
  switch (def.kind) {
    case TControlKind::StaticText:
      return std::make_unique<TStaticText>(form, def, parent);
    case TControlKind::Edit:
      return std::make_unique<TEdit>(form, def, parent);
    case TControlKind::SpinEdit:
      return std::make_unique<TSpinEdit>(form, def, parent);
    case TControlKind::Button:
      return std::make_unique<TButton>(form, def, parent);
    case TControlKind::Panel:
      return std::make_unique<TPanel>(form, def, parent);
    case TControlKind::Image:
      return std::make_unique<TImage>(form, def, parent);
    case TControlKind::Slider:
      return std::make_unique<TSlider>(form, def, parent);
    case TControlKind::CheckBox:
      return std::make_unique<TCheckBox>(form, def, parent);
    case TControlKind::ListBox:
      return std::make_unique<TListBox>(form, def, parent);
  }
  // Reached when def.kind has no case above: a new kind of control needs its case here, or Build
  // throws.
  throw std::logic_error("unknown control kind");
}

}  // namespace

TForm::TForm() {
  // A static's initialiser runs once, so the factory is installed with the first form and not
  // again for later ones; the comma expression just gives it a value to keep.
  static const bool windows = (QAccessible::installFactory(&WindowAccessible), true);
  (void)windows;
  widget_ = std::make_unique<TFormWidget>(*this);
}

TForm::~TForm() {
  // The widgets go first, while the controls whose filters and handlers they call still exist;
  // the application ignores what they report on their way out.
  destroying_ = true;
  widget_.reset();
  controls_.clear();
}

// Ties a definition's binding to this form. The result captures `this` and must not outlive the
// form; an empty binding gives an empty handler, which callers can test for.
THandler TForm::Handler(TBinding binding) {
  if (!binding) return nullptr;
  return [this, binding](TObject* sender) { binding(*this, sender); };
}

void TForm::AddShortcut(const std::string& keys, std::function<void()> action, bool everywhere) {
  auto* shortcut = new QShortcut(QKeySequence(QString::fromStdString(keys)), widget_.get());
  shortcut->setContext(everywhere ? Qt::ApplicationShortcut : Qt::WindowShortcut);
  // The host is looked up when the key is pressed, so a shortcut may be added before Build has set
  // it.
  QObject::connect(shortcut, &QShortcut::activated, [this, action = std::move(action)] {
    if (host_) host_->Dispatch([&action](TObject*) { action(); }, nullptr);
  });
}

namespace {

// The first matching kind wins: no caption makes a separator, then `submenu` makes a submenu, and
// only what is left becomes an action. A submenu's item therefore has its shortcut, checked and
// enabled fields ignored.
void AddItem(QMenu* menu, const TMenuItem& item, TForm& form) {
  if (item.caption.empty()) {
    menu->addSeparator();
    return;
  }
  if (item.submenu) {
    QMenu* sub = menu->addMenu(Q(item.caption));
    // Made anew each time it opens: what it lists (recent files) changes.
    QObject::connect(sub, &QMenu::aboutToShow, [sub, make = item.submenu, &form] {
      sub->clear();
      // Leads back into AddItem, so a submenu may hold submenus, which are filled when they open
      // in their turn.
      AddMenuItems(sub, make(), form);
      if (sub->isEmpty()) sub->addAction(Q(Tr("(none)")))->setEnabled(false);
    });
    return;
  }
  QAction* action = menu->addAction(QString());
  SetItemText(action, item.caption, item.keyHint);
  if (item.checked) {
    action->setCheckable(true);
    // A submenu's items are made as it opens, after its opening has been announced; made anew,
    // the old ones are gone, and so are their connections (the action is their context).
    action->setChecked(item.checked());
    QObject::connect(menu, &QMenu::aboutToShow, action,
                     [action, checked = item.checked] { action->setChecked(checked()); });
  }
  if (item.captionNow || item.enabled) {
    // Qt menus show no tooltips by default; one item with a reason turns them on for the whole
    // menu.
    if (!item.whyDisabled.empty()) menu->setToolTipsVisible(true);
    // The item is captured by value: a submenu's items come from a temporary vector that is gone
    // by the time a callback runs.
    QObject::connect(menu, &QMenu::aboutToShow, action, [action, item] {
      if (item.captionNow) SetItemText(action, item.captionNow(), item.keyHint);
      if (!item.enabled) return;
      const bool enabled = item.enabled();
      action->setEnabled(enabled);
      action->setToolTip(enabled ? QString() : Q(item.whyDisabled));
    });
    // A disabled action's shortcut does nothing: closed, the menu leaves it to the action.
    QObject::connect(menu, &QMenu::aboutToHide, action, [action] { action->setEnabled(true); });
  }
  if (!item.shortcut.empty()) {
    QList<QKeySequence> keys;
    // "Ctrl+Y; Ctrl+Shift+Z" becomes two sequences, either of which triggers the action; trimming
    // allows the space after the semicolon.
    for (const QString& one : Q(item.shortcut).split(';')) keys.append(QKeySequence(one.trimmed()));
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::ApplicationShortcut);
  }
  QObject::connect(action, &QAction::triggered, [run = item.action, &form] {
    if (run && form.Host()) form.Host()->Dispatch([&run](TObject*) { run(); }, nullptr);
  });
}

}  // namespace

void SetItemText(QAction* action, const std::string& caption, const std::string& keyHint) {
  action->setText(Q(caption));
  // An empty hint leaves the action's present shortcut alone and does not clear it.
  if (keyHint.empty()) return;
  action->setShortcut(QKeySequence(Q(keyHint)));
  action->setShortcutContext(Qt::WidgetShortcut);
  action->setShortcutVisibleInContextMenu(true);
}

void AddMenuItems(QMenu* menu, const std::vector<TMenuItem>& items, TForm& form) {
  for (const TMenuItem& item : items) AddItem(menu, item, form);
}

// Call it once per form: a widget holds one layout, and Qt refuses a second.
void TForm::SetMenuBar(const std::vector<TMenu>& menus) {
  auto* bar = new QMenuBar(widget_.get());
  // Keeps the bar inside the window, where macOS would otherwise move it to the top of the screen.
  bar->setNativeMenuBar(false);
  for (const TMenu& m : menus) AddMenuItems(bar->addMenu(Q(m.caption)), m.items, *this);
  // The bar keeps the window's width; the controls keep their places below it.
  auto* layout = new QVBoxLayout(widget_.get());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setMenuBar(bar);
  layout->addStretch();
}

void TForm::SetModified(bool modified) {
  widget_->setWindowModified(modified);
}

bool TForm::Modified() const {
  return widget_->isWindowModified();
}

void TForm::Build(THost& host, const TFormDef& def) {
  // Set before the rest of the build, which dispatches OnCreate and may make the form active. Only
  // the pointer is kept, so the host must outlive its use by the form.
  host_ = &host;
  Build(def);
}

// The order within the definition counts: a parent must be listed before its children. A bad
// definition throws std::logic_error midway and leaves the form partly built.
void TForm::Build(const TFormDef& def) {
  name_ = def.name;
  closeAction_ = def.closeAction;
  QWidget* w = widget_.get();
  w->setObjectName(Q(def.name));
  w->setWindowTitle(Q(def.caption));
  w->setFont(MakeFont(def.font));
  if (def.color) {
    QPalette palette = w->palette();
    const raster::TColor c = *def.color;
    palette.setColor(QPalette::Window, QColor(c.red, c.green, c.blue));
    w->setPalette(palette);
    w->setAutoFillBackground(true);
  }
  w->move(def.left, def.top);
  w->resize(def.width, def.height);  // frame sizes are known only once shown; see SetWidth
  w->setEnabled(def.enabled);

  for (const TControlDef& c : def.controls) {
    QWidget* parent = w;
    if (!c.parent.empty()) {
      TControl* p = FindControl(c.parent);
      if (!p) throw std::logic_error("control " + c.name + " before its parent " + c.parent);
      parent = p->Widget();
    }
    controls_.push_back(MakeControl(*this, c, parent));
    TControl* control = controls_.back().get();
    if (!c.spoken.empty()) control->SetSpokenName(Tr(c.spoken.c_str()));
    // Bound once the control exists, so what its constructor sets cannot reach these handlers.
    control->OnExit = Handler(c.onExit);
    control->OnClick = Handler(c.onClick);
    control->OnChange = Handler(c.onChange);
    // The binding stores the control in the form's typed member and returns false if the cast
    // fails: a button bound to a TEdit* field throws here.
    if (c.field && !c.field(*this, control))
      throw std::logic_error("control " + c.name + " is not of its field's kind");
  }
  // Only the listed controls take the focus, in the listed order.
  QWidget* previous = nullptr;
  for (const std::string& name : def.tabOrder) {
    TControl* c = FindControl(name);
    if (!c) throw std::logic_error("tab order names unknown control " + name);
    // Links neighbours pair by pair: A, B, C gives (A, B), then (B, C). The focus widget is used
    // because it may differ from the control's outer one.
    if (previous) QWidget::setTabOrder(previous, c->FocusWidget());
    previous = c->FocusWidget();
  }
  for (const auto& c : controls_) {
    const bool listed =
        std::find(def.tabOrder.begin(), def.tabOrder.end(), c->Name()) != def.tabOrder.end();
    // NoFocus stops clicks as well as Tab from giving the focus, and where the two widgets differ
    // both must be told.
    if (!listed && c->FocusWidget() != c->Widget()) c->FocusWidget()->setFocusPolicy(Qt::NoFocus);
    if (!listed) c->Widget()->setFocusPolicy(Qt::NoFocus);
  }
  // The lookup cannot fail here, as the loop above has thrown for an unknown name. With an empty
  // tab order firstFocus_ stays null.
  if (!def.tabOrder.empty()) firstFocus_ = FindControl(def.tabOrder.front())->FocusWidget();

  OnCreate = Handler(def.onCreate);
  OnActivate = Handler(def.onActivate);
  // Runs before the window is shown, so the handler can finish setting up the form unseen; the
  // sender is the form itself.
  if (OnCreate && host_) host_->Dispatch(OnCreate, this);
  if (def.visible) SetVisible(true);
}

// Null when no control has the name; of two with the same name, the one listed first is found.
TControl* TForm::FindControl(const std::string& name) const {
  for (const auto& c : controls_)
    if (c->Name() == name) return c.get();
  return nullptr;
}

// Compares just the control's outer widget and its focus widget; a widget nested elsewhere inside
// a control gives null.
TControl* TForm::ControlOfWidget(const QWidget* widget) const {
  for (const auto& c : controls_)
    if (c->FocusWidget() == widget || c->Widget() == widget) return c.get();
  return nullptr;
}

TControl* TForm::FocusedControl() const {
  return ControlOfWidget(widget_->focusWidget());
}

std::string TForm::Caption() const {
  return widget_->windowTitle().toStdString();
}
void TForm::SetCaption(const std::string& caption) {
  widget_->setWindowTitle(Q(caption));
}
// For a window, x() and move() both count from the frame's outer corner, so Left and SetLeft
// agree.
int TForm::Left() const {
  return widget_->x();
}
int TForm::Top() const {
  return widget_->y();
}
void TForm::SetLeft(int left) {
  widget_->move(left, Top());
}
void TForm::SetTop(int top) {
  widget_->move(Left(), top);
}
int TForm::Width() const {
  return widget_->frameGeometry().width();
}
int TForm::Height() const {
  return widget_->frameGeometry().height();
}
// Outer less client width is the frame's share: with 416 outside and 400 inside, SetWidth(500)
// resizes the client area to 484. Before the first showing the two are equal, and the whole 500
// goes to the client area. SetHeight works the same way.
void TForm::SetWidth(int width) {
  widget_->resize(width - (Width() - ClientWidth()), ClientHeight());
}
void TForm::SetHeight(int height) {
  widget_->resize(ClientWidth(), height - (Height() - ClientHeight()));
}
int TForm::ClientWidth() const {
  return widget_->width();
}
int TForm::ClientHeight() const {
  return widget_->height();
}
void TForm::SetClientWidth(int width) {
  widget_->resize(width, ClientHeight());
}
void TForm::SetClientHeight(int height) {
  widget_->resize(ClientWidth(), height);
}
bool TForm::Visible() const {
  return widget_->isVisible();
}
bool TForm::Enabled() const {
  return widget_->isEnabled();
}
void TForm::SetEnabled(bool enabled) {
  widget_->setEnabled(enabled);
}

void TForm::SetVisible(bool visible) {
  // A form already showing is not brought forward by this; Activate does that.
  if (visible == Visible()) return;
  if (!visible) {
    widget_->hide();
    return;
  }
  // Just the first showing puts the focus on the first control in tab order; later ones leave it
  // where it was.
  if (!activatedOnce_ && firstFocus_) firstFocus_->setFocus(Qt::OtherFocusReason);
  activatedOnce_ = true;
  widget_->show();
  widget_->activateWindow();
  if (host_) host_->SetActiveForm(this);
}

// SetVisible returns early for a form already shown, so raising and activating are done here
// again. For a hidden form the host is told twice, and the second time is no change of active
// form.
void TForm::Activate() {
  SetVisible(true);
  widget_->raise();
  widget_->activateWindow();
  if (host_) host_->SetActiveForm(this);
  // A screen reader hears where the keys now go, whatever the window system tells it.
  if (QWidget* focus = widget_->focusWidget()) {
    QAccessibleEvent event(focus, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
  }
}

}  // namespace forms
