// spacecurve-qt.so: what spacecurve-render needs of Qt, behind plain functions.
#include "tools/qt_module.h"

#include <memory>

#include "platform/forms/tr.h"
#include "platform/picture/painters.h"

namespace {

// Null until started and again after the stop; the application object lives exactly as long as
// this pointer holds it.
std::unique_ptr<forms::TQtCore> qt;

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void spacecurve_qt_start(bool painters, const char* name,
                                                                const char* version) {
  // The first call settles the kind: while an object exists, a later call with another `painters`
  // changes nothing.
  if (qt) return;
  qt = std::make_unique<forms::TQtCore>(
      painters ? forms::TQtCore::TKind::Painter : forms::TQtCore::TKind::Core, name, version);
}

__attribute__((visibility("default"))) void spacecurve_qt_stop() {
  // Harmless when nothing was started, since resetting a null pointer does nothing.
  qt.reset();
}

__attribute__((visibility("default"))) void spacecurve_qt_translate(const char* text,
                                                                    std::string* translated) {
  *translated = forms::QtTranslate(text);
}

__attribute__((visibility("default"))) bool spacecurve_qt_encode(
    const picture::TVectorPicture* paths, int kind, int scale, std::string* bytes,
    std::string* error) {
  // `kind` crosses the C interface as a plain int, so it must hold a value of TPictureKind.
  return picture::EncodeDrawing(*paths, static_cast<picture::TPictureKind>(kind), scale, *bytes,
                                *error);
}
}
