#pragma once

// The process-wide state behind tervane/view/module.h.

#include "foundation/text/wide.h"
#include "tervane/view/module.h"

namespace tervane::view {

/// Owns the window classes and the cursor resources.
HINSTANCE moduleInstance();
/// Terminated.
const WideChar* windowClassName();

/// Each acts only the first time.
void startGdiplus();
void ensureWindowClass();

void reportWarning(const char* message);

// Exhausted memory is reported by what it was wanted for.
inline constexpr char kNoMemoryForTooltip[] = "Out of memory (1)";
inline constexpr char kNoMemoryForPen[] = "Out of memory (2)";
inline constexpr char kNoMemoryForSurface[] = "Out of memory (3)";
inline constexpr char kNoMemoryForWindow[] = "Out of memory (4)";
inline constexpr char kNoMemoryForTexture[] = "Out of memory (5)";
inline constexpr char kNoMemoryForRow[] = "zdarray out of memory (1)";

}  // namespace tervane::view
