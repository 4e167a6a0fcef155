#include <filesystem>

#include "qor_test.h"
#include "unt_Gbk.h"
#include "unt_ShareFunc.h"

namespace {

TEST(Gbk, RoundTripAndAscii) {
  EXPECT_EQ(gbk::fromUtf8("中"), std::string("\xD6\xD0"));
  EXPECT_EQ(gbk::toUtf8("\xD6\xD0"), "中");
  EXPECT_EQ(gbk::toUtf8(gbk::fromUtf8("七星彩Qor 1234")), "七星彩Qor 1234");
  EXPECT_EQ(gbk::fromUtf8("0123456789"), "0123456789");
  EXPECT_EQ(gbk::toUtf8(std::string("a\xFF")), "a?");  // a byte that is not GBK
  // Characters GBK lacks, of two, three and four UTF-8 bytes: one "?" each.
  EXPECT_EQ(gbk::fromUtf8("aßbሀc😀中😀😀"), "a?b?c?\xD6\xD0??");
}

TEST(ShareFunc, UrlEncodeWorksOnGbkBytes) {
  // A space becomes "+", and "中" is escaped from its two GBK bytes D6 D0; its UTF-8 form would
  // give three escapes instead.
  EXPECT_EQ(TShareFunc::UrlEncode("a b&中"), "a+b%26%D6%D0");
  // "-", "_" and "." are escaped as well, although many URL encoders leave them as they are.
  EXPECT_EQ(TShareFunc::UrlEncode("Az09-_."), "Az09%2D%5F%2E");
}

TEST(ShareFunc, HelpTopicRule) {
  // Topics below 100 fall back to 101, and 100 is the first number that is passed through, so 99
  // and 100 pin both sides of the limit.
  EXPECT_EQ(TShareFunc::HelpTopicNumber(5), 101);
  EXPECT_EQ(TShareFunc::HelpTopicNumber(99), 101);
  EXPECT_EQ(TShareFunc::HelpTopicNumber(100), 100);
  EXPECT_EQ(TShareFunc::HelpTopicNumber(230), 230);
}

TEST(ShareFunc, StringHelpers) {
  // Positions count from 1, which leaves 0 free to mean that the character is absent.
  EXPECT_EQ(TShareFunc::CharPos('x', "abc"), 0);
  EXPECT_EQ(TShareFunc::CharPos('a', "abc"), 1);
  EXPECT_EQ(TShareFunc::CharCount('-', "1-2-3"), 2);
  EXPECT_EQ(TShareFunc::ReplaceChar("1,2,3", ',', ';'), "1;2;3");
  EXPECT_EQ(TShareFunc::StrBefore("a|b|c", "|"), "a");
  EXPECT_EQ(TShareFunc::StrAfter("a|b|c", "|"), "b|c");
  // Without the separator both halves return the whole text, so a caller can't tell from the
  // result whether a split took place.
  EXPECT_EQ(TShareFunc::StrBefore("abc", "|"), "abc");
  EXPECT_EQ(TShareFunc::StrAfter("abc", "|"), "abc");
  EXPECT_EQ(TShareFunc::CountBits(0xF0F0u), 8);
  std::string a = "x", b = "y";
  TShareFunc::SwapStr(a, b);
  EXPECT_EQ(a + b, "yx");
}

// The first argument is the text already in the field and the second the key about to be typed.
// One decimal point is accepted, a second one is not, and a minus sign is refused.
TEST(ShareFunc, FloatKeyPress) {
  EXPECT_TRUE(TShareFunc::FloatKeyPress("12", '3'));
  EXPECT_TRUE(TShareFunc::FloatKeyPress("12", '\b'));
  EXPECT_TRUE(TShareFunc::FloatKeyPress("12", '.'));
  EXPECT_FALSE(TShareFunc::FloatKeyPress("1.2", '.'));
  EXPECT_FALSE(TShareFunc::FloatKeyPress("12", 'a'));
  EXPECT_FALSE(TShareFunc::FloatKeyPress("12", '-'));
}

TEST(ShareFunc, ScramblerRoundTrip) {
  for (const std::string& text : {std::string("hello 123"), std::string("七星彩 vrelk"), std::string("x")}) {
    for (const std::string& key : {std::string("k"), std::string("密钥key")}) {
      std::string enc = TShareFunc::EncryptStr(text, key);
      // The output holds one byte more than the GBK text, and each byte takes two hex digits:
      // "hello 123" has 9 bytes and gives 2 * (9 + 1) = 20 characters.
      EXPECT_EQ(enc.size(), 2 * (gbk::fromUtf8(text).size() + 1)) << text;
      EXPECT_EQ(enc.find_first_not_of("0123456789ABCDEF"), std::string::npos);
      EXPECT_EQ(TShareFunc::DecryptStr(enc, key), text) << text << " / " << key;
    }
  }
}

TEST(ShareFunc, ScramblerKeepsEveryByteValue) {
  std::string all;
  for (int b = 1; b <= 255; ++b) all += static_cast<char>(b);
  // DecryptBytes gets just the text and the key, so the output itself must carry whatever it needs
  // to undo this start value. The values cover both ends of the byte range and its middle.
  for (int first : {0, 1, 128, 254, 255}) {
    std::string enc = TShareFunc::EncryptBytes(all, "ab", first);
    EXPECT_EQ(TShareFunc::DecryptBytes(enc, "ab"), all) << first;
  }
  EXPECT_EQ(TShareFunc::DecryptBytes(TShareFunc::EncryptBytes("\xFF", "k", 7), "k"), "\xFF");
}

TEST(ShareFunc, ScramblerEdgeCases) {
  EXPECT_EQ(TShareFunc::DecryptStr("not hex!", "k"), "not hex!");
  // One bad pair is enough to return the whole text unchanged, even though "12" is valid hex.
  EXPECT_EQ(TShareFunc::DecryptStr("12ZZ", "k"), "12ZZ");
  EXPECT_EQ(TShareFunc::DecryptStr("", "k"), "");
  // An empty key switches the scrambling off in both directions.
  EXPECT_EQ(TShareFunc::EncryptStr("plain", ""), "plain");
  EXPECT_EQ(TShareFunc::DecryptStr("plain", ""), "plain");
}

class ShareFuncFiles : public QorTest {};

TEST_F(ShareFuncFiles, FileHelpers) {
  std::string p = HomeFile("a.txt");
  // A missing file counts as length 0 here, but loading the same file throws.
  EXPECT_EQ(TShareFunc::GetFileTextLength(p), 0);
  EXPECT_THROW(TShareFunc::LoadFileToStr(p), std::runtime_error);
  EXPECT_TRUE(TShareFunc::SaveStrToFile(p, "abc\r\n"));
  EXPECT_EQ(TShareFunc::LoadFileToStr(p), "abc\r\n");
  EXPECT_EQ(TShareFunc::GetFileTextLength(p), 5);
  WriteBytes(Home() / "~undo1.int", "1");
  WriteBytes(Home() / "~x.mod", "1");
  WriteBytes(Home() / "keep.qor", "1");
  TShareFunc::DeleteFiles(Home().string(), "~*");
  EXPECT_FALSE(std::filesystem::exists(Home() / "~undo1.int"));
  EXPECT_FALSE(std::filesystem::exists(Home() / "~x.mod"));
  EXPECT_TRUE(std::filesystem::exists(Home() / "keep.qor"));
}

TEST_F(ShareFuncFiles, MessagesGoThroughThePrompt) {
  TShareFunc::ShowInfo("i");
  TShareFunc::ShowWarning("w");
  // The scripted answer must be in place before the question is asked, because ShowQuestion
  // returns it at once.
  Prompt.Answers = {mbNo};
  EXPECT_EQ(TShareFunc::ShowQuestion("q", mbYes | mbNo), mbNo);
  ASSERT_EQ(Prompt.Shown.size(), 3u);
  EXPECT_EQ(Prompt.Shown[0].Kind, "info");
  EXPECT_EQ(Prompt.Shown[1].Kind, "warning");
  EXPECT_EQ(Prompt.Shown[2].Buttons, mbYes | mbNo);
}

TEST_F(ShareFuncFiles, OpenUrlOnlyForHttp) {
  struct Recorder : TNullDesktop {
    std::vector<std::string> urls;
    bool OpenUrl(const std::string& u) override {
      urls.push_back(u);
      return true;
    }
  } desk;
  QorCtx().Desktop = &desk;
  EXPECT_TRUE(TShareFunc::OpenUrl("https://example.org/a"));
  EXPECT_TRUE(TShareFunc::OpenUrl("HTTP://example.org/"));
  EXPECT_FALSE(TShareFunc::OpenUrl("file:///etc/passwd"));
  EXPECT_FALSE(TShareFunc::OpenUrl("javascript:alert(1)"));
  EXPECT_EQ(desk.urls.size(), 2u);
}

TEST_F(ShareFuncFiles, DataAndProgramFolders) {
  EXPECT_EQ(TShareFunc::GetDataDir(), Home().string() + "/");
  ::unsetenv("QOR_HOME");
  ::setenv("XDG_DATA_HOME", "/tmp/xdgq", 1);
  // With QOR_HOME gone the folder is built below XDG_DATA_HOME, so the order of the environment
  // changes matters here.
  EXPECT_EQ(TShareFunc::GetDataDir(), "/tmp/xdgq/vrelk/QOR/");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(TShareFunc::GetAppFile("data\\qor.sql"), TShareFunc::GetAppDir() + "data/qor.sql");
  EXPECT_TRUE(std::filesystem::exists(TShareFunc::GetAppDir()));
}

}  // namespace
