#pragma once

// Paths may use either slash. Share modes are advisory locks: they bind every user of this library, in this
// process or another, but no other program.

#include "platform/linux/types.h"

inline constexpr int MAX_PATH = 260;

inline constexpr DWORD GENERIC_READ = 0x80000000;
inline constexpr DWORD GENERIC_WRITE = 0x40000000;
inline constexpr DWORD FILE_SHARE_READ = 0x1;

inline constexpr DWORD CREATE_NEW = 1;
inline constexpr DWORD CREATE_ALWAYS = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD OPEN_ALWAYS = 4;

inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

inline constexpr DWORD FILE_BEGIN = 0;
inline constexpr DWORD FILE_CURRENT = 1;
inline constexpr DWORD FILE_END = 2;

inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
inline constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x8;

#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(intptr_t{-1}))

struct LARGE_INTEGER {
  int64_t QuadPart;
};

/// Names the position of a read or write, which is still synchronous.
struct OVERLAPPED {
  DWORD Offset;
  DWORD OffsetHigh;
};

extern "C" {

/// Handles that only read and that allow FILE_SHARE_READ get along with each other; any other stands alone.
TERVANE_API HANDLE CreateFileW(const WCHAR* path, DWORD access, DWORD shareMode, std::nullptr_t security,
                               DWORD disposition, DWORD attributes, std::nullptr_t model);
TERVANE_API BOOL CloseHandle(HANDLE file);

/// At the end of the file a read succeeds with no bytes, or fails with ERROR_HANDLE_EOF if `at` is given.
TERVANE_API BOOL ReadFile(HANDLE file, void* buffer, DWORD size, DWORD* done, OVERLAPPED* at);
TERVANE_API BOOL WriteFile(HANDLE file, const void* data, DWORD size, DWORD* done, OVERLAPPED* at);
TERVANE_API BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, LARGE_INTEGER* position, DWORD origin);
TERVANE_API BOOL GetFileSizeEx(HANDLE file, LARGE_INTEGER* size);
/// Cuts the file short, or lengthens it with zeros, at the handle's position.
TERVANE_API BOOL SetEndOfFile(HANDLE file);
/// Returns once the file's data and length are on the disk. The first flush of a file that its handle created
/// also flushes the folder, so that the file's name is on the disk too.
TERVANE_API BOOL FlushFileBuffers(HANDLE file);

TERVANE_API DWORD GetFileAttributesW(const WCHAR* path);

/// Both fail while a file that they would remove or rename is open. With MOVEFILE_WRITE_THROUGH a move
/// returns once the new name is on the disk.
TERVANE_API BOOL DeleteFileW(const WCHAR* path);
TERVANE_API BOOL MoveFileExW(const WCHAR* source, const WCHAR* target, DWORD flags);
}
