#pragma once

// How the members of CZmodel hand texts to a caller's CWsz.

#include "tervane/foundation/wide_string.h"

namespace tervane::model {

/// Gives `target` the text if `found`, else makes it empty. False if `found` is, or if memory runs out.
bool assign(CWsz& target, bool found, const WideChar* text);
/// The same for a text in the system's code page, of at most kLongestModelText characters.
bool assign(CWsz& target, bool found, const char* text);

}  // namespace tervane::model
