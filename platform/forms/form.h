// A top-level window made from its definition.
#pragma once

#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/controls.h"
#include "platform/forms/definitions.h"
#include "platform/forms/menu.h"
#include "platform/forms/object.h"

class QWidget;

namespace forms {

class TApplication;
class THost;

class TForm : public TObject {
 public:
  TForm();
  ~TForm() override;
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  QWidget* Widget() const { return widget_.get(); }
  // The program the form runs in; none until the application has created it.
  THost* Host() const { return host_; }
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
  // Shown, raised and made the program's active form (the keyboard's way between windows).
  void Activate();
  void Hide() { SetVisible(false); }
  bool Enabled() const;
  void SetEnabled(bool enabled);
  TCloseAction CloseAction() const { return closeAction_; }

  // Builds the form from `def` in `host`; called once, by the host that creates it.
  void Build(THost& host, const TFormDef& def);
  // The form is being taken down: its widget is no longer a window of the program's.
  bool Destroying() const { return destroying_; }

  TControl* FindControl(const std::string& name) const;
  // The control that holds, or last held, the focus within this form.
  TControl* FocusedControl() const;
  TControl* ControlOfWidget(const QWidget* widget) const;

  THandler OnCreate, OnActivate;

  // A key (in QKeySequence's words: "F5", "Ctrl+S") that runs `action` while this window is
  // active (`everywhere`: while any window of the program is), guarded like every handler.
  void AddShortcut(const std::string& keys, std::function<void()> action, bool everywhere = false);

  // A menu bar along the window's top. Its items' shortcuts work in every window of the
  // program; its actions are guarded like every handler.
  void SetMenuBar(const std::vector<TMenu>& menus);
  // The caption's "[*]" shows as the desktop marks a window whose work is not saved.
  void SetModified(bool modified);
  bool Modified() const;
  // A local file dropped on the window, by its path; none: the window takes no drops.
  std::function<void(const std::string& path)> OnFileDropped;
  // The window's client area changed its size (a person resized or maximised it), guarded like
  // every handler.
  std::function<void()> OnResize;

 private:
  void Build(const TFormDef& def);
  THandler Handler(TBinding binding);

  std::string name_;
  std::unique_ptr<QWidget> widget_;
  std::vector<std::unique_ptr<TControl>> controls_;
  THost* host_ = nullptr;
  TCloseAction closeAction_ = TCloseAction::Hide;
  bool activatedOnce_ = false;
  bool destroying_ = false;
  QWidget* firstFocus_ = nullptr;  // a child of widget_
};

namespace detail {
template <class M>
struct TMember;
template <class C, class R, class A>
struct TMember<R (C::*)(A)> {
  using Class = C;
};
template <class C, class T>
struct TMember<T * C::*> {
  using Class = C;
  using Type = T;
};
template <class M>
struct TMemberOf;
template <class C, class T>
struct TMemberOf<T C::*> {
  using Class = C;
};
}  // namespace detail

// The window definitions' binding of the handler `Method` (a member of the form's class taking
// the sender): forms::On<&TControl_Panel::Krivka>().
template <auto Method>
TBinding On() {
  using C = typename detail::TMember<decltype(Method)>::Class;
  return [](TForm& form, TObject* sender) { (dynamic_cast<C&>(form).*Method)(sender); };
}

// The binding of a control to the field `Member` of the form's class:
// forms::Field<&TControl_Panel::EditX1>().
template <auto Member>
TFieldBinding Field() {
  using M = detail::TMember<decltype(Member)>;
  return [](TForm& form, TControl* control) {
    auto* typed = dynamic_cast<typename M::Type*>(control);
    dynamic_cast<typename M::Class&>(form).*Member = typed;
    return typed != nullptr;
  };
}

// The binding of a control to the field `Part` of row `Row` of the form's array of rows `Rows`:
// a window's repeated rows are bound as its own fields are. RowFields gives one per row.
template <auto Rows, std::size_t Row, auto Part>
TFieldBinding RowField() {
  using C = typename detail::TMemberOf<decltype(Rows)>::Class;
  using T = typename detail::TMember<decltype(Part)>::Type;
  return [](TForm& form, TControl* control) {
    auto* typed = dynamic_cast<T*>(control);
    (dynamic_cast<C&>(form).*Rows).at(Row).*Part = typed;
    return typed != nullptr;
  };
}
template <auto Rows, auto Part, std::size_t... Row>
std::array<TFieldBinding, sizeof...(Row)> RowFields(std::index_sequence<Row...>) {
  return {RowField<Rows, Row, Part>()...};
}
// The same of element `K` of the form's array of controls `Array`.
template <auto Array, std::size_t K>
TFieldBinding ElementField() {
  using C = typename detail::TMemberOf<decltype(Array)>::Class;
  return [](TForm& form, TControl* control) {
    auto& element = (dynamic_cast<C&>(form).*Array).at(K);
    element = dynamic_cast<std::remove_reference_t<decltype(element)>>(control);
    return element != nullptr;
  };
}
template <auto Array, std::size_t... K>
std::array<TFieldBinding, sizeof...(K)> ElementFields(std::index_sequence<K...>) {
  return {ElementField<Array, K>()...};
}

}  // namespace forms
