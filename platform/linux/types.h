#pragma once

// The basic Windows types, with the widths they have on 64-bit Windows.

#include <cstddef>
#include <cstdint>

#include "tervane/foundation/export.h"
#include "tervane/foundation/system_handles.h"
#include "tervane/foundation/wide_char.h"

#define WINAPI
#define CALLBACK

using BOOL = int32_t;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using SHORT = int16_t;
using INT = int32_t;
using UINT = uint32_t;
using LONG = int32_t;
using ULONG = uint32_t;
using INT_PTR = intptr_t;
using UINT_PTR = uintptr_t;
using LONG_PTR = intptr_t;
using ULONG_PTR = uintptr_t;
using DWORD_PTR = uintptr_t;
using SIZE_T = size_t;
using HRESULT = int32_t;
using WCHAR = WideChar;

using HANDLE = void*;
using HGLOBAL = HANDLE;
using HMODULE = HINSTANCE;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

struct _GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};
using GUID = _GUID;
