#pragma once

#include <new>

#include "platform/linux/internet/internet.h"
#include "platform/linux/internet/transfer.h"
#include "platform/linux/kernel/errors.h"

namespace tervane::platform {

/// What an HINTERNET points to.
struct InternetHandle {
  enum Kind { kSession, kConnection, kRequest };

  Kind kind;
  HttpRequest request;
  std::string server;                  ///< A connection's host, and its port unless that is the default.
  std::unique_ptr<Transfer> transfer;  ///< Set once a request has its reply's headers.
};

/// Returns `work(what the handle points to)`, or fails if the handle is of another kind or memory runs out.
template <class Work>
auto withInternetHandle(HINTERNET handle, InternetHandle::Kind kind, Work work) {
  auto* object = static_cast<InternetHandle*>(handle);
  try {
    if (object != nullptr && object->kind == kind) return work(*object);
    SetLastError(ERROR_INVALID_HANDLE);
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  }
  return decltype(work(*object)){};
}

}  // namespace tervane::platform
