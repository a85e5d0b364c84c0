// What Wine cannot show: it ignores process-wide transfer time-outs, trusts only the system's authorities,
// and ends a chunked body that was cut off just like a whole one.

#include "platform/internet.h"
#include "tests/foundation/http/served/servers.h"

namespace tervane::test {
namespace {

using namespace Zinet;

class HttpClientTrustingTheServer : public HttpClient {
 protected:
  // Done here and not in a constructor, because ASSERT_NE returns from the function, which a
  // constructor does not allow.
  void SetUp() override {
    const char* certificate = std::getenv("HTTPS_CERTIFICATE");
    ASSERT_NE(certificate, nullptr);
    setenv("SSL_CERT_FILE", certificate, 1);
  }
  // The variable belongs to the process, so later tests would otherwise trust the certificate too.
  void TearDown() override { unsetenv("SSL_CERT_FILE"); }
};

TEST_F(HttpClientTrustingTheServer, ChecksTheNameAndNeverLeavesHttps) {
  const int securePort = portOf("HTTPS_PORT");
  EXPECT_EQ(client.httpGet("localhost", securePort, "", "", "/chunked", reply, true), kOk);
  EXPECT_EQ(text(), "whole");
  // The same server, but its certificate is accepted for localhost and not for the address. Below,
  // a redirect may lead from http to https but not back.
  EXPECT_EQ(client.httpGet(kHost, securePort, "", "", "/chunked", reply, true), kCannotSendRequest);
  EXPECT_EQ(load(httpUrl("/redirect?" + httpsUrl("/echo"))), kOk);
  EXPECT_EQ(load(httpsUrl("/redirect?" + httpUrl("/echo"))), kFailed);
}

TEST_F(HttpClient, NoticesThatTheLastChunkIsMissing) {
  EXPECT_EQ(load(httpUrl("/chunked?cut")), kFailed);
  EXPECT_EQ(get("/chunked?cut"), kCannotReadReply);
}

TEST_F(HttpClient, GivesUpOnASilentServer) {
  // The 500 ms for receiving end both stalls below. Option 3 is not stored and reads as 0.
  ASSERT_EQ(client.connect(5000, 500), kOk);
  CZinet::setTimeOut_ms(3, 1000);
  EXPECT_EQ(CZinet::getTimeOut_ms(3), 0);
  EXPECT_EQ(CZinet::getTimeOut_ms(INTERNET_OPTION_CONNECT_TIMEOUT), 5000);
  EXPECT_EQ(CZinet::getTimeOut_ms(INTERNET_OPTION_DATA_RECEIVE_TIMEOUT), 500);

  EXPECT_EQ(get("/stall?headers"), kCannotSendRequest);
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_TIMEOUT);
  EXPECT_EQ(get("/stall?body"), kCannotReadReply);
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_TIMEOUT);
}

TEST_F(HttpClient, AHostSendsTheRequestThatItOpened) {
  CZinetHandle connection;
  CZinetHandle request;
  ASSERT_EQ(client.httpOpenRequest(kHost, port, "", "", "/bytes?10", "HEAD", connection, request), kOk);
  EXPECT_EQ(client.httpReadRequestReturnData(request, reply), kCannotReadReply);
  // Sent past the client, so reading fails before this call and works after it, even once the
  // client has disconnected. A HEAD reply has no body, hence the empty text.
  ASSERT_TRUE(HttpSendRequestA(request, nullptr, 0, nullptr, 0));
  client.disConnect();
  EXPECT_EQ(client.httpReadRequestReturnData(request, reply), kOk);
  EXPECT_EQ(text(), "");
}

}  // namespace
}  // namespace tervane::test
