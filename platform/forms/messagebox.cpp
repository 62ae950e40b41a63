#include <QApplication>
#include <QMessageBox>

#include "platform/forms/application.h"
#include "platform/forms/qtext.h"

namespace forms {

void TApplication::MessageBox(const std::string& text, const std::string& caption, TBoxKind kind) {
  if (MessageSink) {
    MessageSink(kind, caption, text);
    return;
  }
  QWidget* owner = activeForm_ ? activeForm_->Widget() : nullptr;
  QMessageBox box(QMessageBox::Critical, Q(caption), Q(text), QMessageBox::Ok, owner);
  box.setObjectName(kind == TBoxKind::ErrorReport ? "ErrorReport" : "ErrorBox");
  box.exec();
}

}  // namespace forms
