/*
 * Canonicalizes and combines URLs by way of libcurl's URL parser. Both entry points turn their
 * UTF-16 input into tidied UTF-8, pass it through resolved, and let deliver convert the result
 * back and report its length. They part over malformed input: UrlCanonicalizeW hands back the
 * tidied text, while UrlCombineW fails with E_INVALIDARG.
 */
#include <curl/curl.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <new>
#include <optional>

#include "platform/linux/internet/internet.h"
#include "platform/linux/kernel/kernel.h"
#include "platform/linux/user/text.h"
#include "platform/linux/without_throwing.h"

using namespace tervane::platform;

namespace {

/// Without the white space around it, and with slashes for the backslashes before the query.
std::string tidied(const WCHAR* url) {
  constexpr const char* kWhiteSpace = " \t\r\n";
  std::string text = printableUtf8(url);
  // For text of white space alone the search gives npos, and npos + 1 is 0, so everything is
  // erased.
  text.erase(text.find_last_not_of(kWhiteSpace) + 1);
  text.erase(0, text.find_first_not_of(kWhiteSpace));
  const auto pathEnd = std::ranges::find_first_of(text, std::string_view("?#"));
  std::replace(text.begin(), pathEnd, '\\', '/');
  return text;
}

/// Applies each reference to the URL that those before it make. Empty if one is malformed.
std::optional<std::string> resolved(std::initializer_list<std::string> references) {
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
  if (!url) throw std::bad_alloc();
  for (const std::string& reference : references) {
    constexpr unsigned kLenient = CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE;
    // On a handle that already holds a URL, this resolves a relative reference against it; the
    // first reference must therefore be absolute.
    if (curl_url_set(url.get(), CURLUPART_URL, reference.c_str(), kLenient) != CURLUE_OK) return std::nullopt;
  }
  char* text = nullptr;
  if (curl_url_get(url.get(), CURLUPART_URL, &text, 0) != CURLUE_OK) return std::nullopt;
  const std::unique_ptr<char, decltype(&curl_free)> owner(text, curl_free);
  return text;
}

// On entry `size` counts the terminator, on success it does not: "ab" needs 3 units, so a size of
// 2 becomes 3 with E_POINTER, and a size of 3 becomes 2 with S_OK.
HRESULT deliver(const std::string& url, WCHAR* buffer, DWORD& size) {
  const auto needed = static_cast<DWORD>(MultiByteToWideChar(CP_UTF8, 0, url.c_str(), -1, nullptr, 0));
  if (needed > size) {
    size = needed;
    return E_POINTER;
  }
  if (MultiByteToWideChar(CP_UTF8, 0, url.c_str(), -1, buffer, needed) == 0) return E_OUTOFMEMORY;
  size = needed - 1;
  return S_OK;
}

}  // namespace

HRESULT UrlCanonicalizeW(const WCHAR* url, WCHAR* buffer, DWORD* size, DWORD flags) {
  if (url == nullptr || buffer == nullptr || size == nullptr || flags != 0) return E_INVALIDARG;
  return withoutThrowing(E_OUTOFMEMORY, [&] {
    const std::string text = tidied(url);
    return deliver(resolved({text}).value_or(text), buffer, *size);
  });
}

HRESULT UrlCombineW(const WCHAR* base, const WCHAR* relative, WCHAR* buffer, DWORD* size, DWORD flags) {
  if (!base || !relative || !buffer || !size || flags != 0) return E_INVALIDARG;
  return withoutThrowing(E_OUTOFMEMORY, [&] {
    const std::optional<std::string> url = resolved({tidied(base), tidied(relative)});
    return url ? deliver(*url, buffer, *size) : E_INVALIDARG;
  });
}
