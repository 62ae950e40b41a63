// What the panel tells a person beside the program's own Czech messages: where a plot failed,
// the message's meaning in their language, what a fault came from, and how a box's text is
// read where that is not as written.
#pragma once

#include <string>

#include "scene/scene.h"

// The English meaning of one of the evaluator's Czech messages, translated; empty for a text
// that is none of them.
std::string MessageMeaning(const std::string& message);

// The informative text of the error box: which box failed at which t, where in the text when
// the text cannot be read, and the meaning.
std::string ErrorDetail(const scene::TPlotResult& result, const std::string& expressionText);

// The caption of the box of expression 'x', 'y' or 'z'.
const char* ExpressionCaption(char expression);

// t as a person reads it: a few digits.
std::string ShortT(double t);
