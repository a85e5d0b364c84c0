/*
 * Finds the local test servers through environment variables and gives the tests a fixture with a
 * client and a reply buffer. Ports are read at run time, so the program needs those variables set
 * before it starts.
 */
#pragma once

// Where with_servers.py serves its pages.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tervane/foundation/http_client.h"

namespace tervane::test {

inline constexpr const char* kHost = "127.0.0.1";

inline int portOf(const char* variable) {
  const char* port = std::getenv(variable);
  EXPECT_NE(port, nullptr) << "run this program through with_servers.py";
  // A missing variable fails the test but returns 0, so the caller goes on without reading a null
  // pointer.
  return port != nullptr ? std::atoi(port) : 0;
}

inline std::string httpUrl(const std::string& object, const char* portVariable = "HTTP_PORT") {
  return "http://127.0.0.1:" + std::to_string(portOf(portVariable)) + object;
}

inline std::string httpsUrl(const std::string& object) {
  // Uses the name and not the address, because the certificate is checked against it.
  return "https://localhost:" + std::to_string(portOf("HTTPS_PORT")) + object;
}

class HttpClient : public testing::Test {
 protected:
  Zinet::retValue get(const char* object, const char* user = nullptr, const char* password = nullptr) {
    return client.httpGet(kHost, port, user, password, object, reply);
  }

  Zinet::retValue load(const std::string& url, const char* user = nullptr, const char* password = nullptr) {
    return client.httpLoadFile(url.c_str(), user, password, reply);
  }

  // Copies by length, so zero bytes in a reply are kept.
  std::string text() const { return {reply.sz(), reply.sz() + reply.dataLen()}; }

  testing::AssertionResult replyHas(const std::string& part) const {
    return testing::AssertionResult(text().find(part) != std::string::npos) << "the reply is: " << text();
  }

  const int port = portOf("HTTP_PORT");
  CZinet client{WIDE("Tests/1.0")};
  CZiBuf reply;
};

}  // namespace tervane::test
