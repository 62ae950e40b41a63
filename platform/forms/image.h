// An image control that shows a 24-bit TBitmap it does not own. Changes are announced with
// Invalidate; painting reads the bitmap's memory as it is then, without a copy.
//
// The picture also takes the mouse: a drag with the left button, the wheel, and a context menu.
// A press that moves less than the platform's drag distance stays a plain click.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/controls.h"
#include "platform/forms/menu.h"
#include "platform/picture/vectorpicture.h"
#include "platform/raster/bitmap.h"

namespace forms {

class TImage : public TControl {
 public:
  TImage(TForm& form, const TControlDef& def, QWidget* parent);
  void SetBitmap(const raster::TBitmap* bitmap);
  // When set, the image shows this picture of paths instead of the bitmap, drawn smooth at the
  // screen's own resolution; none: the bitmap again.
  void SetSmoothPicture(std::shared_ptr<const picture::TVectorPicture> picture);
  bool ShowsSmoothPicture() const;
  void Invalidate();
  void SetHint(const std::string& text);

  // A drag has started; then, with the pointer's offset in pixels from where it started. When
  // the pointer moves faster than the handler returns, only the newest offset is told.
  std::function<void()> OnDragStart;
  std::function<void(int dx, int dy)> OnDrag;
  // Where the left button is pressed, then where it is while held (pixels of the image); as
  // with a drag, only the newest place is told when the pointer outruns the handler. When set,
  // a press and its moves are told here and not as a drag.
  std::function<void(int x, int y)> OnPointer;
  // The wheel turned by `notches` (positive away from the user) over pixel (x, y).
  std::function<void(double notches, int x, int y)> OnWheel;
  // The context menu's items, in order: caption and action.
  std::vector<std::pair<std::string, std::function<void()>>> ContextMenu;
  // More of them after a separator, as a menu bar's (checkable ones among them).
  std::vector<TMenuItem> ContextItems;
};

}  // namespace forms
