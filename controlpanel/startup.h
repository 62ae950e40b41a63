// The program's start-up: the evaluator window first, as the main window, then the panel,
// whose creation makes the view window and draws the first picture.
#pragma once

#include <string>

#include "scene/curvefile.h"

// `first`, when given, is the curve the boxes start with (its file `path`): the first picture
// is its.
void StartUp(const scene::TCurve* first = nullptr, const std::string& path = {});
