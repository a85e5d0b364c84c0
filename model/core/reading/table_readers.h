#pragma once

// The readers of the records that are no elements. Each ignores a record whose id is out of range or order.

#include "model/core/handle/model.h"
#include "model/core/reading/attributes.h"

namespace tervane::model {

struct TableRecord {
  const Attributes& attributes;
  std::string_view idText;
  int32_t id;
  int depth;  ///< of the model among the nested ones
};

void zm_model_read_header(zmodel_datatype& model, const Attributes& record);

void zm_param_read(zmodel_datatype& model, const TableRecord& record);
void zm_variable_read(zmodel_datatype& model, const TableRecord& record);
void zm_pen_read(zmodel_datatype& model, const TableRecord& record);
void zm_material_read(zmodel_datatype& model, const TableRecord& record);
void zm_lamp_read(zmodel_datatype& model, const TableRecord& record);
void zm_fontstyle_read(zmodel_datatype& model, const TableRecord& record);
void zm_submodel_read(zmodel_datatype& model, const TableRecord& record);

}  // namespace tervane::model
