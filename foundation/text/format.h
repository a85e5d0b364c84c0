#pragma once

// The one formatter. Both builds write the same bytes, whatever the host's locale, by the Windows rules:
// `%s` takes text as wide as the format and `%S` text of the other width (`%hs` is always 8-bit and `%ls`
// always wide), `l` marks a 32-bit number and `ll` or `I64` a 64-bit one. There is no length limit.
// Everything here can throw std::bad_alloc.

#include <cstdarg>

#include "foundation/text/wide.h"

namespace tervane {

std::string formatText(const char* format, ...);
WideString formatText(const WideChar* format, ...);
std::string vformatText(const char* format, va_list arguments);
WideString vformatText(const WideChar* format, va_list arguments);

/// The fast paths for writers of many numbers: the same text as "%.*f" and "%lld".
void appendFixed(std::string& out, double value, int decimals);
void appendInteger(std::string& out, int64_t value);

}  // namespace tervane
