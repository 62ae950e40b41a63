// Fonts of the window definitions on this machine. Private to the forms layer.
#pragma once

#include <QFont>

#include "platform/forms/definitions.h"

namespace forms {

// Makes the definitions' font names mean the nearest fonts this machine has.
void InstallFontSubstitutions();

// The nearest font the machine has to `def`, no taller than its character height.
QFont MakeFont(const TFontDef& def);

}  // namespace forms
