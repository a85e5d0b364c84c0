#pragma once

// The flat functions through which the managed classes reach the native ones. They hold no logic: each
// forwards to one member. Only the assembly calls them, never with a null object, and their declarations are
// its `Native` class. A bool crosses as one byte, a text as UTF-16, and a reference as a pointer. Texts and
// streams come back in a CWsz, CByteStream or CZbStreamBuffer that the assembly owns (see containers.cpp).

#include <cstdint>

#include "foundation/memory/guard.h"
#include "tervane/foundation/export.h"
#include "tervane/foundation/wide_char.h"

/// Starts the definition of a bridge function. Their names begin with `tvb_`.
#define TERVANE_BRIDGE extern "C" TERVANE_API

/// Defines `prefix_new`, which gives null when memory runs out, and `prefix_delete`. `Class` names a type,
/// which parentheses would turn into an expression.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define TERVANE_BRIDGE_LIFETIME(prefix, Class)                                      \
  TERVANE_BRIDGE Class* prefix##_new() { return tervane::bridge::create<Class>(); } \
  TERVANE_BRIDGE void prefix##_delete(Class* object) { delete object; }
// NOLINTEND(bugprone-macro-parentheses)

namespace tervane::bridge {

template <class Class>
Class* create() {
  return guarded(nullptr, [] { return new Class; });
}

}  // namespace tervane::bridge
