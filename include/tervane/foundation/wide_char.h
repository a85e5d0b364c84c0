#pragma once

#include <cstdint>

/// Wide text is UTF-16 on every system. `WideChar` is one code unit of it, and `WIDE("text")` a literal.
#if WCHAR_MAX == 0xFFFF
using WideChar = wchar_t;
#define WIDE(literal) L##literal
#else
using WideChar = char16_t;
#define WIDE(literal) u##literal
#endif

static_assert(sizeof(WideChar) == 2);
