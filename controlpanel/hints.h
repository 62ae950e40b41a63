// Hints on the panel's boxes where a text is read other than as written: a number box's value,
// and an expression's letters and numbers that are not what they seem. The value and the plot
// stay what they are; the hint only says so, and goes when the text is mended.
#pragma once

#include <string>

#include "platform/forms/controls.h"
#include "platform/forms/spinedit.h"

std::string NumberBoxHint(const forms::TEdit& box);
std::string ExpressionBoxHint(const forms::TEdit& box);
std::string WholeNumberBoxHint(const forms::TSpinEdit& box);
