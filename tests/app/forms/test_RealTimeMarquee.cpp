// The notice bar: escaped captions, only web addresses opened, filled once from the notice server.
#include <QTest>

#include "RealTimeMarquee.h"
#include "http_stub.h"
#include "qor_test.h"
#include "unt_Gbk.h"

namespace {

// Fills the notice bar from a text, directly or through TAdThread and a stub server, and checks
// what it shows and opens. Items are separated by ";" and a caption from its address by "|". The
// scripted desktop records opened addresses, so no browser is started.
class RealTimeMarqueeTest : public QorTest {
 protected:
  void SetUp() override {
    QorTest::SetUp();
    QorCtx().Desktop = &Desktop;
  }
  TScriptedDesktop Desktop;
};

TEST_F(RealTimeMarqueeTest, CaptionsAreEscapedAndOnlyWebAddressesOpen) {
  TRealTimeMarquee bar;
  bar.resize(600, 30);
  // The second item carries HTML in its caption and a script address; it must appear as plain text
  // and refuse to open.
  TAdThread::FillBar(bar, "公告 一|http://x/1;<b>x</b>|javascript:alert(1)");
  ASSERT_EQ(bar.Items().size(), 2u);
  EXPECT_EQ(bar.Items()[0].Html, "<A HREF=\"http://x/1\">公告 一</A>");
  EXPECT_EQ(bar.Items()[1].Html, "&lt;b&gt;x&lt;/b&gt;");
  EXPECT_EQ(bar.height(), 30);
  EXPECT_TRUE(bar.Active());
  EXPECT_TRUE(bar.OpenItem(0));
  EXPECT_FALSE(bar.OpenItem(1));
  // Index 2 is past the end of the two items and must simply answer false.
  EXPECT_FALSE(bar.OpenItem(2));
  EXPECT_EQ(Desktop.Opened, std::vector<std::string>{"http://x/1"});

  // Scrolling moves the items; the item under a point follows.
  bar.show();
  QTest::qWait(TRealTimeMarquee::Interval * 6);
  int found = -1;
  // Tries each pixel from the left until an item is hit; -1 means none yet.
  for (int x = 0; x < bar.width() && found < 0; ++x) found = bar.ItemAt(x);
  EXPECT_EQ(found, 0);

  TAdThread::FillBar(bar, "");
  EXPECT_TRUE(bar.Items().empty());
  EXPECT_FALSE(bar.Active());
}

TEST_F(RealTimeMarqueeTest, NoticeServerFillsTheBarOnce) {
  THttpStub stub;
  stub.Serve("cms/khd/khd.html", gbk::fromUtf8("开奖公告|http://n.example/1"));
  TRealTimeMarquee bar;
  (new TAdThread(&bar))->Start(stub.Base() + "cms/khd/khd.html");
  // Start returns before the reply is in, so the bar is still empty and is then polled for up to 2
  // seconds.
  EXPECT_TRUE(bar.Items().empty());
  for (int i = 0; i < 200 && bar.Items().empty(); ++i) QTest::qWait(10);
  ASSERT_EQ(bar.Items().size(), 1u);
  EXPECT_EQ(bar.Items()[0].Notice.Caption, "开奖公告");
  EXPECT_EQ(stub.Requests().size(), 1u);
}

}  // namespace
