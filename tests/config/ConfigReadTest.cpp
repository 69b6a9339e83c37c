// Reading the remote configuration from parsed documents, without a running app: the
// value rules, the order in which a fault stops the read, and the lists the read builds.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/AdManager.h"
#include "config/ConfigValue.h"
#include "config/DataHandler.h"
#include "config/XMLReader.h"
#include "engine/net/Resources.h"
#include "engine/net/Xml.h"

namespace {

using engine::XmlDocument;

// Every element with sound values; each test spoils one piece of it.
const char* kGood = R"(<GameData>
  <PopUpLvls RateInLvls="3_8" ShareInLvls="5" GiftInLvls="4_9" GiftCoins="500"/>
  <Coins RateCoins="150" ShareCoins="120"/>
  <WatchToUnlockPop LCCount="6" LFCount="7_8"/>
  <AdType RotationType="2_1" RotationRewardType="3" RotationBannerType="2"/>
  <Debug Status="1"/>
  <Desc RateDesc="Rate us" ShareDesc="Share us"/>
  <Addelay lcaddelay="1.5" lfaddelay="1" Ingameaddely="0.25" lsdelay="2" updelay="3" menuaddelay="4" Addelay="60"/>
  <shareLink urlFB="https://share.example.invalid/x"/>
  <AdIn pages="0_1_1" BannerAdPages="0_0_0_0_0_0_0_1_1" AdsOn="1"/>
  <MenuAdIn pages="1_0_0_0_1"/>
</GameData>)";

// Changes only the first match. Text that is not found fails the test and returns the document
// unchanged, so a mistyped piece in a case is reported instead of quietly testing the good
// document.
std::string Replace(std::string doc, const std::string& from, const std::string& to) {
  size_t at = doc.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) doc.replace(at, from.size(), to);
  return doc;
}

// Holds where the read stopped and how often it called each of its hooks, so tests can check which
// steps ran without a running app.
struct Applied {
  XMLReader::ReadStop stop;
  int rotationSetUps = 0, menuTriggers = 0, moreGamesStarts = 0;
};

// Parses the text and reads it into the given manager, with hooks that only count. The text must
// be well-formed XML, because faults in values are the subject here, not faults in markup. The
// fixed default seed makes the random gift prizes the same on each run.
Applied Apply(const std::string& text, AdManager& m, uint64_t seed = 7) {
  engine::XmlParseResult r = XmlDocument::Parse(text);
  EXPECT_TRUE(r) << r.error;
  Applied a;
  XMLReader::ReadHooks hooks;
  hooks.setUpAdRotation = [&a] { ++a.rotationSetUps; };
  hooks.menuNeedNotWait = [&a] { ++a.menuTriggers; };
  hooks.startMoreGamesDownload = [&a] { ++a.moreGamesStarts; };
  engine::Rng rng(seed);
  // The last argument is the document's own address, against which relative picture addresses are
  // resolved.
  a.stop = XMLReader::ReadAllCommonXmlData(r.document.root(), m, rng, hooks, "http://127.0.0.1:1/cfg/allcomman.xml");
  return a;
}

TEST(ConfigValue, NumbersAndListsReadWholeOrNotAtAll) {
  struct Case {
    const char* text;
    // Whether the text is accepted as a whole number, as a decimal and as a list, in that order.
    // The three readers differ: 5.0 is only a decimal and 5_10 only a list.
    bool whole, decimal, list;
  };
  // The limits are tried from both sides: 2147483647 is the largest int, and one more is refused
  // as a whole number and in a list but is still a decimal. 1e39 is too large for a float. Spaces
  // around a number and a leading plus are allowed, while a comma, hexadecimal digits and empty
  // list items are not.
  const Case cases[] = {
      {"5", true, true, true},
      {" -3 ", true, true, true},
      {"+7", true, true, true},
      {"", false, false, false},
      {"5.0", false, true, false},
      {"2,5", false, false, false},
      {"2147483647", true, true, true},
      {"2147483648", false, true, false},
      {"-2147483649", false, true, false},
      {"0x10", false, false, false},
      {"nan", false, false, false},
      {"inf", false, false, false},
      {"1e39", false, false, false},
      {"5_10", false, false, true},
      {"5__10", false, false, false},
      {"_5", false, false, false},
      {"5_", false, false, false},
      {"5_x", false, false, false},
      {"99999999999999999999", false, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(config::ParseWholeNumber(c.text).has_value(), c.whole) << '"' << c.text << '"';
    EXPECT_EQ(config::ParseDecimal(c.text).has_value(), c.decimal) << '"' << c.text << '"';
    EXPECT_EQ(config::ParseList(c.text).has_value(), c.list) << '"' << c.text << '"';
  }
  EXPECT_EQ(config::ParseList("5_10_15"), (std::vector<int>{5, 10, 15}));
  // The lowest int must be accepted although its positive counterpart does not fit, so digits
  // cannot be collected in a positive int and negated afterwards.
  EXPECT_EQ(config::ParseWholeNumber("-2147483648"), std::numeric_limits<int>::min());
  EXPECT_FLOAT_EQ(config::ParseDecimal(" 2.5").value(), 2.5f);
}

TEST(ConfigRead, AGoodDocumentSetsEveryField) {
  AdManager m;
  // The starting values are the opposite of what the document writes into the slots it reaches, so
  // a slot that was skipped shows. The slots beyond keep a 1 that must survive.
  m.AdInPages = {1, 0, 0, 1, 1, 1, 1};
  m.BannerAdInPages = {1, 0, 0, 0, 0, 0, 0};
  m.MenuAdInPages = {0, 1, 1, 1, 0, 1};
  Applied a = Apply(kGood, m);
  EXPECT_FALSE(a.stop.stopped()) << a.stop.Describe();
  EXPECT_EQ(m.RatingPopInLevels, (std::vector<int>{3, 8}));
  EXPECT_EQ(m.SharingPopInLevels, (std::vector<int>{5}));
  EXPECT_EQ(m.GiftPopInLevels, (std::vector<int>{4, 9}));
  EXPECT_EQ(m.RateCoins, 150);
  EXPECT_EQ(m.ShareCoins, 120);
  // A single number without a separator is a list of one.
  EXPECT_EQ(m.WatchToUnlockPopList_LC, (std::vector<int>{6}));
  EXPECT_EQ(m.WatchToUnlockPopList_LF, (std::vector<int>{7, 8}));
  EXPECT_EQ(m.RotationAdsList, (std::vector<int>{2, 1}));
  EXPECT_EQ(m.RotationVideoAdsList, (std::vector<int>{3}));
  EXPECT_EQ(m.RotationBannerAdsList, (std::vector<int>{2}));
  EXPECT_TRUE(m.EnableDebugs);
  EXPECT_EQ(m.RateDesc, "Rate us");
  EXPECT_FLOAT_EQ(m.LcAdDelay, 1.5f);
  EXPECT_FLOAT_EQ(m.InGameAdDelay, 0.25f);
  EXPECT_FLOAT_EQ(m.MenuAdDelay, 4);
  EXPECT_EQ(m.AdDelay, 60);
  // Set to minus the ad gap, so at time 0 the full 60 already counts as elapsed since the last ad.
  EXPECT_FLOAT_EQ(m.LastAdShownTime, -60);
  EXPECT_EQ(m.ShareUrl, "https://share.example.invalid/x");
  // "0_1_1" overwrites slots 0 to 2 and leaves 3 to 6; entries past the last slot drop.
  EXPECT_EQ(m.AdInPages, (std::vector<int>{0, 1, 1, 1, 1, 1, 1}));
  // The document gives nine entries for seven slots, so its two closing ones are dropped.
  EXPECT_EQ(m.BannerAdInPages, (std::vector<int>{0, 0, 0, 0, 0, 0, 0}));
  // Five entries fill slots 0 to 4, and slot 5 keeps its earlier 1.
  EXPECT_EQ(m.MenuAdInPages, (std::vector<int>{1, 0, 0, 0, 1, 1}));
  EXPECT_EQ(a.rotationSetUps, 1);
  EXPECT_EQ(a.menuTriggers, 0) << "the menu ad is on: the menu waits for its picture";
}

// A fault stops the read where it is: what came before stays (also earlier attributes of
// the same element), what follows keeps its earlier value. Each case spoils one value;
// the flags say which fields the read still reached.
TEST(ConfigRead, AFaultStopsTheReadInOrder) {
  struct Case {
    const char* from;
    const char* to;
    // Where the read must report its stop. The attribute stays blank when the element itself is
    // missing, as for Desc and shareLink.
    const char* element;
    const char* attribute;
    // RatingPopInLevels, RateCoins, RotationAdsList, rotation set up, LcAdDelay, AdDelay,
    // AdInPages, MenuAdInPages.
    bool rates, coins, rotations, setUp, lcDelay, gap, pages, menuPages;
  };
  // The rows follow the reading order, so the flags only gain ones from top to bottom. GiftCoins
  // of 2147483000 fits an int, but a prize adds up to 900, and 2147483900 would overflow, so the
  // base itself is refused. A bad ShareCoins still leaves RateCoins set, since it is read first.
  // The rotation is set up only after Debug has been read, which is why a faulty Debug leaves the
  // lists changed but the set-up not run.
  const Case cases[] = {
      {"RateInLvls=\"3_8\"", "RateInLvls=\"\"", "PopUpLvls", "RateInLvls", 0, 0, 0, 0, 0, 0, 0, 0},
      {"ShareInLvls=\"5\"", "ShareInLvls=\"5_x\"", "PopUpLvls", "ShareInLvls", 1, 0, 0, 0, 0, 0, 0, 0},
      {"GiftCoins=\"500\"", "GiftCoins=\"2147483000\"", "PopUpLvls", "GiftCoins", 1, 0, 0, 0, 0, 0, 0, 0},
      {"<Coins RateCoins=\"150\"", "<Coins RateCoins=\"lots\"", "Coins", "RateCoins", 1, 0, 0, 0, 0, 0, 0, 0},
      {"ShareCoins=\"120\"", "ShareCoins=\"9999999999\"", "Coins", "ShareCoins", 1, 1, 0, 0, 0, 0, 0, 0},
      {"LFCount=\"7_8\"", "", "WatchToUnlockPop", "LFCount", 1, 1, 0, 0, 0, 0, 0, 0},
      {"RotationBannerType=\"2\"", "", "AdType", "RotationBannerType", 1, 1, 1, 0, 0, 0, 0, 0},
      {"<Debug Status=\"1\"/>", "<Debug/>", "Debug", "Status", 1, 1, 1, 0, 0, 0, 0, 0},
      {"<Desc RateDesc", "<Descr RateDesc", "Desc", "", 1, 1, 1, 1, 0, 0, 0, 0},
      {"Ingameaddely=\"0.25\"", "Ingameaddely=\"0,25\"", "Addelay", "Ingameaddely", 1, 1, 1, 1, 1, 0, 0, 0},
      {"updelay=\"3\"", "updelay=\"soon\"", "Addelay", "updelay", 1, 1, 1, 1, 1, 0, 0, 0},
      {"<shareLink urlFB=\"https://share.example.invalid/x\"/>", "", "shareLink", "", 1, 1, 1, 1, 1, 1, 0, 0},
      {"AdsOn=\"1\"", "AdsOn=\"\"", "AdIn", "AdsOn", 1, 1, 1, 1, 1, 1, 1, 0},
      {"<MenuAdIn pages=\"1_0_0_0_1\"/>", "<MenuAdIn/>", "MenuAdIn", "pages", 1, 1, 1, 1, 1, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    AdManager m;
    // An untouched manager supplies the built-in values. A field counts as reached when it differs
    // from them, so the good document must hold values unlike the built-in ones.
    const AdManager before;
    Applied a = Apply(Replace(kGood, c.from, c.to), m);
    // The position checks below mean nothing if the read ran through, so the case ends here.
    ASSERT_TRUE(a.stop.stopped());
    EXPECT_EQ(a.stop.element, c.element) << a.stop.Describe();
    EXPECT_EQ(a.stop.attribute, c.attribute) << a.stop.Describe();
    EXPECT_EQ(m.RatingPopInLevels != before.RatingPopInLevels, c.rates);
    EXPECT_EQ(m.RateCoins != before.RateCoins, c.coins);
    EXPECT_EQ(m.RotationAdsList != before.RotationAdsList, c.rotations);
    EXPECT_EQ(a.rotationSetUps, c.setUp ? 1 : 0);
    EXPECT_EQ(m.LcAdDelay != before.LcAdDelay, c.lcDelay);
    EXPECT_EQ(m.AdDelay != before.AdDelay, c.gap);
    EXPECT_EQ(m.AdInPages != before.AdInPages, c.pages);
    EXPECT_EQ(m.MenuAdInPages != before.MenuAdInPages, c.menuPages);
    // Both of these hooks belong to steps behind the last element spoiled above.
    EXPECT_EQ(a.menuTriggers + a.moreGamesStarts, 0) << "nothing after the fault runs";
  }
}

TEST(ConfigRead, AFaultyListLeavesTheEarlierListWhole) {
  AdManager m;
  m.RatingPopInLevels = {2, 4};
  // The fault comes after two good numbers, so a reader that filled the list as it went would
  // leave 3 and 8 behind.
  Applied a = Apply(Replace(kGood, "RateInLvls=\"3_8\"", "RateInLvls=\"3_8_x_9\""), m);
  EXPECT_EQ(a.stop.attribute, "RateInLvls");
  EXPECT_EQ(m.RatingPopInLevels, (std::vector<int>{2, 4})) << "neither emptied nor half-filled";
}

TEST(ConfigRead, GiftPrizesAreTwentyDrawsOfTheBasePlusHundreds) {
  std::set<int> seen;
  // Five seeds with 20 draws each give 100 prizes to collect from. Because the seeds are fixed,
  // the check further down that each value turns up does not depend on luck from run to run.
  for (uint64_t seed = 1; seed <= 5; ++seed) {
    AdManager m;
    Apply(kGood, m, seed);
    ASSERT_EQ(m.GiftBoxCoinsList.size(), 20u);
    for (int v : m.GiftBoxCoinsList) {
      // With the base of 500, one to nine hundreds are added: 600 at least and 1400 at most.
      EXPECT_TRUE(v >= 600 && v <= 1400 && v % 100 == 0) << v;
      seen.insert(v);
    }
  }
  EXPECT_EQ(seen.size(), 9u) << "each of 600, 700, ..., 1400 turns up";
  // Without "GiftInLvls" no prizes are drawn and the gift levels stay as they were.
  AdManager m;
  // A value the document does not contain, so that an overwrite or a clearing would show.
  m.GiftPopInLevels = {1};
  Apply(Replace(kGood, "GiftInLvls=\"4_9\" GiftCoins=\"500\"", ""), m);
  EXPECT_TRUE(m.GiftBoxCoinsList.empty());
  EXPECT_EQ(m.GiftPopInLevels, (std::vector<int>{1}));
}

TEST(ConfigRead, DebugFlagAndMenuTrigger) {
  struct Case {
    const char* from;
    const char* to;
    bool debug;
    // How often the read says that the menu need not wait for an ad. It is 1 when ads as a whole
    // or the menu's first slot are switched off.
    int menuTriggers;
  };
  // Leaving out MenuAdIn altogether is allowed and keeps the built-in slots. That differs from an
  // element present without its pages, which stops the read in the fault test.
  const Case cases[] = {
      {"<Debug Status=\"1\"/>", "", false, 0},                                  // no element: off
      {"<Debug Status=\"1\"/>", "<Debug Status=\"2\"/>", false, 0},             // only 1 is on
      {"AdsOn=\"1\"", "AdsOn=\"0\"", true, 1},                                  // ads off: no menu ad
      {"<MenuAdIn pages=\"1_0_0_0_1\"/>", "<MenuAdIn pages=\"0\"/>", true, 1},  // menu ad off
      {"<MenuAdIn pages=\"1_0_0_0_1\"/>", "", true, 0},                         // the built-in switch (on)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    AdManager m;
    // Starts switched on, so the rows expecting false prove that the read itself turns it off.
    m.EnableDebugs = true;
    Applied a = Apply(Replace(kGood, c.from, c.to), m);
    EXPECT_FALSE(a.stop.stopped()) << a.stop.Describe();
    EXPECT_EQ(m.EnableDebugs, c.debug);
    EXPECT_EQ(a.menuTriggers, c.menuTriggers);
  }
}

TEST(ConfigRead, MoreGamesPairLinksWithCollectedPictures) {
  AdManager m;
  // Old entries in both lists show that the read replaces them instead of adding to them.
  m.MgImgLinkList = {"old"};
  m.MgLinkToList = {"old"};
  std::string doc = Replace(kGood, "</GameData>", R"(<moregames IsMgOn="1" mgImgLink1="a.png" mgImgLink3="/c.png"
      mgImgLink11="k.png" mgLinkto1="L1" mgLinkto2="L2" mgLinkto3="L3"/></GameData>)");
  Applied a = Apply(doc, m);
  EXPECT_FALSE(a.stop.stopped()) << a.stop.Describe();
  // Picture 2 is missing and 11 is past the last number: two pictures, paired with links
  // 1 and 2; relative addresses start at the document's folder.
  EXPECT_EQ(m.MgImgLinkList, (std::vector<std::string>{"http://127.0.0.1:1/cfg/a.png", "http://127.0.0.1:1/c.png"}));
  // Pairing goes by order of collection, not by number: picture 3 is the second one found and gets
  // L2, and L3 is left over.
  EXPECT_EQ(m.MgLinkToList, (std::vector<std::string>{"L1", "L2"}));
  // One place for each collected picture.
  EXPECT_EQ(m.MgImgList.size(), 2u);
  EXPECT_EQ(a.moreGamesStarts, 1);

  // Switched off (or "IsMgOn" absent): the lists are emptied and nothing downloads.
  for (const char* on : {"IsMgOn=\"0\"", ""}) {
    AdManager off;
    off.MgImgLinkList = {"old"};
    Applied b = Apply(Replace(doc, "IsMgOn=\"1\"", on), off);
    EXPECT_TRUE(off.MgImgLinkList.empty() && off.MgLinkToList.empty() && off.MgImgList.empty());
    EXPECT_EQ(b.moreGamesStarts, 0);
  }
  // On without any picture: no download.
  AdManager none;
  // A link alone does not start the download; there must be a picture to fetch.
  Applied c = Apply(Replace(kGood, "</GameData>", "<moregames IsMgOn=\"1\" mgLinkto1=\"L1\"/></GameData>"), none);
  EXPECT_EQ(c.moreGamesStarts, 0);
}

TEST(ConfigRead, EntityDeclarationsAreNotExpanded) {
  // Nine levels of ten-fold entities would make a gigabyte if the parser expanded them.
  std::string doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE GameData [\n <!ENTITY e0 \"lol\">\n";
  // Each entity is ten references to the one before, so e1 stands for ten copies of e0, e2 for a
  // hundred, and e9 for a thousand million.
  for (int i = 1; i < 10; ++i) {
    doc += " <!ENTITY e" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k) doc += "&e" + std::to_string(i - 1) + ";";
    doc += "\">\n";
  }
  doc += "]>\n" + Replace(kGood, "RateInLvls=\"3_8\"", "RateInLvls=\"&e9;\"").substr(0);
  engine::XmlParseResult r = XmlDocument::Parse(doc);
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.document.root().child("PopUpLvls").attribute("RateInLvls", ""), "&e9;") << "left as written";
  // Checks the whole document, not only the one attribute: had any of the larger entities been
  // expanded, the text would be far beyond twice its source.
  EXPECT_LT(r.document.ToString().size(), 2 * doc.size());
  AdManager m;
  Applied a = Apply(doc, m);
  // The unexpanded reference is not a number, so it ends as an ordinary list fault at that
  // attribute.
  EXPECT_EQ(a.stop.attribute, "RateInLvls");
}

TEST(ConfigMerge, TheOverrideReplacesTwoRotationsAndAddsTheAdId) {
  engine::XmlParseResult common = XmlDocument::Parse(kGood);
  // The override names a new banner rotation, which must be ignored, and leaves out the reward
  // rotation, which must survive.
  engine::XmlParseResult over = XmlDocument::Parse(
      R"(<GameData><AdType RotationType="2" RotationBannerType="9"/><UnityAds ID="42"/></GameData>)");
  ASSERT_TRUE(common && over);
  // Writes into the first document in place and only reads the second, so the order of the
  // arguments matters. The checks below look at the common document again.
  DataLoader::DataHandler::Merge(common.document.root(), over.document.root());
  engine::XmlNode ad = common.document.root().child("AdType");
  EXPECT_EQ(ad.attribute("RotationType", ""), "2");
  EXPECT_EQ(ad.attribute("RotationRewardType", ""), "3") << "missing in the override: kept";
  EXPECT_EQ(ad.attribute("RotationBannerType", ""), "2") << "the banner rotation is never overridden";
  // The common document had no such element, so the merge has to create it.
  EXPECT_EQ(common.document.root().child("UnityAds").attribute("ID", ""), "42");
  // An override without the pieces changes nothing.
  engine::XmlParseResult bare = XmlDocument::Parse("<GameData/>");
  // Comparing the full text before and after also catches an empty element added by mistake.
  std::string beforeText = common.document.ToString();
  DataLoader::DataHandler::Merge(common.document.root(), bare.document.root());
  EXPECT_EQ(common.document.ToString(), beforeText);
}

TEST(ConfigFeed, OwnEntryElseCommonElseNothing) {
  const char* feed = R"(<games><com.a mimg="a.png" linkto="A"/><com.b mimg="b.png" linkto="B"/>
                         <common mimg="c.png" linkto="C"/></games>)";
  // The entry is chosen by element name, which is the package identifier. An app's own entry wins
  // over the common one.
  EXPECT_EQ(XMLReader::ReadFeed(feed, "com.b")->mimg, "b.png");
  // No entry carries this name, so the common one answers.
  EXPECT_EQ(XMLReader::ReadFeed(feed, "com.pinfall")->linkto, "C");
  std::string why;
  // With neither an own nor a common entry the result is empty, and the reason must name the entry
  // that was looked for last.
  EXPECT_FALSE(XMLReader::ReadFeed("<games><com.a mimg=\"a\"/></games>", "com.pinfall", &why));
  EXPECT_NE(why.find("common"), std::string::npos) << why;
  // A common entry under the wrong root is refused, so a configuration document cannot pass for a
  // feed.
  EXPECT_FALSE(XMLReader::ReadFeed("<GameData><common mimg=\"a\"/></GameData>", "x", &why));
  // Text that does not parse gives an empty result as well.
  EXPECT_FALSE(XMLReader::ReadFeed("not xml", "x", &why));
}

}  // namespace

namespace {

// The documents the game ships: the built-in copy and the sample server folder apply in
// full (a typo in one would silently stop the read at start).
TEST(ConfigRead, TheShippedDocumentsApplyInFull) {
  // Both copies go through the same read as the test documents above, so a change to the rules
  // that breaks a shipped file shows up here.
  for (const char* name : {"allcomman", "remote/allcomman"}) {
    std::optional<std::string> text = engine::Resources::LoadText(name);
    ASSERT_TRUE(text) << name;
    AdManager m;
    Applied a = Apply(*text, m);
    EXPECT_FALSE(a.stop.stopped()) << name << ": " << a.stop.Describe();
    // One set-up proves that the read got past the rotation and debug elements and did not repeat
    // that step.
    EXPECT_EQ(a.rotationSetUps, 1) << name;
  }
  std::optional<std::string> feed = engine::Resources::LoadText("remote/PromotionXmls/Casual");
  ASSERT_TRUE(feed);
  // Needs an own entry for this identifier or a common one to fall back on.
  EXPECT_TRUE(XMLReader::ReadFeed(*feed, "com.example.pinfall"));
  // The category's name becomes the file name in the feed folder below the given base address.
  EXPECT_EQ(AdManager::MenuAdUrlFor(AdManager::GameCategory::Match3, "https://h/"),
            "https://h/PromotionXmls/Match3.xml");
  EXPECT_EQ(AdManager::MenuAdUrlFor(static_cast<AdManager::GameCategory>(8), "https://h/"), "")
      << "a value outside the categories has no feed";
}

}  // namespace
