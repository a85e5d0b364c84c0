#pragma once

// A model's parameters and variables as those of a family, whose editor writes conditions as
// IF(condition,value,otherwise) and has functions in place of some operators.

#include "model/core/handle/model.h"
#include "model/interface/family/lists.h"

namespace tervane::model {

/// Appends a variable for each number in the model's parameter set, except for the built-in ones.
void rfa_add_variables(FamilyLists& lists, const zmodel_datatype& model, bool withEquations);

}  // namespace tervane::model
