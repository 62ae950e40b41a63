// Filling a Qt menu from menu items: for the forms' menu bars and the picture's context menu.
#pragma once

#include <string>
#include <vector>

class QAction;
class QMenu;

namespace forms {

class TForm;
struct TMenuItem;

// Adds `items` to `menu`; their actions run on `form`'s host, guarded like every handler.
void AddMenuItems(QMenu* menu, const std::vector<TMenuItem>& items, TForm& form);
// An item's caption with the key that the windows bind shown beside it ("Redraw", "F5"): the key
// in the menu's own column, so that a screen reader reads the name alone and the key as the
// item's key; it works only while the menu is open, not claimed from the windows.
void SetItemText(QAction* action, const std::string& caption, const std::string& keyHint);

}  // namespace forms
