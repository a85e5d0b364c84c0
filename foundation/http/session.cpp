// CZinet: the session, the time-outs and the handles.

#include <iterator>

#include "foundation/numeric.h"
#include "foundation/text/wide.h"
#include "platform/internet.h"
#include "tervane/foundation/http_client.h"

using namespace tervane;
using namespace Zinet;

namespace {

constexpr int32_t kDefaultConnectTimeoutMs = 20000;
constexpr int32_t kDefaultTransferTimeoutMs = 30000;

// The limits that apply once a connection stands. setTransferTimeOuts_ms() gives them one common
// value, while the connect time-out is set on its own.
constexpr DWORD kTransferTimeouts[] = {INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT,
                                       INTERNET_OPTION_DATA_SEND_TIMEOUT,
                                       INTERNET_OPTION_DATA_RECEIVE_TIMEOUT};

// Both option functions pass a four-byte integer, so they let through only these options; one of
// another type or size would be misread.
bool isTimeout(DWORD option) {
  for (const DWORD transfer : kTransferTimeouts) {
    if (option == transfer) return true;
  }
  return option == INTERNET_OPTION_CONNECT_TIMEOUT;
}

/// False only if the system is offline, depends on a modem, and dialling fails.
bool dialIfNeeded() {
  DWORD kind = 0;
  if (InternetGetConnectedState(&kind, 0) || !hasFlag(kind, INTERNET_CONNECTION_MODEM)) return true;
  return InternetAutodial(INTERNET_AUTODIAL_FORCE_ONLINE, nullptr);
}

}  // namespace

// Takes nothing over from the argument. The object only closes its own handle, since a copied one
// would be closed twice.
CZinetHandle& CZinetHandle::operator=(const CZinetHandle&) {
  close();
  return *this;
}

CZinetHandle::~CZinetHandle() { close(); }

void CZinetHandle::close() {
  if (handle_ != nullptr) InternetCloseHandle(handle_);
  handle_ = nullptr;
  bytesRead_ = 0;
}

CZinet::CZinet(const WideChar* appName) { setAppName(appName); }

// Only the name is copied. Sharing session_ would make both destructors close the same handle.
CZinet::CZinet(const CZinet& other) { setAppName(other.appName_); }

// An open session keeps the old name, because appName_ is read only when connect() opens one.
CZinet& CZinet::operator=(const CZinet& other) {
  setAppName(other.appName_);
  return *this;
}

CZinet::~CZinet() { disConnect(); }

void CZinet::setAppName(const WideChar* appName) {
  copyTerminated(appName_, std::ssize(appName_), viewOf(appName));
}

// With a session already open this succeeds at once and ignores both time-outs. Otherwise the
// connect time-out is set before dialling, and the transfer time-outs only once the session
// exists.
retValue CZinet::connect(int32_t connectTimeout_ms, int32_t transferTimeout_ms) {
  if (session_ != nullptr) return kOk;
  setTimeOut_ms(INTERNET_OPTION_CONNECT_TIMEOUT, connectTimeout_ms);
  if (!dialIfNeeded()) return kCannotDial;
  session_ = InternetOpenW(appName_, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  if (session_ == nullptr) return kCannotOpenSession;
  setTransferTimeOuts_ms(transferTimeout_ms);
  return kOk;
}

retValue CZinet::connectIfNeeded() { return connect(kDefaultConnectTimeoutMs, kDefaultTransferTimeoutMs); }

void CZinet::disConnect() {
  if (session_ != nullptr) InternetCloseHandle(session_);
  session_ = nullptr;
}

void CZinet::setTimeOut_ms(uint32_t option, int32_t ms) {
  // The null handle addresses WinINet's global settings rather than session_, so this works before
  // a session is open.
  if (isTimeout(option)) InternetSetOptionA(nullptr, option, &ms, sizeof ms);
}

// A result of 0 may also mean that the option is no time-out or that the query failed.
int32_t CZinet::getTimeOut_ms(uint32_t option) {
  int32_t ms = 0;
  DWORD size = sizeof ms;
  return isTimeout(option) && InternetQueryOptionA(nullptr, option, &ms, &size) ? ms : 0;
}

void CZinet::setTransferTimeOuts_ms(int32_t ms) {
  for (const DWORD option : kTransferTimeouts) setTimeOut_ms(option, ms);
}
