#include "platform/forms/image.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>

#include "platform/forms/form.h"
#include "platform/forms/host.h"
#include "platform/forms/menubuild.h"
#include "platform/forms/qtext.h"
#include "platform/picture/painters.h"

namespace forms {

namespace {

// Runs a command of the picture inside its host's guard.
void Guarded(const TImage& image, const std::function<void()>& action) {
  // An empty action or a form without a host is passed over. The action is held by reference, so
  // Dispatch must run it before returning.
  if (THost* host = image.Form().Host(); action && host)
    host->Dispatch([&action](TObject*) { action(); }, nullptr);
}

class TImageWidget : public QWidget {
 public:
  // Runs before the owner's base class is constructed, so it may only store the reference and not
  // call the owner.
  TImageWidget(TImage& owner, QWidget* parent) : QWidget(parent), owner_(owner) {}
  // Borrowed, not owned: it must stay valid until another bitmap or null is set.
  const raster::TBitmap* bitmap = nullptr;
  std::shared_ptr<const picture::TVectorPicture> smooth;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (smooth) {
      // Qt's painter works in the screen's own pixels here: at a device pixel ratio of 2 the
      // lines are drawn at twice the picture's resolution.
      QPainter painter(this);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setRenderHint(QPainter::TextAntialiasing);
      picture::PaintDrawing(painter, *smooth);
      return;
    }
    if (!bitmap || bitmap->Width() == 0 || bitmap->Height() == 0) return;
    // A view over the bitmap's own memory, valid for this paint only.
    const QImage view(bitmap->Bits(), bitmap->Width(), bitmap->Height(), bitmap->Stride(),
                      QImage::Format_BGR888);
    QPainter painter(this);
    painter.drawImage(0, 0, view);
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) {
      pressedAt_ = event->position().toPoint();
      pressed_ = true;
      dragging_ = false;
      if (owner_.OnPointer) {
        // A box that had the focus is left first, as a click elsewhere leaves it: else it would
        // keep its old text as typed, and put it back when left later.
        setFocus(Qt::MouseFocusReason);
        const QPoint at = pressedAt_;
        Guarded(owner_, [this, at] { owner_.OnPointer(at.x(), at.y()); });
      }
    }
    QWidget::mousePressEvent(event);
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    if (!pressed_ || !(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
    if (owner_.OnPointer) {
      latest_ = event->position().toPoint();
      if (pointerPending_) return;
      pointerPending_ = true;
      QTimer::singleShot(0, this, [this] {
        pointerPending_ = false;
        if (owner_.OnPointer)
          Guarded(owner_, [this] { owner_.OnPointer(latest_.x(), latest_.y()); });
      });
      return;
    }
    const QPoint offset = event->position().toPoint() - pressedAt_;
    if (!dragging_) {
      if (offset.manhattanLength() < QApplication::startDragDistance()) return;
      dragging_ = true;
      Guarded(owner_, owner_.OnDragStart);
    }
    latest_ = offset;
    // The offset is told once the events that wait have been read, so a slow handler sees
    // only the newest of the moves that came while it ran.
    if (dragPending_) return;
    dragPending_ = true;
    QTimer::singleShot(0, this, [this] {
      dragPending_ = false;
      if (owner_.OnDrag) Guarded(owner_, [this] { owner_.OnDrag(latest_.x(), latest_.y()); });
    });
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) pressed_ = dragging_ = false;
    QWidget::mouseReleaseEvent(event);
  }

  void wheelEvent(QWheelEvent* event) override {
    // Qt gives 120 for one notch of a common wheel, so 60 is half a notch and -120 is one notch
    // back. A purely sideways scroll gives 0 and goes to the base class.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0 || !owner_.OnWheel) return QWidget::wheelEvent(event);
    const QPoint at = event->position().toPoint();
    Guarded(owner_, [&] { owner_.OnWheel(notches, at.x(), at.y()); });
    event->accept();
  }

  void contextMenuEvent(QContextMenuEvent* event) override {
    if (owner_.ContextMenu.empty() && owner_.ContextItems.empty())
      return QWidget::contextMenuEvent(event);
    QMenu menu(this);
    for (const auto& [caption, action] : owner_.ContextMenu) {
      // "Redraw\tF5": the key shown in the menu's column, not in the item's name.
      const size_t tab = caption.find('\t');
      QAction* item = menu.addAction(QString());
      SetItemText(item, caption.substr(0, tab),
                  tab == std::string::npos ? std::string() : caption.substr(tab + 1));
      QObject::connect(item, &QAction::triggered,
                       [this, &action = action] { Guarded(owner_, action); });
    }
    if (!owner_.ContextItems.empty()) {
      if (!owner_.ContextMenu.empty()) menu.addSeparator();
      AddMenuItems(&menu, owner_.ContextItems, owner_.Form());
    }
    menu.exec(event->globalPos());
  }

 private:
  TImage& owner_;
  QPoint pressedAt_, latest_;
  bool pressed_ = false, dragging_ = false, dragPending_ = false, pointerPending_ = false;
};

}  // namespace

TImage::TImage(TForm& form, const TControlDef& def, QWidget* parent)
    : TControl(form, def, new TImageWidget(*this, parent)) {
  Widget()->setFocusPolicy(Qt::NoFocus);
  // Qt no longer erases the background before a paint, so pixels the picture does not cover are
  // not cleared.
  Widget()->setAttribute(Qt::WA_OpaquePaintEvent);
}

// Call Invalidate after changing the bitmap's pixels in place, as only setting it asks for a
// repaint here.
void TImage::SetBitmap(const raster::TBitmap* bitmap) {
  static_cast<TImageWidget*>(Widget())->bitmap = bitmap;
  Invalidate();
}

// Null brings the bitmap back.
void TImage::SetSmoothPicture(std::shared_ptr<const picture::TVectorPicture> picture) {
  static_cast<TImageWidget*>(Widget())->smooth = std::move(picture);
  Invalidate();
}

bool TImage::ShowsSmoothPicture() const {
  return static_cast<const TImageWidget*>(Widget())->smooth != nullptr;
}

void TImage::Invalidate() {
  Widget()->update();
}

// Sets the tooltip alone, leaving the text that Hint() returns unchanged. The base SetHint is not
// virtual, so a call through TControl does not come here.
void TImage::SetHint(const std::string& text) {
  Widget()->setToolTip(Q(text));
}

}  // namespace forms
