// The Qt part of spacecurve-render, a module of its own: the tool starts without Qt (so an exact
// PNG costs no more than the plot) and loads it only for Qt's painters or translated words.
#pragma once

#include <string>

#include "platform/picture/vectorpicture.h"

extern "C" {

// Starts Qt's application object and the translations once: with `painters`, on a platform
// (offscreen unless another is chosen) so that Qt's painters work.
using TQtStart = void (*)(bool painters, const char* name, const char* version);
// Ends what TQtStart started.
using TQtStop = void (*)();
// `text` in the user's language.
using TQtTranslate = void (*)(const char* text, std::string* translated);
// picture::EncodeDrawing.
using TQtEncode = bool (*)(const picture::TVectorPicture* paths, int kind, int scale,
                           std::string* bytes, std::string* error);
}

namespace qtmodule {

// The module's file name, and the names of its functions.
inline constexpr const char* kFileName = "spacecurve-qt.so";
inline constexpr const char* kStart = "spacecurve_qt_start";
inline constexpr const char* kStop = "spacecurve_qt_stop";
inline constexpr const char* kTranslate = "spacecurve_qt_translate";
inline constexpr const char* kEncode = "spacecurve_qt_encode";

}  // namespace qtmodule
