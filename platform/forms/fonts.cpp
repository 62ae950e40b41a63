#include "platform/forms/fonts.h"

#include <QFontMetrics>
#include <QStringList>

#include "platform/forms/qtext.h"

namespace forms {

void InstallFontSubstitutions() {
  // The windows were laid out for a narrow sans font; these keep the captions in their places.
  QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "Arial", "DejaVu Sans"});
}

QFont MakeFont(const TFontDef& def) {
  QFont font(Q(def.name));
  font.setStyleHint(QFont::SansSerif);
  int size = def.pixelHeight;
  font.setPixelSize(size);
  while (size > 1 && QFontMetrics(font).height() > def.pixelHeight) font.setPixelSize(--size);
  return font;
}

}  // namespace forms
