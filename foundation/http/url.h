#pragma once

// URLs of the HTTP client. A canonical URL is printable ASCII without spaces, so it cannot break a request
// line. Everything here can throw std::bad_alloc.

#include <optional>

#include "foundation/text/wide.h"

namespace tervane::http {

/// Decodes UTF-8 leniently: a byte that starts no sequence stands for the character of that number. Empty
/// when the URL is too long, or a sequence is cut short or stands for no character.
std::optional<WideString> decodeUrl(std::string_view utf8);

/// Empty when the URL is malformed or too long.
std::optional<std::string> canonicalUrl(WideView url);

/// The canonical URL that a Location header in the reply for `from` points to. Empty when it is malformed
/// or too long, is neither HTTP nor HTTPS, or would leave HTTPS.
std::optional<std::string> redirectTarget(std::string_view from, std::string_view location);

/// Whether two canonical URLs spell the same host and port.
bool haveSameServer(std::string_view first, std::string_view second);

}  // namespace tervane::http
