#pragma once

#include <string_view>

#include "platform/internet.h"

namespace tervane::http {

/// One text that WinINet knows about a reply, chosen by an HTTP_QUERY_ level. Allocates nothing.
template <size_t kMaxLength>
class ReplyField {
 public:
  ReplyField(HINTERNET request, DWORD level) {
    isRead_ = HttpQueryInfoA(request, level, text_, &length_, nullptr);
    isAbsent_ = !isRead_ && GetLastError() == ERROR_HTTP_HEADER_NOT_FOUND;
  }

  /// False when the text is absent or too long, or the query failed.
  bool isRead() const { return isRead_; }
  bool isAbsent() const { return isAbsent_; }
  /// Empty unless read.
  std::string_view text() const { return {text_, isRead_ ? length_ : 0}; }

 private:
  char text_[kMaxLength + 1];
  DWORD length_ = sizeof text_;
  bool isRead_;
  bool isAbsent_;
};

}  // namespace tervane::http
