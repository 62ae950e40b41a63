// spacecurve-render's way to Qt: the module loaded on first need. forms::Tr and
// picture::EncodeDrawing are defined here for the tool, through the module.
#pragma once

#include <string>

namespace render {

// Loads the module and starts Qt (with its painters when `painters`); false with a reason when
// the module cannot be loaded. Later calls do nothing more.
bool StartQt(bool painters, std::string& error);
// Ends Qt, when it was started.
void StopQt();

}  // namespace render
