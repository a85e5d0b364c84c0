#pragma once

#include "platform/linux/kernel/kernel.h"
#include "platform/linux/result_codes.h"

using CLSID = GUID;

inline constexpr HRESULT S_FALSE = 1;

constexpr bool SUCCEEDED(HRESULT result) { return result >= 0; }
constexpr bool FAILED(HRESULT result) { return result < 0; }

struct ULARGE_INTEGER {
  uint64_t QuadPart;
};

enum STREAM_SEEK { STREAM_SEEK_SET, STREAM_SEEK_CUR, STREAM_SEEK_END };

/// Deleted by the Release() that brings its count of references to zero.
struct IStream {
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  /// Succeeds with fewer bytes at the end of the stream.
  virtual HRESULT Read(void* buffer, ULONG size, ULONG* done) = 0;
  virtual HRESULT Write(const void* data, ULONG size, ULONG* done) = 0;
  virtual HRESULT Seek(LARGE_INTEGER distance, DWORD origin, ULARGE_INTEGER* position) = 0;

 protected:
  ~IStream() = default;
};

extern "C" {

/// The stream starts with a copy of the bytes of `block`, which may be null; what is written to it later
/// does not reach the block.
TERVANE_API HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL freeOnRelease, IStream** stream);
}
