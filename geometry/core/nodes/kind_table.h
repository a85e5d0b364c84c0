#pragma once

// What is known about each kind of node, apart from the shape that it belongs to.

#include <cstdint>
#include <span>
#include <string_view>

namespace tervane {

/// What a node's payload is to a transform.
enum class PayloadRole : uint8_t {
  kOther,  ///< text, ids, counts and attributes; also every unknown kind
  kSize,   ///< lengths and angles, which only the run as a whole can scale
  kPoint,
  kDirection,
  kTurningAxis,  ///< a direction that an arc runs about, so a reflection must also reverse it
  kShadowPoint,  ///< follows a move, but no other transform
};

struct NodeKindRow {
  uint16_t kind;
  std::string_view name;
  PayloadRole role;
};

/// The named kinds, in the order of their codes.
std::span<const NodeKindRow> namedNodeKinds();

/// As in "GMNODE_ARC_CENTER"; empty for a kind without a name.
std::string_view nodeKindName(uint16_t kind);

PayloadRole payloadRole(uint16_t kind);

// Hosts may use the free codes in these ranges for points and directions of their own.
inline constexpr uint16_t kFirstMarkerPoint = 1101, kLastMarkerPoint = 1929;
inline constexpr uint16_t kFirstMarkerDirection = 1930, kLastMarkerDirection = 1949;

constexpr bool isKindWithin(uint16_t kind, uint16_t first, uint16_t last) {
  return kind >= first && kind <= last;
}

}  // namespace tervane
