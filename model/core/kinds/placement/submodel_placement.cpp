/*
 * Draws a nested model inside its host at a given pose. read parses the stored lists of parameter
 * values and material pairs, and evaluate settles visibility and the pose's angle. build_picture
 * then resets the nested model, hands it parameters and finishes, regenerates it and adds its
 * picture to the host's. The nested model is changed in place, so each build has to set it up anew
 * in that order.
 */
#include "model/core/kinds/placement/submodel_placement.h"

#include "foundation/text/parse.h"
#include "model/core/elements/element_kinds.h"
#include "model/core/update/picture.h"
#include "model/core/update/regeneration.h"

namespace tervane::model {
namespace {

enum : AttributeId { kSubmodel = 1201, kAssignments = 1540, kMappings = 1542 };

constexpr size_t kLongestList = 999;

// Gives what stands before the separator, and leaves what stands after it.
std::string_view takeUpTo(std::string_view& text, char separator) {
  // Without a separator find gives npos, so the whole text is taken and the min below keeps the
  // removal within it. "A=5;B=W" split at ';' gives "A=5" and leaves "B=W"; the next call gives
  // "B=W" and leaves nothing.
  const std::string_view taken = text.substr(0, text.find(separator));
  text.remove_prefix(std::min(taken.size() + 1, text.size()));
  return taken;
}

// "NAME=value;NAME=value". A malformed pair ends the list.
std::vector<SubmodelPlacement::Assignment> zm_submodel_parse_assignments(std::string_view text) {
  std::vector<SubmodelPlacement::Assignment> rows;
  while (true) {
    while (!text.empty() && static_cast<uint8_t>(text.front()) <= ' ') text.remove_prefix(1);
    std::string_view value = takeUpTo(text, ';');
    const std::string_view name = takeUpTo(value, '=');
    const bool fits = name.size() <= Tag::kLimit && value.size() <= Name::kLimit;
    // An empty name is also how the loop ends once the text is used up. "A=5;;B=6" therefore
    // yields only A, and a second '=' as in "A=5=6" stops the list as well.
    if (name.empty() || value.empty() || !fits || value.find('=') != std::string_view::npos) return rows;
    rows.push_back({name, value});
  }
}

// "nested=host;nested=host". A malformed pair is skipped.
std::vector<SubmodelPlacement::MaterialMapping> zm_submodel_parse_mappings(std::string_view text) {
  std::vector<SubmodelPlacement::MaterialMapping> rows;
  while (!text.empty()) {
    std::string_view pair = takeUpTo(text, ';');
    // This call also removes the nested id from the pair, so the next line sees only the host id:
    // "3=12" maps nested 3 to host 12. Ids count from 1, so "0=12" is dropped.
    const auto nestedId = static_cast<int16_t>(parseInt32(takeUpTo(pair, '=')).value);
    const auto hostId = static_cast<int16_t>(parseInt32(pair).value);
    if (nestedId >= 1 && hostId >= 1) rows.push_back({nestedId, hostId});
  }
  return rows;
}

}  // namespace

std::unique_ptr<zm_object> createSubmodelPlacement() { return std::make_unique<SubmodelPlacement>(); }

void SubmodelPlacement::read(const Attributes& record) {
  zm_object_read_common(*this, record, Colored::kNo);
  definedPose = poseOf(record);
  submodelId = record.zm_att_i32(kSubmodel);
  assignments = zm_submodel_parse_assignments(record.zm_att_text(kAssignments, kLongestList));
  mappings = zm_submodel_parse_mappings(record.zm_att_text(kMappings, kLongestList));
  conditionName = record.zm_att_text(kConditionAttribute);
  angleText = record.zm_att_text(kAngleFormulaAttribute);
}

bool SubmodelPlacement::evaluate(const zmodel_datatype& model) {
  hidden = zm_object_hidden_by_condition(*this, model);
  const std::optional<float> angle =
      angleText.empty() ? definedPose.angle : zm_angle_from_text(model.params, angleText);
  // An angle text that cannot be resolved still leaves a usable pose with the defined angle, but
  // the result reports the failure.
  pose.angle = angle.value_or(definedPose.angle);
  return angle.has_value();
}

void SubmodelPlacement::zm_submodel_assign_params(zmodel_datatype& nested,
                                                  const zmodel_datatype& host) const {
  zm_model_build_varset(nested);
  for (const auto& [name, value] : assignments) {
    // Relies on the value not being empty, which the parser ensures. The first character decides:
    // "5" is a number, "W" a host parameter. If no number can be read after a digit or '-', the
    // nested parameter keeps its default.
    if (value.view().front() == '-' || isAsciiDigit(value.view().front())) {
      if (const Parsed<float> number = parseFloat(value.view()); number.length > 0)
        zm_varset_set_nmb(nested.params, name, number.value);
      continue;
    }
    // Stored models rely on the value travelling as text, rounded as the host prints it.
    const std::optional<std::string> text =
        zm_varset_get_value(host.params, value, host.header.param_decimals);
    // A name the host cannot resolve leaves the nested default in place.
    if (text) zm_varset_set_value(nested.params, name, *text);
  }
}

void SubmodelPlacement::zm_submodel_map_materials(zmodel_datatype& nested,
                                                  const zmodel_datatype& host) const {
  // Finishes from an earlier build may still be in the rows. Restoring them first gives unmapped
  // materials, and the early return below, the nested model's own finish.
  for (zm_material_row& row : nested.materials) row.finish = row.storedFinish;
  if (host.header.detail_mode == kDetailCat && !host.header.host_materials) return;
  for (const MaterialMapping& mapping : mappings) {
    const zm_material_row* from = zm_material_find_by_id(host, mapping.hostId);
    zm_material_row* to = zm_material_find_by_id(nested, mapping.nestedId);
    // A pair with an unknown id on either side is skipped. If two pairs name the same nested id,
    // the later one wins.
    if (from != nullptr && to != nullptr) to->finish = from->finish;
  }
}

void SubmodelPlacement::build_picture(NodeWriter& out, zmodel_datatype& model) {
  zmodel_datatype* nested = zm_submodel_find_model(model, submodelId);
  if (nested == nullptr) return;
  // Resetting comes before the parameters, and these before binding and regenerating, which work
  // with the assigned values. If either of the last two fails, nothing is drawn.
  zm_model_reset_objects(*nested);
  zm_submodel_assign_params(*nested, model);
  zm_submodel_map_materials(*nested, model);
  if (!zm_model_bind_formulas(*nested) || !zm_model_regenerate(*nested)) return;

  // The picture is collected in a model of its own so that the transformation moves only these
  // nodes and not those already in the host's picture.
  OwnedModel picture;
  NodeWriter pictureWriter(&picture);
  zm_model_build_picture(*nested, pictureWriter, {.optimizeOrder = true});
  transformToWorld(picture, pose.frame());
  out.add(nodesOf(picture));
}

}  // namespace tervane::model
