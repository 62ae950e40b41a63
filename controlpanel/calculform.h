// The evaluator's window: it only holds the evaluator's variables.
#pragma once

#include "calcul/calcul.h"
#include "platform/forms/form.h"

class TCalculForm : public forms::TForm {
 public:
  calcul::TCalcul Calcul;
};

extern TCalculForm* CalculForm;

// Its window definition.
const forms::TFormDef& CalculFormDefinition();
