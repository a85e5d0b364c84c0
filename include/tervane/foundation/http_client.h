#pragma once

#include <cstdint>

#include "tervane/foundation/export.h"
#include "tervane/foundation/http_buffer.h"
#include "tervane/foundation/http_result.h"
#include "tervane/foundation/wide_char.h"

/// The sole owner of one WinINet handle: a connection, a request or an open URL.
class TERVANE_API CZinetHandle {
 public:
  CZinetHandle() = default;
  /// A handle is never shared: a copy is empty, and assignment just closes the target.
  CZinetHandle(const CZinetHandle&) {}
  CZinetHandle& operator=(const CZinetHandle&);
  ~CZinetHandle();

  void close();
  bool isConnected() const { return handle_ != nullptr; }

  void*& handle() { return handle_; }
  void* handle() const { return handle_; }
  operator void*() const { return handle_; }

 private:
  friend class CZinet;

  void* handle_ = nullptr;
  // WinINet reports a broken connection as the end of the body; only this count tells the two apart.
  mutable int64_t bytesRead_ = 0;
};

#pragma pack(push, 1)

/// A blocking HTTP and HTTPS client, for one thread at a time. Certificates are always verified, and a body
/// that ends before its announced length is an error. (Noticing a cut in a chunked body is up to WinINet.)
///
/// 8-bit URLs are UTF-8 of at most 2083 bytes. A null or empty user means no credentials. Any operation can
/// also fail with kOutOfMemory, and those that connect by themselves with the errors of connect().
class TERVANE_API CZinet {
 public:
  CZinet() = default;
  explicit CZinet(const WideChar* appName);
  /// Both take the application name only; a session is never shared.
  CZinet(const CZinet& other);
  CZinet& operator=(const CZinet& other);
  ~CZinet();

  /// The user agent of the next session, cut to 99 characters.
  void setAppName(const WideChar* appName);

  /// Opens the session with the system's proxy settings and sets the time-outs, unless it is open already.
  /// Fails with kCannotDial or kCannotOpenSession. All operations but httpOpenFile() connect by themselves,
  /// with time-outs of 20 and 30 seconds.
  Zinet::retValue connect(int32_t connectTimeout_ms, int32_t transferTimeout_ms);
  void disConnect();
  /// Null when not connected.
  void* hInternet() const { return session_; }

  /// Time-outs are process-wide. `option` is 2 (connect), 5 (send), 6 (receive), 7 (data send) or 8 (data
  /// receive); any other is ignored and reads as 0.
  static void setTimeOut_ms(uint32_t option, int32_t ms);
  static int32_t getTimeOut_ms(uint32_t option);
  /// Sets options 5 to 8.
  static void setTransferTimeOuts_ms(int32_t ms);

  // Requests to a host. These follow no redirect and ignore the status: an error page is a reply too.

  /// Prepares a request for the caller to send. Fails with kCannotConnect or kCannotOpenRequest, also for a
  /// line break in `host`, `object` or `verb`, and leaves both handles empty then.
  Zinet::retValue httpOpenRequest(const char* host, int port, const char* user, const char* password,
                                  const char* object, const char* verb, CZinetHandle& connection,
                                  CZinetHandle& request, bool secure = false);
  /// Fails like httpOpenRequest(), or with kCannotSendRequest or kCannotReadReply.
  Zinet::retValue httpGet(const char* host, int port, const char* user, const char* password,
                          const char* object, CZiBuf& reply, bool secure = false);
  /// The same; a line break in `contentType` gives kCannotSendRequest. `reply` may be `body`.
  Zinet::retValue httpPost(const char* host, int port, const char* user, const char* password,
                           const char* object, const char* contentType, const CZiBuf& body, CZiBuf& reply,
                           bool secure = false);

  // Downloads by URL. These follow redirects, though never from HTTPS to HTTP, and send the credentials (as
  // Basic authorization) only to the host and port of the URL given.

  /// Opens the URL for reading if the server answers 200. Otherwise `file` is empty and the result is
  /// kNotConnected, kBadUrl, kFailed, kUnauthorized or kBadStatus.
  Zinet::retValue httpOpenFile(const WideChar* url, const char* user, const char* password,
                               CZinetHandle& file);
  Zinet::retValue httpOpenFile(const char* url, const char* user, const char* password, CZinetHandle& file);

  /// Reads the whole resource. Fails like httpOpenFile(); after a failure midway `out` holds what came.
  Zinet::retValue httpLoadFile(const WideChar* url, const char* user, const char* password, CZiBuf& out);
  Zinet::retValue httpLoadFile(const char* url, const char* user, const char* password, CZiBuf& out);
  Zinet::retValue httpLoadFile(const WideChar* url, CZiBuf& out);
  Zinet::retValue httpLoadFile(const char* url, CZiBuf& out);

  /// Saves the resource by CZiBuf::writeToFile() once all of it has come.
  Zinet::retValue httpLoadFileTo(const WideChar* url, const char* user, const char* password,
                                 const WideChar* path);
  Zinet::retValue httpLoadFileTo(const char* url, const char* user, const char* password,
                                 const WideChar* path);
  Zinet::retValue httpLoadFileTo(const WideChar* url, const WideChar* path);
  Zinet::retValue httpLoadFileTo(const char* url, const WideChar* path);

  // The reply to a sent request or an open URL. Read a body through these alone: bytes that the caller takes
  // from the handle directly count as missing.

  /// Sets `out` to the rest of the body; kCannotReadReply for any failure.
  static Zinet::retValue httpReadRequestReturnData(const CZinetHandle& request, CZiBuf& out);
  /// Appends up to 1000 bytes to `out`; kEndOfData when none are left, or kFailed.
  static Zinet::retValue httpReadNextDataBlock(const CZinetHandle& request, CZiBuf& out);
  /// The status line and the headers, joined by "\r\n"; kFailed also when they exceed 4000 bytes.
  static Zinet::retValue httpQueryHeader(const CZinetHandle& request, CZiBuf& out);
  /// Empty when the reply names no type. Fails with kNoRequest, or kCannotQueryHeader beyond 198 bytes.
  static Zinet::retValue httpGetResultContentType(const CZinetHandle& request, CZiBuf& out);
  /// `infoLevel` is one of WinINet's HTTP_QUERY_ numbers. `value` is 0 after kFailed.
  static Zinet::retValue httpQueryNmbInfo(const CZinetHandle& request, uint32_t infoLevel, uint32_t& value);

 private:
  Zinet::retValue connectIfNeeded();

  WideChar appName_[100] = {};
  void* session_ = nullptr;
};

#pragma pack(pop)

static_assert(sizeof(CZinet) == 208);
