/*
 * Brings a model up to date with its parameters. Formulas are first bound to the parameter set,
 * then variables are calculated from it and written back, so that pens and elements evaluate
 * against current values, and finally the elements are placed and turned. Binding and regenerating
 * are separate steps, and regenerating relies on formulas bound earlier. Failures are gathered
 * into the result while the work goes on, except that a failed binding keeps updateModel() from
 * regenerating.
 */
#include "model/core/update/regeneration.h"

#include "model/core/update/constraints.h"

namespace tervane::model {
namespace {

constexpr double kLeastConditionTruth = 0.5;

bool zm_model_bind_variables(zmodel_datatype& model) {
  // `&=` does not short-circuit, so the remaining formulas are still bound after one has failed.
  bool allBound = true;
  for (zm_variable_row& variable : model.variables) {
    for (zm_var_pair& pair : variable.pairs) {
      allBound &= zm_fnc_bind(pair.condition, model.params);
      allBound &= zm_fnc_bind(pair.value, model.params);
    }
  }
  return allBound;
}

// A pen whose formula stays unbound keeps its defined arrow size.
void zm_model_bind_pens(zmodel_datatype& model) {
  for (zm_pen_slot& pen : model.pens) {
    if (!zm_fnc_bind(pen.arrowSizeFormula, model.params)) return;
  }
}

void zm_model_eval_pens(zmodel_datatype& model) {
  for (zm_pen_slot& pen : model.pens) {
    const Calculation size = zm_fnc_calc(pen.arrowSizeFormula, model.params);
    // Runs after the variables are calculated, as a size formula may use them.
    pen.currentArrowSize = size.hasNumber() ? size.asFloat() : pen.arrowSize;
  }
}

// "CAT" exists only where the model has a parameter or variable of that name.
void zm_model_set_builtins(zmodel_datatype& model) {
  const zm_model_header& header = model.header;
  zm_varset_set_nmb(model.params, "$D", dimensionTextCode(header));
  if (header.lod_level != kNoLevel || header.platform != kNoPlatform) {
    zm_varset_set_nmb(model.params, "CAT",
                      header.lod_level == kLevel350 && header.platform == kPreviewPlatform ? 1 : 0);
  }
}

// The first of the table's rows that agrees with the most of its columns' current values.
void zm_model_find_table_row(zmodel_datatype& model) {
  std::vector<size_t> columns;
  // Ends as the length of the shortest column, so no column is read past its end, and the starting
  // value keeps row numbers within list_row's 16 bits.
  size_t rowCount = UINT16_MAX;
  for (size_t i = 0; i < model.param_rows.size(); ++i) {
    if (model.param_rows[i].listMode != zm_param_row::kTableColumn) continue;
    columns.push_back(i);
    rowCount = std::min(rowCount, model.param_rows[i].values.size());
  }
  model.list_row = 0;
  ptrdiff_t mostMatches = 0;
  // Without table columns the loop does not run and row 0 stays; a full match ends it early.
  for (size_t row = 0; row < rowCount && mostMatches < std::ssize(columns); ++row) {
    const ptrdiff_t matches = std::count_if(columns.begin(), columns.end(), [&](size_t i) {
      const zm_param_row& column = model.param_rows[i];
      return zm_list_value_compare(zm_varset_entry_list_value(model.params[i]), column.values[row],
                                   column.isSymbol) == 0;
    });
    // Strictly more, so the first of equal rows wins. With columns {1, 1, 2} and {5, 6, 6},
    // current values 2 and 6 choose row 2, while 2 and 5 match one column in rows 0 and 2 and
    // choose row 0.
    if (matches > mostMatches) {
      mostMatches = matches;
      model.list_row = static_cast<uint16_t>(row);
    }
  }
}

// A condition that cannot be calculated is a failure, but a later pair may still give the value.
bool calculate(zm_variable_row& variable, const zmodel_datatype& model) {
  // Remains the value when the list is too short or no pair applies, neither of which counts as a
  // failure.
  variable.currentValue = 0;
  if (variable.isList) {
    if (model.list_row < variable.values.size())
      variable.currentValue = variable.values[model.list_row].number;
    return true;
  }
  bool succeeded = true;
  // The first pair whose condition holds gives the value, and an empty condition holds at once.
  // With "A>5" giving 10 and then an unconditional 20, A = 3 yields 20.
  for (const zm_var_pair& pair : variable.pairs) {
    if (!pair.condition.empty()) {
      const Calculation condition = zm_fnc_calc(pair.condition, model.params);
      succeeded &= condition.hasNumber();
      // Negated so that a NaN also counts as not met.
      if (!(condition.asFloat() > kLeastConditionTruth)) continue;
    }
    const Calculation value = zm_fnc_calc(pair.value, model.params);
    variable.currentValue = value.asFloat();
    return succeeded && value.hasNumber();
  }
  return succeeded;
}

// In row order: a variable that uses a later one sees that one's value from the last regeneration.
bool zm_model_calc_variables(zmodel_datatype& model) {
  // The built-in values and the table row come first, because calculate() reads both.
  zm_model_set_builtins(model);
  zm_model_find_table_row(model);
  model.header.dimtext_scale = 1;
  bool succeeded = true;
  // The variables' entries follow those of the parameters: with three parameters the first
  // variable is entry 3. Each value is stored at once, so later rows can use it.
  auto entry = static_cast<int>(model.param_rows.size());
  for (zm_variable_row& variable : model.variables) {
    succeeded &= calculate(variable, model);
    zm_varset_set_nmb_at(model.params, entry++, variable.currentValue);
    if (variable.name.matches("$DS")) model.header.dimtext_scale = variable.currentValue;
  }
  return succeeded;
}

}  // namespace

bool updateModel(zmodel_datatype& model) {
  zm_model_reset_objects(model);
  zm_model_propagate_settings(model, model.header);
  return zm_model_bind_formulas(model) && zm_model_regenerate(model);
}

bool zm_model_bind_formulas(zmodel_datatype& model) {
  bool allBound = zm_model_bind_variables(model);
  // Has no part in the result: an unbound pen formula does not stop a regeneration.
  zm_model_bind_pens(model);
  for (const auto& element : model.objects) allBound &= element->bind(model.params);
  return allBound;
}

bool zm_model_regenerate(zmodel_datatype& model) {
  bool succeeded = zm_model_calc_variables(model);
  zm_model_eval_pens(model);
  for (const auto& element : model.objects) {
    // Clears the last run's state before evaluation, since hidden elements get no picture.
    element->hidden = false;
    succeeded &= element->evaluate(model);
  }
  const VectorIndex vectors(model);
  // Placement works with unrotated planes and systems, so the rotations have to come after it.
  resolvePlacements(model, vectors);
  zm_model_apply_cs_rotations(model, vectors);
  return succeeded;
}

// Refreshes the variables alone; pens and elements keep their state. The result reports the
// calculation, not the binding.
bool zm_model_eval_variables(zmodel_datatype& model) {
  zm_model_bind_variables(model);
  return zm_model_calc_variables(model);
}

}  // namespace tervane::model
