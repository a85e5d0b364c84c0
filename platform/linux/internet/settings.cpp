// What holds for the whole process: the time-outs and the state of the network.

#include <ifaddrs.h>
#include <net/if.h>

#include <atomic>
#include <cstring>

#include "platform/linux/internet/internet.h"
#include "platform/linux/kernel/errors.h"

using tervane::platform::failWith;

namespace {

struct Timeout {
  DWORD option;
  // Atomic, because any thread may set or read a time-out without a lock.
  std::atomic<DWORD> ms;
};

// In milliseconds: one minute to connect, half a minute for the rest.
Timeout timeouts[] = {
    {INTERNET_OPTION_CONNECT_TIMEOUT, 60000},      {INTERNET_OPTION_SEND_TIMEOUT, 30000},
    {INTERNET_OPTION_RECEIVE_TIMEOUT, 30000},      {INTERNET_OPTION_DATA_SEND_TIMEOUT, 30000},
    {INTERNET_OPTION_DATA_RECEIVE_TIMEOUT, 30000},
};

// A non-null handle matches no entry, so callers report it as an invalid option.
Timeout* findTimeout(HINTERNET handle, DWORD option) {
  for (Timeout& timeout : timeouts) {
    if (handle == nullptr && timeout.option == option) return &timeout;
  }
  return nullptr;
}

bool isOnline() {
  ifaddrs* first = nullptr;
  // If the interfaces cannot be listed, the answer is offline.
  if (getifaddrs(&first) != 0) return false;
  bool online = false;
  for (const ifaddrs* entry = first; entry != nullptr && !online; entry = entry->ifa_next) {
    // Both bits are masked, so the up bit must be set and the loopback bit clear.
    online = (entry->ifa_flags & (IFF_UP | IFF_LOOPBACK)) == IFF_UP;
  }
  freeifaddrs(first);
  return online;
}

}  // namespace

BOOL InternetSetOptionA(HINTERNET handle, DWORD option, void* value, DWORD size) {
  Timeout* timeout = findTimeout(handle, option);
  if (timeout == nullptr) return failWith(ERROR_INTERNET_INVALID_OPTION);
  if (value == nullptr || size != sizeof(DWORD)) return failWith(ERROR_INVALID_PARAMETER);
  DWORD ms = 0;
  // Copied bytewise, since the caller's pointer need not be aligned for a DWORD.
  std::memcpy(&ms, value, sizeof ms);
  timeout->ms = ms;
  return TRUE;
}

BOOL InternetQueryOptionA(HINTERNET handle, DWORD option, void* value, DWORD* size) {
  const Timeout* timeout = findTimeout(handle, option);
  if (timeout == nullptr) return failWith(ERROR_INTERNET_INVALID_OPTION);
  if (size == nullptr) return failWith(ERROR_INVALID_PARAMETER);
  const DWORD ms = timeout->ms;
  // Compared before `size` is overwritten with the room needed. A caller can thus pass a null
  // value to learn the size.
  const bool fits = value != nullptr && *size >= sizeof ms;
  *size = sizeof ms;
  if (!fits) return failWith(ERROR_INSUFFICIENT_BUFFER);
  std::memcpy(value, &ms, sizeof ms);
  return TRUE;
}

BOOL InternetGetConnectedState(DWORD* kind, DWORD) {
  const bool online = isOnline();
  // Offline also writes the kind, as 0, so no old value is left there.
  if (kind != nullptr) *kind = online ? INTERNET_CONNECTION_LAN : 0;
  return online;
}

// Nothing is dialled; success just means that the network is already up.
BOOL InternetAutodial(DWORD, HWND) { return isOnline(); }
