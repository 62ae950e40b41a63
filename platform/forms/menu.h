// A window's menu bar: menus of items, each a caption, a shortcut and an action; a submenu's
// items can be made each time it opens (recent files).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace forms {

struct TMenuItem {
  std::string caption;   // "&Open…"; empty: a separator
  std::string shortcut;  // in QKeySequence's words ("Ctrl+O"); it works in every window
  // Shown beside the caption only: a key that the windows bind themselves ("F5").
  std::string keyHint;
  std::function<void()> action;
  // A submenu instead of an action: its items, made when it opens.
  std::function<std::vector<TMenuItem>()> submenu;
};

struct TMenu {
  std::string caption;
  std::vector<TMenuItem> items;
};

}  // namespace forms
