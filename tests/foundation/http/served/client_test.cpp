/*
 * Sends real requests to the local test servers and checks both what arrives there and what comes
 * back. The echo page returns the request as text, so headers and paths can be searched in the
 * reply. Two ways of loading run side by side: get makes a plain request and returns the page,
 * load downloads a URL and judges the status. The fixture's reply is used again and again within a
 * test, so a failure must also clear what the call before left in it.
 */
#include "tests/foundation/http/served/servers.h"
#include "tests/support/allocation_failure.h"
#include "tests/support/temp_folder.h"

namespace tervane::test {
namespace {

using namespace Zinet;
using namespace std::literals;

constexpr uint32_t kQueryContentLength = 5;
constexpr uint32_t kQueryAge = 48;

TEST_F(HttpClient, SendsWhatItIsGiven) {
  ASSERT_EQ(get("echo/a b?q=1"), kOk);
  EXPECT_TRUE(replyHas("GET /echo/a%20b?q=1\n"));
  EXPECT_TRUE(replyHas("\nuser-agent: Tests/1.0\n"));
  EXPECT_TRUE(replyHas("no-cache\n"));
  EXPECT_FALSE(replyHas("content-type"));

  const std::string type = "text/x-" + std::string(500, 'y');
  const std::string body = "a\0b"s + std::string(2'000'000, 'c');
  reply.reset();
  reply.append(reinterpret_cast<const unsigned char*>(body.data()), static_cast<int32_t>(body.size()));
  // The buffer is both the body to send and the target, so the body must be out before the answer
  // is stored. The zero byte inside shows that the length counts and not a terminator.
  ASSERT_EQ(client.httpPost(kHost, port, "", "", "/echo", type.c_str(), reply, reply), kOk);
  EXPECT_TRUE(text().starts_with("POST /echo\n") && text().ends_with("\n\n" + body));
  EXPECT_NE(text().find("\ncontent-type: " + type + "\n"), std::string::npos);

  ASSERT_EQ(client.httpPost(kHost, port, "", "", "/echo", "a/b", {}, reply), kOk);
  EXPECT_TRUE(replyHas("\ncontent-length: 0\n"));
}

TEST_F(HttpClient, RefusesTextsThatWouldAddHeaders) {
  EXPECT_EQ(client.httpPost(kHost, port, "", "", "/echo", "a/b\r\nX: y", {}, reply), kCannotSendRequest);
  EXPECT_EQ(client.httpPost(kHost, port, "", "", "/echo", "a/b\nX: y", {}, reply), kCannotSendRequest);
  EXPECT_EQ(get("/echo HTTP/1.1\r\nX: y"), kCannotOpenRequest);
  for (const char* host : {"127.0.0.1\r\nX: y", "", static_cast<const char*>(nullptr)}) {
    EXPECT_EQ(client.httpGet(host, port, "", "", "/echo", reply), kCannotConnect);
  }
  // Cut to 16 bits this is the port the server listens on, so the call would succeed if the upper
  // bits were dropped.
  EXPECT_EQ(client.httpGet(kHost, port + 65536, "", "", "/echo", reply), kCannotConnect);
  load(httpUrl("/echo?\r\nx: y"));
  EXPECT_FALSE(replyHas("\nx: y"));
}

TEST_F(HttpClient, OnlyDownloadsHeedTheStatus) {
  const struct {
    const char* object;
    const char* page;
    retValue download;
    const char* downloaded;
  } cases[] = {
      {"/missing", "no such page", kBadStatus, ""}, {"/private", "who?", kUnauthorized, ""},
      {"/status?204", "", kBadStatus, ""},          {"/status?302", "", kBadStatus, ""},
      {"/status?304", "", kBadStatus, ""},          {"/redirect?typed?a/b", "moved", kOk, "typed"},
      {"/redirect", "moved", kFailed, ""},          {"/redirect?file:///etc/passwd", "moved", kFailed, ""},
      {"/chunked", "whole", kOk, "whole"},          {"/unframed", "whole", kOk, "whole"},
  };
  for (const auto& [object, page, download, downloaded] : cases) {
    SCOPED_TRACE(object);
    // A plain request succeeds with whatever status the server gives and does not follow a
    // redirect. Its page is still in the reply when the download starts, so a failed download must
    // also empty it.
    EXPECT_EQ(get(object), kOk);
    EXPECT_EQ(text(), page);
    EXPECT_EQ(load(httpUrl(object)), download);
    EXPECT_EQ(text(), downloaded);
  }
}

TEST_F(HttpClient, CredentialsStayWithTheirServer) {
  ASSERT_EQ(load(httpUrl("/redirect?/echo"), "bob", nullptr), kOk);
  // Without a password the login is "bob:", which is Ym9iOg== in Base64.
  EXPECT_TRUE(replyHas("\nauthorization: Basic Ym9iOg==\n"));
  EXPECT_TRUE(replyHas("\ncookie: seen=1\n"));

  const std::string otherName = "http://localhost:" + std::to_string(port) + "/echo";
  // Another port and another name for the same machine both count as a different server.
  for (const std::string& target : {httpUrl("/echo", "OTHER_HTTP_PORT"), otherName}) {
    ASSERT_EQ(load(httpUrl("/redirect?" + target), "bob", "secret"), kOk);
    EXPECT_FALSE(replyHas("authorization"));
  }

  EXPECT_EQ(load(httpUrl("/private"), "ann", std::string(600, 'x').c_str()), kUnauthorized);
  EXPECT_EQ(load(httpUrl("/private"), "ann", "secret"), kOk);
}

// On the other server, because WinINet remembers a login for the whole process.
TEST_F(HttpClient, RequestsAnswerAChallenge) {
  const int otherPort = portOf("OTHER_HTTP_PORT");
  CZiBuf body;
  body.appendSz(" back");
  EXPECT_EQ(client.httpGet("localhost", otherPort, "ann", "wrong", "/private", reply), kOk);
  EXPECT_EQ(text(), "who?");
  // The posted text ends the answer, so the body has to arrive together with the login that the
  // server accepts.
  EXPECT_EQ(client.httpPost("localhost", otherPort, "ann", "secret", "/private", "a/b", body, reply), kOk);
  EXPECT_EQ(text(), "welcome back");
}

TEST_F(HttpClient, UrlsAreMadeCanonical) {
  // Dot segments are resolved and blanks escaped, but %41 stays as it is. The second path is UTF-8
  // and escaped byte by byte. A7 alone is no UTF-8 and is taken as U+00A7, which is C2 A7.
  const std::pair<const char*, const char*> cases[] = {
      {"/x/../echo/a b%41?c d", "/echo/a%20b%41?c%20d"},
      {"/echo\\\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", "/echo/%C3%A4%E2%82%AC%F0%9F%98%80"},
      {"/echo/\xA7", "/echo/%C2%A7"},
  };
  for (const auto& [given, sent] : cases) {
    EXPECT_EQ(load(httpUrl(given)), kOk);
    EXPECT_TRUE(replyHas("GET "s + sent + "\n"));
  }

  // A sequence cut short, an overlong zero, an empty text and too long a URL are bad URLs. A text
  // without a scheme passes that check and fails later.
  for (const std::string& url : {httpUrl("/echo/\xE2\x82"), httpUrl("/echo/\xC0\x80"), ""s,
                                 httpUrl("/echo/" + std::string(2083, 'a'))}) {
    EXPECT_EQ(load(url), kBadUrl) << url;
  }
  EXPECT_EQ(load("no address"), kFailed);

  const std::string start = httpUrl("/echo/");
  std::basic_string<WideChar> wide(start.begin(), start.end());
  // 2083 characters in all still pass without a login, but the overload with a login refuses the
  // same URL.
  wide.resize(2083, 'a');
  EXPECT_EQ(client.httpLoadFile(wide.c_str(), reply), kOk);
  EXPECT_EQ(client.httpLoadFile(wide.c_str(), "ann", "", reply), kBadUrl);
  wide.resize(4168, 'a');
  EXPECT_EQ(client.httpLoadFile(wide.c_str(), reply), kBadUrl);
}

TEST_F(HttpClient, AnOpenFileIsReadInBlocksAndQueried) {
  CZinetHandle file;
  const auto open = [&](const std::string& object) {
    return client.httpOpenFile(httpUrl(object).c_str(), "", "", file);
  };
  EXPECT_EQ(open("/bytes?1"), kNotConnected);
  EXPECT_EQ(client.httpGetResultContentType(file, reply), kNoRequest);
  EXPECT_EQ(CZinet::httpReadNextDataBlock(file, reply), kFailed);
  ASSERT_EQ(client.connect(20000, 20000), kOk);
  EXPECT_EQ(CZinet(client).hInternet(), nullptr);

  ASSERT_EQ(open("/bytes?2500"), kOk);
  uint32_t number = 0;
  EXPECT_EQ(CZinet::httpQueryNmbInfo(file, kQueryContentLength, number), kOk);
  EXPECT_EQ(number, 2500u);
  // The missing header must also overwrite the 2500 that the variable holds from the query before.
  EXPECT_EQ(CZinet::httpQueryNmbInfo(file, kQueryAge, number), kFailed);
  EXPECT_EQ(number, 0u);
  EXPECT_EQ(client.httpGetResultContentType(file, reply), kOk);
  EXPECT_EQ(CZinet::httpReadNextDataBlock(file, reply), kOk);
  EXPECT_EQ(reply.dataLen(), 1000);
  // Goes on where the first block ended and replaces the buffer's content, so it holds 2500 - 1000
  // = 1500 bytes.
  EXPECT_EQ(client.httpReadRequestReturnData(file, reply), kOk);
  EXPECT_EQ(reply.dataLen(), 1500);
  EXPECT_EQ(CZinet::httpReadNextDataBlock(file, reply), kEndOfData);

  ASSERT_EQ(open("/typed?text/html"), kOk);
  EXPECT_EQ(client.httpGetResultContentType(file, reply), kOk);
  EXPECT_EQ(text(), "text/html");
  EXPECT_EQ(CZinet::httpQueryHeader(file, reply), kOk);
  EXPECT_TRUE(text().starts_with("HTTP/1.1 200 OK\r\n") && text().ends_with("\r\nContent-Type: text/html"))
      << text();

  ASSERT_EQ(open("/typed?" + std::string(199, 't')), kOk);
  EXPECT_EQ(client.httpGetResultContentType(file, reply), kCannotQueryHeader);
  // The handle is open from the step before, and the refused opening has to leave it closed.
  EXPECT_EQ(open("/private"), kUnauthorized);
  EXPECT_FALSE(file.isConnected());
}

TEST_F(HttpClient, OnlyAWholeResourceReplacesAFile) {
  const TempFolder folder;
  const TestPath file = folder.file("download");
  const auto save = [&](const char* object) {
    return client.httpLoadFileTo(httpUrl(object).c_str(), file.wide.c_str());
  };
  file.write("old");
  EXPECT_EQ(save("/cut"), kFailed);
  EXPECT_EQ(get("/cut"), kCannotReadReply);
  // An empty resource is reported as success but leaves the old file in place, just as the broken
  // transfer and the missing file name do.
  EXPECT_EQ(save("/bytes?0"), kOk);
  EXPECT_EQ(client.httpLoadFileTo(httpUrl("/bytes?1").c_str(), WIDE("")), kNoFileName);
  EXPECT_EQ(file.read(), "old");

  std::string expected(300'000, '\0');
  // The pattern repeats after 251 bytes, which divides neither 1000 nor a power of two, so a lost
  // or repeated block of such a size would shift it.
  for (size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<char>(i % 251);
  EXPECT_EQ(save("/bytes?300000"), kOk);
  EXPECT_TRUE(file.read() == expected);
}

TEST_F(HttpClient, RefusesAnUntrustedCertificate) {
  EXPECT_EQ(client.httpGet("localhost", portOf("HTTPS_PORT"), "", "", "/echo", reply, true),
            kCannotSendRequest);
  EXPECT_EQ(load(httpsUrl("/echo")), kFailed);
  EXPECT_EQ(load(httpUrl("/redirect?" + httpsUrl("/echo"))), kFailed);
}

TEST_F(HttpClient, SucceedsInFullOrFailsWhenMemoryRunsOut) {
  const std::string url = httpUrl("/redirect?/bytes?1500");
  failEachAllocation([&] { return client.httpLoadFile(url.c_str(), "bob", "secret", reply); },
                     [&](retValue result, bool failed) {
                       // A failed allocation may go unreported only if all 1500 bytes have arrived
                       // nevertheless.
                       EXPECT_TRUE(result == kOk ? reply.dataLen() == 1500 : failed) << result;
                     });
}

}  // namespace
}  // namespace tervane::test
