#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tervane {

/// The 16 bytes of a Windows GUID as they lie in memory and in files: its first three fields are
/// little-endian.
using Uuid = std::array<uint8_t, 16>;

/// A new random identifier; empty if the system cannot make one.
std::optional<Uuid> createUuid();

/// Lower case, without braces: "6b29fc40-ca47-1067-b31d-00dd010662da". Can throw std::bad_alloc.
std::string formatUuid(const Uuid& uuid);

/// Reads exactly the form of formatUuid(), in either case.
std::optional<Uuid> parseUuid(std::string_view text);

}  // namespace tervane
