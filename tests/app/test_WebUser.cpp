// The purchase client's logic: digests and signatures, the service forms of issue and bets,
// the replies, amounts in fen, the group purchase's figures and checks, the sub-menus, the
// soft keyboard and the bets read from a result file.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "qor_test.h"
#include "unt_ChipResult.h"
#include "unt_WebUser.h"
#include "unt_md5.h"

namespace {

// What a server makes of one form-encoded value.
std::string FormDecode(std::string_view v) {
  // A "%" with fewer than two characters after it is copied as it stands, so the substr below has
  // two digits to read.
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] == '+') {
      out += ' ';
    } else if (v[i] == '%' && i + 2 < v.size()) {
      out += static_cast<char>(std::stoi(std::string(v.substr(i + 1, 2)), nullptr, 16));
      // Skips the two hex digits; the loop's own ++i steps over the "%".
      i += 2;
    } else {
      out += v[i];
    }
  }
  return out;
}

std::string Field(const TFormFields& fields, const std::string& name) {
  for (const auto& [k, v] : fields)
    if (k == name) return v;
  return "<none>";
}

// The tests hand this digest, not the plain "abc", to whatever builds a signature. Its value is
// pinned in the first test, so a wrong digest shows there as well as in the signatures.
const std::string P = MD5Hex("abc");

// One bet of 200 fen, which is 2 yuan, on lottery 22. Tests change their own copy, so the figures
// must be kept in step by hand: count, multiple and amount are not derived from each other.
TPurchase Sample() {
  TPurchase p;
  p.Lottery = 22;
  p.Count = 1;
  p.Multiple = 1;
  p.AmountFen = 200;
  p.Issue = "2024001";
  p.Bets = "1234567";
  p.PlayType = "110";
  p.PollType = "01";
  return p;
}

}  // namespace

TEST(WebUser, DigestsAndSignatures) {
  EXPECT_EQ(MD5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(P, "900150983cd24fb0d6963f7d28e17f72");
  // The digest is of the GBK bytes.
  EXPECT_EQ(MD5Hex("中"), MD5HexBytes("\xD6\xD0"));

  // Only the text of exactly eight digits gains a leading "1". Seven digits, nine digits, seven
  // digits with a letter and a plain name come back unchanged.
  EXPECT_EQ(webuser::LoginIdentifier("12345678"), "112345678");
  for (const char* same : {"1234567", "123456789", "1234567a", "zhangsan"})
    EXPECT_EQ(webuser::LoginIdentifier(same), same);
  EXPECT_EQ(webuser::LoginPath(webuser::LoginIdentifier("12345678"), P),
            "/thirdinterface/login.action?username=112345678&sign=7227dbdde6fc7a4ce39de34310c4af6a");
  // The identifier travels as percent-encoded UTF-8.
  EXPECT_EQ(webuser::LoginPath("张 a", P).rfind("/thirdinterface/login.action?username=%E5%BC%A0%20a&sign=", 0), 0u);

  // These signatures are written out as literals, so a change in the order or form of the signed
  // parts shows here even if MD5Hex itself is still right.
  EXPECT_EQ(Field(webuser::BalanceFields("zhangsan", P), "sign"), "145b623520a74de73c0c987505f438df");
  EXPECT_EQ(Field(webuser::AgentFields(Sample(), "zhangsan", P, "58316429571"), "sign"),
            "2e9040cc3e6e8093da79987aaca9552a");
}

TEST(WebUser, ServiceFormsOfIssueAndBets) {
  // Lotteries 22 and 35 send the issue without the century, 2024001 as 24001, and outer spaces go
  // first. Lottery 1 keeps all seven digits. An issue too short to be cut gives an empty text.
  EXPECT_EQ(TWebUser::FormatIssue(22, "2024001"), "24001");
  EXPECT_EQ(TWebUser::FormatIssue(35, " 2024001 "), "24001");
  EXPECT_EQ(TWebUser::FormatIssue(1, "2024001"), "2024001");
  EXPECT_EQ(TWebUser::FormatIssue(22, "2"), "");

  // Each lottery has its own separators. For 51 and 23529 inner spaces become commas and those
  // around "+" vanish; 33 turns commas into "*"; 52 drops them; 22 only loses the outer spaces.
  struct {
    int32_t Lottery;
    const char* Bets;
    const char* Expected;
  } cases[] = {
      {51, " 1 2 3 + 4 ", "1,2,3+4"}, {23529, "1 2 + 3", "1,2+3"}, {33, "1,2,3", "1*2*3"},
      {52, "1,2,3", "123"},           {22, " 1,2,3 ", "1,2,3"},
  };
  for (const auto& c : cases) EXPECT_EQ(TWebUser::FormatBetCode(c.Lottery, c.Bets), c.Expected) << c.Lottery;

  // A "+" travels once encoded and comes out as sent.
  TPurchase p = Sample();
  p.Lottery = 51;
  p.Bets = " 1 2 3 + 4 ";
  // FormatBetCode makes "1,2,3+4" of the bets, then the body encodes "," as %2C and "+" as %2B. A
  // bare "+" would be read as a space by a form decoder.
  const std::string body = webuser::FormBody(webuser::AgentFields(p, "zhangsan", P, "1"));
  const size_t at = body.find("betcode=");
  ASSERT_NE(at, std::string::npos);
  // 8 is the length of "betcode=". Taking the rest of the body works because betcode is the last
  // field.
  EXPECT_EQ(body.substr(at + 8), "1%2C2%2C3%2B4");
  EXPECT_EQ(FormDecode(body.substr(at + 8)), "1,2,3+4");
}

TEST(WebUser, FieldsInTheServicesOrder) {
  TPurchase p = Sample();
  p.Bets = "123;456;789";
  // The figures belong together: 3 bets times 2 times 200 fen is 1200 fen, and the form carries
  // that as "12" yuan.
  p.Count = 3;
  p.Multiple = 2;
  p.AmountFen = 1200;
  p.Privacy = 2;
  // Collects the names in the order of the form, so comparing the vectors checks the order as well
  // as the presence of each field.
  auto names = [](const TFormFields& f) {
    std::vector<std::string> n;
    for (const auto& [k, v] : f) n.push_back(k);
    return n;
  };
  const TFormFields agent = webuser::AgentFields(p, "zs", P, "58316429571");
  EXPECT_EQ(names(agent), (std::vector<std::string>{"sid", "sign", "lotid", "issue", "chipmul", "chipmoney", "privacy",
                                                    "playType", "pollType", "betcode"}));
  EXPECT_EQ(Field(agent, "chipmoney"), "12");
  EXPECT_EQ(Field(agent, "issue"), "24001");
  EXPECT_EQ(Field(agent, "privacy"), "2");
  // The signed text is user, issue as sent, multiple, yuan, bets and password digest with nothing
  // between them: "zs" + "24001" + "2" + "12" and so on.
  EXPECT_EQ(Field(agent, "sign"), MD5Hex("zs240012"
                                         "12"
                                         "123;456;789" +
                                         P));

  // A group purchase signs three more parts between the bets and the digest: 300 fen bought as
  // "3", 500 fen locked as "5", and the rebate "5".
  p.BuyFen = 300;
  p.LockFen = 500;
  p.Rebate = 5;
  const TFormFields group = webuser::TogetherFields(p, "zs", P, "1");
  EXPECT_EQ(names(group), (std::vector<std::string>{"sid", "sign", "lotid", "issue", "chipmul", "chipmoney", "privacy",
                                                    "buy", "lock", "rebate", "playType", "pollType", "betcode"}));
  EXPECT_EQ(Field(group, "sign"), MD5Hex("zs240012"
                                         "12"
                                         "123;456;789"
                                         "3"
                                         "5"
                                         "5" +
                                         P));
  // Here the name and memo travel as percent-encoded GBK, two bytes a character, while LoginPath
  // uses UTF-8. The memo loses its outer spaces first.
  EXPECT_EQ(webuser::TogetherPath("张三", " 跟我 "),
            "thirdinterface/startPurchaseTogether.action?username=%D5%C5%C8%FD"
            "&memo=%B8%FA%CE%D2");
}

TEST(WebUser, RepliesAndAmounts) {
  TRetRecord r;
  // An old message is put in beforehand so that the empty msg checked below proves ParseReply
  // clears it. The upper-case CODE shows that the key's case does not matter.
  r.msg = "old";
  EXPECT_TRUE(TWebUser::ParseReply("CODE=0;result=12.50;msg=", r));
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(webuser::ParseAmount(r.result), 1250);
  EXPECT_EQ(r.msg, "");
  EXPECT_TRUE(TWebUser::ParseReply("code=1;msg= 余额不足 ", r));
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.msg, "余额不足");
  // The key must be exactly "code" and its value a whole number that fits: 99999999999 is beyond
  // 32 bits. A refused reply also clears the old message.
  for (const char* bad : {"xcode=0", "code=abc", "code=", "code=99999999999", "", "cod"}) {
    r.msg = "old";
    EXPECT_FALSE(TWebUser::ParseReply(bad, r)) << bad;
    EXPECT_EQ(r.msg, "");
  }
  // A msg that is not UTF-8 is dropped, so the general message shows.
  EXPECT_TRUE(TWebUser::ParseReply("code=1;msg=\xD3\xE0", r));
  EXPECT_EQ(r.msg, "");

  // Whatever is not a positive number in range becomes 0, the same as no user at all.
  for (auto [text, id] : {std::pair{"-1", 0}, {"", 0}, {"abc", 0}, {"12", 12}, {"-5", 0}, {"99999999999", 0}})
    EXPECT_EQ(webuser::ParseUserID(text), id) << text;
  // An ID alone is not a login: the second reply below has UserID 7 but no user_name and counts as
  // not logged in.
  const webuser::TLoginReply login = webuser::ParseLoginReply("UserID=7;Msg=;user_name=zs;nickname=小张");
  EXPECT_TRUE(login.LoggedIn());
  EXPECT_EQ(login.NickName, "小张");
  EXPECT_FALSE(webuser::ParseLoginReply("UserID=7;nickname=x").LoggedIn());  // no user name

  // One decimal counts tenths, so "0.5" is 50 fen and not 5. A third decimal is refused rather
  // than rounded.
  for (auto [text, fen] : {std::pair{"12.50", 1250}, {"12", 1200}, {"0.5", 50}, {" 3.07 ", 307}, {"-1.25", -125}})
    EXPECT_EQ(webuser::ParseAmount(text), fen) << text;
  for (const char* bad : {"12.505", "", "abc", "1,00", "1.a", "."}) EXPECT_FALSE(webuser::ParseAmount(bad)) << bad;
  EXPECT_EQ(webuser::FormatFen(0), "0.00");
  EXPECT_EQ(webuser::FormatFen(-125), "-1.25");
  // 2^40 is 1099511627776 fen, well past 32 bits, so the amount has to stay 64-bit all the way
  // through.
  EXPECT_EQ(webuser::FormatFen(int64_t{1} << 40), "10995116277.76");

  std::string play, poll;
  EXPECT_TRUE(webuser::PlayCodes(22, play, poll));
  EXPECT_EQ(play + poll, "11001");
  EXPECT_TRUE(webuser::PlayCodes(35, play, poll));
  EXPECT_EQ(play, "109");
  EXPECT_FALSE(webuser::PlayCodes(1, play, poll));
}

TEST(WebUser, GroupPurchaseFigures) {
  using webuser::TLockKind;
  // The arguments are total, own share and locked share in fen. 100 of 10000 is exactly one
  // percent and passes; 6000 + 5000 exceeds the total, while 6000 + 4000 just fills it.
  EXPECT_EQ(webuser::HemaiCheck(10000, 0, 0), webuser::OnePercentText);
  EXPECT_EQ(webuser::HemaiCheck(10000, 100, 0), "");
  EXPECT_EQ(webuser::HemaiCheck(10000, 6000, 5000), webuser::OverAmountText);
  EXPECT_EQ(webuser::HemaiCheck(10000, 6000, 4000), "");

  // Total and balance are in fen, but the share and the lock are in yuan. A Full lock takes all
  // that is left: 10000 - 3000 = 7000 fen. Both shares cost 100 yuan, which leaves 400 of the 500.
  const webuser::THemaiView full = webuser::HemaiView(10000, 30, 0, TLockKind::Full, 50000);
  EXPECT_EQ(full.LockFen, 7000);
  EXPECT_EQ(full.PercLock2, "金额￥70元(70.00%)");
  EXPECT_EQ(full.PercOwnerBuy, "(30.00%)");
  EXPECT_EQ(full.RealMoney, "100.00");
  EXPECT_EQ(full.Account2, "400.00");
  // 60 + 50 yuan is more than the total of 100, yet the view still works the figures out and lets
  // the balance fall to -110. Refusing such input is left to HemaiCheck.
  const webuser::THemaiView normal = webuser::HemaiView(10000, 60, 50, TLockKind::Normal, 0);
  EXPECT_EQ(normal.LockFen, 5000);
  EXPECT_EQ(normal.PercLock1, "(50.00%)");
  EXPECT_EQ(normal.Account2, "-110.00");
  EXPECT_EQ(webuser::HemaiView(10000, 60, 50, TLockKind::None, 0).LockFen, 0);

  EXPECT_EQ(webuser::ChipMoneyText(5, 2, 2000), "共 5 注，2 倍，20.00 元");
  // The whole text must be a number: "3a" gives 0, not 3.
  for (auto [text, v] : {std::pair{"30", 30}, {"", 0}, {"3a", 0}, {"-1", 0}}) EXPECT_EQ(webuser::EditNumber(text), v);
}

TEST(WebUser, SubMenusAndKeyboard) {
  // Entries without a numeric tag are left out, and the good ones around them keep their order.
  const auto items = webuser::ParseBuySubMenu("1|双色球;x|坏;|空;2|3D");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].Tag, 1);
  EXPECT_EQ(items[0].Caption, "双色球");
  EXPECT_EQ(items[1].Tag, 2);
  EXPECT_EQ(items[1].Caption, "3D");
  // 200 GBK bytes at most, never half a character.
  std::string longCaption = "a";
  for (int i = 0; i < 120; ++i) longCaption += "中";
  const auto cut = webuser::ParseBuySubMenu("3|" + longCaption);
  ASSERT_EQ(cut.size(), 1u);
  // "a" and 99 characters of two GBK bytes make 199 bytes; one more would make 201. In UTF-8 each
  // of the 99 takes three bytes.
  EXPECT_EQ(cut[0].Caption.size(), 1u + 99 * 3);
  const auto links = webuser::ParseBuyMenu("合买大厅|https://x/;坏");
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].Url, "https://x/");

  // The fixed seed makes each run draw the same layouts.
  std::mt19937 random(7);
  const auto layout = webuser::KeyboardLayout(random);
  EXPECT_EQ(std::count(layout.begin(), layout.end(), ' '), 9);
  std::string chars(layout.begin(), layout.end());
  // With the blanks removed the keys must stand in KeyChars' order, so only the places of the nine
  // blanks are random.
  chars.erase(std::remove(chars.begin(), chars.end(), ' '), chars.end());
  EXPECT_EQ(chars, webuser::KeyChars);  // in their order
  std::set<std::string> seen;
  for (int i = 0; i < 5; ++i) {
    const auto l = webuser::KeyboardLayout(random);
    seen.insert(std::string(l.begin(), l.end()));
  }
  // Two draws may happen to agree, so the test asks for more than one layout and not for five.
  EXPECT_GT(seen.size(), 1u);
}

class WebUserFileTest : public QorTest {};

TEST_F(WebUserFileTest, BetsOfAResultFileAsOneText) {
  const std::string file = HomeFile("r.qor");
  {
    // The inner block ends the writer before ReadBets opens the file.
    TChipWriter w(file, 3);
    for (const char* bet : {"123", "456", "789"}) w.Write(bet);
    w.Commit();
  }
  int64_t count = -1;
  EXPECT_EQ(webuser::ReadBets(file, count), "123;456;789");
  EXPECT_EQ(count, 3);
  // The count still holds 3 here, so the 0 below shows that a failed read resets it.
  EXPECT_EQ(webuser::ReadBets(HomeFile("missing.qor"), count), "");
  EXPECT_EQ(count, 0);
  WriteBytes(file, "damaged");
  EXPECT_EQ(webuser::ReadBets(file, count), "");
  EXPECT_EQ(count, 0);
}
