/*
 * Fetches the remote configuration and the promotion feed at start and writes their values into
 * AdManager. Two routines run side by side: one lets DataHandler load the configuration and passes
 * its root to ReadAllCommonXmlData, the other reads the feed and then its menu picture. The
 * configuration is applied in a fixed order and the first fault ends it, so values written before
 * the fault stay and later ones are left alone. Side effects such as ad rotation and picture
 * downloads go through hooks. After a wait the routines look AdManager up again, since it may be
 * gone.
 */
#include "config/XMLReader.h"

#include <cstdint>
#include <limits>

#include "app/AdManager.h"
#include "app/MenuAdPage.h"
#include "base/AppSettings.h"
#include "config/ConfigValue.h"
#include "config/DataHandler.h"
#include "config/RemoteFetch.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/WebRequest.h"

using engine::XmlNode;

namespace {

// Reads one element's attributes for the apply steps; the first fault is kept and every
// later read fails, so the steps stop where the document went wrong.
class Reader {
 public:
  // The stop record belongs to the caller and must outlive the reader, which only refers to it.
  Reader(const XmlNode& root, XMLReader::ReadStop& stop) : root_(root), stop_(stop) {}

  bool ok() const { return !stop_.stopped(); }

  // The element, or a stop when it is required and missing.
  XmlNode Element(const char* name, bool required = true) {
    // After a stop the result is an empty node, so optional blocks guarded by `if` are skipped
    // without a test of their own.
    if (!ok()) return {};
    XmlNode e = root_.child(name);
    if (!e && required) Stop(name, "", "", "the element is missing");
    return e;
  }

  // A missing optional attribute gives no value but is no fault: the caller keeps its old setting
  // and reading goes on.
  std::optional<std::string> Text(const XmlNode& e, const char* attr, bool required = true) {
    if (!ok()) return std::nullopt;
    std::optional<std::string> v = e.attribute(attr);
    if (!v && required) Stop(e.name(), attr, "", "the attribute is missing");
    return v;
  }

  // `required` excuses only a missing attribute. One that is present but unreadable stops the read
  // even when it is optional; Decimal and List work the same way.
  std::optional<int> Whole(const XmlNode& e, const char* attr, bool required = true) {
    auto v = Text(e, attr, required);
    if (!v) return std::nullopt;
    auto n = config::ParseWholeNumber(*v);
    if (!n) Stop(e.name(), attr, *v, "not a whole number within the integer range");
    return n;
  }

  std::optional<float> Decimal(const XmlNode& e, const char* attr, bool required = true) {
    auto v = Text(e, attr, required);
    if (!v) return std::nullopt;
    auto n = config::ParseDecimal(*v);
    if (!n) Stop(e.name(), attr, *v, "not a decimal number (use a point: 2.5)");
    return n;
  }

  std::optional<std::vector<int>> List(const XmlNode& e, const char* attr, bool required = true) {
    auto v = Text(e, attr, required);
    if (!v) return std::nullopt;
    auto n = config::ParseList(*v);
    if (!n) Stop(e.name(), attr, *v, v->empty() ? "an empty list" : "not a list of whole numbers joined by \"_\"");
    return n;
  }

  void Stop(std::string element, std::string attr, std::string value, std::string why) {
    if (!ok()) return;
    stop_.element = std::move(element);
    stop_.attribute = std::move(attr);
    stop_.value = std::move(value);
    stop_.why = std::move(why);
  }

 private:
  XmlNode root_;
  XMLReader::ReadStop& stop_;
};

// Flags overwrite the slots from the first; slots past the list keep their values and
// entries past the last slot are dropped.
void OverwriteSlots(std::vector<int>& slots, const std::vector<int>& flags) {
  // Slots {1, 1, 1} with flags {0, 1} become {0, 1, 1}; the number of slots never changes.
  for (size_t i = 0; i < flags.size() && i < slots.size(); ++i) slots[i] = flags[i];
}

void Append(std::vector<int>& to, const std::vector<int>& from) { to.insert(to.end(), from.begin(), from.end()); }

const int kGiftPrizes = 20;

}  // namespace

std::string XMLReader::ReadStop::Describe() const {
  if (!stopped()) return "applied in full";
  std::string at = "<" + element;
  // The attribute is left out when the fault is the element itself.
  if (!attribute.empty()) at += " " + attribute + "=\"" + value + "\"";
  return at + ">: " + why;
}

// Applies the document straight to `m` as it is read, so there is no rollback: the returned stop
// tells how far it got. The order of the blocks therefore decides which settings survive a fault.
// Hooks may be empty and are tested before each call.
XMLReader::ReadStop XMLReader::ReadAllCommonXmlData(const XmlNode& root, AdManager& m, engine::Rng& rng,
                                                    const ReadHooks& hooks, const std::string& documentUrl) {
  ReadStop stop;
  Reader r(root, stop);
  if (root.name() != "GameData") {
    r.Stop(root ? root.name() : "(no root)", "", "", "the root element must be \"GameData\"");
    return stop;
  }

  // Rate, share and gift levels; the gift box's prizes.
  XmlNode popUps = r.Element("PopUpLvls");
  if (auto v = r.List(popUps, "RateInLvls")) m.RatingPopInLevels = *v;
  if (auto v = r.List(popUps, "ShareInLvls")) m.SharingPopInLevels = *v;
  // Gift levels are optional, but once they are present "GiftCoins" is required. They are added to
  // the levels already in the list, while the rate and share levels above replace theirs. A base
  // of 500 gives twenty prizes from 600 to 1400 in steps of 100.
  if (r.ok() && popUps.hasAttribute("GiftInLvls")) {
    if (auto v = r.List(popUps, "GiftInLvls")) Append(m.GiftPopInLevels, *v);
    if (auto base = r.Whole(popUps, "GiftCoins")) {
      // Each prize is the base plus 100 to 900; a base near the integer limit would
      // overflow, so it stops the read like any other number out of range.
      if (int64_t(*base) + 900 > std::numeric_limits<int>::max() ||
          int64_t(*base) + 100 < std::numeric_limits<int>::min())
        r.Stop("PopUpLvls", "GiftCoins", std::to_string(*base), "too large for a prize amount");
      else
        for (int i = 0; i < kGiftPrizes; ++i) m.GiftBoxCoinsList.push_back(*base + 100 * rng.Range(1, 10));
    }
  }

  XmlNode coins = r.Element("Coins");
  if (auto v = r.Whole(coins, "RateCoins")) m.RateCoins = *v;
  if (auto v = r.Whole(coins, "ShareCoins")) m.ShareCoins = *v;

  if (XmlNode watch = r.Element("WatchToUnlockPop", false)) {
    if (auto v = r.List(watch, "LCCount")) Append(m.WatchToUnlockPopList_LC, *v);
    if (auto v = r.List(watch, "LFCount")) Append(m.WatchToUnlockPopList_LF, *v);
  }

  XmlNode adType = r.Element("AdType");
  if (auto v = r.List(adType, "RotationType")) m.RotationAdsList = *v;
  if (auto v = r.List(adType, "RotationRewardType")) m.RotationVideoAdsList = *v;
  if (auto v = r.List(adType, "RotationBannerType")) m.RotationBannerAdsList = *v;

  // The ok() test matters: after a stop Element returns an empty node, which would look like a
  // document without "Debug" and switch the setting off.
  if (r.ok()) {
    if (XmlNode debug = r.Element("Debug", false)) {
      if (auto v = r.Whole(debug, "Status")) m.EnableDebugs = *v == 1;
    } else {
      m.EnableDebugs = false;
    }
  }

  // Runs as soon as the rotation lists are in place, so a fault further down does not keep the
  // rotation from being set up.
  if (r.ok() && hooks.setUpAdRotation) hooks.setUpAdRotation();

  XmlNode desc = r.Element("Desc");
  if (auto v = r.Text(desc, "RateDesc")) m.RateDesc = *v;
  if (auto v = r.Text(desc, "ShareDesc")) m.ShareDesc = *v;

  XmlNode delays = r.Element("Addelay");
  if (auto v = r.Decimal(delays, "lcaddelay")) m.LcAdDelay = *v;
  if (auto v = r.Decimal(delays, "lfaddelay")) m.LfAdDelay = *v;
  if (auto v = r.Decimal(delays, "Ingameaddely")) m.InGameAdDelay = *v;
  // These three delays may be absent and then keep their earlier values; the other attributes of
  // this element are required.
  if (auto v = r.Decimal(delays, "lsdelay", false)) m.LsAdDelay = *v;
  if (auto v = r.Decimal(delays, "updelay", false)) m.UpgradeAdDelay = *v;
  if (auto v = r.Decimal(delays, "menuaddelay", false)) m.MenuAdDelay = *v;
  if (auto v = r.Whole(delays, "Addelay")) {
    m.AdDelay = *v;
    // Puts the last ad one full delay before time zero: a delay of 30 gives -30.
    m.LastAdShownTime = -static_cast<float>(m.AdDelay);
  }

  XmlNode share = r.Element("shareLink");
  if (auto v = r.Text(share, "urlFB")) m.ShareUrl = *v;

  XmlNode adIn = r.Element("AdIn");
  if (auto v = r.List(adIn, "pages")) OverwriteSlots(m.AdInPages, *v);
  if (auto v = r.List(adIn, "BannerAdPages")) OverwriteSlots(m.BannerAdInPages, *v);
  if (auto v = r.Whole(adIn, "AdsOn")) m.IsAdsOn = *v;

  if (XmlNode menuAdIn = r.Element("MenuAdIn", false))
    if (auto v = r.List(menuAdIn, "pages")) OverwriteSlots(m.MenuAdInPages, *v);

  // The decision below needs the final page flags and "AdsOn", so a read that stopped earlier must
  // not reach it.
  if (!r.ok()) return stop;
  // No slots at all counts as off, which also guards the access to slot 0.
  bool menuAdOff = m.MenuAdInPages.empty() || m.MenuAdInPages[0] == 0;
  if ((menuAdOff || m.IsAdsOn == 0) && hooks.menuNeedNotWait) hooks.menuNeedNotWait();

  if (XmlNode more = r.Element("moregames", false)) {
    // A missing "IsMgOn" means off and empties the lists. An unreadable one returns before they
    // are cleared, so the earlier entries stay.
    std::optional<int> on = more.hasAttribute("IsMgOn") ? r.Whole(more, "IsMgOn") : std::optional<int>(0);
    if (!on) return stop;
    m.MgImgLinkList.clear();
    m.MgLinkToList.clear();
    m.MgImgList.clear();
    if (*on == 1) {
      // Gaps in the numbering are closed: with only mgImgLink1 and mgImgLink3 the list holds two
      // pictures, and the second is paired with mgLinkto2.
      for (int n = 1; n <= 10; ++n)
        if (auto v = more.attribute("mgImgLink" + std::to_string(n)))
          m.MgImgLinkList.push_back(config::ResolveAddress(documentUrl, *v));
      // The n-th link pairs with the n-th collected picture, whatever its number.
      for (size_t n = 1; n <= m.MgImgLinkList.size(); ++n)
        if (auto v = more.attribute("mgLinkto" + std::to_string(n))) m.MgLinkToList.push_back(*v);
      // One empty sprite per address gives each download a slot under its own index; this must be
      // done before the hook starts the first download.
      m.MgImgList.assign(m.MgImgLinkList.size(), engine::Sprite());
      if (!m.MgImgLinkList.empty() && hooks.startMoreGamesDownload) hooks.startMoreGamesDownload();
    }
  }
  return stop;
}

// Picks the element named after the package, or "common" when there is none. On failure it returns
// nothing and, if `why` is given, stores the reason there.
std::optional<XMLReader::FeedEntry> XMLReader::ReadFeed(const std::string& text, const std::string& packageIdentifier,
                                                        std::string* why) {
  auto fail = [why](std::string w) -> std::optional<FeedEntry> {
    if (why) *why = std::move(w);
    return std::nullopt;
  };
  engine::XmlParseResult r = engine::XmlDocument::Parse(text);
  if (!r) return fail("not well-formed XML (" + r.error + " at byte " + std::to_string(r.offset) + ")");
  XmlNode root = r.document.root();
  if (root.name() != "games") return fail("the root element is \"" + root.name() + "\", not \"games\"");
  // An empty identifier is not looked up and goes straight to "common".
  XmlNode entry = packageIdentifier.empty() ? XmlNode() : root.child(packageIdentifier);
  if (!entry) entry = root.child("common");
  if (!entry) return fail("no element \"" + packageIdentifier + "\" and no \"common\"");
  // Missing attributes become empty texts; the caller starts no picture download for an empty
  // address.
  return FeedEntry{entry.attribute("mimg", ""), entry.attribute("linkto", "")};
}

// ---- The routines of the running app.

namespace {

AdManager* Manager() { return AdManager::instance.get(); }

}  // namespace

// Neither routine waits for the other, so the feed can finish before or after the configuration.
void XMLReader::Start() {
  StartCoroutine(LoadAllCommonXMLNew());
  StartCoroutine(LoadMenuAdXML());
}

engine::Routine XMLReader::LoadAllCommonXMLNew() {
  // AdManager is looked up only after this wait, so one that sets its instance during the first
  // frame is still found.
  co_await engine::NextFrame();
  AdManager* m = Manager();
  if (!m) co_return;
  const AppSettings& settings = AppSettings::Get();
  // An address set on AdManager takes precedence over the one from the settings.
  std::string commonUrl = m->AllCommonUrl.empty() ? settings.CommonDocumentUrl() : m->AllCommonUrl;
  DataLoader::DataHandler handler;
  handler.perAppUrl = settings.PerAppDocumentUrl();
  co_await handler.LoadData(commonUrl, false);
  if (!(m = Manager())) co_return;
  configOutcome = handler.outcome();
  switch (handler.outcome()) {
    case DataLoader::LoadOutcome::Document: {
      ReadHooks hooks;
      hooks.setUpAdRotation = [] {
        if (AdManager* a = Manager()) a->SetInitialAdIndex(true);
      };
      hooks.menuNeedNotWait = [] {
        if (AdManager* a = Manager()) a->OnMenuAdNotWanted();
      };
      // The hook starts only slot 0; DownloadImg then moves on from slot to slot by itself. The
      // Ref lets the hook notice when this component is gone.
      engine::Ref<XMLReader> self(this);
      hooks.startMoreGamesDownload = [self] {
        XMLReader* r = self.get();
        AdManager* a = Manager();
        if (r && a && !a->MgImgLinkList.empty()) r->StartCoroutine(r->DownloadImg(a->MgImgLinkList[0], 0));
      };
      configStop =
          ReadAllCommonXmlData(handler.document().root(), *m, engine::World::Current().random(), hooks, commonUrl);
      if (configStop.stopped())
        engine::Log::Debug("configuration: " + commonUrl + " read up to " + configStop.Describe() +
                           "; what follows keeps its earlier value");
      else
        engine::Log::Debug("configuration: " + commonUrl + " applied in full");
      break;
    }
    // Without a document the rotation is still set up, from the lists AdManager already holds. A
    // malformed document falls to the default case and changes nothing.
    case DataLoader::LoadOutcome::NoDocument:
      m->SetInitialAdIndex(true);
      break;
    default:
      break;
  }
}

engine::Routine XMLReader::LoadMenuAdXML() {
  AdManager* m = Manager();
  // Without a connection the feed is not tried again later by this routine.
  if (!m || !m->isWifi_OR_Data_Availble()) co_return;
  std::string feedUrl = m->MenuAdUrl;
  engine::WebRequest req = config::FetchDocument(feedUrl);
  co_await req.Wait();
  if (!req.error().empty()) {
    engine::Log::Debug("promotion feed " + feedUrl + " not downloaded: " + req.error());
    co_return;
  }
  if (!(m = Manager())) co_return;
  std::string why;
  std::optional<FeedEntry> entry = ReadFeed(req.text(), AppSettings::Get().packageIdentifier, &why);
  if (!entry) {
    engine::Log::Debug("promotion feed " + feedUrl + ": " + why + "; no menu ad in this run");
    co_return;
  }
  // The picture's address is relative to the feed, not to the configuration. It must be stored
  // before LoadMenuAd starts, which reads it from AdManager.
  m->MenuAdImgLink = config::ResolveAddress(feedUrl, entry->mimg);
  m->MenuAdLinkTo = entry->linkto;
  if (!m->MenuAdImgLink.empty()) StartCoroutine(LoadMenuAd());
}

engine::Routine XMLReader::LoadMenuAd() {
  AdManager* m = Manager();
  if (!m) co_return;
  // A copy, so that the message after the wait names the address that was really asked for.
  std::string url = m->MenuAdImgLink;
  engine::WebRequest req = config::FetchPicture(url);
  co_await req.Wait();
  if (!(m = Manager())) co_return;
  if (!req.error().empty()) {
    engine::Log::Debug("menu-ad picture " + url + " not downloaded: " + req.error());
    co_return;
  }
  m->menuAdImg = config::SpriteFromPicture("menu_ad", req.picture());
  // The page may already exist without its picture, so it is told to take the new one.
  if (MenuAdPage* page = MenuAdPage::instance.get()) page->SetMenuAdTexture();
  // The menu stops waiting for a picture it will show; with the menu ad off it waits on.
  if (m->MenuAdIn(0)) m->OnMenuAdPictureArrived(m->menuAdImg);
}

// Finds another slot that has the same address and already holds a picture, or returns -1. Slots
// still empty do not count, so a failed download is never offered as a copy.
int XMLReader::IsFoundMGLink(int Index) const {
  AdManager* m = Manager();
  if (!m || Index < 0 || Index >= static_cast<int>(m->MgImgLinkList.size())) return -1;
  for (int i = 0; i < static_cast<int>(m->MgImgLinkList.size()) && i < static_cast<int>(m->MgImgList.size()); ++i)
    if (i != Index && m->MgImgLinkList[i] == m->MgImgLinkList[Index] && m->MgImgList[i]) return i;
  return -1;
}

// Fills one slot and then starts the next, so the pictures load one after another. For the
// addresses A, B, A, slot 2 copies slot 0's picture without a download; if A failed, slot 2 stays
// empty.
engine::Routine XMLReader::DownloadImg(std::string url, int Index) {
  AdManager* m = Manager();
  if (!m) co_return;
  int found = IsFoundMGLink(Index);
  NextMGIndex = Index + 1;
  // The slot list can be replaced during the wait, so the index is tested against its size at the
  // time of writing.
  auto inSlots = [](AdManager* a, int i) { return i >= 0 && i < static_cast<int>(a->MgImgList.size()); };
  // An earlier slot with this address was already tried: its download failed, so the
  // address is not asked for again.
  bool triedBefore = false;
  for (int i = 0; i < Index && i < static_cast<int>(m->MgImgLinkList.size()); ++i)
    triedBefore = triedBefore || m->MgImgLinkList[i] == url;
  if (found >= 0) {
    if (inSlots(m, Index)) m->MgImgList[Index] = m->MgImgList[found];
  } else if (!triedBefore) {
    engine::WebRequest req = config::FetchPicture(url);
    co_await req.Wait();
    if (!(m = Manager())) co_return;
    if (!req.error().empty())
      engine::Log::Debug("more-games picture " + std::to_string(Index + 1) + " (" + url +
                         ") not downloaded: " + req.error());
    else if (inSlots(m, Index))
      m->MgImgList[Index] = config::SpriteFromPicture("more_games_" + std::to_string(Index), req.picture());
  }
  // The chain goes on after a failed picture too, and ends when either list runs out: with three
  // pictures and two links, slots 0 and 1 are handled and slot 2 is not.
  if (NextMGIndex < static_cast<int>(m->MgLinkToList.size()) && NextMGIndex < static_cast<int>(m->MgImgLinkList.size()))
    StartCoroutine(DownloadImg(m->MgImgLinkList[NextMGIndex], NextMGIndex));
}
