// Keeping the picture from a window: the clipboard, and the dialog that asks where to save it.
// Writing the file itself is the picture floor's (platform/picture/picturefile.h).
#pragma once

#include <string>
#include <vector>

#include "platform/raster/bitmap.h"

namespace forms {

// Puts a copy of the picture on the clipboard as an image.
void CopyToClipboard(const raster::TBitmap& bitmap);

class TForm;
// The modal save dialog over `parent`: the chosen file name, or empty when cancelled. `filters`
// in Qt's words ("PNG image (*.png);;SVG image (*.svg)"); a name typed without an ending gets
// the one of the filter chosen.
std::string AskSaveFileName(TForm* parent, const std::string& title, const std::string& suggested,
                            const std::string& filters);

// The modal open dialog over `parent`: the chosen file's name, or empty when cancelled.
std::string AskOpenFileName(TForm* parent, const std::string& title, const std::string& folder,
                            const std::string& filters);

// A modal question of one choice among `choices` and two whole numbers, each with its label and
// range; the answer's fields hold the first values and receive the chosen ones.
struct TChoiceQuestion {
  std::string title;
  std::string choiceLabel;
  std::vector<std::string> choices;
  std::string firstLabel, secondLabel;
  int firstMost = 1, secondMost = 1;  // each from 1
};
struct TChoiceAnswer {
  int choice = 0;
  int first = 1, second = 1;
};
// The modal colour dialog over `parent`, starting at `colour`, which receives the choice;
// false when cancelled.
bool AskColour(TForm* parent, const std::string& title, raster::TColor& colour);

// False when cancelled.
bool AskChoice(TForm* parent, const TChoiceQuestion& question, TChoiceAnswer& answer);

}  // namespace forms
