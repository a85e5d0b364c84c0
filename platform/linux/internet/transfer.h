#pragma once

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/linux/types.h"

namespace tervane::platform {

/// What an internet handle has learnt about a request: a session hands it down to its connections, and a
/// connection to its requests, so that handles may be closed in any order.
struct HttpRequest {
  std::shared_ptr<CURLSH> cookies;
  std::string agent;
  std::string user;
  std::string password;
  std::string verb = "GET";
  std::string url;
  std::vector<std::string> headers;
};

/// Never null: throws std::bad_alloc instead.
std::shared_ptr<CURLSH> makeCookieStore();

/// One request and its reply. It advances only while somebody waits for it, so a body of any size streams
/// through a small buffer.
class Transfer {
 public:
  /// Throws std::bad_alloc.
  Transfer(const HttpRequest& request, std::string_view body);
  ~Transfer();
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  /// Sends the request. False if the headers of a reply did not come in full.
  bool awaitHeaders();
  /// The status line, then one line per header.
  const std::vector<std::string>& headerLines() const { return headerLines_; }
  long status() const;

  /// Returns the number of bytes copied, fewer than fit only at the end of the body or after an error.
  size_t read(std::span<char> buffer);

  /// The Windows code for what went wrong; ERROR_SUCCESS while nothing has.
  DWORD error() const;

 private:
  using Clock = std::chrono::steady_clock;

  void configure(const HttpRequest& request, std::string_view body);
  void addHeader(const char* line);

  template <class Condition>
  void advanceUntil(Condition isReached);
  void perform();
  /// In either direction, headers included.
  curl_off_t bytesMoved() const;
  bool hasTimedOut(Clock::duration silence) const;

  void receiveHeader(std::string_view line);
  void receiveBody(std::string_view bytes);
  template <void (Transfer::*receive)(std::string_view)>
  static size_t callback(char* bytes, size_t size, size_t count, void* transfer);

  std::shared_ptr<CURLSH> cookies_;
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> requestHeaders_{nullptr, curl_slist_free_all};
  std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi_{curl_multi_init(), curl_multi_cleanup};
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy_{curl_easy_init(), curl_easy_cleanup};
  curl_off_t bodySize_;
  bool answersChallenges_;

  std::vector<std::string> headerLines_;
  bool headersComplete_ = false;
  std::string received_;
  size_t consumed_ = 0;
  bool finished_ = false;
  CURLcode result_ = CURLE_OK;
};

}  // namespace tervane::platform
