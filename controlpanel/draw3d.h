// The 3-D view window: the view state and its picture, shown in an image on a panel.
#pragma once

#include "graph3d/view3d.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"

class TDraw3D : public forms::TForm, public graph3d::TView3D {
 public:
  TDraw3D();

  forms::TPanel* Panel = nullptr;
  forms::TImage* Image = nullptr;
  forms::TImage* MemoryImage = nullptr;

  // Sizes the panel, the image and the picture; the image then shows the picture.
  void PrepareImage(int width, int height);
};

extern TDraw3D* Draw3D;

const forms::TFormDef& Draw3DDefinition();
