// CZinet: downloads by URL.

#include <algorithm>

#include "foundation/http/reply.h"
#include "foundation/http/reply_field.h"
#include "foundation/http/url.h"
#include "foundation/io/base64.h"
#include "foundation/memory/guard.h"

using namespace tervane;
using namespace tervane::http;
using namespace Zinet;

namespace {

// Redirects are followed here and not by WinINet, which would repeat the credentials to any host.
constexpr DWORD kUrlFlags = INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE |
                            INTERNET_FLAG_TRANSFER_BINARY | INTERNET_FLAG_NO_AUTO_REDIRECT;
constexpr uint32_t kRedirectStatuses[] = {301, 302, 303, 307, 308};
constexpr int kMaxRedirects = 50;
constexpr size_t kMaxLocationLength = 4167;
constexpr size_t kMaxAuthorizedUrlLength = 2082;

bool isRedirect(uint32_t status) { return std::ranges::count(kRedirectStatuses, status) > 0; }

retValue resultOfStatus(uint32_t status) {
  if (status == kStatusOk) return kOk;
  return status == kStatusUnauthorized ? kUnauthorized : kBadStatus;
}

std::string authorizationHeader(std::string_view user, std::string_view password) {
  const std::string credentials = std::string(user).append(":").append(password);
  std::string encoded(base64Length(credentials.size()), '\0');
  encodeBase64(bytesAt(credentials.data(), std::ssize(credentials)), encoded.data());
  return "Authorization: Basic " + encoded;
}

/// Leaves the handle of the last reply in `file`, whatever its status.
retValue followRedirects(HINTERNET session, const std::string& firstUrl, const std::string& authorization,
                         CZinetHandle& file) {
  std::optional<std::string> url = firstUrl;
  for (int redirects = 0; url && redirects <= kMaxRedirects; ++redirects) {
    const std::string_view header = haveSameServer(*url, firstUrl) ? authorization : std::string_view();
    file.close();
    file.handle() = InternetOpenUrlA(session, url->c_str(), header.empty() ? nullptr : header.data(),
                                     static_cast<DWORD>(header.size()), kUrlFlags, 0);
    uint32_t status = 0;
    if (CZinet::httpQueryNmbInfo(file, HTTP_QUERY_STATUS_CODE, status) != kOk) return kFailed;

    const ReplyField<kMaxLocationLength> location(file, HTTP_QUERY_LOCATION);
    if (!isRedirect(status) || location.isAbsent()) return resultOfStatus(status);
    url = location.isRead() ? redirectTarget(*url, location.text()) : std::nullopt;
  }
  return kFailed;
}

retValue openUrl(HINTERNET session, WideView givenUrl, std::string_view user, std::string_view password,
                 CZinetHandle& file) {
  std::optional<std::string> url = canonicalUrl(givenUrl);
  if (!url) return kBadUrl;
  if (user.empty()) return followRedirects(session, *url, {}, file);

  if (url->size() > kMaxAuthorizedUrlLength) return kBadUrl;
  std::ranges::replace(*url, '\\', '/');
  return followRedirects(session, *url, authorizationHeader(user, password), file);
}

template <class Char>
retValue load(CZinet& client, retValue connectResult, const Char* url, const char* user, const char* password,
              CZiBuf& out) {
  CZinetHandle file;
  const retValue result =
      connectResult == kOk ? client.httpOpenFile(url, user, password, file) : connectResult;
  // Emptied only now, because the URL may be the text of `out`.
  out.reset();
  return result == kOk ? readBody(file, out) : result;
}

template <class Char>
retValue save(CZinet& client, const Char* url, const char* user, const char* password, const WideChar* path) {
  if (viewOf(path).empty()) return kNoFileName;
  CZiBuf content;
  const retValue result = client.httpLoadFile(url, user, password, content);
  return result == kOk ? content.writeToFile(path) : result;
}

}  // namespace

retValue CZinet::httpOpenFile(const WideChar* url, const char* user, const char* password,
                              CZinetHandle& file) {
  file.close();
  if (session_ == nullptr) return kNotConnected;
  const retValue result = guarded(
      kOutOfMemory, [&] { return openUrl(session_, viewOf(url), viewOf(user), viewOf(password), file); });
  if (result != kOk) file.close();
  return result;
}

retValue CZinet::httpOpenFile(const char* url, const char* user, const char* password, CZinetHandle& file) {
  file.close();
  return guarded(kOutOfMemory, [&] {
    const std::optional<WideString> decoded = decodeUrl(viewOf(url));
    return decoded ? httpOpenFile(decoded->c_str(), user, password, file) : kBadUrl;
  });
}

retValue CZinet::httpLoadFile(const WideChar* url, const char* user, const char* password, CZiBuf& out) {
  return load(*this, connectIfNeeded(), url, user, password, out);
}

retValue CZinet::httpLoadFile(const char* url, const char* user, const char* password, CZiBuf& out) {
  return load(*this, connectIfNeeded(), url, user, password, out);
}

retValue CZinet::httpLoadFile(const WideChar* url, CZiBuf& out) { return httpLoadFile(url, "", "", out); }

retValue CZinet::httpLoadFile(const char* url, CZiBuf& out) { return httpLoadFile(url, "", "", out); }

retValue CZinet::httpLoadFileTo(const WideChar* url, const char* user, const char* password,
                                const WideChar* path) {
  return save(*this, url, user, password, path);
}

retValue CZinet::httpLoadFileTo(const char* url, const char* user, const char* password,
                                const WideChar* path) {
  return save(*this, url, user, password, path);
}

retValue CZinet::httpLoadFileTo(const WideChar* url, const WideChar* path) {
  return save(*this, url, "", "", path);
}

retValue CZinet::httpLoadFileTo(const char* url, const WideChar* path) {
  return save(*this, url, "", "", path);
}
