// CZinet: reading the body and the headers of a reply.

#include "foundation/http/reply.h"

#include <algorithm>
#include <array>

#include "foundation/http/reply_field.h"
#include "foundation/text/parse.h"

using namespace tervane;
using namespace tervane::http;
using namespace Zinet;

namespace {

constexpr size_t kBlockSize = 1000;
constexpr int kMaxBlocks = 1'000'000;
constexpr size_t kMaxRawHeadersLength = 3999;
constexpr size_t kMaxContentTypeLength = 198;
constexpr size_t kMaxShortFieldLength = 100;

using ShortField = ReplyField<kMaxShortFieldLength>;

/// The size that the reply promises for its body; 0 when it promises none.
int64_t announcedLength(const CZinetHandle& request) {
  uint32_t status = 0;
  CZinet::httpQueryNmbInfo(request, HTTP_QUERY_STATUS_CODE, status);
  const bool hasNoBody = status == kStatusNoContent || status == kStatusNotModified ||
                         ShortField(request, HTTP_QUERY_REQUEST_METHOD).text() == "HEAD";
  if (hasNoBody || ShortField(request, HTTP_QUERY_TRANSFER_ENCODING).isRead()) return 0;
  return parseInt64(ShortField(request, HTTP_QUERY_CONTENT_LENGTH).text()).value;
}

retValue appendText(CZiBuf& out, std::string_view text) {
  return out.append(reinterpret_cast<const unsigned char*>(text.data()), static_cast<int32_t>(text.size()));
}

}  // namespace

retValue tervane::http::readBody(const CZinetHandle& request, CZiBuf& out) {
  for (int block = 0; block < kMaxBlocks; ++block) {
    const retValue result = CZinet::httpReadNextDataBlock(request, out);
    if (result != kOk) return result == kEndOfData ? kOk : result;
  }
  return kFailed;
}

retValue CZinet::httpReadRequestReturnData(const CZinetHandle& request, CZiBuf& out) {
  out.reset();
  return readBody(request, out) == kOk ? kOk : kCannotReadReply;
}

retValue CZinet::httpReadNextDataBlock(const CZinetHandle& request, CZiBuf& out) {
  std::array<unsigned char, kBlockSize> block;
  DWORD count = 0;
  if (!InternetReadFile(request, block.data(), block.size(), &count)) return kFailed;
  if (count == 0) return request.bytesRead_ < announcedLength(request) ? kFailed : kEndOfData;
  request.bytesRead_ += count;
  return out.append(block.data(), static_cast<int32_t>(count));
}

retValue CZinet::httpQueryHeader(const CZinetHandle& request, CZiBuf& out) {
  out.reset();
  const ReplyField<kMaxRawHeadersLength> headers(request, HTTP_QUERY_RAW_HEADERS);
  if (!headers.isRead()) return kFailed;

  for (std::string_view rest = headers.text(); !rest.empty();) {
    const std::string_view line = rest.substr(0, rest.find('\0'));
    rest.remove_prefix(std::min(line.size() + 1, rest.size()));
    if (line.empty()) continue;
    if (out.dataLen() > 0 && out.appendSz("\r\n") != kOk) return kOutOfMemory;
    if (appendText(out, line) != kOk) return kOutOfMemory;
  }
  return kOk;
}

retValue CZinet::httpGetResultContentType(const CZinetHandle& request, CZiBuf& out) {
  out.reset();
  if (!request.isConnected()) return kNoRequest;
  const ReplyField<kMaxContentTypeLength> type(request, HTTP_QUERY_CONTENT_TYPE);
  return type.isRead() || type.isAbsent() ? appendText(out, type.text()) : kCannotQueryHeader;
}

retValue CZinet::httpQueryNmbInfo(const CZinetHandle& request, uint32_t infoLevel, uint32_t& value) {
  DWORD number = 0;
  DWORD size = sizeof number;
  const bool found = HttpQueryInfoA(request, infoLevel | HTTP_QUERY_FLAG_NUMBER, &number, &size, nullptr);
  value = found ? number : 0;
  return found ? kOk : kFailed;
}
