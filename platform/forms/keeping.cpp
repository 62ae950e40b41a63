#include "platform/forms/keeping.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

#include "platform/forms/form.h"
#include "platform/forms/host.h"

namespace forms {

void CopyToClipboard(const raster::TBitmap& bitmap) {
  const QImage view(bitmap.Bits(), bitmap.Width(), bitmap.Height(), bitmap.Stride(),
                    QImage::Format_BGR888);
  QGuiApplication::clipboard()->setImage(view.copy());
}

std::string AskSaveFileName(TForm* parent, const std::string& title, const std::string& suggested,
                            const std::string& filters) {
  if (parent && parent->Host()) parent->Host()->EndPressesAndGrabs();
  QString chosen;
  QString name = QFileDialog::getSaveFileName(
      parent ? parent->Widget() : nullptr, QString::fromStdString(title),
      QString::fromStdString(suggested), QString::fromStdString(filters), &chosen);
  // "SVG image (*.svg)": the ending between "*" and ")".
  const qsizetype star = chosen.indexOf("*."), close = chosen.indexOf(')', star);
  if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty() && star >= 0 && close > star)
    name += chosen.mid(star + 1, close - star - 1);
  return name.toStdString();
}

std::string AskOpenFileName(TForm* parent, const std::string& title, const std::string& folder,
                            const std::string& filters) {
  if (parent && parent->Host()) parent->Host()->EndPressesAndGrabs();
  return QFileDialog::getOpenFileName(parent ? parent->Widget() : nullptr,
                                      QString::fromStdString(title), QString::fromStdString(folder),
                                      QString::fromStdString(filters))
      .toStdString();
}

}  // namespace forms
