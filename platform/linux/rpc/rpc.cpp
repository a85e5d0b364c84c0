#include "platform/linux/rpc/rpc.h"

#include <uuid/uuid.h>

#include <bit>
#include <cstdlib>
#include <cstring>

namespace {

static_assert(std::endian::native == std::endian::little && sizeof(UUID) == sizeof(uuid_t));

/// Turns libuuid's big-endian fields into those of a GUID, or back.
UUID withFieldsSwapped(const UUID& uuid) {
  UUID swapped = uuid;
  swapped.Data1 = __builtin_bswap32(uuid.Data1);
  swapped.Data2 = __builtin_bswap16(uuid.Data2);
  swapped.Data3 = __builtin_bswap16(uuid.Data3);
  return swapped;
}

UUID fromBytes(const uuid_t bytes) {
  UUID uuid;
  std::memcpy(&uuid, bytes, sizeof uuid);
  return withFieldsSwapped(uuid);
}

}  // namespace

RPC_STATUS UuidCreate(UUID* uuid) {
  uuid_t bytes;
  uuid_generate_random(bytes);
  *uuid = fromBytes(bytes);
  return RPC_S_OK;
}

HRESULT CoCreateGuid(GUID* guid) { return UuidCreate(guid); }

RPC_STATUS UuidToStringA(const UUID* uuid, RPC_CSTR* text) {
  *text = static_cast<RPC_CSTR>(std::malloc(UUID_STR_LEN));
  if (*text == nullptr) return RPC_S_OUT_OF_MEMORY;
  const UUID bytes = withFieldsSwapped(*uuid);
  uuid_unparse_lower(reinterpret_cast<const unsigned char*>(&bytes), reinterpret_cast<char*>(*text));
  return RPC_S_OK;
}

RPC_STATUS RpcStringFreeA(RPC_CSTR* text) {
  std::free(*text);
  *text = nullptr;
  return RPC_S_OK;
}

RPC_STATUS UuidFromStringA(RPC_CSTR text, UUID* uuid) {
  uuid_t bytes = {};
  if (text != nullptr && uuid_parse(reinterpret_cast<const char*>(text), bytes) != 0)
    return RPC_S_INVALID_STRING_UUID;
  *uuid = fromBytes(bytes);
  return RPC_S_OK;
}
