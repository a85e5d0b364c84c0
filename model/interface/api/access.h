#pragma once

// What the exported functions and classes over a model handle share.

#include "model/core/handle/model.h"
#include "tervane/model/values.h"

namespace tervane::model {

/// The frame of an exported function: kBadArgument for a bad handle, else the status of `work(model)`, for
/// which false stands for kBadArgument and no result for kSuccess.
template <class Model, class Work>
int withModel(Model* handle, Work&& work) {
  if (!isModel(handle)) return kBadArgument;
  return guardedStatus([&]() -> int {
    using Result = std::invoke_result_t<Work, Model&>;
    if constexpr (std::is_void_v<Result>) {
      work(*handle);
      return kSuccess;
    } else if constexpr (std::is_same_v<Result, bool>) {
      return work(*handle) ? kSuccess : kBadArgument;
    } else {
      return work(*handle);
    }
  });
}

/// A null output is skipped.
template <class T>
void give(T* output, std::type_identity_t<T> value) {
  if (output != nullptr) *output = value;
}

/// The name in a packed record may be misaligned, so it is copied as bytes, and cut to fit.
template <class Record>
void storeName(Record& record, WideView text) {
  WideChar aligned[std::extent_v<decltype(Record::name)>] = {};
  copyTerminated(aligned, std::size(aligned), text);
  std::memcpy(reinterpret_cast<uint8_t*>(&record) + offsetof(Record, name), aligned, sizeof aligned);
}

template <class Row>
const Row* rowAt(const std::vector<Row>& rows, int index) {
  return index >= 0 && static_cast<size_t>(index) < rows.size() ? &rows[index] : nullptr;
}

enum class PublicVariables : bool { kLeftOut, kIncluded };

/// The entry of a parameter in the parameter set, failing that of a public variable if asked for, or
/// kNoEntry.
int zm_param_find_index(const zmodel_datatype& model, std::string_view name,
                        PublicVariables variables = PublicVariables::kLeftOut);

/// The public variable with this index among the public ones, or null.
const zm_variable_row* publicVariableAt(const zmodel_datatype& model, int index);

/// The pen for an index of zm_pen_at(), or null.
const zm_pen_slot* penAt(const zmodel_datatype& model, int index);

CZmdMaterial valueOf(const zm_material_row& row);

}  // namespace tervane::model
