// What a text is read as where that is not what it says: the evaluator never refuses these, so
// without a word they give a wrong picture. Pure code; the words are the caller's.
#pragma once

#include <string>
#include <vector>

namespace calcul {

struct TMisreading {
  enum class TKind {
    Empty,         // no expression at all: read as 1e-20
    NamesNothing,  // a letter that is no variable and no part of a name: read as 1e-20
    NumberCut,     // a number run the conversion stops in: "2t" is 2, "2.5.3" is 25
  };
  TKind kind;
  std::string piece;  // as it stands in the text, in capitals (Windows-1250 bytes)
  double value = 0;   // what it is read as
};

// Words for a misreading, in English, with %1, %2 standing for the piece and the value; a
// window passes them through its translations, a tool prints them as they are.
const char* HintFormat(TMisreading::TKind kind);
// The hint in English with its pieces filled in, for the tools.
std::string HintText(const TMisreading& m);
// The value as a hint shows it: the shortest text that reads back as it.
std::string ShortNumber(double value);

// The misreadings of an expression text (Windows-1250 bytes), in the order they stand; none for
// a text that reads as written, or one that cannot be read at all.
std::vector<TMisreading> Misreadings(const std::string& text);

// A number box's text read as the panel reads it, when that differs from what it says (a
// broken number, a trailing blank, an empty box): the value it gives. Overflow is not a
// misreading (it is a fault) and gives nothing here.
bool NumberMisread(const std::string& text, double& value);

}  // namespace calcul
