// A window's menu bar: menus of items, each a caption, a shortcut and an action; a submenu's
// items can be made each time it opens (recent files).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace forms {

struct TMenuItem {
  std::string caption;  // "&Open…"; empty: a separator
  // In QKeySequence's words ("Ctrl+O"; several apart by ";"); it works in every window.
  std::string shortcut;
  // Shown beside the caption only: a key that the windows bind themselves ("F5").
  std::string keyHint;
  std::function<void()> action;
  // A submenu instead of an action: its items, made when it opens.
  std::function<std::vector<TMenuItem>()> submenu;
  // A checkable item: whether it is checked, asked each time its menu opens.
  std::function<bool()> checked;
  // Asked each time its menu opens: the caption as it is now ("Undo Horizontal angle"), and
  // whether the item can be chosen there (its shortcut works whatever it says).
  std::function<std::string()> captionNow;
  std::function<bool()> enabled;
  // Why the item cannot be chosen, as its tooltip while it is greyed.
  std::string whyDisabled;
};

// An item that runs `action`; `shortcut` works in every window, `keyHint` is only shown.
inline TMenuItem Command(std::string caption, std::function<void()> action,
                         std::string shortcut = {}, std::string keyHint = {}) {
  TMenuItem item;
  item.caption = std::move(caption);
  item.action = std::move(action);
  item.shortcut = std::move(shortcut);
  item.keyHint = std::move(keyHint);
  return item;
}
inline TMenuItem Submenu(std::string caption, std::function<std::vector<TMenuItem>()> items) {
  TMenuItem item;
  item.caption = std::move(caption);
  item.submenu = std::move(items);
  return item;
}
inline TMenuItem Checkable(std::string caption, std::function<void()> action,
                           std::function<bool()> checked) {
  TMenuItem item = Command(std::move(caption), std::move(action));
  item.checked = std::move(checked);
  return item;
}
inline TMenuItem Separator() {
  return {};
}

struct TMenu {
  std::string caption;
  std::vector<TMenuItem> items;
};

}  // namespace forms
