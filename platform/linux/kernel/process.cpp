/*
 * Serves environment, module and debug output calls from the C library and a fixed table. Names
 * are turned into UTF-8 before they are looked up. A module handle is the address of a static
 * record, so nothing is loaded and equal names give equal handles.
 */
#include "platform/linux/kernel/process.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/linux/kernel/code_pages.h"
#include "platform/linux/kernel/errors.h"

using tervane::platform::failWith;
using tervane::platform::failWithErrno;

struct HINSTANCE__ {
  const char* name;
};

namespace {

HINSTANCE__ program = {""};
HINSTANCE__ systemModules[] = {{"gdi32.dll"},   {"gdiplus.dll"},  {"kernel32.dll"},
                               {"ole32.dll"},   {"opengl32.dll"}, {"rpcrt4.dll"},
                               {"shlwapi.dll"}, {"user32.dll"},   {"wininet.dll"}};

using Utf8Text = std::unique_ptr<char, decltype(&std::free)>;

/// Null for a null text, and when memory runs out.
Utf8Text toUtf8(const WCHAR* text) {
  // The length -1 makes the size include the terminator; a size of 0 means failure.
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  Utf8Text bytes(size > 0 ? static_cast<char*>(std::malloc(size)) : nullptr, std::free);
  if (bytes) WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.get(), size, nullptr, nullptr);
  return bytes;
}

}  // namespace

DWORD GetEnvironmentVariableW(const WCHAR* name, WCHAR* value, DWORD capacity) {
  const Utf8Text key = toUtf8(name);
  const char* stored = key ? std::getenv(key.get()) : nullptr;
  if (stored == nullptr) return failWith(ERROR_ENVVAR_NOT_FOUND);
  const int size = MultiByteToWideChar(CP_UTF8, 0, stored, -1, nullptr, 0);
  // For "abc" the size is 4: a capacity of 4 gives 3, a capacity of 3 gives 4 and writes nothing.
  if (value == nullptr || static_cast<DWORD>(size) > capacity) return size;
  return MultiByteToWideChar(CP_UTF8, 0, stored, -1, value, size) - 1;
}

BOOL SetEnvironmentVariableW(const WCHAR* name, const WCHAR* value) {
  const Utf8Text key = toUtf8(name);
  if (!key) return failWith(ERROR_INVALID_PARAMETER);
  // Removing a variable that is not set succeeds too.
  if (value == nullptr) return unsetenv(key.get()) == 0 || failWithErrno();
  const Utf8Text stored = toUtf8(value);
  return (stored && setenv(key.get(), stored.get(), /*replace=*/1) == 0) || failWithErrno();
}

HMODULE GetModuleHandleW(const WCHAR* name) { return name == nullptr ? &program : LoadLibraryW(name); }

HMODULE LoadLibraryW(const WCHAR* name) {
  const Utf8Text wanted = toUtf8(name);
  for (HINSTANCE__& module : systemModules) {
    // "KERNEL32.DLL" is found, but "kernel32" is not, as no extension is added.
    if (wanted && strcasecmp(module.name, wanted.get()) == 0) return &module;
  }
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

void OutputDebugStringA(const char* text) {
  if (text != nullptr) std::fputs(text, stderr);
}
