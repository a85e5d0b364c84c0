#pragma once

// A model file is a database stream whose records, told apart by their two-character class, hold the
// model's header, the rows of its tables and its elements.

#include "model/core/handle/model.h"
#include "tervane/database/handles.h"
#include "tervane/foundation/system_handles.h"

namespace tervane::model {

inline constexpr int32_t kNewestFileVersion = 2018100;

/// Sub-models that lie deeper than this are left empty.
inline constexpr int kMaxNestingDepth = 32;

struct DatabaseCloser {
  void operator()(zbase_file_handletype* file) const;
};
using Database = std::unique_ptr<zbase_file_handletype, DatabaseCloser>;

/// Both give null for what is no stream; a file that cannot be opened is also shown in a warning box.
Database openModelFile(HWND owner, const WideChar* path);
Database openModelStream(ByteView bytes);

/// Fills a new model. It is then reset but not regenerated, and has lost the elements whose references are
/// broken, which `owner`, if there is one, is told of. Gives kSuccess, kNoModel or kFileTooNew.
int zm_model_read_records(HWND owner, zmodel_datatype& model, zbase_file_handletype& file, int depth = 0);

/// The same from a file; kCannotOpen if it is missing or no stream.
int zm_model_read_file(HWND owner, zmodel_datatype& model, const WideChar* path);

}  // namespace tervane::model
