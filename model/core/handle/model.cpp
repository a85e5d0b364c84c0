/*
 * Finds the parts of a model by id and carries out the passes that cover its sub-models too. Those
 * passes share one recursive walk, which visits a model before the models nested in it, so
 * collecting and numbering agree on the order. The parameter set is rebuilt here from the
 * parameter and variable rows, which resets the values it held.
 */
#include "model/core/handle/model.h"

#include "model/core/elements/element.h"

using namespace tervane::model;

zmodel_datatype::zmodel_datatype() {
  for (int number = 1; number <= kPenCount; ++number) pens[number - 1] = zm_pen_slot_init(number);
}

// The volatile write survives optimisation, so that a stale handle is likely to be refused.
zmodel_datatype::~zmodel_datatype() { *static_cast<volatile uint32_t*>(&magic) = 0; }

namespace tervane::model {
namespace {

template <class Rows, class Id>
auto* findById(Rows& rows, Id id) {
  // A linear search whose result points into the vector, so it is good only until rows are added
  // or removed.
  const auto found = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.id == id; });
  return found != rows.end() ? &*found : nullptr;
}

template <class Model, class Visit>
void visitWithSubmodels(Model& model, const Visit& visit) {
  visit(model);
  for (const zm_submodel& submodel : model.submodels) {
    // Naming Model keeps a const walk const: the unique_ptr would otherwise hand out a mutable
    // sub-model. One that is only a stored picture has no model and is skipped.
    if (submodel.model) visitWithSubmodels<Model>(*submodel.model, visit);
  }
}

// A host chooses the first number, so it may be the largest there is.
int32_t takeNumber(int32_t& next) { return next < INT32_MAX ? next++ : next; }

}  // namespace

zm_object* zm_model_find_object(const zmodel_datatype& model, int32_t id) {
  const auto found = model.objectsById.find(id);
  return found != model.objectsById.end() ? found->second : nullptr;
}

const zm_material_row* zm_material_find_by_id(const zmodel_datatype& model, int16_t id) {
  return findById(model.materials, id);
}

zm_material_row* zm_material_find_by_id(zmodel_datatype& model, int16_t id) {
  return findById(model.materials, id);
}

const zm_submodel* zm_submodel_find(const zmodel_datatype& model, int32_t id) {
  return findById(model.submodels, id);
}

zmodel_datatype* zm_submodel_find_model(const zmodel_datatype& model, int32_t id) {
  const zm_submodel* submodel = zm_submodel_find(model, id);
  // Null stands both for an unknown id and for a sub-model that is only a picture.
  return submodel != nullptr ? submodel->model.get() : nullptr;
}

std::vector<const zm_material_row*> zm_model_collect_materials(const zmodel_datatype& model) {
  std::vector<const zm_material_row*> all;
  visitWithSubmodels(model, [&](const zmodel_datatype& owner) {
    for (const zm_material_row& material : owner.materials) all.push_back(&material);
  });
  return all;
}

void zm_model_number_materials(zmodel_datatype& model, int32_t& next) {
  visitWithSubmodels(model, [&](zmodel_datatype& owner) {
    // `next` runs on across all nested models and is left at the first unused number. At INT32_MAX
    // it stays put, and further materials share that number.
    for (zm_material_row& material : owner.materials) material.pictureNumber = takeNumber(next);
  });
}

void zm_model_number_bitmaps(zmodel_datatype& model, int32_t& next) {
  visitWithSubmodels(model, [&](zmodel_datatype& owner) {
    for (const auto& element : owner.objects) {
      if (BitmapImage* image = element->image()) image->pictureNumber = takeNumber(next);
    }
  });
}

int32_t zm_model_next_material_number(const zmodel_datatype& model) {
  int32_t highest = 0;
  visitWithSubmodels(model, [&](const zmodel_datatype& owner) {
    for (const zm_material_row& material : owner.materials)
      highest = std::max(highest, material.pictureNumber);
  });
  // Called for its increment, not its result: a highest number of 7 gives 8, no materials give 1,
  // and INT32_MAX stays as it is.
  takeNumber(highest);
  return highest;
}

double dimensionTextCode(const DrawingSettings& settings) {
  // From 3 on the modes repeat those from 1 on, as far as formulas can tell.
  constexpr int kRepeatedModes = 2;
  // Modes 0, 1 and 2 stand for themselves; 3 gives 1 and 4 gives 2.
  return settings.dimtext_mode <= kRepeatedModes ? settings.dimtext_mode
                                                 : settings.dimtext_mode - kRepeatedModes;
}

void zm_model_build_varset(zmodel_datatype& model) {
  zm_varset set;
  set.reserve(model.param_rows.size() + model.variables.size() + 1);
  // Parameter row i must become entry i, with the variables after them. As a lookup takes the
  // first match, a parameter hides a variable of the same name.
  for (const zm_param_row& row : model.param_rows) {
    const zm_list_value value = zm_paramrow_default_value(row);
    if (row.isSymbol) {
      zm_varset_add_smb(set, row.name, value.symbol);
    } else {
      zm_varset_add_nmb(set, row.name, value.number);
    }
  }
  for (const zm_variable_row& row : model.variables) zm_varset_add_nmb(set, row.name, 0);
  zm_varset_add_nmb(set, "$D", dimensionTextCode(model.header));
  model.params = std::move(set);
  // Row 0 fits the defaults just set, since a list parameter defaults to its first value.
  model.list_row = 0;
}

void zm_model_propagate_settings(zmodel_datatype& model, const DrawingSettings& settings) {
  visitWithSubmodels(model, [&](zmodel_datatype& nested) {
    // Assigns only the DrawingSettings part, so each sub-model keeps its own name, limits and
    // viewpoint. The top model is left alone, even if its header differs from `settings`.
    if (&nested != &model) static_cast<DrawingSettings&>(nested.header) = settings;
  });
}

void zm_model_reset_objects(zmodel_datatype& model) {
  // Covers this model's own elements; sub-models are not walked.
  for (const auto& element : model.objects) zm_object_reset(*element);
}

}  // namespace tervane::model
