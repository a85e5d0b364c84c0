/*
 * Turns a model into a family of records. The flags are first fitted to the detail modes that the
 * model supports, then the model is regenerated and converted kind by kind, and on request each
 * placed sub-model becomes a nested family in the same way. A variable table can also be built
 * alone, without any geometry. Each entry point empties the family before it fills it.
 */
#include "foundation/memory/allocator.h"
#include "foundation/numeric.h"
#include "foundation/text/format.h"
#include "model/core/kinds/placement/submodel_placement.h"
#include "model/core/update/regeneration.h"
#include "model/interface/family/conversion.h"
#include "model/interface/family/equations.h"
#include "tervane/model/model_class.h"

using namespace tervane;
using namespace tervane::model;

namespace {

using Error = CZmodelRfa::buildError;

// The records that a build makes up are numbered from this far above the elements.
constexpr int kIdGap = 500;
// The least distance between two planes, among the length limits.
constexpr float kLeastPlaneDistance = zm_default_length_limits[3];

int flagsFor(const zm_model_header& header, int flags) {
  // The wanted mode holds if the model supports it, otherwise the other one is taken. The flags
  // are then cut to that mode, so nested families are built in LOD mode alone.
  const uint16_t supported = header.supported_detail_modes;
  const bool isLod = hasFlag(flags, CZmodelRfa::bfLODDetailMode) ? hasFlag(supported, kDetailLod)
                                                                 : !hasFlag(supported, kDetailCat);
  return isLod ? (flags | CZmodelRfa::bfLODDetailMode) & ~CZmodelRfa::bfDropAllCatUserItems
               : flags & ~(CZmodelRfa::bfLODDetailMode | CZmodelRfa::bfBuildSubModels);
}

int32_t firstFreeId(const zmodel_datatype& model) {
  int32_t largest = 1;
  for (const auto& element : model.objects) largest = std::max(largest, element->id);
  // Added in double, so that a largest id near the limit of int32_t cannot overflow the sum. An
  // empty model gives 1 + 500 = 501.
  return truncateTo(1.0 * largest + kIdGap);
}

Error convert(CZmodelRfa& family, zmodel_datatype& model, int flags) {
  const bool isLod = hasFlag(flags, CZmodelRfa::bfLODDetailMode),
             withEquations = hasFlag(flags, CZmodelRfa::bfBuildVariableEquations);
  // The caller's model is changed: nothing here sets these fields back after the build.
  model.header.detail_mode = isLod ? kDetailLod : kDetailCat;
  model.header.lod_level = kNoLevel;
  model.header.platform = isLod ? kFamilyPlatform : uint16_t{kNoPlatform};

  family.setModelName(model.header.name.c_str());
  family.setDetailMode(isLod ? CZmodelRfa::dmLOD : CZmodelRfa::dmCAT);
  family.initPlaneDistTolerance(kLeastPlaneDistance / 2);
  family.initNextId(firstFreeId(model));
  zm_model_reset_objects(model);
  if (!zm_model_bind_formulas(model) || !zm_model_regenerate(model)) return CZmodelRfa::beModel;

  FamilyLists lists(family);
  rfa_add_variables(lists, model, withEquations);
  // The constructor reads the detail mode from the family, so setDetailMode() has to come first.
  // Below, systems and planes go ahead of the rest, as later records look planes up by id.
  FamilyConversion conversion(family, model, flags);
  conversion.addCoordSystems();
  if (const Error error = conversion.addDesignPlanes()) return error;
  conversion.addConnectionPoints();
  conversion.addSubmodelRefs();
  conversion.addCopyArrays();
  if (const Error error = conversion.addCurves()) return error;
  if (const Error error = conversion.addSolids()) return error;
  if (isLod) conversion.addMaterials();
  // Nested families are built with equations, so their unused variables are not purged here.
  if (hasFlag(flags, CZmodelRfa::bfPurgeUnreferencedVariables) && !withEquations)
    family.purgeUnusedVariables();
  return CZmodelRfa::beNone;
}

Error convertWithNested(CZmodelRfa& family, zmodel_datatype& model, int flags) {
  if (const Error error = convert(family, model, flags)) return error;
  if (!hasFlag(flags, CZmodelRfa::bfBuildSubModels)) return CZmodelRfa::beNone;

  std::unordered_set<int32_t> placed;
  for (const auto& element : model.objects) {
    if (const auto* placement = as<SubmodelPlacement>(element.get())) placed.insert(placement->submodelId);
  }
  for (const zm_submodel& submodel : model.submodels) {
    // A sub-model that no element places, or that has no model, gets no family.
    if (submodel.model == nullptr || !placed.contains(submodel.id)) continue;
    auto nested = std::make_unique<CZmodelRfa>();
    nested->setSubmodelId(submodel.id);
    if (const Error error =
            convertWithNested(*nested, *submodel.model, flags | CZmodelRfa::bfBuildVariableEquations))
      return error;
    // Adopted after success alone; an error on the way drops the nested family and ends the whole
    // build.
    FamilyLists(family).adopt(std::move(nested));
  }
  return CZmodelRfa::beNone;
}

}  // namespace

bool CZmodelRfa::build(CZmodel& model, int flags, int& error) {
  reset();
  zmodel_datatype* handle = model.zmHandle();
  // The records' text setters and host-plane lists cannot report exhausted memory.
  const ShortageWatch memory;
  error = guarded(beModel, [&] {
    return isModel(handle) ? convertWithNested(*this, *handle, flagsFor(handle->header, flags)) : beModel;
  });
  if (error == beNone && memory.ranOut()) error = beModel;
  return error == beNone;
}

bool CZmodelRfa::buildFrom(CZmodel& model, WideChar* errText, int errTextLen, bool purgeVariables) {
  // Cleared first, so that success leaves an empty text.
  copyTerminated(errText, errTextLen, WIDE(""));
  int error = beNone;
  if (build(model, bfDropAllCatUserItems | (purgeVariables ? bfPurgeUnreferencedVariables : 0), error))
    return true;
  guarded([&] { copyTerminated(errText, errTextLen, formatText(WIDE("Model build error %d"), error)); });
  return false;
}

bool CZmodelRfa::buildVariableTable(CZmodel& model, const WideChar* parameterValues) {
  reset();
  // Values that cannot be set are an error unless the text is empty, in which case the table is
  // built all the same.
  if (!model.setParameterValues(parameterValues, ';') && !viewOf(parameterValues).empty()) return false;
  const ShortageWatch memory;
  return guarded(false, [&] {
    zmodel_datatype* handle = model.zmHandle();
    if (!isModel(handle) || !zm_model_eval_variables(*handle)) return false;
    FamilyLists lists(*this);
    rfa_add_variables(lists, *handle, false);
    return !memory.ranOut();
  });
}
