// Reading the body and the headers of a reply.

#include <strings.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>

#include "platform/linux/internet/handles.h"

using namespace tervane::platform;

namespace {

// The colon belongs to `start`, so that a longer header name with the same beginning does not
// match.
struct NamedHeader {
  DWORD level;
  std::string_view start;
};

constexpr NamedHeader kNamedHeaders[] = {
    {HTTP_QUERY_CONTENT_TYPE, "Content-Type:"},
    {HTTP_QUERY_CONTENT_LENGTH, "Content-Length:"},
    {HTTP_QUERY_EXPIRES, "Expires:"},
    {HTTP_QUERY_LOCATION, "Location:"},
    {HTTP_QUERY_RETRY_AFTER, "Retry-After:"},
    {HTTP_QUERY_AGE, "Age:"},
    {HTTP_QUERY_TRANSFER_ENCODING, "Transfer-Encoding:"},
};

// Takes the first matching line and trims the blanks around its value: "content-length:  42 "
// gives "42". An empty value is still a result, while nullopt means that there is no such header.
std::optional<std::string> headerValue(const Transfer& transfer, std::string_view start) {
  for (const std::string& line : transfer.headerLines()) {
    if (strncasecmp(line.c_str(), start.data(), start.size()) != 0) continue;
    const size_t first = line.find_first_not_of(" \t", start.size());
    return first != std::string::npos ? line.substr(first, line.find_last_not_of(" \t") + 1 - first) : "";
  }
  return std::nullopt;
}

// Each line ends with a null. The terminator that deliverText adds then closes the list with a
// second one.
std::string rawHeaders(const Transfer& transfer) {
  std::string raw;
  for (const std::string& line : transfer.headerLines()) raw.append(line).push_back('\0');
  return raw;
}

// The handle must have its transfer, which HttpQueryInfoA checks first. An unknown level ends as
// nullopt, just like an absent header.
std::optional<std::string> infoText(const InternetHandle& handle, DWORD level) {
  const Transfer& transfer = *handle.transfer;
  if (level == HTTP_QUERY_REQUEST_METHOD) return handle.request.verb;
  if (level == HTTP_QUERY_STATUS_CODE) return std::to_string(transfer.status());
  if (level == HTTP_QUERY_RAW_HEADERS) return rawHeaders(transfer);
  const auto* named = std::ranges::find(kNamedHeaders, level, &NamedHeader::level);
  return named != std::end(kNamedHeaders) ? headerValue(transfer, named->start) : std::nullopt;
}

BOOL deliver(const void* value, size_t valueSize, void* buffer, DWORD& size) {
  // This has to be worked out before `size`, which comes in as the room available, is overwritten
  // with the room needed.
  const bool fits = buffer != nullptr && valueSize <= size;
  size = static_cast<DWORD>(valueSize);
  if (!fits) return failWith(ERROR_INSUFFICIENT_BUFFER);
  std::memcpy(buffer, value, valueSize);
  return TRUE;
}

// On failure `size` counts the terminator, on success it does not: "200" asks for 4 bytes but
// reports a length of 3.
BOOL deliverText(const std::string& text, void* buffer, DWORD& size) {
  if (!deliver(text.c_str(), text.size() + 1, buffer, size)) return FALSE;
  --size;
  return TRUE;
}

// Parsing stops at the first character that is no digit, so "120 s" gives 120. Text that does not
// begin with a digit, or a number too large for a DWORD, is an invalid header.
BOOL deliverNumber(const std::string& text, void* buffer, DWORD& size) {
  DWORD number = 0;
  const bool isNumber = std::from_chars(text.data(), text.data() + text.size(), number).ec == std::errc();
  return isNumber ? deliver(&number, sizeof number, buffer, size) : failWith(ERROR_HTTP_INVALID_HEADER);
}

}  // namespace

BOOL InternetReadFile(HINTERNET request, void* buffer, DWORD size, DWORD* count) {
  if (buffer == nullptr || count == nullptr) return failWith(ERROR_INVALID_PARAMETER);
  *count = 0;
  return withInternetHandle(request, InternetHandle::kRequest, [&](const InternetHandle& handle) {
    if (!handle.transfer) return failWith(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
    *count = static_cast<DWORD>(handle.transfer->read({static_cast<char*>(buffer), size}));
    const DWORD error = handle.transfer->error();
    // Bytes that came before an error are handed over as a success, and the error shows once a
    // call reads nothing. A count of 0 with TRUE is the end of the body.
    return *count > 0 || error == ERROR_SUCCESS ? TRUE : failWith(error);
  });
}

BOOL HttpQueryInfoA(HINTERNET request, DWORD level, void* buffer, DWORD* size, DWORD* index) {
  // Only the first header of a name can be had, so any index other than 0 is refused.
  if (size == nullptr || (index != nullptr && *index != 0)) return failWith(ERROR_INVALID_PARAMETER);
  return withInternetHandle(request, InternetHandle::kRequest, [&](const InternetHandle& handle) {
    if (!handle.transfer) return failWith(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
    // The number flag only selects the output format and must be removed before the level is
    // looked up.
    const std::optional<std::string> text = infoText(handle, level & ~HTTP_QUERY_FLAG_NUMBER);
    if (!text) return failWith(ERROR_HTTP_HEADER_NOT_FOUND);
    return level & HTTP_QUERY_FLAG_NUMBER ? deliverNumber(*text, buffer, *size)
                                          : deliverText(*text, buffer, *size);
  });
}
