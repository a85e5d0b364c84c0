#pragma once

// The texts of the menus and tips, which the host may translate by these numbers.

#include <utility>

#include "foundation/text/wide.h"

namespace tervane::view {

enum class TextId {
  kOk = 11,
  kCancel = 12,
  kMove = 21,
  kRotate = 22,
  kCopy = 23,
  kDelete = 24,
  kProperties = 25,
  kFirstPolylinePoint = 51,
  kEndPolyline = 61,
  kClosePolyline = 62,
  kUndoPoint = 63,
  kCancelPolyline = 64,
  kEndMove = 71,
  kEndRotate = 72,
  kEndCopy = 73,
};

/// In the system code page; empty for an unknown id.
const char* interfaceText(TextId id);

/// The first two fields of a text that "|" divides. Each byte becomes the character of its value.
std::pair<WideString, WideString> tipLinesOf(std::string_view text);

}  // namespace tervane::view
