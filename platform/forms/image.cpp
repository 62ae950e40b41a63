#include "platform/forms/image.h"

#include <QImage>
#include <QPainter>

namespace forms {

namespace {

class TImageWidget : public QWidget {
 public:
  using QWidget::QWidget;
  const raster::TBitmap* bitmap = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!bitmap || bitmap->Width() == 0 || bitmap->Height() == 0) return;
    // A view over the bitmap's own memory, valid for this paint only.
    const QImage view(bitmap->Bits(), bitmap->Width(), bitmap->Height(), bitmap->Stride(),
                      QImage::Format_BGR888);
    QPainter painter(this);
    painter.drawImage(0, 0, view);
  }
};

}  // namespace

TImage::TImage(TForm& form, const TControlDef& def, QWidget* parent)
    : TControl(form, def, new TImageWidget(parent)) {
  Widget()->setFocusPolicy(Qt::NoFocus);
  Widget()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImage::SetBitmap(const raster::TBitmap* bitmap) {
  static_cast<TImageWidget*>(Widget())->bitmap = bitmap;
  Invalidate();
}

const raster::TBitmap* TImage::Bitmap() const {
  return static_cast<TImageWidget*>(Widget())->bitmap;
}

void TImage::Invalidate() {
  Widget()->update();
}

}  // namespace forms
