#pragma once

// Bringing a model to the state that its parameter values call for.

#include "model/core/handle/model.h"

namespace tervane::model {

/// Resets, binds and regenerates; false if a formula does not bind or calculate.
bool updateModel(zmodel_datatype& model);

/// False if a formula of a variable or an element names what the parameter set lacks.
bool zm_model_bind_formulas(zmodel_datatype& model);

/// Calculates the variables, the pens and the elements of a model that is reset and bound, and places the
/// elements. It always runs to the end; false if a variable or an element failed on the way.
bool zm_model_regenerate(zmodel_datatype& model);

/// Binds and calculates only the variables.
bool zm_model_eval_variables(zmodel_datatype& model);

}  // namespace tervane::model
