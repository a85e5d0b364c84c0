// CZinet: requests to a host, a port and an object path.

#include <limits>

#include "foundation/io/bytes.h"
#include "foundation/memory/guard.h"
#include "foundation/text/wide.h"
#include "platform/internet.h"
#include "tervane/foundation/http_client.h"

using namespace tervane;
using namespace Zinet;

namespace {

constexpr DWORD kRequestFlags =
    INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_AUTO_REDIRECT | INTERNET_FLAG_PRAGMA_NOCACHE;

// A line break would let the text add headers, or a second request, of its own.
bool hasLineBreak(const char* text) { return viewOf(text).find_first_of("\r\n") != std::string_view::npos; }

bool isServer(const char* host, int port) {
  return !viewOf(host).empty() && !hasLineBreak(host) && port >= 0 &&
         port <= std::numeric_limits<INTERNET_PORT>::max();
}

retValue send(const CZinetHandle& request, std::string_view headers, ByteView body) {
  const bool sent = HttpSendRequestA(request, headers.data(), static_cast<DWORD>(headers.size()),
                                     const_cast<uint8_t*>(body.data()), static_cast<DWORD>(body.size()));
  return sent ? kOk : kCannotSendRequest;
}

retValue sendPost(const CZinetHandle& request, const char* contentType, const CZiBuf& body) {
  if (hasLineBreak(contentType)) return kCannotSendRequest;
  return guarded(kOutOfMemory, [&] {
    const std::string header = std::string("Content-type: ").append(viewOf(contentType));
    return send(request, header, bytesAt(body.buf(), body.dataLen()));
  });
}

// The reply is emptied only now, because the request may have been made of its bytes.
retValue receive(retValue sendResult, const CZinetHandle& request, CZiBuf& reply) {
  reply.reset();
  return sendResult == kOk ? CZinet::httpReadRequestReturnData(request, reply) : sendResult;
}

}  // namespace

retValue CZinet::httpOpenRequest(const char* host, int port, const char* user, const char* password,
                                 const char* object, const char* verb, CZinetHandle& connection,
                                 CZinetHandle& request, bool secure) {
  request.close();
  connection.close();
  if (const retValue result = connectIfNeeded(); result != kOk) return result;
  if (!isServer(host, port)) return kCannotConnect;
  if (hasLineBreak(object) || hasLineBreak(verb)) return kCannotOpenRequest;

  const bool hasUser = !viewOf(user).empty();
  connection.handle() =
      InternetConnectA(session_, host, static_cast<INTERNET_PORT>(port), hasUser ? user : nullptr,
                       hasUser ? password : nullptr, INTERNET_SERVICE_HTTP, 0, 0);
  if (!connection.isConnected()) return kCannotConnect;

  const DWORD flags = kRequestFlags | (secure ? INTERNET_FLAG_SECURE : 0);
  request.handle() = HttpOpenRequestA(connection, verb, object, nullptr, nullptr, nullptr, flags, 0);
  if (request.isConnected()) return kOk;
  connection.close();
  return kCannotOpenRequest;
}

retValue CZinet::httpGet(const char* host, int port, const char* user, const char* password,
                         const char* object, CZiBuf& reply, bool secure) {
  CZinetHandle connection;
  CZinetHandle request;
  retValue result = httpOpenRequest(host, port, user, password, object, "GET", connection, request, secure);
  if (result == kOk) result = send(request, {}, {});
  return receive(result, request, reply);
}

retValue CZinet::httpPost(const char* host, int port, const char* user, const char* password,
                          const char* object, const char* contentType, const CZiBuf& body, CZiBuf& reply,
                          bool secure) {
  CZinetHandle connection;
  CZinetHandle request;
  retValue result = httpOpenRequest(host, port, user, password, object, "POST", connection, request, secure);
  if (result == kOk) result = sendPost(request, contentType, body);
  return receive(result, request, reply);
}
