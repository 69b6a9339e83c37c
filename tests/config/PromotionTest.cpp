// The cross-promotion against a real HTTP server on 127.0.0.1: the feed's entry and its
// picture, pictures that are not pictures, the more-games pictures one after another with
// each address fetched once, the menu-ad page, the more-games tile, and when the menu
// stops waiting at start.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <fstream>
#include <sstream>

#include "app/MenuAdPage.h"
#include "app/OtherGameController.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/net/NetSystem.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformSandbox.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Image.h"
#include "support/RemoteFixture.h"

using namespace engine;

namespace {

std::string Png(int w, int h) {
  std::vector<unsigned char> px(size_t(w) * h * 4, 200);
  std::string out;
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
      &out, w, h, 4, px.data(), w * 4);
  return out;
}

// A well-formed PNG header that claims `w` x `h` pixels, followed by almost nothing.
std::string ClaimsToBe(int w, int h) {
  std::string png = Png(1, 1);
  auto put = [&png](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) png[at + i] = static_cast<char>(v >> (24 - 8 * i));
  };
  put(16, w);
  put(20, h);
  return png;
}

std::string Feed(const std::string& entries) { return "<games>" + entries + "</games>"; }

// A common document with every required element, menu ad and ads on, and `extra` inside.
std::string Common(const std::string& extra, const std::string& adIn = R"(pages="1" BannerAdPages="1" AdsOn="1")") {
  return R"(<GameData><PopUpLvls RateInLvls="1" ShareInLvls="1"/><Coins RateCoins="1" ShareCoins="1"/>
      <AdType RotationType="1" RotationRewardType="1" RotationBannerType="1"/><Desc RateDesc="" ShareDesc=""/>
      <Addelay lcaddelay="0" lfaddelay="0" Ingameaddely="0" Addelay="90"/><shareLink urlFB=""/><AdIn )" +
         adIn + "/>" + extra + "</GameData>";
}

class PromotionTest : public testing_support::RemoteFixture {
 protected:
  // The start-up scene of a run whose common document is `common` (the sample when empty).
  void BootWith(const std::string& feed, const std::string& common = "") {
    server->Page("/PromotionXmls/Casual.xml", feed);
    if (!common.empty()) server->Page("/allcomman.xml", common);
    Boot();
  }
  bool FeedDone() {
    return RunUntil([this] { return !am->MenuAdImgLink.empty() && eng().net().pendingCount() == 0; }, 5);
  }
};

TEST_F(PromotionTest, TheFeedsCommonEntryAndItsPictureWithThePivotAtTheCorner) {
  Boot();  // the shipped feed lists two other apps and "common"
  ASSERT_TRUE(RunUntil([this] { return static_cast<bool>(am->menuAdImg); }));
  EXPECT_EQ(am->MenuAdUrl, server->Url("/PromotionXmls/Casual.xml"));
  EXPECT_EQ(am->MenuAdImgLink, server->Url("/PromotionImages/menu_ad_sorting.png"));
  EXPECT_EQ(am->MenuAdLinkTo, "https://play.google.com/store/apps/details?id=com.example.sorting");
  EXPECT_EQ(am->menuAdImg.width(), 540);
  EXPECT_EQ(am->menuAdImg.height(), 960);
  EXPECT_EQ(am->menuAdImg.pivot().x, 0);
  EXPECT_EQ(am->menuAdImg.pivot().y, 0);
}

TEST_F(PromotionTest, TheAppsOwnEntryWins) {
  server->Page("/own.png", Png(4, 2), "image/png");
  BootWith(Feed(R"(<common mimg="/common.png" linkto="C"/><com.example.pinfall mimg="/own.png" linkto="O"/>)"));
  ASSERT_TRUE(RunUntil([this] { return static_cast<bool>(am->menuAdImg); }));
  EXPECT_EQ(am->MenuAdLinkTo, "O");
  EXPECT_EQ(am->menuAdImg.width(), 4);
  EXPECT_EQ(server->Hits("/common.png"), 0);
}

TEST_F(PromotionTest, PicturesThatAreNotPicturesLeaveNoMenuAd) {
  std::string truncated = Png(64, 64);
  truncated.resize(truncated.size() / 2);
  struct Case {
    const char* name;
    std::string body;
    const char* why;  // in the log line of the failed download
  };
  const Case cases[] = {
      {"text", "certainly not a picture", "not a picture"},
      {"truncated", truncated, "not a picture"},
      // Refused on the size the header claims, before any pixel memory is taken: past the
      // decoder's own limit, and past the promotion's 2048 pixels a side.
      {"30000 x 30000", ClaimsToBe(30000, 30000), "not a picture"},
      {"3000 x 3000", ClaimsToBe(3000, 3000), "picture too large: 3000x3000"},
      {"over the byte cap", std::string(3 << 20, 'x'), "too large: over 2097152 bytes"},
  };
  std::string lines;
  Log::SetDebugForced(true);
  Log::SetSink([&lines](Log::Level, std::string_view line) { (lines += line) += "\n"; });
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A path of its own: the server counts requests across relaunches.
    std::string path = "/bad" + std::to_string(n++) + ".png";
    server->Page(path, c.body, "image/png");
    BootWith(Feed("<common mimg=\"" + path + "\" linkto=\"C\"/>"));
    ASSERT_TRUE(RunUntil([&] { return server->Hits(path) == 1 && eng().net().pendingCount() == 0; }));
    Frames(2);
    EXPECT_FALSE(am->menuAdImg);
    EXPECT_NE(lines.find(c.why), std::string::npos) << lines;
    lines.clear();
    Relaunch();
  }
  Log::SetSink(nullptr);
  Log::SetDebugForced(false);
}

TEST_F(PromotionTest, FeedsThatGiveNoMenuAd) {
  const char* feeds[] = {
      "<games><com.other mimg=\"/x.png\" linkto=\"L\"/></games>",  // neither own entry nor common
      "<games><common mimg=\"\" linkto=\"L\"/></games>",           // empty picture address
      "<GameData><common mimg=\"/x.png\"/></GameData>",            // not a feed
      "not xml <games>",
  };
  int fetched = 0;
  for (const char* feed : feeds) {
    SCOPED_TRACE(feed);
    BootWith(feed);
    ++fetched;
    ASSERT_TRUE(RunUntil(
        [&] { return server->Hits("/PromotionXmls/Casual.xml") == fetched && eng().net().pendingCount() == 0; }));
    Frames(2);
    EXPECT_TRUE(am->MenuAdImgLink.empty());
    EXPECT_EQ(server->Hits("/x.png"), 0);
    Relaunch();
  }
}

TEST_F(PromotionTest, MoreGamesPicturesComeOneAfterAnotherEachAddressOnce) {
  server->Page("/same.png", Png(8, 8), "image/png");
  server->Page("/other.png", Png(2, 2), "image/png");
  std::string more = "<moregames IsMgOn=\"1\"";
  for (int n = 1; n <= 10; ++n)
    more += " mgImgLink" + std::to_string(n) + "=\"" + (n == 6 ? "/other.png" : "/same.png") + "\"";
  for (int n = 1; n <= 10; ++n) more += " mgLinkto" + std::to_string(n) + "=\"L" + std::to_string(n) + "\"";
  more += "/>";
  BootWith(Feed(""), Common(more));
  ASSERT_TRUE(RunUntil([this] { return reader->NextMGIndex == 10 && eng().net().pendingCount() == 0; }));
  ASSERT_EQ(am->MgImgList.size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(am->MgImgList[i]) << i;
  EXPECT_EQ(am->MgImgList[9], am->MgImgList[0]) << "the same picture, not a second download";
  EXPECT_EQ(am->MgImgList[5].width(), 2);
  EXPECT_EQ(server->Hits("/same.png"), 1);
  EXPECT_EQ(server->Hits("/other.png"), 1);
}

TEST_F(PromotionTest, AFailedMoreGamesAddressIsNotAskedForAgain) {
  server->Page("/same.png", Png(8, 8), "image/png");
  BootWith(Feed(""), Common(R"(<moregames IsMgOn="1" mgImgLink1="/gone.png" mgImgLink2="/same.png"
      mgImgLink3="/gone.png" mgLinkto1="A" mgLinkto2="B" mgLinkto3="C"/>)"));
  ASSERT_TRUE(RunUntil([this] { return reader->NextMGIndex == 3 && eng().net().pendingCount() == 0; }));
  EXPECT_FALSE(am->MgImgList[0]);
  EXPECT_TRUE(am->MgImgList[1]);
  EXPECT_FALSE(am->MgImgList[2]);
  EXPECT_EQ(server->Hits("/gone.png"), 1);
}

class MenuAdPageTest : public testing_support::GameFixture {
 protected:
  // A menu-ad page with its picture and close button, and an app manager with a picture.
  void Build(int adsOn) {
    LoadSceneNow("Menu", [this, adsOn] {
      am = GameObject::Create("AppManager")->AddComponent<AdManager>();
      am->IsAdsOn = adsOn;
      am->menuAdImg = Sprite::FromPixels("p", 2, 2, std::vector<uint8_t>(16, 255), 100, {0, 0});
      am->MenuAdLinkTo = "https://store.example.invalid/other";
      GameObject* pageGo = GameObject::Create("MenuAdPage");
      GameObject* imgGo = GameObject::Create("Picture");
      imgGo->transform()->SetParent(pageGo->transform());
      img = imgGo->AddComponent<Image>();
      close = GameObject::Create("Close");
      close->transform()->SetParent(pageGo->transform());
      page = pageGo->AddComponent<MenuAdPage>();
      page->MenuAdImg = img;
      page->CloseBtn = close;
    });
  }
  AdManager* am = nullptr;
  MenuAdPage* page = nullptr;
  Image* img = nullptr;
  GameObject* close = nullptr;
};

TEST_F(MenuAdPageTest, OpensAfterTheWaitFadesInOnRealTimeAndTheCloseButtonComesLate) {
  Build(1);
  EXPECT_EQ(MenuAdPage::instance.get(), page);
  EXPECT_FALSE(page->gameObject()->activeSelf()) << "hidden when created";
  page->Open();
  Advance(0.9);
  EXPECT_FALSE(page->gameObject()->activeSelf()) << "menuOtherAdDelay is 1 s";
  Advance(0.2);
  ASSERT_TRUE(page->gameObject()->activeSelf());
  EXPECT_EQ(img->sprite(), am->menuAdImg);
  // The game is paused: the fade goes on, on the real clock.
  world().clock().setTimeScale(0);
  Advance(0.5);
  EXPECT_GT(img->color().a, 0.3f);
  EXPECT_LT(img->color().a, 0.7f);
  Advance(0.6);
  EXPECT_FLOAT_EQ(img->color().a, 1);
  // The close button waits 2.5 s of game time, which the pause held.
  world().clock().setTimeScale(1);
  Advance(2.2);
  EXPECT_EQ(close->transform()->localScale().x, 0);
  Advance(0.8);
  EXPECT_NEAR(close->transform()->localScale().x, 1, 1e-3);
  EXPECT_NEAR(close->transform()->localScale().y, 1, 1e-3);
  page->MenuAdClick();
  EXPECT_FALSE(page->gameObject()->activeSelf());
  ASSERT_FALSE(eng().platform().sandbox().openedLinks().empty());
  EXPECT_EQ(eng().platform().sandbox().openedLinks().back(), "https://store.example.invalid/other");
}

TEST_F(MenuAdPageTest, WithAdsOffItNeverShows) {
  Build(0);
  page->Open();
  Advance(5);
  EXPECT_FALSE(page->gameObject()->activeSelf());
}

class MoreGamesTileTest : public testing_support::GameFixture {
 protected:
  void Build(std::vector<bool> present) {
    LoadSceneNow("Menu", [this, present] {
      am = GameObject::Create("AppManager")->AddComponent<AdManager>();
      for (size_t i = 0; i < present.size(); ++i) {
        am->MgImgLinkList.push_back("http://127.0.0.1:1/" + std::to_string(i) + ".png");
        am->MgLinkToList.push_back("https://store.example.invalid/" + std::to_string(i));
        am->MgImgList.push_back(present[i] ? Sprite::FromPixels("t", 1, 1, {1, 2, 3, 255}) : Sprite());
      }
      tileGo = GameObject::Create("MoreGames");
      tileGo->SetActive(false);
      img = tileGo->AddComponent<Image>();
      tile = tileGo->AddComponent<OtherGameController>();
      tile->OtherGameImage = img;
    });
  }
  // Switches the tile on and reports the position it took and whether it shows.
  std::pair<int, bool> Show() {
    tileGo->SetActive(false);
    tileGo->SetActive(true);
    Frames(1);
    return {tile->OtherGameIndex, tileGo->activeSelf()};
  }
  AdManager* am = nullptr;
  GameObject* tileGo = nullptr;
  Image* img = nullptr;
  OtherGameController* tile = nullptr;
};

TEST_F(MoreGamesTileTest, ThePositionAdvancesAlsoWhileAPictureIsMissing) {
  Build({true, false, true});
  PlayerPrefs::SetInt("LastShownMGIndex", 2);
  EXPECT_EQ(Show(), std::make_pair(0, true)) << "after the last position comes the first";
  EXPECT_EQ(PlayerPrefs::GetInt("LastShownMGIndex"), 0);
  EXPECT_EQ(Show(), std::make_pair(1, false)) << "no picture yet: hidden";
  EXPECT_EQ(Show(), std::make_pair(2, true)) << "and the position still moved on";
  EXPECT_EQ(img->sprite(), am->MgImgList[2]);
  EXPECT_EQ(tileGo->transform()->localScale().x, 0) << "springs in after 0.3 s";
  Advance(1.5);
  EXPECT_NEAR(tileGo->transform()->localScale().x, 1, 1e-3);
  tile->MGBtnClick();
  EXPECT_EQ(eng().platform().sandbox().openedLinks().back(), "https://store.example.invalid/2");
  EXPECT_FALSE(tileGo->activeSelf());
}

TEST_F(MoreGamesTileTest, NoPicturesNoTileAndALinkPastTheListOpensNothing) {
  Build({});
  EXPECT_EQ(Show().second, false);
  Build({true, true});
  am->MgLinkToList.resize(1);
  PlayerPrefs::SetInt("LastShownMGIndex", 0);
  EXPECT_EQ(Show(), std::make_pair(1, true));
  size_t opened = eng().platform().sandbox().openedLinks().size();
  tile->MGBtnClick();
  EXPECT_EQ(eng().platform().sandbox().openedLinks().size(), opened);
}

}  // namespace

namespace {

// When a returning player's menu starts loading: the first of four seconds, the
// configuration saying no menu ad will show, and the menu-ad picture arriving.
TEST_F(PromotionTest, TheMenuLoadsAtTheFirstTrigger) {
  const std::string common = Common("", R"(pages="1" BannerAdPages="1" AdsOn="1")");
  const std::string feed = Feed(R"(<common mimg="/ad.png" linkto="https://store.example.invalid/ad"/>)");
  server->Page("/ad.png", Png(6, 10), "image/png");
  struct Case {
    const char* name;
    std::string common, feed;
    bool offline;
    double earliest, latest;  // seconds of game time
  };
  const Case cases[] = {
      {"the menu-ad picture arrives", common, feed, false, 0, 0.5},
      {"ads are off", Common("", R"(pages="1" BannerAdPages="1" AdsOn="0")"), Feed(""), false, 0, 0.5},
      {"the menu ad is off", Common("<MenuAdIn pages=\"0\"/>"), Feed(""), false, 0, 0.5},
      {"no feed: the wait", common, "", false, 3.95, 4.1},
      {"a picture that fails: the wait", common, Feed(R"(<common mimg="/missing.png"/>)"), false, 3.95, 4.1},
      {"no network: the wait", common, feed, true, 3.95, 4.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server->Page("/allcomman.xml", c.common);
    if (c.feed.empty())
      server->Handle("/PromotionXmls/Casual.xml",
                     [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    else
      server->Page("/PromotionXmls/Casual.xml", c.feed);
    if (c.offline) eng().net().setReachabilityMode(ReachabilityMode::ForcedOff);
    Boot();
    ASSERT_TRUE(RunUntil([this] { return MenuLoadTime() >= 0 || world().clock().time() > 6; }));
    EXPECT_GE(MenuLoadTime(), c.earliest);
    EXPECT_LE(MenuLoadTime(), c.latest);
    Relaunch();
  }
}

// A stalled configuration and feed: the menu comes at the wait. On its own engine and
// server: the plain transport it needs must not meet answers left from other cases.
TEST_F(PromotionTest, AStalledConfigurationAndFeedWaitForTheMenu) {
  server->Stall("/stall.xml");
  // The feed's address is chosen from the storage host when the manager wakes, after any
  // set-up: stall it where it is served, or the sample feed's picture opens the menu early.
  server->Stall("/PromotionXmls/Casual.xml");
  // Stalled pages would hold up a settled transport's every frame.
  UsePlainTransport();
  NetLimits limits = eng().net().limits();
  limits.totalTimeoutMs = 6000;
  eng().net().setLimits(limits);
  std::string stall = server->Url("/stall.xml");
  Boot([&](AdManager& m) { m.AllCommonUrl = stall; });
  ASSERT_TRUE(RunUntil([this] { return MenuLoadTime() >= 0 || world().clock().time() > 6; }));
  EXPECT_GE(MenuLoadTime(), 3.95);
  EXPECT_LE(MenuLoadTime(), 4.1);
}

}  // namespace
