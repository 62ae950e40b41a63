// An image control that shows a 24-bit TBitmap it does not own. Changes are announced with
// Invalidate; painting reads the bitmap's memory as it is then, without a copy.
#pragma once

#include "platform/forms/controls.h"
#include "platform/raster/bitmap.h"

namespace forms {

class TImage : public TControl {
 public:
  TImage(TForm& form, const TControlDef& def, QWidget* parent);
  void SetBitmap(const raster::TBitmap* bitmap);
  const raster::TBitmap* Bitmap() const;
  void Invalidate();
};

}  // namespace forms
