/*
 * Writes a line of lettering from wide strings, converting both the text and the font name to
 * UTF-8 to match the encoding it states.
 */
#pragma once

#include "geometry/core/text/text_nodes.h"
#include "model/core/handle/tables.h"

namespace tervane::model {

inline constexpr WideView kUsualFont = WIDE("Arial");

/// An empty text writes nothing.
inline void addLettering(NodeWriter& out, const TextLineLayout& layout, WideView text, WideView font) {
  if (!text.empty())
    addTextLine(out, layout, toNarrow(text, kCodePageUtf8), toNarrow(font, kCodePageUtf8), kTextEncodingUtf8);
}

}  // namespace tervane::model
