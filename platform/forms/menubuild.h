// Filling a Qt menu from menu items: for the forms' menu bars and the picture's context menu.
#pragma once

#include <vector>

class QMenu;

namespace forms {

class TForm;
struct TMenuItem;

// Adds `items` to `menu`; their actions run on `form`'s host, guarded like every handler.
void AddMenuItems(QMenu* menu, const std::vector<TMenuItem>& items, TForm& form);

}  // namespace forms
