#pragma once

#include "geometry/core/status.h"

namespace tervane::model {

// The model core's results beside kSuccess, kBadArgument and kOutOfMemory. It reports exhausted memory by
// throwing std::bad_alloc, or through the geometry module: call it inside guardedStatus() or writeTo().
inline constexpr int kCannotOpen = -1;
inline constexpr int kNotComputable = -3;
inline constexpr int kNotFound = -3;
inline constexpr int kNoModel = -3;  ///< no stream, or one without a model header
inline constexpr int kFileTooNew = -4;

}  // namespace tervane::model
