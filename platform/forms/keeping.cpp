/*
 * Puts a picture on the clipboard and runs the modal Qt dialogs for file names, a colour and a
 * choice. The four questions first have the parent's host end presses and grabs, since a button
 * held down would lose its release to the dialog. A null parent skips that step and gives a dialog
 * without an owner. Results are written or returned once the dialog has closed, and cancelling
 * leaves the caller's colour or answer untouched.
 */
#include "platform/forms/keeping.h"

#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QImage>
#include <QSpinBox>

#include "platform/forms/form.h"
#include "platform/forms/host.h"

namespace forms {

void CopyToClipboard(const raster::TBitmap& bitmap) {
  // The view borrows the bitmap's memory, with rows Stride() bytes apart and blue first in each
  // pixel.
  const QImage view(bitmap.Bits(), bitmap.Width(), bitmap.Height(), bitmap.Stride(),
                    QImage::Format_BGR888);
  // The deep copy is needed because the clipboard keeps the image after the bitmap may have
  // changed or gone.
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
  // With "SVG image (*.svg)" star is 11 and close 16, so mid(12, 4) yields ".svg" and "plot"
  // becomes "plot.svg"; "plot.v2" already has a suffix and stays.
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

bool AskColour(TForm* parent, const std::string& title, raster::TColor& colour) {
  if (parent && parent->Host()) parent->Host()->EndPressesAndGrabs();
  const QColor chosen =
      QColorDialog::getColor(QColor(colour.red, colour.green, colour.blue),
                             parent ? parent->Widget() : nullptr, QString::fromStdString(title));
  // Cancelling yields an invalid colour, so `colour` keeps its old value.
  if (!chosen.isValid()) return false;
  colour = raster::TColor{static_cast<std::uint8_t>(chosen.red()),
                          static_cast<std::uint8_t>(chosen.green()),
                          static_cast<std::uint8_t>(chosen.blue())};
  return true;
}

bool AskChoice(TForm* parent, const TChoiceQuestion& question, TChoiceAnswer& answer) {
  if (parent && parent->Host()) parent->Host()->EndPressesAndGrabs();
  QDialog dialog(parent ? parent->Widget() : nullptr);
  dialog.setWindowTitle(QString::fromStdString(question.title));
  auto* layout = new QFormLayout(&dialog);
  auto* choice = new QComboBox(&dialog);
  for (const std::string& c : question.choices) choice->addItem(QString::fromStdString(c));
  choice->setCurrentIndex(answer.choice);
  layout->addRow(QString::fromStdString(question.choiceLabel), choice);
  const auto number = [&dialog, layout](const std::string& label, int most, int value) {
    auto* box = new QSpinBox(&dialog);
    // The range comes before the value, because setValue clamps to the range in force: under Qt's
    // default of 0 to 99, a first value of 150 would become 99.
    box->setRange(1, most);
    box->setValue(value);
    layout->addRow(QString::fromStdString(label), box);
    return box;
  };
  QSpinBox* first = number(question.firstLabel, question.firstMost, answer.first);
  QSpinBox* second = number(question.secondLabel, question.secondMost, answer.second);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The boxes belong to `dialog`, which still lives here, so they can be read after exec()
  // returns.
  answer = {choice->currentIndex(), first->value(), second->value()};
  return true;
}

}  // namespace forms
