// The remote configuration fetched from a real HTTP server on 127.0.0.1: the shipped
// sample documents with the override laid over them, the documented edge cases, and bad
// input of every kind, each ending in its failure rule (never a crash, a hang or a
// runaway download).
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <sstream>

#include "base/AppSettings.h"
#include "config/RemoteFetch.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetSystem.h"
#include "support/RemoteFixture.h"

using namespace engine;

namespace {

// Reads in binary, so the bytes match the file on disk. A file that can't be opened gives an empty
// string and no failure here; for documents edited through Replace, the missing text is then
// reported there.
std::string Sample(const std::string& name) {
  std::ifstream in(std::string(PINFALL_SOURCE_DIR) + "/content/remote/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Changes the first occurrence and leaves later ones. When `from` is absent the test is marked
// failed but keeps running, and the document comes back unedited; the second check is needed
// because std::string::replace throws when given npos.
std::string Replace(std::string doc, const std::string& from, const std::string& to) {
  size_t at = doc.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) doc.replace(at, from.size(), to);
  return doc;
}

// Adding 16 to the window bits of 15 makes zlib write a gzip header and trailer instead of its
// own. deflateBound runs after deflateInit2 because the bound depends on the stream's settings; a
// buffer of that size lets one Z_FINISH call complete the stream, and total_out then trims the
// unused tail.
std::string Gzip(const std::string& data) {
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, data.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

class RemoteConfigTest : public testing_support::RemoteFixture {};

// Runs one load of the loader, as the reader would.
class LoadOnce : public engine::Component {
 public:
  DataLoader::DataHandler handler;
  std::string link;
  bool local = false;
  // The load begins here, so `link`, `local` and the handler's perAppUrl have to be filled in
  // beforehand, while the scene is being built. The result stays in `handler`, where the test
  // polls its outcome.
  void Start() override { StartCoroutine(Run()); }
  engine::Routine Run() { co_await handler.LoadData(link, local); }
};

TEST_F(RemoteConfigTest, TheSampleDocumentsApplyWithTheOverrideLaidOver) {
  Boot();
  ASSERT_TRUE(ConfigDone());
  EXPECT_EQ(reader->configOutcome, DataLoader::LoadOutcome::Document);
  EXPECT_FALSE(reader->configStop.stopped()) << reader->configStop.Describe();
  EXPECT_EQ(server->Hits("/com.example.pinfall.xml"), 1);
  // The per-app document's rotations win; the banner rotation follows the common one.
  EXPECT_EQ(am->RotationAdsList, (std::vector<int>{2, 1}));
  EXPECT_EQ(am->RotationVideoAdsList, (std::vector<int>{2}));
  EXPECT_EQ(am->RotationBannerAdsList, (std::vector<int>{2}));
  EXPECT_EQ(am->RatingPopInLevels, (std::vector<int>{3, 8, 15}));
  EXPECT_EQ(am->RateCoins, 150);
  EXPECT_EQ(am->AdDelay, 60);
  // One slot for each number of the served pages="1_0_1_0_1_1_0".
  EXPECT_EQ(am->AdInPages, (std::vector<int>{1, 0, 1, 0, 1, 1, 0}));
  EXPECT_EQ(am->GiftBoxCoinsList.size(), 20u);
  EXPECT_TRUE(am->EnableDebugs);
  // Pictures 1, 2, 4 and 5 (no 3): links 1 to 4 pair with them in that order.
  ASSERT_EQ(am->MgImgLinkList.size(), 4u);
  // Index 2 is the third picture present, number 4 in the document, and it pairs with link 3: the
  // missing picture closes up the list without using up a link.
  EXPECT_EQ(am->MgImgLinkList[2], server->Url("/PromotionImages/tile_tiles.png"));
  EXPECT_EQ(am->MgLinkToList[2], "https://play.google.com/store/apps/details?id=com.example.tiles");
}

// Each case serves one altered document to a newly booted game. Comparing with a
// default-constructed AdManager shows that a field kept its built-in value, without repeating that
// value here.
TEST_F(RemoteConfigTest, EdgeCasesOfServedDocuments) {
  const std::string common = Sample("allcomman.xml");
  struct Case {
    const char* name;
    std::string doc;
    std::function<void(AdManager&, XMLReader&)> check;
  };
  const Case cases[] = {
      {"an empty rate list stops before the coins and ads", Replace(common, "RateInLvls=\"3_8_15\"", "RateInLvls=\"\""),
       [](AdManager& m, XMLReader& r) {
         // The list is the first thing this document gets wrong, and reading ends there: the
         // fields below come from later elements and keep their defaults.
         EXPECT_EQ(r.configStop.attribute, "RateInLvls");
         EXPECT_EQ(m.RateCoins, AdManager().RateCoins);
         EXPECT_EQ(m.RotationBannerAdsList, AdManager().RotationBannerAdsList);
         EXPECT_EQ(m.AdInPages, AdManager().AdInPages);
       }},
      {"a bad Coins element leaves rotations, waits and switches built in",
       Replace(common, "ShareCoins=\"120\"", "ShareCoins=\"12O\""),
       [](AdManager& m, XMLReader& r) {
         // The value ends in the letter O, not a zero. The description quotes the raw text, so the
         // element, the attribute and the bad value can all be found from it.
         EXPECT_EQ(r.configStop.Describe(), "<Coins ShareCoins=\"12O\">: not a whole number within the integer range");
         EXPECT_EQ(m.RatingPopInLevels, (std::vector<int>{3, 8, 15})) << "read before the fault";
         EXPECT_EQ(m.RotationAdsList, AdManager().RotationAdsList);
         EXPECT_EQ(m.LcAdDelay, AdManager().LcAdDelay);
         EXPECT_EQ(m.AdDelay, AdManager().AdDelay);
         EXPECT_EQ(m.AdInPages, AdManager().AdInPages);
         EXPECT_TRUE(m.MgImgLinkList.empty());
       }},
      {"a number past the integer range stops the read", Replace(common, "Addelay=\"60\"", "Addelay=\"2147483648\""),
       [](AdManager& m, XMLReader& r) {
         // 2147483648 is one more than the largest 32-bit signed integer. The 1.5 s wait below was
         // already read when the fault was met, so a stop keeps earlier values and does not roll
         // them back.
         EXPECT_EQ(r.configStop.attribute, "Addelay");
         EXPECT_FLOAT_EQ(m.LcAdDelay, 1.5f);
         EXPECT_EQ(m.AdDelay, AdManager().AdDelay);
       }},
      {"pages 1_0_1 sets three slots and leaves the rest",
       Replace(common, "pages=\"1_0_1_0_1_1_0\"", "pages=\"1_0_1\""),
       [](AdManager& m, XMLReader&) {
         // The unedited sample has 1 in the fifth and sixth slots; the zeros here show that slots
         // past the short list hold their defaults.
         EXPECT_EQ(m.AdInPages, (std::vector<int>{1, 0, 1, 0, 0, 0, 0}));
       }},
      {"no Debug element: the debug flag is off", Replace(common, "<Debug Status=\"1\"/>", ""),
       [](AdManager& m, XMLReader& r) {
         EXPECT_FALSE(r.configStop.stopped());
         EXPECT_FALSE(m.EnableDebugs);
       }},
      {"entity declarations are not expanded",
       "<?xml version=\"1.0\"?><!DOCTYPE GameData [<!ENTITY a \"1_2_3_4_5_6_7_8_9\"><!ENTITY b \"&a;&a;&a;&a;&a;\">"
       "<!ENTITY c \"&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;\">]>" +
           Replace(common, "RateInLvls=\"3_8_15\"", "RateInLvls=\"&d;\""),
       [](AdManager& m, XMLReader& r) {
         // Expanded, "&d;" would be 5 x 5 x 5 = 125 copies of a 17-character list. The message
         // quotes the reference itself, so the list reader was handed the unexpanded text and
         // rejected it.
         EXPECT_EQ(r.configStop.Describe(),
                   "<PopUpLvls RateInLvls=\"&d;\">: not a list of whole numbers joined by \"_\"");
         EXPECT_EQ(m.RatingPopInLevels, AdManager().RatingPopInLevels);
       }},
      {"not XML: nothing is applied", "{\"GameData\": \"json, not xml\"}",
       [](AdManager& m, XMLReader& r) {
         // Malformed means a body arrived but could not be parsed; NoDocument, in the next case,
         // means the download gave nothing to parse.
         EXPECT_EQ(r.configOutcome, DataLoader::LoadOutcome::Malformed);
         EXPECT_EQ(m.RatingPopInLevels, AdManager().RatingPopInLevels);
       }},
      {"a document over the cap is not a document", std::string(5 << 20, ' ') + common,
       [](AdManager& m, XMLReader& r) {
         EXPECT_EQ(r.configOutcome, DataLoader::LoadOutcome::NoDocument);
         EXPECT_EQ(m.RateCoins, AdManager().RateCoins);
       }},
  };
  // The page is replaced before Boot, which starts the fetch, and Relaunch follows the check
  // because `am` and `reader` belong to the running game.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server->Page("/allcomman.xml", c.doc);
    Boot();
    ASSERT_TRUE(ConfigDone());
    c.check(*am, *reader);
    Relaunch();
  }
}

TEST_F(RemoteConfigTest, HostileServersEndAsAFailedDownload) {
  // 5 MB of zeros packed into a few kilobytes: the cap counts the unpacked bytes.
  std::string packed = Gzip(Sample("allcomman.xml") + std::string(5 << 20, '\0'));
  // The packed size has to be under the cap, or the download could be refused for its compressed
  // length and the unpacked count would go untested.
  ASSERT_LT(packed.size(), config::kDocumentMaxBytes);
  server->Handle("/packed.xml", [packed](const httplib::Request&, httplib::Response& res) {
    res.set_header("Content-Encoding", "gzip");
    res.set_content(packed, "text/xml");
  });
  server->Redirect("/to-file.xml", "file:///etc/passwd");
  server->Redirect("/to-ftp.xml", "ftp://127.0.0.1/allcomman.xml");
  for (const char* path : {"/packed.xml", "/to-file.xml", "/to-ftp.xml"}) {
    SCOPED_TRACE(path);
    std::string url = server->Url(path);
    // Pointing the manager at the address in Boot's set-up step makes the ordinary start-up load
    // fetch it.
    Boot([url](AdManager& m) { m.AllCommonUrl = url; });
    ASSERT_TRUE(ConfigDone());
    EXPECT_EQ(reader->configOutcome, DataLoader::LoadOutcome::NoDocument);
    EXPECT_EQ(am->RateCoins, AdManager().RateCoins);
    Relaunch();
  }
}

// No reader runs in this scene, so the per-app address is given to the handler by hand. `link`
// still names a page on the server, which makes the zero hits below meaningful.
TEST_F(RemoteConfigTest, LocalModeReadsTheBuiltInCopyAndStillTakesTheOverride) {
  LoadOnce* load = nullptr;
  LoadSceneNow("Load", [&] {
    load = engine::GameObject::Create("Load")->AddComponent<LoadOnce>();
    load->handler.perAppUrl = server->Url("/com.example.pinfall.xml");
    load->link = server->Url("/allcomman.xml");
    load->local = true;
  });
  ASSERT_TRUE(RunUntil([&] { return load->handler.outcome() != DataLoader::LoadOutcome::Pending; }));
  EXPECT_EQ(load->handler.outcome(), DataLoader::LoadOutcome::Document);
  EXPECT_EQ(server->Hits("/allcomman.xml"), 0) << "the built-in copy, not the download";
  engine::XmlNode root = load->handler.document().root();
  EXPECT_EQ(root.child("AdType").attribute("RotationType", ""), "2_1");
  // The served sample gives the banner rotation as 2, so "1_2_3" can only come from the built-in
  // copy, while the "2_1" above matches the per-app override.
  EXPECT_EQ(root.child("AdType").attribute("RotationBannerType", ""), "1_2_3");
  EXPECT_EQ(root.child("UnityAds").attribute("ID", ""), "1234567");
}

TEST_F(RemoteConfigTest, AStalledServerTimesOut) {
  server->Stall("/allcomman.xml");
  UsePlainTransport();
  // Copying the current limits and changing one field keeps the others. They are set before Boot
  // so that the start-up downloads run under the 300 ms total.
  NetLimits limits = eng().net().limits();
  limits.totalTimeoutMs = 300;
  eng().net().setLimits(limits);
  Boot();
  ASSERT_TRUE(ConfigDone());
  EXPECT_EQ(reader->configOutcome, DataLoader::LoadOutcome::NoDocument);
  EXPECT_EQ(server->Hits("/com.example.pinfall.xml"), 1) << "the per-app document came first";
}

TEST_F(RemoteConfigTest, APlaceholderHostIsNeverAsked) {
  // The variable is removed before the settings are reset, so that settings built afterwards no
  // longer see the test server's address.
  unsetenv("PINFALL_REMOTE_URL");
  AppSettings::ResetStatics();
  Boot();
  ASSERT_TRUE(ConfigDone());
  EXPECT_EQ(reader->configOutcome, DataLoader::LoadOutcome::NoDocument);
  EXPECT_EQ(eng().net().pendingCount(), 0u);
  EXPECT_TRUE(config::IsPlaceholderAddress(AppSettings::Get().CommonDocumentUrl()));
}

TEST(RemoteAddress, RelativeAddressesStartAtTheDocument) {
  struct Case {
    const char* base;
    const char* ref;
    const char* want;
  };
  // The reference replaces what follows the last slash of the base path, and the base's query is
  // dropped. Each ".." removes one directory and stops at the root: from /a/, "../../../c.png"
  // still gives /c.png. A leading "//" keeps just the scheme of the base.
  const Case cases[] = {
      {"http://h:1/a/b.xml", "c.png", "http://h:1/a/c.png"},
      {"http://h:1/a/b.xml", "../c.png", "http://h:1/c.png"},
      {"http://h:1/a/b.xml", "../../../c.png", "http://h:1/c.png"},
      {"http://h:1/a/b.xml", "/x/./c.png?v=2", "http://h:1/x/c.png?v=2"},
      {"http://h:1/a/b.xml?q=1", "c.png", "http://h:1/a/c.png"},
      {"https://h/a/b.xml", "//cdn.example.invalid/c.png", "https://cdn.example.invalid/c.png"},
      {"http://h/a/b.xml", "https://other.invalid/c.png", "https://other.invalid/c.png"},
      {"http://h/a/b.xml", "file:///etc/passwd", "file:///etc/passwd"},  // kept: the download refuses it
      {"http://h/a/b.xml", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(config::ResolveAddress(c.base, c.ref), c.want) << c.base << " + " << c.ref;
  // The test looks at the last label of the host, ignoring case, user name and port. "invalid" in
  // the path or as the first label of a longer host does not count.
  EXPECT_TRUE(config::IsPlaceholderAddress("https://storage.pinfall.INVALID/x.xml"));
  EXPECT_TRUE(config::IsPlaceholderAddress("http://user@a.invalid:8080/"));
  EXPECT_FALSE(config::IsPlaceholderAddress("http://127.0.0.1:8080/invalid/x.xml"));
  EXPECT_FALSE(config::IsPlaceholderAddress("http://invalid.example.com/"));
}

}  // namespace
