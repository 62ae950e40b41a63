#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include "platform/forms/application.h"
#include "platform/forms/qtext.h"

namespace forms {

// A box can open inside the press of an auto-repeating arrow, whose release then goes to the
// box and never to the arrow: the arrow would go on stepping, and each step open another box.
// A modal box ends every press and every grab, as the window system ends them for a window
// that loses the pointer.
void TApplication::EndPressesAndGrabs() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  if (QWidget* grabber = QWidget::keyboardGrabber()) grabber->releaseKeyboard();
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->isDown())
      button->setDown(false);
}

void TApplication::MessageBox(const std::string& text, const std::string& caption, TBoxKind kind,
                              const std::string& detail) {
  if (MessageDetailSink) {
    MessageDetailSink(kind, caption, text, detail);
    return;
  }
  if (MessageSink) {
    MessageSink(kind, caption, text);
    return;
  }
  EndPressesAndGrabs();
  QWidget* owner = activeForm_ ? activeForm_->Widget() : nullptr;
  const bool information = kind == TBoxKind::Information;
  QMessageBox box(information ? QMessageBox::Information : QMessageBox::Critical, Q(caption),
                  Q(text), QMessageBox::Ok, owner);
  box.setObjectName(kind == TBoxKind::ErrorReport ? "ErrorReport"
                    : information                 ? "InformationBox"
                                                  : "ErrorBox");
  if (!detail.empty()) box.setInformativeText(Q(detail));
  box.exec();
}

TAnswer TApplication::AskUnsavedChanges(const std::string& text) {
  if (QuestionSink) return QuestionSink(text);
  EndPressesAndGrabs();
  QWidget* owner = activeForm_ ? activeForm_->Widget() : nullptr;
  QMessageBox box(QMessageBox::Warning, Q(Title), Q(text),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, owner);
  box.setObjectName("UnsavedChanges");
  box.setDefaultButton(QMessageBox::Save);
  switch (box.exec()) {
    case QMessageBox::Save:
      return TAnswer::Save;
    case QMessageBox::Discard:
      return TAnswer::Discard;
    default:
      return TAnswer::Cancel;
  }
}

}  // namespace forms
