#pragma once

// Access to single nodes and to whole models. Payloads are misaligned, so they travel by value.

#include <cstddef>
#include <cstring>
#include <span>
#include <utility>

#include "geometry/core/math/vec3.h"
#include "tervane/geometry/model_store.h"

namespace tervane {

using Linetype = uint16_t;
using Nodes = std::span<const gm_node>;

inline constexpr size_t kPayloadSize = sizeof(gm_node) - offsetof(gm_node, x);

constexpr gm_node makeNode(uint16_t kind, uint16_t parameter, Vec3 payload = {}) {
  return {kind, parameter, payload.x, payload.y, payload.z};
}

constexpr Vec3 vectorOf(const gm_node& node) { return {node.x, node.y, node.z}; }

constexpr void setVector(gm_node& node, Vec3 payload) { node = makeNode(node.kind, node.parameter, payload); }

/// The payload of a text or id node.
inline std::span<const uint8_t, kPayloadSize> bytesOf(const gm_node& node) {
  return std::span<const uint8_t, kPayloadSize>(
      reinterpret_cast<const uint8_t*>(&node) + offsetof(gm_node, x), kPayloadSize);
}
inline std::span<uint8_t, kPayloadSize> bytesOf(gm_node& node) {
  return std::span<uint8_t, kPayloadSize>(reinterpret_cast<uint8_t*>(&node) + offsetof(gm_node, x),
                                          kPayloadSize);
}

/// A node whose payload is up to kPayloadSize bytes, padded with zeros.
inline gm_node makeBytesNode(uint16_t kind, uint16_t parameter, const void* bytes, size_t size) {
  gm_node node = makeNode(kind, parameter);
  if (size > 0) std::memcpy(bytesOf(node).data(), bytes, std::min(size, kPayloadSize));
  return node;
}

inline gm_node makeIdNode(uint16_t kind, uint16_t parameter, uint32_t id) {
  return makeBytesNode(kind, parameter, &id, sizeof id);
}

inline uint32_t idOf(const gm_node& node) {
  uint32_t id;
  std::memcpy(&id, bytesOf(node).data(), sizeof id);
  return id;
}

/// Valid until the model next grows.
inline std::span<gm_node> nodesOf(gm_model& model) {
  return {model.nodes, model.nodes != nullptr && model.count > 0 ? static_cast<size_t>(model.count) : 0};
}
inline Nodes nodesOf(const gm_model& model) { return nodesOf(const_cast<gm_model&>(model)); }

/// A model that frees its nodes.
struct OwnedModel : gm_model {
  OwnedModel() : gm_model{} {}
  OwnedModel(OwnedModel&& other) noexcept : gm_model(other.take()) {}
  OwnedModel& operator=(OwnedModel&& other) noexcept {
    other.moveTo(*this);
    return *this;
  }
  ~OwnedModel() { gm_model_reset(this); }

  /// Gives the nodes to `target` in place of its own.
  void moveTo(gm_model& target) {
    const gm_model taken = take();
    gm_model_reset(&target);
    target = taken;
  }

 private:
  gm_model take() { return std::exchange<gm_model>(*this, {}); }
};

}  // namespace tervane
