/*
 * Decodes URLs from UTF-8, brings them into canonical form, resolves redirects and compares
 * servers. canonicalUrl() and redirectTarget() let the system write wide text into a fixed
 * UrlBuffer, then pass it to finished(), which turns it into percent-encoded ASCII and checks its
 * length. The functions share no state, and malformed input gives an empty optional.
 */
#include "foundation/http/url.h"

#include <array>
#include <bit>

#include "foundation/io/hex.h"
#include "foundation/text/letter_case.h"
#include "platform/internet.h"

namespace tervane::http {
namespace {

constexpr size_t kMaxUtf8Length = 2083;
constexpr size_t kMaxCanonicalLength = 4167;

constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kSurrogatePayload = (1 << kSurrogateBits) - 1;

using UrlBuffer = std::array<WideChar, kMaxCanonicalLength + 1>;

// A code point beyond 16 bits becomes two units: U+1F600 has the offset 0xF600, which splits into
// 0x3D and 0x200 and gives D83D DE00.
void appendCodePoint(WideString& text, char32_t codePoint) {
  if (codePoint < kFirstSupplementary) {
    text += static_cast<WideChar>(codePoint);
    return;
  }
  const char32_t offset = codePoint - kFirstSupplementary;
  text += static_cast<WideChar>(kLeadingSurrogate + (offset >> kSurrogateBits));
  text += static_cast<WideChar>(kTrailingSurrogate + (offset & kSurrogatePayload));
}

// Done here because the systems disagree on what they escape, and in which encoding.
std::string percentEncoded(std::string_view bytes) {
  std::string encoded;
  for (const uint8_t byte : bytes) {
    // The percent sign passes unchanged, so escapes already present are not escaped twice. An é,
    // in UTF-8 the bytes C3 A9, becomes %C3%A9.
    if (byte > ' ' && byte <= '~') {
      encoded += static_cast<char>(byte);
    } else {
      char escape[] = "%00";
      // Overwrites the two zeros and leaves the terminator, which the append below relies on.
      encodeHex({&byte, 1}, escape + 1);
      encoded += escape;
    }
  }
  return encoded;
}

std::optional<std::string> finished(const UrlBuffer& buffer) {
  std::string url = percentEncoded(toNarrow(viewOfField(buffer.data(), buffer.size()), kCodePageUtf8));
  // Checked after encoding, which can make one byte into three characters.
  if (url.empty() || url.size() > kMaxCanonicalLength) return std::nullopt;
  return url;
}

bool hasScheme(std::string_view url, std::string_view scheme) {
  return equalIgnoringAsciiCase(url.substr(0, url.find("://")), scheme);
}

std::string_view authorityOf(std::string_view url) {
  constexpr std::string_view kSeparator = "://";
  const size_t separator = url.find(kSeparator);
  if (separator != std::string_view::npos) url.remove_prefix(separator + kSeparator.size());
  return url.substr(0, url.find_first_of("/?#"));
}

}  // namespace

std::optional<WideString> decodeUrl(std::string_view utf8) {
  if (utf8.size() > kMaxUtf8Length) return std::nullopt;
  WideString url;
  while (!utf8.empty()) {
    const auto lead = static_cast<uint8_t>(utf8.front());
    const auto leadingOnes = static_cast<size_t>(std::countl_one(lead));
    // A lead byte has as many leading ones as its sequence has bytes. Continuation bytes have one,
    // and these, like bytes with five or more, are taken singly.
    const size_t length = leadingOnes >= 2 && leadingOnes <= 4 ? leadingOnes : 1;
    if (length > utf8.size()) return std::nullopt;

    // The mask keeps the payload of the lead byte. For C3 A9 the length is 2, C3 & 1F gives 3, and
    // 3 << 6 | 29 gives E9.
    char32_t codePoint = length > 1 ? lead & (0x7F >> length) : lead;
    for (const char next : utf8.substr(1, length - 1)) codePoint = codePoint << 6 | (next & 0x3F);
    // Four bytes can encode numbers up to 0x1FFFFF, beyond Unicode. A zero would end the text
    // early where it is passed on as a C string.
    if (codePoint == 0 || codePoint > kLastCodePoint) return std::nullopt;
    appendCodePoint(url, codePoint);
    utf8.remove_prefix(length);
  }
  return url;
}

std::optional<std::string> canonicalUrl(WideView url) {
  UrlBuffer buffer{};
  // Counted in characters, with the terminator. A longer result makes the call fail instead of
  // being cut.
  DWORD size = buffer.size();
  if (UrlCanonicalizeW(WideString(url).c_str(), buffer.data(), &size, 0) != S_OK) return std::nullopt;
  return finished(buffer);
}

std::optional<std::string> redirectTarget(std::string_view from, std::string_view location) {
  const WideString base = toWide(from, kCodePageUtf8);
  // Encoding comes first, so that the conversion sees only ASCII even if the header holds bytes
  // that are not valid UTF-8.
  const WideString relative = toWide(percentEncoded(location), kCodePageUtf8);
  UrlBuffer buffer{};
  DWORD size = buffer.size();
  if (UrlCombineW(base.c_str(), relative.c_str(), buffer.data(), &size, 0) != S_OK) return std::nullopt;

  std::optional<std::string> target = finished(buffer);
  if (!target) return std::nullopt;
  // Tested on the combined URL, since a relative location takes its scheme from the base.
  const bool allowed = hasScheme(*target, "https") || (hasScheme(*target, "http") && hasScheme(from, "http"));
  return allowed ? target : std::nullopt;
}

bool haveSameServer(std::string_view first, std::string_view second) {
  return equalIgnoringAsciiCase(authorityOf(first), authorityOf(second));
}

}  // namespace tervane::http
