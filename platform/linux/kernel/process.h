#pragma once

#include "platform/linux/types.h"

extern "C" {

/// Returns the value's length; if it does not fit into `capacity`, the size needed with the terminator; 0
/// if the variable is not set.
TERVANE_API DWORD GetEnvironmentVariableW(const WCHAR* name, WCHAR* value, DWORD capacity);
/// A null value removes the variable.
TERVANE_API BOOL SetEnvironmentVariableW(const WCHAR* name, const WCHAR* value);

/// Writes to the standard error stream.
TERVANE_API void OutputDebugStringA(const char* text);

/// The modules are the program (a null name) and the system DLLs that this layer stands in for, which are
/// always loaded. Their handles only identify them.
TERVANE_API HMODULE GetModuleHandleW(const WCHAR* name);
TERVANE_API HMODULE LoadLibraryW(const WCHAR* name);
}
