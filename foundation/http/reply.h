#pragma once

#include <cstdint>

#include "tervane/foundation/http_client.h"

namespace tervane::http {

inline constexpr uint32_t kStatusOk = 200;
inline constexpr uint32_t kStatusNoContent = 204;
inline constexpr uint32_t kStatusNotModified = 304;
inline constexpr uint32_t kStatusUnauthorized = 401;

/// Appends the rest of the body to `out`. Fails like CZinet::httpReadNextDataBlock(), and with kFailed when
/// the body has not ended after a million blocks.
Zinet::retValue readBody(const CZinetHandle& request, CZiBuf& out);

}  // namespace tervane::http
