#pragma once

#include "tervane/foundation/wide_char.h"
#include "tervane/geometry/point.h"

/// One node as an object, all zeros by default. It converts to the record that the flat functions take.
class TERVANE_API CGmNode {
 public:
  operator gm_node*() { return &node_; }
  operator const gm_node*() const { return &node_; }

  short nodeType() const;
  short gmLinetype() const;
  void setNodeType(short kind);
  void setGmLineType(short gmLinetype);

  /// The payload, as three doubles or as its 24 bytes. False only for a null buffer.
  bool getData(CGmPoint& point) const;
  bool getData(CGmVector& vector) const;
  bool getData(unsigned char* bytes) const;

  void set(short kind, short gmLinetype, const CGmPoint& point);
  /// The payload is the first `n` bytes, at most 24, followed by zeros.
  void set(short kind, short gmLinetype, const unsigned char* data, int n);

  /// One line that describes the node, cut to the buffer; an empty one if `bufLen` is below 99.
  void sprintTo(WideChar* buf, int bufLen) const;

 private:
  gm_node node_{};
};
static_assert(sizeof(CGmNode) == sizeof(gm_node));
