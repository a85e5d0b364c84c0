/*
 * Makes, prints and reads identifiers, using the Windows RPC calls to create and parse them and
 * std::bit_cast to go between the byte array and the system's struct of the same size.
 */
#include "foundation/uuid.h"

#include <bit>

#include "foundation/text/format.h"
#include "platform/rpc.h"

namespace tervane {
namespace {

constexpr size_t kUuidTextLength = 36;

}  // namespace

std::optional<Uuid> createUuid() {
  UUID created = {};
  const RPC_STATUS status = UuidCreate(&created);
  // An identifier that is only sure to be unique on this computer is accepted too.
  if (status != RPC_S_OK && status != RPC_S_UUID_LOCAL_ONLY) return std::nullopt;
  return std::bit_cast<Uuid>(created);
}

std::string formatUuid(const Uuid& uuid) {
  const auto fields = std::bit_cast<UUID>(uuid);
  const auto* tail = fields.Data4;
  return formatText("%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", fields.Data1, fields.Data2,
                    fields.Data3, tail[0], tail[1], tail[2], tail[3], tail[4], tail[5], tail[6], tail[7]);
}

std::optional<Uuid> parseUuid(std::string_view text) {
  if (text.size() != kUuidTextLength) return std::nullopt;
  char terminated[kUuidTextLength + 1];
  // The system call needs a terminator, which a view need not have.
  copyTerminated(terminated, sizeof terminated, text);
  UUID parsed = {};
  if (UuidFromStringA(reinterpret_cast<RPC_CSTR>(terminated), &parsed) != RPC_S_OK) return std::nullopt;
  return std::bit_cast<Uuid>(parsed);
}

}  // namespace tervane
