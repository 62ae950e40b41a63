// The program's start-up: the evaluator window first, as the main window, then the panel,
// whose creation makes the view window and the curve window and draws the first picture. Start-up
// is the one place that knows every window: it gives each the document and what it needs of
// the others.
#pragma once

#include <string>

#include "document/document.h"
#include "scene/curvefile.h"

class TCurveWindow;

// What the program holds beside its windows; it outlives them.
struct TProgram {
  document::TDocument document;
  TCurveWindow* curveWindow = nullptr;  // cleared when the window goes
};

// `first`, when given, is the curve the boxes start with (its file `path`): the first picture
// is its.
void StartUp(TProgram& program, const scene::TCurve* first = nullptr, const std::string& path = {});

// After StartUp, the first file that could not be read (`path`; the last session's, with
// `last`), told in a box: where no session has ended yet, in those words, not as a missing file.
void FirstFileUnread(TProgram& program, const std::string& path, bool last);
