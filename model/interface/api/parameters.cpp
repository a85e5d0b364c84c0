/*
 * Reads, sets and steps the parameters of a model and reads its public variables, through
 * functions that take a model handle and mostly return a status. Getters turn a name or an index
 * into an entry number, and the shared helpers then write the output, which becomes zero or empty
 * on failure. Setting by name, or one value by index, stores the value and stops there, while
 * setting the first n values, restoring the defaults and stepping end in zm_update. Parameters and
 * variables share one numbering, parameters first.
 */
#include "foundation/text/format.h"
#include "foundation/text/parse.h"
#include "model/interface/api/access.h"
#include "tervane/model/model_functions.h"

namespace tervane::model {

// Variables are numbered on from the last parameter, and private ones take a number too, though no
// name finds them. With three parameters, then a private and a public variable, the public one is
// entry 4. A parameter hides a public variable of the same name, because the rows are searched
// first.
int zm_param_find_index(const zmodel_datatype& model, std::string_view name, PublicVariables variables) {
  int entry = 0;
  for (const zm_param_row& row : model.param_rows) {
    if (row.name.matches(name)) return entry;
    ++entry;
  }
  if (variables == PublicVariables::kLeftOut) return kNoEntry;
  for (const zm_variable_row& row : model.variables) {
    if (row.isPublic && row.name.matches(name)) return entry;
    ++entry;
  }
  return kNoEntry;
}

// The index counts public rows alone, unlike the entries of zm_param_find_index. For rows that are
// private, public, private, public, index 1 gives the fourth. A negative index or one past the
// last public row gives null.
const zm_variable_row* publicVariableAt(const zmodel_datatype& model, int index) {
  int seen = 0;
  for (const zm_variable_row& row : model.variables) {
    if (row.isPublic && seen++ == index) return &row;
  }
  return nullptr;
}

}  // namespace tervane::model

using namespace tervane;
using namespace tervane::model;

namespace {

// Capacities with the terminator included. The getters take no size, so the caller's buffers must
// be at least this long.
constexpr int kTextBufferSize = 40;
constexpr int kValueBufferSize = 20;

// The entry that a getter reads, or kNoEntry.
int entryAt(const zmodel_datatype* model, int index) {
  return isModel(model) && rowAt(model->param_rows, index) != nullptr ? index : kNoEntry;
}

// Unlike entryAt this also finds public variables, so the result may lie past the end of
// param_rows. Check it again before using it as a row index.
int entryNamed(const zmodel_datatype* model, const char* name) {
  return isModel(model) && name != nullptr ? zm_param_find_index(*model, name, PublicVariables::kIncluded)
                                           : kNoEntry;
}

int giveNumber(const zmodel_datatype* model, int entry, double* value) {
  // The entry must come from entryAt or entryNamed for the same model: a value other than kNoEntry
  // proves that the handle was good, so the test must stay ahead of the read.
  const bool isNumber = entry != kNoEntry && !model->params[entry].value.isSymbol;
  // A symbol gives 0 and kBadArgument, but a numeric entry that holds no number gives 0 and
  // kSuccess.
  give(value, isNumber ? zm_varset_get_nmb_at(model->params, entry).value_or(0) : 0);
  return isNumber ? kSuccess : kBadArgument;
}

int giveText(const zmodel_datatype* model, int entry, char* text) {
  give(text, '\0');
  if (entry == kNoEntry) return kBadArgument;
  return withModel(model, [&](const zmodel_datatype& self) {
    copyTerminated(text, kValueBufferSize,
                   zm_varset_get_value_at(self.params, entry, self.header.param_decimals).value_or(""));
  });
}

template <class Char, class Copy>
int giveRowText(const zmodel_datatype* model, int index, Char* text, Copy&& copy) {
  give(text, Char{});
  if (entryAt(model, index) == kNoEntry) return kBadArgument;
  copy(model->param_rows[index]);
  return kSuccess;
}

// An unknown name gives kNotFound, while a null name or a value that `set` refuses gives
// kBadArgument. No update follows here, in contrast to setFirstParameters.
template <class Set>
int setNamed(zmodel_datatype* model, const char* name, Set&& set) {
  return withModel(model, [&](zmodel_datatype& self) {
    if (name == nullptr) return kBadArgument;
    const int entry = zm_param_find_index(self, name);
    if (entry == kNoEntry) return kNotFound;
    return set(self.params, entry, self.param_rows[entry].isSymbol) ? kSuccess : kBadArgument;
  });
}

// Symbol parameters keep their values.
template <class Number>
int setFirstParameters(zmodel_datatype* model, const Number* values, int32_t n) {
  // Fewer values than parameters are allowed and leave the rest alone. With n at zero or below,
  // null `values` pass and only the update happens. std::ssize is signed, so a negative n is not
  // taken for a huge count.
  if (!isModel(model) || n > std::ssize(model->param_rows) || (values == nullptr && n > 0))
    return kBadArgument;
  for (int32_t i = 0; i < n; ++i) zm_varset_set_nmb_at(model->params, i, values[i]);
  return zm_update(model);
}

int stepAndUpdate(zmodel_datatype* model, int index,
                  bool (*step)(zm_varset_entry&, const zm_param_row&, bool)) {
  // The index is checked first because both arrays are read with it. A step that reports false
  // skips the update.
  if (entryAt(model, index) == kNoEntry || !step(model->params[index], model->param_rows[index], false))
    return kBadArgument;
  return zm_update(model);
}

}  // namespace

// The count and the error share the return value, so compare it with kBadArgument before using it
// as a limit.
int zm_get_nparam(const zmodel_datatype* model) {
  return isModel(model) ? static_cast<int>(model->param_rows.size()) : kBadArgument;
}

int zm_get_param_name_at(const zmodel_datatype* model, int index, char* name) {
  return giveRowText(model, index, name, [&](const zm_param_row& row) {
    copyTerminated(name, kTextBufferSize, row.name.view());
  });
}

int zm_get_param_desc_at(const zmodel_datatype* model, int index, char* description) {
  return giveRowText(model, index, description, [&](const zm_param_row& row) {
    copyAsNarrow(description, kTextBufferSize, row.description, kCodePageSystem);
  });
}

int zm_get_param_descw_at(const zmodel_datatype* model, int index, WideChar* description) {
  return giveRowText(model, index, description, [&](const zm_param_row& row) {
    copyTerminated(description, kTextBufferSize, row.description);
  });
}

int zm_get_param_value(const zmodel_datatype* model, const char* name, double* value) {
  return giveNumber(model, entryNamed(model, name), value);
}

int zm_get_param_value_at(const zmodel_datatype* model, int index, double* value) {
  return giveNumber(model, entryAt(model, index), value);
}

int zm_get_param_valuesz(const zmodel_datatype* model, const char* name, char* text) {
  return giveText(model, entryNamed(model, name), text);
}

int zm_get_param_valuesz_at(const zmodel_datatype* model, int index, char* text) {
  return giveText(model, entryAt(model, index), text);
}

int zm_get_param_value_range(const zmodel_datatype* model, const char* name, double* minimum, double* maximum,
                             double* step, double* defaultValue) {
  // A name may belong to a public variable, which has no row. Passing its entry through entryAt
  // turns it into kNoEntry before param_rows is indexed.
  const int entry = entryAt(model, entryNamed(model, name));
  const zm_param_row* row = entry != kNoEntry ? &model->param_rows[entry] : nullptr;
  const bool isRange = row != nullptr && !row->isSymbol && row->listMode == zm_param_row::kRange;
  give(minimum, isRange ? row->minimum.number : 0);
  give(maximum, isRange ? row->maximum.number : 0);
  give(step, isRange ? row->step : 0);
  give(defaultValue, isRange ? row->defaultValue.number : 0);
  return isRange ? kSuccess : kBadArgument;
}

int zm_set_param_value(zmodel_datatype* model, const char* name, double value) {
  return setNamed(model, name, [&](zm_varset& params, int entry, bool isSymbol) {
    // A symbol takes the number as text without decimals, so 12.6 becomes "13".
    return isSymbol ? zm_varset_set_smb_at(params, entry, formatText("%0.0lf", value))
                    : zm_varset_set_nmb_at(params, entry, value);
  });
}

int zm_set_param_value_at(zmodel_datatype* model, int index, double value) {
  return entryAt(model, index) != kNoEntry && zm_varset_set_nmb_at(model->params, index, value)
             ? kSuccess
             : kBadArgument;
}

int zm_set_param_valuesz(zmodel_datatype* model, const char* name, const char* text) {
  return setNamed(model, name, [value = viewOf(text)](zm_varset& params, int entry, bool isSymbol) {
    // An empty text skips the number test below, for symbols and numbers alike, and is passed on
    // as std::nullopt.
    if (value.empty()) return zm_varset_set_value_at(params, entry, std::nullopt);
    // A text that is no number must not cost the parameter its value.
    return (isSymbol || parseDouble(value).length > 0) && zm_varset_set_value_at(params, entry, value);
  });
}

int zm_set_params_f(zmodel_datatype* model, const float* values, int32_t n) {
  return setFirstParameters(model, values, n);
}

int zm_set_params_h(zmodel_datatype* model, const int16_t* values, int32_t n) {
  return setFirstParameters(model, values, n);
}

int zm_set_params_default(zmodel_datatype* model) {
  const int status = withModel(model, zm_model_build_varset);
  return status == kSuccess ? zm_update(model) : status;
}

int zm_stepnext_param_at(zmodel_datatype* model, int index) {
  return stepAndUpdate(model, index, zm_param_step_next);
}

int zm_stepprev_param_at(zmodel_datatype* model, int index) {
  return stepAndUpdate(model, index, zm_param_step_prev);
}

int zm_get_npublic_variables(const zmodel_datatype* model) {
  if (!isModel(model)) return kBadArgument;
  return static_cast<int>(std::count_if(model->variables.begin(), model->variables.end(),
                                        [](const zm_variable_row& row) { return row.isPublic; }));
}

int zm_get_public_variable_at(const zmodel_datatype* model, int index, char* name, WideChar* description,
                              double* value) {
  const zm_variable_row* row = isModel(model) ? publicVariableAt(*model, index) : nullptr;
  // All three outputs are written on failure too, as empty texts and 0. The buffers need room for
  // Name::kLimit + 1 and kLongestRowText + 1 characters.
  copyTerminated(name, Name::kLimit + 1, row != nullptr ? row->name.view() : "");
  copyTerminated(description, kLongestRowText + 1, row != nullptr ? row->description.c_str() : WIDE(""));
  give(value, row != nullptr ? row->currentValue : 0);
  return row != nullptr ? kSuccess : kBadArgument;
}
