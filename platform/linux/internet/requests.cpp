// Opening sessions, connections and requests, and sending them.

#include <strings.h>

#include <algorithm>

#include "platform/linux/internet/handles.h"
#include "platform/linux/user/text.h"

using namespace tervane::platform;

namespace {

constexpr DWORD kTerminatedText = 0xFFFFFFFF;

HINTERNET noHandle(DWORD error) {
  SetLastError(error);
  return nullptr;
}

std::string_view textOf(const char* text) { return text != nullptr ? text : ""; }

bool containsAny(std::string_view text, std::string_view characters) {
  return text.find_first_of(characters) != std::string_view::npos;
}

bool isHttpUrl(const char* url) {
  const auto startsWith = [url](std::string_view start) {
    return strncasecmp(url, start.data(), start.size()) == 0;
  };
  return startsWith("http://") || startsWith("https://");
}

// The brackets keep the colons of an IPv6 address apart from the port: "::1" with port 8080
// becomes "[::1]:8080". Port 0 adds nothing, which leaves the scheme's default.
std::string serverOf(std::string_view host, INTERNET_PORT port) {
  const bool isBareIpv6 = containsAny(host, ":") && !host.starts_with('[');
  const std::string name = isBareIpv6 ? std::string("[").append(host).append("]") : std::string(host);
  return port != 0 ? name + ':' + std::to_string(port) : name;
}

// An empty object gives "/", and "a b" gives "/a%20b". Other characters pass unchanged, so escapes
// already present are not escaped twice.
std::string pathOf(std::string_view object) {
  std::string path = object.starts_with('/') ? "" : "/";
  for (const char& c : object) path += c == ' ' ? std::string_view("%20") : std::string_view(&c, 1);
  return path;
}

/// Null for flags that ask for what this layer cannot do.
std::unique_ptr<InternetHandle> makeRequest(const InternetHandle& parent, std::string url, DWORD flags) {
  // Replies that redirect are handed to the caller as they are, so a caller who has not agreed to
  // that is refused.
  if ((flags & INTERNET_FLAG_NO_AUTO_REDIRECT) == 0) return nullptr;
  // The request settings are copied from the parent, among them the cookies, agent and
  // credentials. The new handle keeps no pointer to its parent.
  std::unique_ptr<InternetHandle> handle(new InternetHandle{InternetHandle::kRequest, parent.request});
  handle->request.url = std::move(url);
  if (flags & INTERNET_FLAG_PRAGMA_NOCACHE) handle->request.headers.emplace_back("Pragma: no-cache");
  return handle;
}

// Splits at either character of a line break, so "A: 1\r\nB: 2" yields an empty piece between the
// two headers, which is skipped. Null headers add nothing, whatever the length says.
void addHeaderLines(HttpRequest& request, const char* headers, DWORD length) {
  if (headers == nullptr) return;
  std::string_view rest = length == kTerminatedText ? headers : std::string_view(headers, length);
  while (!rest.empty()) {
    const std::string_view line = rest.substr(0, rest.find_first_of("\r\n"));
    rest.remove_prefix(std::min(line.size() + 1, rest.size()));
    if (!line.empty()) request.headers.emplace_back(line);
  }
}

BOOL sendRequest(InternetHandle& handle, const char* headers, DWORD headersLength, std::string_view body) {
  // The former reply goes first. If this send fails, the handle has no transfer and reading from
  // it fails with ERROR_INTERNET_INCORRECT_HANDLE_STATE.
  handle.transfer.reset();
  // The extra headers go into a copy, so they hold for this send alone and do not pile up when the
  // handle is sent again.
  HttpRequest request = handle.request;
  // A line break in the agent would end its header and start another.
  if (containsAny(request.agent, "\r\n")) return failWith(ERROR_HTTP_INVALID_HEADER);
  addHeaderLines(request, headers, headersLength);

  auto transfer = std::make_unique<Transfer>(request, body);
  if (!transfer->awaitHeaders()) return failWith(transfer->error());
  // Stored only now that the headers are there, which lets the reading functions take a non-null
  // transfer as proof of a reply.
  handle.transfer = std::move(transfer);
  return TRUE;
}

}  // namespace

HINTERNET InternetOpenW(const WCHAR* agent, DWORD accessType, const WCHAR*, const WCHAR*, DWORD flags) {
  if (accessType != INTERNET_OPEN_TYPE_PRECONFIG || flags != 0) return noHandle(ERROR_INVALID_PARAMETER);
  // There is no parent handle here, so withInternetHandle cannot catch the lack of memory for this
  // function.
  try {
    HttpRequest request{.cookies = makeCookieStore(), .agent = printableUtf8(agent != nullptr ? agent : u"")};
    return new InternetHandle{InternetHandle::kSession, std::move(request)};
  } catch (const std::bad_alloc&) {
    return noHandle(ERROR_NOT_ENOUGH_MEMORY);
  }
}

HINTERNET InternetConnectA(HINTERNET session, const char* host, INTERNET_PORT port, const char* user,
                           const char* password, DWORD service, DWORD, DWORD_PTR) {
  // The stated return type is also what withInternetHandle value-initialises when it fails, which
  // gives the caller a null handle.
  return withInternetHandle(
      session, InternetHandle::kSession, [&](const InternetHandle& parent) -> HINTERNET {
        // These characters would turn the rest of the name into another part of the URL.
        const bool isHost = !textOf(host).empty() && !containsAny(host, "/\\?#@");
        if (service != INTERNET_SERVICE_HTTP || !isHost) return noHandle(ERROR_INVALID_PARAMETER);
        // Starts from the session's settings and adds the server and credentials, which each
        // request opened from this connection copies in turn.
        InternetHandle connection{InternetHandle::kConnection, parent.request, serverOf(host, port)};
        connection.request.user = textOf(user);
        connection.request.password = textOf(password);
        return new InternetHandle(std::move(connection));
      });
}

HINTERNET HttpOpenRequestA(HINTERNET connection, const char* verb, const char* object, const char*,
                           const char*, const char**, DWORD flags, DWORD_PTR) {
  return withInternetHandle(
      connection, InternetHandle::kConnection, [&](const InternetHandle& parent) -> HINTERNET {
        const char* scheme = flags & INTERNET_FLAG_SECURE ? "https://" : "http://";
        auto handle = makeRequest(parent, scheme + parent.server + pathOf(textOf(object)), flags);
        // A space or line break in the verb would shift the parts of the request line.
        if (!handle || containsAny(textOf(verb), " \r\n")) return noHandle(ERROR_INVALID_PARAMETER);
        // Without a verb the request keeps the one it copied from the connection.
        if (!textOf(verb).empty()) handle->request.verb = verb;
        return handle.release();
      });
}

BOOL HttpSendRequestA(HINTERNET request, const char* headers, DWORD headersLength, void* body,
                      DWORD bodySize) {
  return withInternetHandle(request, InternetHandle::kRequest, [&](InternetHandle& handle) {
    // A null body counts as empty, whatever its stated size.
    const std::string_view bytes(static_cast<const char*>(body), body != nullptr ? bodySize : 0);
    return sendRequest(handle, headers, headersLength, bytes);
  });
}

// Opens and sends in one step, without a connection handle. The URL is used as given, without the
// escaping that pathOf does.
HINTERNET InternetOpenUrlA(HINTERNET session, const char* url, const char* headers, DWORD headersLength,
                           DWORD flags, DWORD_PTR) {
  return withInternetHandle(
      session, InternetHandle::kSession, [&](const InternetHandle& parent) -> HINTERNET {
        if (url == nullptr || !isHttpUrl(url)) return noHandle(ERROR_INTERNET_UNRECOGNIZED_SCHEME);
        auto handle = makeRequest(parent, url, flags);
        if (!handle) return noHandle(ERROR_INVALID_PARAMETER);
        // The caller owns the handle only after a successful send; otherwise the request is
        // deleted here.
        return sendRequest(*handle, headers, headersLength, {}) ? handle.release() : nullptr;
      });
}

BOOL InternetCloseHandle(HINTERNET handle) {
  if (handle == nullptr) return failWith(ERROR_INVALID_HANDLE);
  delete static_cast<InternetHandle*>(handle);
  return TRUE;
}
