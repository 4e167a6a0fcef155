// The online services' rules without a network: addresses, paths, replies, notices, the
// updater's arguments, the script checks, the proxy settings and the branding file.
#include "AdoBaseDM.h"
#include "qor_test.h"
#include "unt_Gbk.h"
#include "unt_IniFile.h"
#include "unt_MainLogic.h"
#include "unt_OnlineLogic.h"
#include "unt_ShareFunc.h"

namespace {

using online::TIssueReply;
using online::TUpdateStep;

// For the tests that need files in a home folder; the rules that work on plain values use TEST
// without a fixture.
class OnlineLogicTest : public QorTest {};

TEST(OnlineLogic, DataServerAddressAndPaths) {
  const std::string builtIn = online::DataServerUrl("", 0);
  // The built-in address is checked by its kind and not by its text, so it may change as long as
  // its host stays a reserved one.
  EXPECT_TRUE(online::IsReservedHost(builtIn)) << builtIn;
  // UsLast is the index into the list parted by semicolons. With two entries 1 picks the second,
  // while 5 and -1 lie outside and fall back to the first. A setting without a web address gives
  // the built-in one, whatever the index. Each configured address comes back with one slash at its
  // end, whether it was written with one or not.
  struct {
    const char* DatUrl;
    int UsLast;
    std::string Expected;
  } cases[] = {
      {"abc", 0, builtIn},
      {"abc", 3, builtIn},
      {"http://a/;http://b", 5, "http://a/"},
      {"http://a/;http://b", 1, "http://b/"},
      {"http://a/;http://b", -1, "http://a/"},
      {"http://only.example", 0, "http://only.example/"},
  };
  for (const auto& c : cases) EXPECT_EQ(online::DataServerUrl(c.DatUrl, c.UsLast), c.Expected) << c.DatUrl;

  EXPECT_EQ(online::IssueUpdatePath(1), "api/DownIssue.jsp?softid=98&LotID=10001");
  EXPECT_EQ(online::UpdateCheckPath(), "api/isUpdated.jsp?softid=95&ver=1.0");
  EXPECT_EQ(online::HistoryPath("A+B"), "data/qor/His/A_B.sql");
  // The name is escaped from its GBK bytes, two for each character, so three characters give six
  // escapes. UTF-8 would give nine and another path.
  EXPECT_EQ(online::HistoryPath("七星彩"), "data/qor/His/%C6%DF%D0%C7%B2%CA.sql");
  // A slash inside a name is escaped too and so cannot open another folder level.
  EXPECT_EQ(online::HistoryPath("a b/c"), "data/qor/His/a%20b%2Fc.sql");
}

TEST(OnlineLogic, ServerKeysDefaultToReservedHostsAndPagesToNothing) {
  TExtIniFile ini = TExtIniFile::InMemory();
  // Walks the program's own table, so a key added there is covered at once: its default must be a
  // reserved host unless it is one of the three pages below.
  for (const online::TServerKey& k : online::ServerKeys()) {
    const std::string v = online::SettingUrl(ini, k.Key);
    const std::string key = k.Key;
    if (key == "ForumUrl" || key == "GuestBookUrl" || key == "MakerUrl")
      EXPECT_EQ(v, "") << k.Key;
    else
      EXPECT_TRUE(online::IsReservedHost(v)) << k.Key << " " << v;
  }
  ini.WriteString("SYSTEM", "hisurl", " http://h.example/x ");
  // The stored value had blanks around it and no slash at its end; ServerBase drops the blanks and
  // adds the slash.
  EXPECT_EQ(online::ServerBase(ini, "hisurl"), "http://h.example/x/");
  // User name, port, path, letter case and a dot at the end of the host do not matter.
  for (const char* url : {"http://a.invalid/", "https://user@B.INVALID:81/x", "http://invalid./"})
    EXPECT_TRUE(online::IsReservedHost(url)) << url;
  // "invalid" has to be the whole last label of the host: in the second address it is the first
  // label, in the third it is just the end of a longer one.
  for (const char* url : {"http://127.0.0.1:9/", "http://invalid.example/", "http://xinvalid/"})
    EXPECT_FALSE(online::IsReservedHost(url)) << url;
}

TEST(OnlineLogic, AddressesJoinWithOneSlashAndNameTheirKey) {
  // The type of the list comes from the first std::pair; the bare braces after it could not be
  // deduced alone. Together the pairs bring no slash, one and three to the join, and each must
  // leave one.
  for (auto [base, path] : {std::pair{"http://m.example", "down/slipjet.exe"},
                            {"http://m.example/", "down/slipjet.exe"},
                            {"http://m.example//", "/down/slipjet.exe"}})
    EXPECT_EQ(online::JoinUrl(base, path), "http://m.example/down/slipjet.exe") << base << " " << path;

  TExtIniFile ini = TExtIniFile::InMemory();
  // With this value set, the built-in default of daturl is out of use, which the row with
  // data.qor.invalid checks. The keys that are not set still match by their defaults.
  ini.WriteString("SYSTEM", "daturl", "http://a.example/;http://b.invalid");
  ini.WriteString("SYSTEM", "GuestBookUrl", "http://gb.invalid/x");
  struct {
    const char* Url;
    const char* Key;  // nullptr: of no key
  } cases[] = {
      {"http://b.invalid/down/Renovex.exe", "daturl"},  // any entry of the list, not only the one in use
      {"http://a.example/api/x", "daturl"},
      {"http://his.qor.invalid/data/qor/LotRule.sql", "hisurl"},  // the built-in default
      {"http://ad.qor.invalid/cms/khd/khd.html", "adurl"},
      {"http://gb.invalid/x/page", "GuestBookUrl"},
      {"http://data.qor.invalid/x", nullptr},  // the default of daturl no longer applies
      {"http://elsewhere.invalid/s.sql", nullptr},
  };
  for (const auto& c : cases) {
    const char* key = online::ServerKeyOf(ini, c.Url);
    // A null key means that the address belongs to no setting. It is turned into "(none)" first,
    // because a std::string must not be built from a null pointer.
    EXPECT_EQ(key ? std::string(key) : "(none)", c.Key ? std::string(c.Key) : "(none)") << c.Url;
  }
  EXPECT_EQ(online::UnsetServerText("hisurl"),
            "对不起，服务器地址尚未设置！\r\n请在 qor.ini 的 [SYSTEM] 节中设置 hisurl。");
  EXPECT_EQ(online::UnsetServerText(nullptr),
            "对不起，服务器地址尚未设置！\r\n请在 qor.ini 的 [SYSTEM] 节中设置服务器地址。");
}

TEST(OnlineLogic, UpdateReplies) {
  // Result 9 updates without asking and 1 asks first, whatever else the reply holds. The texts for
  // 0 and for an unreadable reply depend on Manual: a check the user started gets an answer, an
  // automatic one stays silent.
  struct {
    const char* Reply;
    bool Manual;
    TUpdateStep Step;
    std::string Text;
  } cases[] = {
      {"result=9;ver=2.0;url=U", false, TUpdateStep::Update, ""},
      {"result=9;ver=2.0;url=U", true, TUpdateStep::Update, ""},
      {"result=1;ver=2.0", false, TUpdateStep::Ask, ""},
      {"result=0;msg=M", true, TUpdateStep::ShowText, "M"},
      {"result=0;msg=M", false, TUpdateStep::Nothing, ""},
      {"result=0", true, TUpdateStep::ShowText, online::UpdateFailShortText},
      {"result=;ver=2", true, TUpdateStep::ShowText, online::UpdateFailText},
      {"result=;ver=2", false, TUpdateStep::Nothing, ""},
      {"garbage", true, TUpdateStep::ShowText, online::UpdateFailText},
  };
  for (const auto& c : cases) {
    const online::TUpdateDecision d = online::DecideUpdate(online::ParseUpdateReply(c.Reply), c.Manual);
    EXPECT_EQ(d.Step, c.Step) << c.Reply << " manual " << c.Manual;
    EXPECT_EQ(d.Text, c.Text) << c.Reply;
  }
  // Blanks around names and values are dropped, and a field is split at its first equals sign, so
  // the address keeps its own "a=b".
  const online::TUpdateReply r = online::ParseUpdateReply(" result = 9 ;ver= 2.0;url=http://u/a=b;LogUrl=http://l/");
  EXPECT_EQ(r.Result, "9");
  EXPECT_EQ(r.Ver, "2.0");
  EXPECT_EQ(r.Url, "http://u/a=b");
  EXPECT_EQ(r.LogUrl, "http://l/");
}

TEST(OnlineLogic, IssueReplies) {
  // The marker at the start makes the reply a message for the user, and it stays in the text.
  TIssueReply marker = online::ParseIssueReply("[i]xyz");
  EXPECT_EQ(marker.Kind, TIssueReply::TKind::Message);
  EXPECT_EQ(marker.Text, "[i]xyz");
  TIssueReply list = online::ParseIssueReply("HTTP://h/1.sql<br>http://h/2.sql;ftp://h/3.sql\r\n");
  EXPECT_EQ(list.Kind, TIssueReply::TKind::List);
  // The addresses are cut at "<br>" as well as at the semicolon. The scheme is compared without
  // regard to case, and the ftp address is left out.
  EXPECT_EQ(list.Urls, (std::vector<std::string>{"HTTP://h/1.sql", "http://h/2.sql"}));
  EXPECT_EQ(online::ParseIssueReply("abc").Kind, TIssueReply::TKind::Failed);
  // An empty reply counts as failed, not as a list without entries.
  EXPECT_EQ(online::ParseIssueReply("").Kind, TIssueReply::TKind::Failed);
}

TEST(OnlineLogic, NoticesAreEscapedAndOnlyWebAddressesKept) {
  const auto items = online::ParseNotices("公告 一|http://x/1;公告二|http://x/2;");
  // The semicolon at the end does not start a third notice.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].Caption, "公告 一");
  EXPECT_EQ(online::NoticeHtml(items[0]), "<A HREF=\"http://x/1\">公告 一</A>");
  EXPECT_EQ(items[1].Url, "http://x/2");
  // An address that is not a web address is emptied, but the notice itself stays, so its caption
  // is still shown as plain text without a link.
  const auto bad = online::ParseNotices("<b>x</b>|javascript:alert(1)");
  ASSERT_EQ(bad.size(), 1u);
  EXPECT_EQ(bad[0].Url, "");
  EXPECT_EQ(online::NoticeHtml(bad[0]), "&lt;b&gt;x&lt;/b&gt;");
  // The quotes in the address must be escaped, or the first of them would end the HREF attribute.
  EXPECT_EQ(online::NoticeHtml({"a", "http://x/?a=1&b=\"2\""}), "<A HREF=\"http://x/?a=1&amp;b=&quot;2&quot;\">a</A>");
  EXPECT_TRUE(online::ParseNotices("").empty());
}

TEST(OnlineLogic, UpdaterArgumentsCarryQuestionMarksForBlanks) {
  EXPECT_EQ(online::RenovexArguments("/opt/my qor/qor", "http://u/a b"),
            (std::vector<std::string>{"/opt/my?qor/qor", "http://u/a?b", "vov", "1"}));
}

TEST(OnlineLogic, ScriptsMustBeGbkText) {
  // Literals in this file are UTF-8, so the GBK bytes have to be made at run time.
  const std::string gbkLine = gbk::fromUtf8("INSERT INTO t VALUES ('七星彩')");
  // An empty script is fine; byte order marks and zero bytes are not. The UTF-8 row fails because
  // its three characters take nine bytes: read as GBK pairs, the last byte, A9, is left with the
  // closing quote, which cannot be the second half of a character.
  struct {
    std::string Bytes;
    bool Ok;
  } cases[] = {
      {"INSERT INTO t VALUES (1)\r\nUPDATE t SET a=1", true},
      {gbkLine, true},
      {"", true},
      {std::string("\xFF\xFE", 2) + "I\0N\0", false},
      {std::string("\xFE\xFF", 2) + "\0I", false},
      {"\xEF\xBB\xBFINSERT", false},
      {std::string("INSERT\0", 7), false},
      {"INSERT INTO t VALUES ('七星彩')", false},  // UTF-8
      {"INSERT \xFF", false},                      // no GBK character
      {"INSERT \xC6", false},                      // cut in a character
  };
  for (const auto& c : cases) {
    const online::TScriptText t = online::ReadScriptText(c.Bytes);
    EXPECT_EQ(t.Ok, c.Ok) << c.Bytes;
    // A reason is given exactly when the script is refused.
    EXPECT_EQ(t.Reason.empty(), c.Ok) << c.Bytes;
  }
  // The lines come back as UTF-8, ready to be compared with literals here.
  EXPECT_EQ(online::ReadScriptText(gbkLine).Lines, (std::vector<std::string>{"INSERT INTO t VALUES ('七星彩')"}));
}

TEST(OnlineLogic, ScriptMessagesCountTheRefusedLines) {
  // Starts as true so that the first call visibly clears it; the second call then has to set it
  // again.
  bool success = true;
  // Nothing ran and one line was refused: the failure text gets a further line with the number.
  // With no refused line, as in the next call, that line is missing.
  EXPECT_EQ(online::ScriptResultText(online::TScriptKind::History, 0, 1, success),
            "对不起，历史开奖结果更新失败！\r\n可能您的历史开奖结果已经是完整的，或者服务器未提供历史数据下载！"
            "\r\n另有 1 行语句不符合要求，未执行。");
  EXPECT_FALSE(success);
  EXPECT_EQ(online::ScriptResultText(online::TScriptKind::Draws, 2, 0, success),
            "彩票期号及开奖数据更新成功，感谢使用！");
  EXPECT_TRUE(success);
  EXPECT_EQ(online::ScriptRefusedText(online::TScriptKind::Rules, "R"), "对不起，更新彩票玩法失败！\r\nR");
}

TEST(OnlineLogic, ProxyFromTheNetworkPage) {
  // Without any key the system proxy is used. A manual proxy needs an address, and without one no
  // proxy is used; an empty port becomes 80. The switch is on although "1 " ends with a blank.
  struct {
    std::vector<std::pair<const char*, const char*>> Keys;
    online::TProxySetting Expected;
  } cases[] = {
      {{}, {online::TProxySetting::TMode::System, "", 80}},
      {{{"rdbUseSysProxy", "0"}}, {online::TProxySetting::TMode::None, "", 80}},
      {{{"rdbUseProxy", "1 "}, {"edtProxyIP", "10.0.0.1"}, {"edtProxyPort", ""}},
       {online::TProxySetting::TMode::Manual, "10.0.0.1", 80}},
      {{{"rdbUseProxy", "1 "}, {"edtProxyIP", "p.example"}, {"edtProxyPort", "8080"}},
       {online::TProxySetting::TMode::Manual, "p.example", 8080}},
      {{{"rdbUseProxy", "1 "}, {"edtProxyIP", ""}}, {online::TProxySetting::TMode::None, "", 80}},
  };
  for (const auto& c : cases) {
    // A new file in memory for each row, so that no key of an earlier row is left over.
    TExtIniFile ini = TExtIniFile::InMemory();
    for (const auto& [k, v] : c.Keys) ini.WriteString("SYSTEM", k, v);
    EXPECT_EQ(online::ProxyFromSettings(ini), c.Expected) << c.Keys.size();
  }
}

TEST_F(OnlineLogicTest, BrandingFileGivesTheCaption) {
  const std::string file = HomeFile("user.dat");
  {
    // The inner block ends the life of this object before LoadAgentInfo opens the same file.
    TExtIniFile ini(file);
    // The name is stored encrypted, and LoadAgentInfo must return it in plain text.
    ini.WriteString("SYSTEM", "agent", TShareFunc::EncryptStr("测试", online::AgentCipherKey));
    ini.WriteInteger("SYSTEM", "agentid", 7);
    ini.WriteString("SYSTEM", "KjUrl", "http://kj.example/");
  }
  TAgentOEM agent;
  online::LoadAgentInfo(file, agent);
  EXPECT_EQ(agent.agent, "测试");
  EXPECT_EQ(agent.agentid, 7);
  EXPECT_EQ(agent.KjUrl, "http://kj.example/");
  // The file sets neither this key nor VisibleRule, so both values are defaults.
  EXPECT_EQ(agent.HomePageCaption, "Qor首页");
  EXPECT_EQ(agent.VisibleRule, "011101");
  EXPECT_EQ(mainwin::MainCaption(agent.agent), "vov【测试】 1.0");

  TExtIniFile(file).WriteString("SYSTEM", "agent", "plain");
  // Loads into the object that still holds the first name. "plain" is no encrypted text, so the
  // name must come out empty instead of staying as it was, and the caption loses its brackets.
  online::LoadAgentInfo(file, agent);
  EXPECT_EQ(agent.agent, "");
  EXPECT_EQ(mainwin::MainCaption(agent.agent), "vov 1.0");

  TAgentOEM none;
  // A missing file is no error; the fields are simply empty.
  online::LoadAgentInfo(HomeFile("missing.dat"), none);
  EXPECT_EQ(none.agent, "");
  EXPECT_EQ(none.HomePageUrl, "");
}

TEST_F(OnlineLogicTest, RunScriptCountsWhatRanAndRunsNothingOfANonGbkScript) {
  TdmAdoBase dm;
  const std::string schema = HomeFile("s.sql");
  WriteBytes(schema, "CREATE TABLE LotteryInfo (LotteryID INTEGER, LotteryName TEXT);\n");
  ASSERT_TRUE(dm.OpenFile(HomeFile("t.db"), schema)) << dm.LastError();
  // The second statement is of a kind that is refused. That is counted but stops nothing, and
  // Reason stays empty, as it speaks for the script as a whole.
  const online::TScriptRun ok = online::RunScript(
      dm, gbk::fromUtf8("INSERT INTO LotteryInfo VALUES (5, '排列五')\r\nDROP TABLE LotteryInfo\r\n"));
  EXPECT_EQ(ok.Reason, "");
  EXPECT_EQ(ok.Executed, 1);
  EXPECT_EQ(ok.Refused, 1);
  // Shows two things: the table is still there, so the DROP did not run, and the GBK name was
  // stored as readable text.
  EXPECT_EQ(dm.GetStrValue("SELECT LotteryName FROM LotteryInfo", ""), "排列五");
  const online::TScriptRun utf8 = online::RunScript(dm, "INSERT INTO LotteryInfo VALUES (6, '排列三')");
  EXPECT_NE(utf8.Reason, "");
  EXPECT_EQ(utf8.Executed, 0);
  // Still the one row of the first script. The fallback -1 would tell a failed query from an empty
  // table.
  EXPECT_EQ(dm.GetIntValue("SELECT COUNT(*) FROM LotteryInfo", -1), 1);
}

}  // namespace
