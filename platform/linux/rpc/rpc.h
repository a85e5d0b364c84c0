#pragma once

#include "platform/linux/types.h"

using UUID = GUID;
using RPC_STATUS = int32_t;
using RPC_CSTR = unsigned char*;

inline constexpr RPC_STATUS RPC_S_OK = 0;
inline constexpr RPC_STATUS RPC_S_OUT_OF_MEMORY = 14;
inline constexpr RPC_STATUS RPC_S_INVALID_STRING_UUID = 1705;
inline constexpr RPC_STATUS RPC_S_UUID_LOCAL_ONLY = 1824;

extern "C" {

TERVANE_API RPC_STATUS UuidCreate(UUID* uuid);
TERVANE_API HRESULT CoCreateGuid(GUID* guid);

/// Lower case, without braces. Free the text with RpcStringFreeA().
TERVANE_API RPC_STATUS UuidToStringA(const UUID* uuid, RPC_CSTR* text);
TERVANE_API RPC_STATUS RpcStringFreeA(RPC_CSTR* text);

/// A null text gives the identifier of all zeros.
TERVANE_API RPC_STATUS UuidFromStringA(RPC_CSTR text, UUID* uuid);
}
