// The program's start-up: the evaluator window first, as the main window, then the panel,
// whose creation makes the view window and draws the first picture.
#pragma once

void StartUp();
