// The remote configuration reader and the cross-promotion downloads. When it first runs
// it starts "LoadAllCommonXMLNew" (fetch and apply the configuration document) and
// "LoadMenuAdXML" (fetch the promotion feed and its picture) side by side; both write into
// the app manager.
//
// The document is applied element by element in a fixed order. The first element or
// value that is missing where it is required, or does not parse, stops the read: what
// was applied before it stays, everything after keeps its earlier value, and a debug line
// names the element and attribute. The readers below work on a parsed document or a text
// alone, without a running app.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "config/DataHandler.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/net/Xml.h"

class AdManager;

class XMLReader : public engine::Component {
 public:
  // Where a read stopped; empty `element` when the whole document was applied.
  struct ReadStop {
    std::string element, attribute, value, why;
    bool stopped() const { return !element.empty(); }
    // "<PopUpLvls RateInLvls="">: an empty list", for the log.
    std::string Describe() const;
  };
  // What the read sets off in the running app.
  struct ReadHooks {
    std::function<void()> setUpAdRotation;         // the rotations are in: set up the ad indices
    std::function<void()> menuNeedNotWait;         // no menu ad will be shown
    std::function<void()> startMoreGamesDownload;  // the more-games picture list is in
  };
  // The promotion feed's chosen entry.
  struct FeedEntry {
    std::string mimg, linkto;
  };

  // The more-games position to download next.
  int NextMGIndex = 0;
  // How this run's configuration load ended, and where its read stopped.
  DataLoader::LoadOutcome configOutcome = DataLoader::LoadOutcome::Pending;
  ReadStop configStop;

  void Start() override;

  // Applies the document root "GameData" to `m`, in order, up to the first fault.
  // `documentUrl` is the document's own address: relative picture addresses start there.
  static ReadStop ReadAllCommonXmlData(const engine::XmlNode& root, AdManager& m, engine::Rng& rng,
                                       const ReadHooks& hooks = {}, const std::string& documentUrl = "");
  // The entry of a feed text for `packageIdentifier`, else its "common" entry; nothing
  // when the text is not XML, its root is not "games" or it has neither child. `why`
  // says what was wrong.
  static std::optional<FeedEntry> ReadFeed(const std::string& text, const std::string& packageIdentifier,
                                           std::string* why = nullptr);

  // Routines, started by name when the reader first runs.
  engine::Routine LoadAllCommonXMLNew();
  engine::Routine LoadMenuAdXML();
  // Downloads the menu-ad picture and puts it on the menu-ad page.
  engine::Routine LoadMenuAd();
  // Fills more-games slot `Index` from `url`, then the following slots one after another.
  engine::Routine DownloadImg(std::string url, int Index);
  // Another slot with the same address as slot `Index` whose picture is there, or -1.
  int IsFoundMGLink(int Index) const;

  static void Reflect(engine::Fields<XMLReader>&) {}
};
