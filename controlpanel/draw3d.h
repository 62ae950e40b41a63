// The 3-D view window: shows the view's picture in an image on a panel.
#pragma once

#include "graph3d/view3d.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"

class TDraw3D : public forms::TForm {
 public:
  TDraw3D();

  // The view state and its picture, which the window shows.
  graph3d::TView3D View;

  forms::TPanel* Panel = nullptr;
  forms::TImage* Image = nullptr;
  forms::TImage* MemoryImage = nullptr;

  // Sizes the panel, the image and the picture; the image then shows the picture.
  void PrepareImage(int width, int height);
};

extern TDraw3D* Draw3D;

const forms::TFormDef& Draw3DDefinition();
