/*
 * Carries one HTTP exchange over libcurl's multi interface, moved forward by the thread that waits
 * for it. The constructor sets the options and attaches the easy handle; awaitHeaders and read
 * then loop in advanceUntil, and within its calls to perform libcurl hands lines to receiveHeader
 * and bytes to receiveBody. Those two fill headerLines_ and received_, which the waiting method
 * tests after each step. Once finished_ is set nothing moves any more, and result_ holds the
 * outcome for error to translate.
 */
#include "platform/linux/internet/transfer.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "platform/linux/internet/internet.h"
#include "platform/linux/kernel/errors.h"

namespace tervane::platform {
namespace {

constexpr int kPollIntervalMs = 50;
constexpr long kFirstFinalStatus = 200;
constexpr long kStatusUnauthorized = 401;

// A header without a value keeps libcurl from adding its own, which WinINet would not send.
constexpr const char* kSuppressedHeaders[] = {"Accept:", "Content-Type:", "Expect:"};

template <class Value>
void setOption(CURL* easy, CURLoption option, Value value) {
  if (curl_easy_setopt(easy, option, value) == CURLE_OUT_OF_MEMORY) throw std::bad_alloc();
}

template <class Value>
Value infoOf(CURL* easy, CURLINFO info) {
  // Value must be the type that libcurl writes for this info, long or curl_off_t, since it stores
  // through the bare pointer.
  Value value = 0;
  curl_easy_getinfo(easy, info, &value);
  return value;
}

/// Seven weeks stand for "never".
std::chrono::milliseconds timeoutOf(DWORD option) {
  DWORD ms = 0;
  DWORD size = sizeof ms;
  InternetQueryOptionA(nullptr, option, &ms, &size);
  // A plain 0 would make hasTimedOut true at the first silence, and as a connect timeout it would
  // select libcurl's own default.
  return std::chrono::milliseconds(ms > 0 ? ms : UINT32_MAX);
}

}  // namespace

std::shared_ptr<CURLSH> makeCookieStore() {
  // Every session starts here, before anything else of libcurl is used.
  static const bool isStarted = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  std::shared_ptr<CURLSH> store(isStarted ? curl_share_init() : nullptr, curl_share_cleanup);
  if (!store || curl_share_setopt(store.get(), CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE) != CURLSHE_OK) {
    throw std::bad_alloc();
  }
  return store;
}

Transfer::Transfer(const HttpRequest& request, std::string_view body)
    : cookies_(request.cookies), bodySize_(std::ssize(body)), answersChallenges_(!request.user.empty()) {
  if (!multi_ || !easy_) throw std::bad_alloc();
  for (const std::string& line : request.headers) addHeader(line.c_str());
  for (const char* line : kSuppressedHeaders) addHeader(line);
  configure(request, body);
  if (curl_multi_add_handle(multi_.get(), easy_.get()) != CURLM_OK) throw std::bad_alloc();
}

// The handle must leave the multi handle before the members go, because easy_ is declared last and
// so is cleaned up first.
Transfer::~Transfer() { curl_multi_remove_handle(multi_.get(), easy_.get()); }

void Transfer::addHeader(const char* line) {
  curl_slist* first = curl_slist_append(requestHeaders_.get(), line);
  if (first == nullptr) throw std::bad_alloc();
  // Appending to a list that has a first node returns that same node, so only the first call may
  // store it: a second reset would free the list still in use.
  if (!requestHeaders_) requestHeaders_.reset(first);
}

void Transfer::configure(const HttpRequest& request, std::string_view body) {
  const auto set = [this](CURLoption option, auto value) { setOption(easy_.get(), option, value); };
  set(CURLOPT_URL, request.url.c_str());
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1});
  set(CURLOPT_PATH_AS_IS, 1L);
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_CONNECTTIMEOUT_MS, long{timeoutOf(INTERNET_OPTION_CONNECT_TIMEOUT).count()});
  set(CURLOPT_SHARE, cookies_.get());
  set(CURLOPT_COOKIEFILE, "");  // Reads no file, but turns cookies on.
  set(CURLOPT_HTTPHEADER, requestHeaders_.get());
  if (!request.agent.empty()) set(CURLOPT_USERAGENT, request.agent.c_str());
  if (const char* authorities = std::getenv("SSL_CERT_FILE")) set(CURLOPT_CAINFO, authorities);

  if (answersChallenges_) {
    set(CURLOPT_HTTPAUTH, CURLAUTH_BASIC | CURLAUTH_DIGEST);
    set(CURLOPT_USERNAME, request.user.c_str());
    set(CURLOPT_PASSWORD, request.password.c_str());
  }

  set(CURLOPT_CUSTOMREQUEST, request.verb.c_str());
  // The verb goes out as it stands, but libcurl must also know the shape of the exchange: without
  // NOBODY it would wait for the body that a HEAD reply merely announces. The size is set before
  // the body, as COPYPOSTFIELDS copies that many bytes and would otherwise stop at a zero byte.
  if (request.verb == "HEAD") {
    set(CURLOPT_NOBODY, 1L);
  } else if (request.verb != "GET" || !body.empty()) {
    set(CURLOPT_POSTFIELDSIZE_LARGE, bodySize_);
    set(CURLOPT_COPYPOSTFIELDS, body.empty() ? "" : body.data());
  }

  set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  set(CURLOPT_HEADERFUNCTION, &callback<&Transfer::receiveHeader>);
  set(CURLOPT_HEADERDATA, this);
  set(CURLOPT_WRITEFUNCTION, &callback<&Transfer::receiveBody>);
  set(CURLOPT_WRITEDATA, this);
}

bool Transfer::awaitHeaders() {
  // Whether a challenge is the last word shows only when its body is delivered, or the transfer ends.
  const auto isChallenge = [this] { return answersChallenges_ && status() == kStatusUnauthorized; };
  advanceUntil([&] { return headersComplete_ && (!isChallenge() || !received_.empty()); });
  // A transfer may end without an error after interim headers alone; error must not report success
  // then.
  if (!headersComplete_ && result_ == CURLE_OK) result_ = CURLE_WEIRD_SERVER_REPLY;
  return headersComplete_;
}

long Transfer::status() const { return infoOf<long>(easy_.get(), CURLINFO_RESPONSE_CODE); }

size_t Transfer::read(std::span<char> buffer) {
  // With 5000 bytes held, a read of 4096 is served at once. The next finds only 904 left, drops
  // the consumed part and waits until 4096 are there or the transfer ends. An empty buffer moves
  // nothing.
  if (received_.size() - consumed_ < buffer.size()) {
    received_.erase(0, consumed_);
    consumed_ = 0;
    advanceUntil([&] { return received_.size() >= buffer.size(); });
  }
  const size_t count = received_.copy(buffer.data(), buffer.size(), consumed_);
  consumed_ += count;
  return count;
}

DWORD Transfer::error() const {
  switch (result_) {
    case CURLE_OK: return ERROR_SUCCESS;
    case CURLE_UNSUPPORTED_PROTOCOL: return ERROR_INTERNET_UNRECOGNIZED_SCHEME;
    case CURLE_URL_MALFORMAT: return ERROR_INTERNET_INVALID_URL;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT: return ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_PEER_FAILED_VERIFICATION: return ERROR_INTERNET_INVALID_CA;
    case CURLE_OPERATION_TIMEDOUT: return ERROR_INTERNET_TIMEOUT;
    case CURLE_OUT_OF_MEMORY:
    // This is how an allocation that failed in one of the callbacks comes back, for callback then
    // returns 0.
    case CURLE_WRITE_ERROR: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_INTERNET_CONNECTION_ABORTED;
  }
}

template <class Condition>
void Transfer::advanceUntil(Condition isReached) {
  // Silence is counted from the start of this wait, so time that the caller spends between two
  // reads does not count.
  Clock::time_point lastActivity = Clock::now();
  while (!finished_) {
    const curl_off_t movedBefore = bytesMoved();
    perform();
    if (finished_ || isReached()) return;

    if (bytesMoved() != movedBefore) {
      lastActivity = Clock::now();
    } else if (hasTimedOut(Clock::now() - lastActivity)) {
      finished_ = true;
      result_ = CURLE_OPERATION_TIMEDOUT;
      return;
    }
    curl_multi_poll(multi_.get(), nullptr, 0, kPollIntervalMs, nullptr);
  }
}

void Transfer::perform() {
  int running = 0;
  if (curl_multi_perform(multi_.get(), &running) == CURLM_OK && running > 0) return;
  int queued = 0;
  // There is a single easy handle, so the first message is the one about this transfer. Without a
  // message the multi interface itself has failed.
  const CURLMsg* message = curl_multi_info_read(multi_.get(), &queued);
  finished_ = true;
  result_ = message != nullptr ? message->data.result : CURLE_RECV_ERROR;
}

curl_off_t Transfer::bytesMoved() const {
  CURL* easy = easy_.get();
  return infoOf<long>(easy, CURLINFO_REQUEST_SIZE) + infoOf<curl_off_t>(easy, CURLINFO_SIZE_UPLOAD_T) +
         infoOf<long>(easy, CURLINFO_HEADER_SIZE) + infoOf<curl_off_t>(easy, CURLINFO_SIZE_DOWNLOAD_T);
}

// libcurl limits only the time to connect and the total, whereas WinINet limits each silence.
bool Transfer::hasTimedOut(Clock::duration silence) const {
  const bool isConnecting = bytesMoved() == 0;
  // Of a body of 1000 bytes with 400 sent, the send limit applies; at 1000 the receive limit takes
  // over, as it does from the start for an empty body.
  const bool isSending = infoOf<curl_off_t>(easy_.get(), CURLINFO_SIZE_UPLOAD_T) < bodySize_;
  if (isConnecting) return silence > timeoutOf(INTERNET_OPTION_CONNECT_TIMEOUT);
  return silence > timeoutOf(isSending ? INTERNET_OPTION_SEND_TIMEOUT : INTERNET_OPTION_RECEIVE_TIMEOUT);
}

void Transfer::receiveHeader(std::string_view line) {
  line = line.substr(0, line.find_last_not_of("\r\n") + 1);
  // Each status line starts a new block, so the headers of a 100 reply, or of a 401 that libcurl
  // answers by itself, give way to those that follow. Once body bytes are held, such a line can
  // only be a trailer.
  if (line.starts_with("HTTP/") && received_.empty()) {
    headerLines_.clear();
    headersComplete_ = false;
  }
  if (headersComplete_) return;  // A trailer behind the body.
  if (line.empty()) {
    headersComplete_ = status() >= kFirstFinalStatus;
  } else {
    headerLines_.emplace_back(line);
  }
}

void Transfer::receiveBody(std::string_view bytes) { received_.append(bytes); }

// No exception may pass through libcurl; a short count ends the transfer instead.
template <void (Transfer::*receive)(std::string_view)>
size_t Transfer::callback(char* bytes, size_t size, size_t count, void* transfer) {
  try {
    (static_cast<Transfer*>(transfer)->*receive)({bytes, size * count});
    return size * count;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

}  // namespace tervane::platform
