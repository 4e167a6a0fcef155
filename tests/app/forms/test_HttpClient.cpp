// One HTTP request against the loopback stub: what counts as a reply, the caps, the refused
// addresses, the headers of the text fetch and the proxy of the settings.
#include <QTest>
#include <QUrl>

#include "http_stub.h"
#include "qor_test.h"
#include "unt_DownFile.h"
#include "unt_Gbk.h"
#include "unt_HttpClient.h"
#include "unt_IniFile.h"

namespace {

using TState = THttpReply::TState;

// Sends real requests to a stub server and checks the state and body that come back, and often
// also what the stub received, since some addresses must be refused before anything is sent. Get
// bypasses the settings and fetches directly; the tests of TDownFile and TDownStrThread go through
// the settings and the desktop of QorCtx instead.
class HttpClientTest : public QorTest {
 protected:
  // Waits for the whole transfer. The defaults, 1 MiB and 5 seconds, are far above what the stub's
  // normal replies need, so a case hits a limit only when it passes a smaller one.
  THttpReply Get(const std::string& path, int64_t maxBytes = 1 << 20, int timeoutMs = 5000) {
    THttpRequest r;
    r.Url = Stub.Base() + path;
    r.MaxBytes = maxBytes;
    r.TimeoutMs = timeoutMs;
    // Goes to the stub directly, whatever proxy the settings or the system name.
    r.Proxy.Mode = online::TProxySetting::TMode::None;
    return THttpTransfer::Fetch(r);
  }
  THttpStub Stub;
};

TEST_F(HttpClientTest, ReplyCountsOnlyWhenWholeAndSuccessful) {
  THttpStub::TResponse cut;
  cut.Body = "0123456789";
  // 10 bytes of an announced 100: the body is incomplete, and the part that did arrive must not be
  // handed out.
  cut.AnnouncedLength = 100;
  THttpStub::TResponse missing;
  missing.Status = 404;
  // An error page has a body of its own; the table expects it to be dropped, so callers cannot
  // take it for content.
  missing.Body = "gone";
  THttpStub::TResponse big;
  big.Body = std::string(64, 'x');
  THttpStub::TResponse hop;
  hop.Status = 302;
  hop.Location = Stub.Base() + "ok";
  THttpStub::TResponse toFtp;
  toFtp.Status = 302;
  toFtp.Location = "ftp://127.0.0.1/x";
  Stub.Serve("ok", "body");
  Stub.Serve("cut", cut);
  Stub.Serve("missing", missing);
  Stub.Serve("big", big);
  Stub.Serve("hop", hop);
  Stub.Serve("ftp", toFtp);
  // "big" is asked for twice to fix the edge of the cap: its 64 bytes pass with a maximum of 64
  // and are TooLarge with 63. Every state but Ok comes with an empty body.
  struct {
    const char* Path;
    int64_t Max;
    TState State;
    std::string Body;
  } cases[] = {
      {"ok", 1 << 20, TState::Ok, "body"},           {"cut", 1 << 20, TState::Failed, ""},
      {"missing", 1 << 20, TState::Failed, ""},      {"big", 63, TState::TooLarge, ""},
      {"big", 64, TState::Ok, std::string(64, 'x')}, {"hop", 1 << 20, TState::Ok, "body"},
      {"ftp", 1 << 20, TState::Failed, ""},
  };
  for (const auto& c : cases) {
    const THttpReply r = Get(c.Path, c.Max);
    EXPECT_EQ(r.State, c.State) << c.Path << " " << r.Error;
    EXPECT_EQ(r.Body, c.Body) << c.Path;
  }
}

TEST_F(HttpClientTest, DownloadsFollowRedirectsToAnotherHttpServer) {
  THttpStub other;
  other.Serve("file", "moved here");
  // The same path is served anew with each status, so all four kinds of redirect meet the same
  // rule.
  for (int status : {301, 302, 307, 308}) {
    THttpStub::TResponse hop;
    hop.Status = status;
    hop.Location = other.Base() + "file";
    Stub.Serve("moved", hop);
    const THttpReply r = Get("moved");
    EXPECT_EQ(r.State, TState::Ok) << status << " " << r.Error;
    EXPECT_EQ(r.Body, "moved here") << status;
  }
  // One request per status: each pass really reached the second server.
  EXPECT_EQ(other.Requests().size(), 4u);
}

TEST_F(HttpClientTest, SignedRequestsKeepToTheirServer) {
  THttpStub other;
  other.Serve("b", "signed body seen");
  THttpStub::TResponse away;
  // 307 makes the client repeat the method and the body, so following it would carry the signed
  // body to another server.
  away.Status = 307;
  away.Location = other.Base() + "b";
  THttpStub::TResponse here;
  here.Status = 307;
  here.Location = Stub.Base() + "b";
  Stub.Serve("away", away);
  Stub.Serve("here", here);
  Stub.Serve("b", "ok");
  auto post = [this](const std::string& url) {
    THttpRequest r;
    r.Method = "POST";
    r.Url = url;
    r.Body = "sign=abc";
    r.Signed = true;
    r.Proxy.Mode = online::TProxySetting::TMode::None;
    return THttpTransfer::Fetch(r);
  };
  // Failed, not Refused: the first request was allowed and sent, and only the hop was turned down.
  EXPECT_EQ(post(Stub.Base() + "away").State, TState::Failed);
  // Within the same server a redirect is followed, the body sent again.
  const THttpReply same = post(Stub.Base() + "here");
  EXPECT_EQ(same.State, TState::Ok) << same.Error;
  EXPECT_EQ(same.Body, "ok");
  // "away" has no successor in the list, while "here" is followed by "b".
  EXPECT_EQ(Stub.Paths(), (std::vector<std::string>{"away", "here", "b"}));
  EXPECT_EQ(Stub.Requests().back().Body, "sign=abc");
  // An address the rule refuses is never asked, though an unsigned request would go there.
  const std::string withUser = "http://u@" + Stub.HostPort() + "/b";
  // A signed request to an address with a user name is refused before it is sent, so the count
  // below stays at the three requests made earlier.
  EXPECT_EQ(post(withUser).State, TState::Refused);
  // Counts connections rather than requests, so even one opened and left unused would show.
  EXPECT_EQ(other.Connections(), 0);
  EXPECT_EQ(Stub.Requests().size(), 3u);
}

// An unsigned request may change host and port and may move up to https. A signed one must keep
// scheme, host and port: https without a port means 443, so 444 is another server. It also refuses
// a target with a fragment.
TEST(HttpRedirect, HopsThatMayBeFollowed) {
  struct {
    bool Signed;
    const char* From;
    const char* Target;
    bool Allowed;
  } cases[] = {
      {false, "http://a.example/x", "http://b.example:8080/y", true},
      {false, "http://a.example/x", "https://b.example/y", true},
      {false, "https://a.example/x", "https://b.example/y", true},
      {false, "https://a.example/x", "http://a.example/x", false},  // never down to plain http
      {false, "http://a.example/x", "ftp://a.example/x", false},
      {false, "http://a.example/x", "http://b.invalid/x", false},
      {true, "https://a.example/x", "https://a.example/y", true},
      {true, "https://a.example/x", "https://b.example/y", false},
      {true, "https://a.example/x", "https://a.example:444/y", false},
      {true, "https://a.example/x", "http://a.example/y", false},
      {true, "http://127.0.0.1:81/x", "https://127.0.0.1:81/y", false},
      {true, "http://127.0.0.1:81/x", "http://127.0.0.1:81/y#f", false},
  };
  // RedirectAllowed takes the target before the origin, the reverse of the order in the table;
  // swapping them would turn the https to http case into an allowed one.
  for (const auto& c : cases)
    EXPECT_EQ(RedirectAllowed(c.Signed, QUrl(c.Target), QUrl(c.From)), c.Allowed)
        << c.Signed << " " << c.From << " -> " << c.Target;
}

TEST_F(HttpClientTest, OtherSchemesAndReservedHostsAreNeverAsked) {
  for (const char* url : {"ftp://127.0.0.1/x", "file:///etc/passwd", "http://data.qor.invalid/x", "", "http://"}) {
    THttpRequest r;
    r.Url = url;
    // Refused is decided from the address alone and is distinct from Failed, which follows an
    // attempt.
    EXPECT_EQ(THttpTransfer::Fetch(r).State, TState::Refused) << url;
  }
  EXPECT_TRUE(Stub.Requests().empty());
}

TEST_F(HttpClientTest, SilentServerEndsByTheTimeOutAndAbortCancels) {
  THttpStub::TResponse silent;
  silent.Silent = true;
  Stub.Serve("silent", silent);
  // The stub never answers, so a limit of 200 ms ends the wait instead of the usual 5 seconds.
  EXPECT_EQ(Get("silent", 1 << 20, 200).State, TState::TimedOut);

  // Uses the transfer object directly, as Fetch would wait for the end and leave no moment to
  // abort.
  THttpTransfer t;
  THttpRequest r;
  r.Url = Stub.Base() + "silent";
  r.Proxy.Mode = online::TProxySetting::TMode::None;
  int finished = 0;
  QObject::connect(&t, &THttpTransfer::Finished, [&] { ++finished; });
  t.Start(r);
  EXPECT_TRUE(t.Running());
  t.Abort();
  EXPECT_EQ(t.Reply().State, TState::Cancelled);
  // No events run between Abort and this check, so the signal must come from within Abort, and
  // exactly once.
  EXPECT_EQ(finished, 1);
}

TEST_F(HttpClientTest, TextFetchSendsItsHeadersAndDecodesGbk) {
  QorCtx().Ini().WriteString("SYSTEM", "MakerUrl", "http://maker.example/");
  QorCtx().Ini().WriteBool("SYSTEM", "rdbUseSysProxy", false);
  Stub.Serve("t", gbk::fromUtf8("七星彩"));
  EXPECT_EQ(TDownFile::DownStr(Stub.Base() + "t"), "七星彩");
  EXPECT_EQ(TDownFile::DownStr(Stub.Base() + "none"), "");
  // An ASSERT, because the checks below index into the list of requests.
  ASSERT_EQ(Stub.Requests().size(), 2u);
  // The header names are looked up in lower case, and at() throws if one was not sent.
  const auto& h = Stub.Requests()[0].Headers;
  EXPECT_EQ(h.at("user-agent"), "Internet Explorer 6.0");
  EXPECT_EQ(h.at("accept"), "text/html, */*");
  EXPECT_EQ(h.at("referer"), "http://maker.example/");
  EXPECT_EQ(h.at("cache-control"), "no-cache");
  EXPECT_EQ(h.count("cookie"), 0u);
  EXPECT_EQ(Stub.Requests()[0].Method, "GET");
}

TEST_F(HttpClientTest, ProxyOfTheSettingsCarriesEveryRequest) {
  TExtIniFile& ini = QorCtx().Ini();
  // The fetch by DownStr reads its proxy from these settings, unlike Get, which switches it off.
  ini.WriteBool("SYSTEM", "rdbUseProxy", true);
  ini.WriteString("SYSTEM", "edtProxyIP", "127.0.0.1");
  ini.WriteString("SYSTEM", "edtProxyPort", std::to_string(Stub.Port()));
  // The stub stands in for the proxy: the request names the whole address, never resolved here.
  Stub.Serve("http://data.example/x", "via proxy");
  EXPECT_EQ(TDownFile::DownStr("http://data.example/x"), "via proxy");
  ASSERT_EQ(Stub.Paths(), (std::vector<std::string>{"http://data.example/x"}));
}

TEST_F(HttpClientTest, CallbackFetchRunsOnTheMainThreadAndOfflineAnswersEmpty) {
  Stub.Serve("t", "text");
  std::vector<std::pair<std::string, std::string>> calls;
  auto* fetch = new TDownStrThread;
  fetch->SetTask(
      Stub.Base() + "t", [&](const std::string& text, const std::string& tag) { calls.emplace_back(text, tag); }, "0");
  fetch->Start();
  EXPECT_TRUE(calls.empty());  // never from within Start
  // The callback arrives through the event loop, which runs only inside qWait. The loop ends as
  // soon as the call is in, after about 2 seconds at most.
  for (int i = 0; i < 200 && calls.empty(); ++i) QTest::qWait(10);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], std::make_pair(std::string("text"), std::string("0")));

  TScriptedDesktop offline;
  offline.Online = false;
  // The fetch asks the context's desktop whether there is a connection, so replacing it simulates
  // being offline while the stub stays reachable.
  QorCtx().Desktop = &offline;
  calls.clear();
  fetch = new TDownStrThread;
  fetch->SetTask(
      Stub.Base() + "t", [&](const std::string& text, const std::string& tag) { calls.emplace_back(text, tag); }, "1");
  fetch->Start();
  for (int i = 0; i < 100 && calls.empty(); ++i) QTest::qWait(10);
  ASSERT_EQ(calls.size(), 1u);
  // The callback still comes, with an empty text and its own tag, so a caller waiting for an
  // answer is not left hanging.
  EXPECT_EQ(calls[0], std::make_pair(std::string(), std::string("1")));
  // Still the one request of the first fetch: offline, the server was not contacted at all.
  EXPECT_EQ(Stub.Requests().size(), 1u);
}

}  // namespace
